/*
 * Makes identifiers from a process-wide microsecond stamp that strictly increases, even across
 * threads.
 */
#include "core/model/ids.h"

#include <atomic>
#include <chrono>

namespace velmora {

qint64 uniqueMicrosStamp() {
  static std::atomic<qint64> last{0};
  const qint64 now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  qint64 previous = last.load();
  qint64 next = 0;
  do {
    // With last at 1000, a clock at 1000 or set back to 990 gives 1001. A failed exchange reloads
    // previous, so next must be computed again.
    next = now > previous ? now : previous + 1;
  } while (!last.compare_exchange_weak(previous, next));
  return next;
}

QString newId(const QString& prefix) {
  return prefix + QString::number(uniqueMicrosStamp());
}

QString copiedId(const QString& oldId) {
  return oldId + QLatin1Char('_') + QString::number(uniqueMicrosStamp());
}

}  // namespace velmora
