/*
 * Hashes and checks secrets with libsodium's password-hash string form, starting the library on
 * each call. A process-wide flag, once set, selects the cheapest limits for hashing, and a hook,
 * when set, runs inside every check before the comparison.
 */
#include "SecretHash.h"

#include <sodium.h>
#include <stdexcept>

namespace orvan::db {

namespace {
bool g_cheap = false;
std::function<void()>& checkHook() {
    static std::function<void()> hook;
    return hook;
}
// sodium_init returns 1 when already started, so calling it before every hash or check is
// harmless; only a negative result fails.
void startSodium() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}
} // namespace

void useCheapSecretHashes() { g_cheap = true; }

QString hashSecret(const QByteArray& secret) {
    startSodium();
    char out[crypto_pwhash_STRBYTES];
    // The output string records these limits, so verification never reads g_cheap.
    const unsigned long long ops = g_cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_MODERATE;
    const size_t mem = g_cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_MODERATE;
    if (crypto_pwhash_str(out, secret.constData(), quint64(secret.size()), ops, mem) != 0)
        throw std::runtime_error("out of memory while hashing a secret");
    return QString::fromLatin1(out);
}

bool verifySecret(const QByteArray& hash, const QByteArray& secret) {
    // An empty hash answers false before libsodium starts or the hook runs.
    if (hash.isEmpty())
        return false;
    startSodium();
    if (checkHook())
        checkHook()();
    return crypto_pwhash_str_verify(hash.constData(), secret.constData(), quint64(secret.size())) == 0;
}

void setSecretCheckHook(std::function<void()> hook) { checkHook() = std::move(hook); }

} // namespace orvan::db
