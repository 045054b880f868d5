/*
 * Keeps one row per saved variable in step with the project's list and carries out what the rows
 * ask for. A change of the list or of the language leads to refresh(), which matches rows to
 * records, hands them rights and connection and applies the filter. Row signals lead to reading,
 * writing, editing or deleting, and these test role, tag or connection again as needed rather than
 * rely on the state of the buttons. Printing takes the rows the filter shows, has the PDF written
 * asynchronously and then opens the print dialog.
 */
#include "ui/screens/saved_vars/saved_vars_screen.h"

#include "core/audit/audit_entries.h"
#include "core/model/json_util.h"
#include "core/panels/panel_rules.h"
#include "core/plc/eip_service.h"
#include "core/store/settings_service.h"
#include "ui/frame/controller_write.h"
#include "ui/frame/delete_with_undo.h"
#include "ui/frame/navigator.h"
#include "ui/pdf/print_helper.h"
#include "ui/screens/saved_vars/saved_var_dialog.h"
#include "ui/screens/saved_vars/saved_var_row.h"
#include "ui/screens/saved_vars/saved_vars_report.h"

#include <QHash>
#include <QLineEdit>
#include <QToolButton>

namespace velmora {

namespace {

// Saved variables have no id: a row is kept by what its entry holds, and equal entries by their
// order among each other.
QString rowKey(const SavedVariable& variable, QHash<QString, int>& seen) {
  const QString content = QString::fromStdString(variable.toJson().dump());
  // The count starts at 0 for new content: two equal entries get keys ending in #0 and #1, so both
  // keep a row of their own.
  return content + QLatin1Char('#') + QString::number(seen[content]++);
}

}  // namespace

SavedVarsScreen::SavedVarsScreen(AppContext* ctx, QWidget* parent)
    : PanelScreen(ctx, QStringLiteral("saved.search"), parent),
      m_print(addActionButton(QStringLiteral("print"))),
      m_add(addActionButton(QStringLiteral("add"))),
      m_rows(cardLayout()) {
  m_print->setObjectName(QStringLiteral("printButton"));
  connect(m_print, &QToolButton::clicked, this, &SavedVarsScreen::print);
  m_add->setObjectName(QStringLiteral("addButton"));
  connect(m_add, &QToolButton::clicked, this, [this] { openEditor(std::nullopt); });
  // The editor changes only the list; this signal is what brings the change to the rows.
  connect(&ctx->settings->savedVars(), &ProjectListBase::changed, this, &SavedVarsScreen::refresh);
  // Also makes the first rows, through refresh(), so it runs once the buttons and m_rows exist.
  retranslate();
}

void SavedVarsScreen::retranslate() {
  PanelScreen::retranslate();
  setTitle(tr("Saved Variables"));
  m_print->setToolTip(tr("Print"));
  for (SavedVarRow* row : rows()) row->retranslate();
  refresh();
}

SavedVarRow* SavedVarsScreen::makeRow() {
  auto* row = new SavedVarRow;
  connect(row, &SavedVarRow::readRequested, this, [this, row] { read(row); });
  connect(row, &SavedVarRow::writeRequested, this, [this, row] { write(row); });
  // The position is asked for at the click, not captured: refresh() may have given the row another
  // one since it was made.
  connect(row, &SavedVarRow::editRequested, this, [this, row] { openEditor(row->position()); });
  connect(row, &SavedVarRow::deleteRequested, this, [this, row] {
    if (programmer()) deleteWithUndo(context()->navigator, context()->settings->savedVars(), row->position());
  });
  return row;
}

void SavedVarsScreen::refresh() {
  const QList<SavedVariable>& records = context()->settings->savedVars();
  const bool isProgrammer = programmer();
  const bool link = connected();
  const QString filter = filterText();
  // Fresh for each pass: counts carried over would change the keys, and the rows would no longer
  // match their entries.
  QHash<QString, int> seen;
  m_rows.sync<SavedVariable>(
      records, [&seen](const SavedVariable& record, int) { return rowKey(record, seen); },
      [this] { return makeRow(); },
      [&](SavedVarRow* row, const SavedVariable& record, int position) {
        row->setRecord(record, position);
        row->setAccess(isProgrammer, link);
        // A row the filter rejects is hidden but stays in the set, which lets report() pick the
        // shown ones by their visibility.
        row->setVisible(panels::matchesFilter(record.name, record.tag, filter));
      });
  m_add->setVisible(isProgrammer);
  setNoEntries(records.isEmpty());
}

void SavedVarsScreen::read(SavedVarRow* row) {
  const SavedVariable record = row->record();
  if (record.tag.isEmpty() || !connected()) return;
  // A row that is gone by the time the answer comes is not there to show it.
  const PlcTagRef tag{record.tag, record.type};
  // The tag is captured by value, so the answer is looked up under the tag that was asked for even
  // if setRecord() has run since.
  context()->eip->readBatch({tag}, PlcRoute::oneShot).then(row, [row, tag](const PlcReadings& readings) {
    row->showReading(readings.reading(tag));
  });
}

void SavedVarsScreen::write(SavedVarRow* row) {
  const SavedVariable record = row->record();
  // Returns without a message when role, tag or connection rules the write out; a value that
  // cannot be used is explained on the row.
  if (!(programmer() || record.technicianWritable) || record.tag.isEmpty() || !connected()) return;
  const WriteValue::Result value =
      WriteValue::fromText(row->valueField()->text(), panels::writeType(record.type));
  if (!value) return row->showRefusal(value.refusal);
  // Clears the refusal of an earlier try before the new value goes out.
  row->showRefusal({});
  ControllerWrite::send(context(), {record.tag, record.type}, *value.value,
                        {audit::kSavedVariableWrite,
                         audit::writeDetail(record.name, panels::plainNumber(*value.value), record.tag)});
}

// Returns at once with the dialog open, or null for a user who is no programmer or a position
// outside the list. The dialog deletes itself on closing, so the pointer must not be kept beyond
// that.
SavedVarDialog* SavedVarsScreen::openEditor(std::optional<int> position) {
  if (!programmer()) return nullptr;
  const QList<SavedVariable>& records = context()->settings->savedVars();
  std::optional<SavedVariable> record;
  if (position) {
    if (*position < 0 || *position >= records.size()) return nullptr;
    // A copy, with two uses: it fills the fields, and on saving it is the entry as it was at
    // opening, by which the current one is found.
    record = records[*position];
  }
  auto* dialog = new SavedVarDialog(record.value_or(SavedVariable{}), context(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog, position, record] {
    ProjectList<SavedVariable>& list = context()->settings->savedVars();
    if (!position) {
      list.add(dialog->record());
      return;
    }
    // The entry where it is now: the list may have changed while the dialog was open.
    const qsizetype at = ProjectList<SavedVariable>::relocate(list.items(), *position, *record);
    // A negative index means the entry was not found again; the edit is then dropped rather than
    // written over another entry.
    if (at >= 0) list.updateAt(at, dialog->record());
  });
  dialog->open();
  return dialog;
}

Report SavedVarsScreen::report() const {
  QList<SavedVariable> shown;
  // isHidden() looks at the row's own state, so the result does not depend on whether the screen
  // itself is on display. The report numbers afresh: if only the fourth and ninth entries are
  // shown, they print as 1 and 2.
  for (const SavedVarRow* row : rows())
    if (!row->isHidden()) shown.append(row->record());
  return SavedVarsReport::build(shown);
}

void SavedVarsScreen::print() {
  const Report shown = report();
  // With the screen as context, the continuation is dropped if the screen is destroyed before the
  // PDF is ready.
  ReportWriter::writeAsync(shown).then(this, [this, orientation = shown.orientation](const QByteArray& pdf) {
    const auto fail = [this](const QString& error) {
      context()->navigator->showMessage(tr("Printing failed: %1").arg(error), kMessageLongMs,
                                        MessageTone::error);
    };
    if (pdf.isEmpty()) return fail(tr("The report could not be written."));
    // The lambda fail is copied into the callback, which may run after the enclosing one has
    // returned.
    PrintHelper::printWithDialog(this, pdf, orientation).then(this, [fail](const QString& error) {
      if (!error.isEmpty()) fail(error);
    });
  });
}

}  // namespace velmora
