#pragma once

#include "core/model/plant.h"
#include "ui/pdf/report_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFuture>
#include <QList>

namespace velmora {

// Whose list a printout is, who printed it and when: the line under its heading, so that a sheet
// found in the cabinet tells which plant and which state of the check it shows.
struct IoPrintStamp {
  QString project;
  QString user;
  QDateTime printed;
};

// The printout of the I/O list: the given points, numbered from 1 in the order given, as a table,
// then the photos of those that have any under the heading "Photos".
class IoReport {
  Q_DECLARE_TR_FUNCTIONS(velmora::IoReport)
 public:
  // The list is laid out wide: A4 landscape, printed so too.
  static constexpr QPageLayout::Orientation kOrientation = QPageLayout::Landscape;
  // Decodes every photo's Base64 text: call it off the UI thread (printout() does).
  static Report build(const QList<IoPoint>& points, const IoPrintStamp& stamp);
  // The PDF of build(points, stamp), made on a worker; empty bytes when it could not be written.
  static QFuture<QByteArray> printout(const QList<IoPoint>& points, const IoPrintStamp& stamp);
  // "Project: {project}  ·  Date: {yyyy-MM-dd HH:mm}  ·  Printed by: {user}", leaving out what is
  // not known.
  static QString stampText(const IoPrintStamp& stamp);
};

}  // namespace velmora
