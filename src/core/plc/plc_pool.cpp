#include "core/plc/plc_pool.h"

#include <QThreadPool>

namespace velmora {

QThreadPool* plcPool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;  // lives for the whole program, like the global pool
    p->setMaxThreadCount(8);
    p->setObjectName(QStringLiteral("plc-pool"));
    return p;
  }();
  return pool;
}

}  // namespace velmora
