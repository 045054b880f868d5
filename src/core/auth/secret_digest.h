#pragma once

#include <QString>

namespace velmora {

// Digests of passwords and recovery codes.
//
// A digest is written as "pbkdf2-sha256:{iterations}:{salt}:{key}": PBKDF2-HMAC-SHA256 over the
// UTF-8 secret with a salt of its own (16 random bytes) and the iteration count beside it, so the
// count can grow later without making stored digests unreadable. The costly derivation is the
// point: a copied store gives up a secret only slowly. Checking a digest costs as much as making
// one, so both run off the UI thread.
//
// Accounts made by earlier versions hold one round of SHA-256 over the account's salt text
// followed by the secret (64 hexadecimal digits, no prefix); check() still accepts that form, and
// the account moves to the new one when the secret is next known.
namespace SecretDigest {

// About 100 ms per digest on a laptop of today.
inline constexpr int kDefaultIterations = 50'000;
// Fewer iterations than this are never used, whatever the installation sets.
inline constexpr int kMinIterations = 1'000;

QString make(const QString& secret, int iterations);
// True when the secret fits the stored digest; legacySalt is the account's salt, used only by a
// digest in the earlier form. An empty or malformed digest fits nothing.
bool check(const QString& stored, const QString& secret, const QString& legacySalt);
// True for a digest in the earlier, single-round form.
bool isLegacy(const QString& stored);
// A digest of a random secret: checking against it costs what a real check costs, so an unknown
// user name takes as long to refuse as a wrong password.
QString decoy(int iterations);

}  // namespace SecretDigest

}  // namespace velmora
