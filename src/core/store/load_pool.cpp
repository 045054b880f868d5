#include "core/store/load_pool.h"

#include <QThreadPool>

namespace velmora {

QThreadPool* loadPool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;  // lives for the whole program, like the global pool
    p->setMaxThreadCount(1);
    p->setObjectName(QStringLiteral("load-pool"));
    return p;
  }();
  return pool;
}

}  // namespace velmora
