/*
 * Writes a secret as one text that carries all it takes to test it later, and tests secrets
 * against such texts. make() and decoy() join the same four parts with colons, so check() can
 * split either one, take the count and salt back out of it and derive the key again. The 64-digit
 * form is recognised before any splitting, as it has no colons and needs the salt handed in by the
 * caller.
 */
#include "core/auth/secret_digest.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace velmora::SecretDigest {

namespace {

const QString kPrefix = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A stored count past this is damage, not a setting: refusing it keeps a check from running for hours.
constexpr int kMaxIterations = 10'000'000;

QByteArray randomBytes(int count) {
  QByteArray bytes(count, Qt::Uninitialized);
  // The array starts uninitialized, so the loop has to fill every byte; the bound 256 is exclusive
  // and gives 0 to 255.
  for (int i = 0; i < count; ++i) bytes[i] = char(QRandomGenerator::system()->bounded(256));
  return bytes;
}

QByteArray derive(const QString& secret, const QByteArray& salt, int iterations) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret.toUtf8(), salt, iterations,
                                            kKeyBytes);
}

// Takes the same time for every pair of equal length, so a digest cannot be guessed byte by byte.
bool sameBytes(const QByteArray& x, const QByteArray& y) {
  if (x.size() != y.size()) return false;
  unsigned char difference = 0;
  // OR only ever adds bits, so one difference survives to the end: 0x41 against 0x43 leaves 0x02,
  // whatever the later bytes are.
  for (qsizetype i = 0; i < x.size(); ++i) difference |= static_cast<unsigned char>(x[i] ^ y[i]);
  return difference == 0;
}

// Upper-case digits are refused, matching toHex(), which writes lower case.
bool isHex(const QString& text, qsizetype length) {
  if (text.size() != length) return false;
  for (QChar c : text)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  return true;
}

}  // namespace

QString make(const QString& secret, int iterations) {
  // The clamped count is both used and written, so the text describes its own key: a request for
  // 200 derives with 1000 and stores 1000.
  iterations = qBound(kMinIterations, iterations, kMaxIterations);
  const QByteArray salt = randomBytes(kSaltBytes);
  return QStringList{kPrefix, QString::number(iterations), QString::fromLatin1(salt.toHex()),
                     QString::fromLatin1(derive(secret, salt, iterations).toHex())}
      .join(u':');
}

bool isLegacy(const QString& stored) {
  return isHex(stored, 64);
}

bool check(const QString& stored, const QString& secret, const QString& legacySalt) {
  if (isLegacy(stored)) {
    const QByteArray digest =
        QCryptographicHash::hash((legacySalt + secret).toUtf8(), QCryptographicHash::Sha256).toHex();
    // Both sides are hexadecimal text here, not raw bytes.
    return sameBytes(digest, stored.toLatin1());
  }
  const QStringList parts = stored.split(u':');
  if (parts.size() != 4 || parts[0] != kPrefix || !isHex(parts[2], 2 * kSaltBytes) ||
      !isHex(parts[3], 2 * kKeyBytes))
    return false;
  bool ok = false;
  const int iterations = parts[1].toInt(&ok);
  // A stored count below kMinIterations is still honoured, since the key was derived with exactly
  // that count; text that is no int clears ok.
  if (!ok || iterations < 1 || iterations > kMaxIterations) return false;
  return sameBytes(derive(secret, QByteArray::fromHex(parts[2].toLatin1()), iterations),
                   QByteArray::fromHex(parts[3].toLatin1()));
}

// Nothing is derived here, so this is cheap; the cost comes when check() runs the written count.
QString decoy(int iterations) {
  iterations = qBound(kMinIterations, iterations, kMaxIterations);
  return QStringList{kPrefix, QString::number(iterations),
                     QString::fromLatin1(randomBytes(kSaltBytes).toHex()),
                     QString::fromLatin1(randomBytes(kKeyBytes).toHex())}
      .join(u':');
}

}  // namespace velmora::SecretDigest
