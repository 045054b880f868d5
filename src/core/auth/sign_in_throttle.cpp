/*
 * Counts failures per lower-cased name and sets the clock time until which waitMs() reports a
 * wait; it refuses nothing itself, so callers must ask before each try.
 */
#include "core/auth/sign_in_throttle.h"

#include <QElapsedTimer>

#include <algorithm>

namespace velmora {

SignInThrottle::SignInThrottle(Clock clock) : m_clock(std::move(clock)) {
  if (!m_clock) {
    // The inner lambda runs once, so every reading counts from the same start.
    m_clock = [timer = [] {
      QElapsedTimer started;
      started.start();
      return started;
    }()] { return timer.elapsed(); };
  }
}

qint64 SignInThrottle::waitMs(const QString& name) const {
  const auto it = m_failures.constFind(name.toLower());
  return it == m_failures.cend() ? 0 : std::max<qint64>(0, it->until - m_clock());
}

void SignInThrottle::recordFailure(const QString& name) {
  Failures& failures = m_failures[name.toLower()];
  ++failures.count;
  if (failures.count < 2) return;
  // The third failure gives 1000 << 1, so 2000 ms; from the seventh, 32000 is cut to 30000.
  const int doublings = std::min(failures.count - 2, 5);  // 1 s · 2^5 already passes 30 s
  failures.until = m_clock() + std::min(kFirstWaitMs << doublings, kMaxWaitMs);
}

void SignInThrottle::recordSuccess(const QString& name) {
  m_failures.remove(name.toLower());
}

}  // namespace velmora
