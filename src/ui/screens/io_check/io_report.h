#pragma once

#include "core/model/plant.h"
#include "ui/pdf/report_writer.h"

#include <QCoreApplication>
#include <QFuture>
#include <QList>

namespace velmora {

// The printout of the I/O list: the given points, numbered from 1 in the order given, as a table,
// then the photos of those that have any under the heading "Photos".
class IoReport {
  Q_DECLARE_TR_FUNCTIONS(velmora::IoReport)
 public:
  // Decodes every photo's Base64 text: call it off the UI thread (printout() does).
  static Report build(const QList<IoPoint>& points);
  // The PDF of build(points), made on a worker; empty bytes when it could not be written.
  static QFuture<QByteArray> printout(const QList<IoPoint>& points);
};

}  // namespace velmora
