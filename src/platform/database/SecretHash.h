#pragma once
#include <QByteArray>
#include <QString>

namespace orvan::db {

// Argon2id hashes of passwords and access codes, at libsodium's moderate
// limits: a stolen database makes guessing one secret offline expensive.
// Throws std::runtime_error when libsodium cannot start or memory runs out.
QString hashSecret(const QByteArray& secret);

// Test programs hash many throw-away secrets: they may use the cheapest
// limits (the stored hash names its own limits, so checking is unchanged).
void useCheapSecretHashes();

} // namespace orvan::db
