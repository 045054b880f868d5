#pragma once

#include <QCoreApplication>
#include <QList>

#include <functional>

#include "core/plc/tag_listing.h"
#include "ui/pdf/report_writer.h"

namespace velmora {

// The printed tag list: one row per tag with its number, name, type, dimensions, element size,
// instance and local description.
class TagReport {
  Q_DECLARE_TR_FUNCTIONS(velmora::TagReport)
 public:
  static Report build(const QList<TagInfo>& tags, const std::function<QString(const QString&)>& description);
};

}  // namespace velmora
