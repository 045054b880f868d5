#pragma once

#include "core/model/plant.h"
#include "ui/pdf/report_writer.h"

#include <QCoreApplication>
#include <QList>

namespace velmora {

// The printed list of saved variables: the given entries numbered from 1, with their tag, type and
// a tick where a technician may write them, on A4 portrait.
class SavedVarsReport {
  Q_DECLARE_TR_FUNCTIONS(velmora::SavedVarsReport)
 public:
  static Report build(const QList<SavedVariable>& variables);
};

}  // namespace velmora
