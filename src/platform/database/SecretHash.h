#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace orvan::db {

// Argon2id hashes of passwords and access codes, at libsodium's moderate
// limits: a stolen database makes guessing one secret offline expensive.
// Throws std::runtime_error when libsodium cannot start or memory runs out.
QString hashSecret(const QByteArray& secret);

// Whether `secret` is the one `hash` was made of (false for an empty or
// malformed hash).  Deliberately slow: seconds of CPU at the moderate limits,
// so a window that checks a typed secret shows that it waits.  Throws
// std::runtime_error when libsodium cannot start.
bool verifySecret(const QByteArray& hash, const QByteArray& secret);

// Tests look at the program while a secret is checked: `hook` (when set) is
// called inside every verifySecret, before the hash is checked.
void setSecretCheckHook(std::function<void()> hook);

// Test programs hash many throw-away secrets: they may use the cheapest
// limits (the stored hash names its own limits, so checking is unchanged).
void useCheapSecretHashes();

} // namespace orvan::db
