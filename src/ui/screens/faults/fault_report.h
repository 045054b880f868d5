#pragma once

#include "core/faults/fault_monitor.h"
#include "core/model/plant.h"
#include "ui/pdf/report_writer.h"

#include <QCoreApplication>
#include <QList>

#include <functional>

namespace velmora {

// The printed fault list: the given faults, numbered from 1 in the order given, with their type,
// limits, whether they are active ("JA"; "?" when the tag cannot be read, so that an unreadable
// fault never reads as a quiet one on paper) and their acknowledge tag.
class FaultReport {
  Q_DECLARE_TR_FUNCTIONS(velmora::FaultReport)
 public:
  static Report build(const QList<Fault>& faults, const std::function<FaultState(const Fault&)>& state);
};

}  // namespace velmora
