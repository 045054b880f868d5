/*
 * Turns a list of faults into a table ready for printing. The caller supplies the state through a
 * function, so the report needs no monitor of its own and calls it once per fault while building
 * the rows.
 */
#include "ui/screens/faults/fault_report.h"

#include "core/exchange/sheet_cells.h"

namespace velmora {

namespace {

QString typeText(const Fault& fault) {
  // Analog is tested first, so the inverted flag has no effect on the type of an analog fault.
  if (fault.analog) return QStringLiteral("Analog");
  return fault.inverted ? QStringLiteral("Invertiert") : QStringLiteral("Digital");
}

QString reportLimitText(const std::optional<double>& limit) {
  return limit ? sheet_cells::formatNumber(*limit) : QString();
}

QString stateText(FaultState state) {
  switch (state) {
    case FaultState::active:
      return QStringLiteral("JA");
    case FaultState::unknown:
      return QStringLiteral("?");
    case FaultState::inactive:
      // An inactive fault leaves its cell empty, so that the active and unreadable ones stand out.
      break;
  }
  return {};
}

}  // namespace

Report FaultReport::build(const QList<Fault>& faults, const std::function<FaultState(const Fault&)>& state) {
  Report report;
  report.heading = tr("Velmora — Faults");
  report.columns = {QStringLiteral("#"),   tr("Label"),           tr("Tag Name"), tr("Category"), tr("Type"),
                    QStringLiteral("Min"), QStringLiteral("Max"), tr("Active"),   tr("Ack tag")};
  // Headings, weights and row cells are matched by position. There are nine of each, and a new
  // column needs an entry in all three at the same place.
  report.columnWeights = {0.5, 4, 4, 2.5, 1.3, 1, 1, 0.8, 3};
  report.fontPoints = 8;
  report.rows.reserve(faults.size());
  for (qsizetype i = 0; i < faults.size(); ++i) {
    const Fault& fault = faults[i];
    report.rows.append({QString::number(i + 1), fault.label, fault.tag, fault.category, typeText(fault),
                        reportLimitText(fault.min), reportLimitText(fault.max), stateText(state(fault)),
                        fault.ackTag});
  }
  return report;
}

}  // namespace velmora
