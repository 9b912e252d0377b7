#include "SecretHash.h"

#include <sodium.h>
#include <stdexcept>

namespace orvan::db {

namespace {
bool g_cheap = false;
} // namespace

void useCheapSecretHashes() { g_cheap = true; }

QString hashSecret(const QByteArray& secret) {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = g_cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_MODERATE;
    const size_t mem = g_cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_MODERATE;
    if (crypto_pwhash_str(out, secret.constData(), quint64(secret.size()), ops, mem) != 0)
        throw std::runtime_error("out of memory while hashing a secret");
    return QString::fromLatin1(out);
}

} // namespace orvan::db
