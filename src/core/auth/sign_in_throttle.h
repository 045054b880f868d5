#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace velmora {

// Slows down guessing: after repeated failed sign-ins under one name, the next try waits 1 s, then
// 2 s, 4 s, … up to 30 s (the first failure costs nothing, a typo should not). Names are compared
// by their lower-case forms; a success forgets the name's failures. Kept in memory only.
class SignInThrottle {
 public:
  // Milliseconds on a steady clock; tests give their own.
  using Clock = std::function<qint64()>;
  static constexpr qint64 kFirstWaitMs = 1000;
  static constexpr qint64 kMaxWaitMs = 30000;

  // Without a clock a monotonic one is used.
  explicit SignInThrottle(Clock clock = {});

  // How long the name must wait before its next try; 0 when it may try now.
  qint64 waitMs(const QString& name) const;
  void recordFailure(const QString& name);
  void recordSuccess(const QString& name);

 private:
  struct Failures {
    int count = 0;
    qint64 until = 0;
  };

  Clock m_clock;
  QHash<QString, Failures> m_failures;
};

}  // namespace velmora
