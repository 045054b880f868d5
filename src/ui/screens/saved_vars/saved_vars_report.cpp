/*
 * Turns saved variables into a five-column table, one row each in the given order, and leaves the
 * drawing to whoever takes the report.
 */
#include "ui/screens/saved_vars/saved_vars_report.h"

namespace velmora {

Report SavedVarsReport::build(const QList<SavedVariable>& variables) {
  Report report;
  report.heading = tr("Velmora — Saved Variables");
  report.columns = {QStringLiteral("#"), QStringLiteral("Name"), tr("Tag Name"), tr("Type"),
                    tr("Technician")};
  // One weight per column, in the order above: the tag's 5 is ten times the number column's 0.5.
  report.columnWeights = {0.5, 4, 5, 1.3, 1.3};
  report.fontPoints = 9;
  report.orientation = QPageLayout::Portrait;
  report.rows.reserve(variables.size());
  for (qsizetype i = 0; i < variables.size(); ++i) {
    const SavedVariable& variable = variables[i];
    report.rows.append({QString::number(i + 1), variable.name, variable.tag, variable.type.name(),
                        variable.technicianWritable ? QStringLiteral("✓") : QString()});
  }
  return report;
}

}  // namespace velmora
