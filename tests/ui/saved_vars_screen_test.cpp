// The saved-variables screen against the simulated controller: reads on demand, the write rules of
// every type in one table, the technician's rights, and the printed list of the shown entries.

#include "ui/screens/saved_vars/saved_vars_screen.h"
#include "core/store/settings_service.h"
#include "panel_fixture.h"
#include "ui/screens/saved_vars/saved_var_dialog.h"
#include "ui/screens/saved_vars/saved_var_row.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/read_failure.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include <poppler-qt6.h>

using namespace velmora;
using velmora::testing::PanelTest;

namespace {

// The display name is derived from the tag: "Temp" becomes "Var Temp". Entries are closed to
// technicians unless the last argument says otherwise.
SavedVariable variable(const QString& tag, DataType type, bool technician = false) {
  return {QStringLiteral("Var ") + tag, tag, type, technician};
}

class SavedVarsScreenTest : public PanelTest {
 protected:
  // One entry per type, in this order: BOOL, SINT, INT, DINT, REAL, and one that cannot be read.
  void addVariables() {
    // The tests address rows by their position in this list, so a new entry belongs at the end.
    // Count is the only one released to technicians, which the tests of the rights and of the
    // printed list rely on.
    ctx()->settings->savedVars().add({variable(QStringLiteral("Flag"), DataType::boolean),
                                      variable(QStringLiteral("Small"), DataType::shortInt),
                                      variable(QStringLiteral("Level"), DataType::integer),
                                      variable(QStringLiteral("Count"), DataType::doubleInt, true),
                                      variable(QStringLiteral("Temp"), DataType::real),
                                      variable(QStringLiteral("Offline"), DataType::real)});
  }
  // The index must exist, so addVariables() has to run first. The screen is already open at that
  // point and builds its rows from the change in the store.
  SavedVarRow* row(SavedVarsScreen* screen, int i) { return screen->rows().at(i); }
};

}  // namespace

TEST_F(SavedVarsScreenTest, WritesExactlyWhatTheTypeHoldsAndRefusesTheRestWithItsReason) {
  auto* screen = open<SavedVarsScreen>();
  addVariables();
  connectLink();
  // The refused numbers lie just or well outside the type: a SINT ends at 127 and 300 would wrap
  // to 44, an INT ends at 32767 and 40000 would wrap to -25536, and a DINT ends at 2147483647.
  // BOOL is expected as a qint64 like the integer types, REAL as a double; 12.5 is exact in a
  // 32-bit float, so it can be compared for equality.
  const struct {
    int row;
    const char* text;
    std::optional<PlcValue> written;  // none: refused, nothing sent
  } cases[] = {
      {0, "1", qint64{1}},
      {0, "2", std::nullopt},  // BOOL takes 0 or 1
      {1, "-128", qint64{-128}},
      {1, "300", std::nullopt},  // no wrap into a SINT
      {2, "7", qint64{7}},
      {2, "7.0", std::nullopt},  // an integer type takes whole numbers in digits alone
      {2, "40000", std::nullopt},
      {3, "2147483647", qint64{2147483647}},
      {3, "2,5", std::nullopt},  // not a whole number
      {3, "2147483648", std::nullopt},
      {4, "12,5", 12.5},  // a decimal comma
      {4, "nan", std::nullopt},
      {4, "inf", std::nullopt},
      {4, "1e39", std::nullopt},  // beyond a 32-bit float
      {4, "zwölf", std::nullopt},
  };
  // Indexed by the row number of a case, so the order must match addVariables(). The unreadable
  // sixth entry has no case and no type here.
  const DataType types[] = {DataType::boolean, DataType::shortInt, DataType::integer, DataType::doubleInt,
                            DataType::real};
  // Counts the accepted writes so far, which is the length the action log must have after each
  // case. It ends at 5, one for each type.
  qsizetype audits = 0;
  for (const auto& c : cases) {
    SavedVarRow* target = row(screen, c.row);
    const SavedVariable record = target->record();
    // Taken before the click, so a refusal can be shown to leave the value alone: after "1" was
    // written to Flag, the refused "2" must still find 1 there.
    const std::optional<PlcValue> before = valueOf(record.tag, types[c.row]);
    // The text is decoded as UTF-8 because "zwölf" is not plain ASCII.
    target->valueField()->setText(QString::fromUtf8(c.text));
    target->writeButton()->click();
    if (c.written) {
      ++audits;
      // A write finishes some time after the click. Its log entry is awaited first, so that the
      // value is not read back too early.
      WAIT_EQ(actions().size(), audits);
      EXPECT_EQ(valueOf(record.tag, types[c.row]), c.written) << c.text;
      EXPECT_FALSE(target->refusalLabel()->isVisible()) << c.text;
    } else {
      // Nothing is awaited in this branch: the refusal has to be in place when click() returns.
      EXPECT_TRUE(target->refusalLabel()->isVisible()) << c.text;
      EXPECT_FALSE(target->refusalLabel()->text().isEmpty()) << c.text;
      EXPECT_EQ(valueOf(record.tag, types[c.row]), before) << c.text;
      EXPECT_EQ(actions().size(), audits) << c.text;
    }
  }
  // The log has its newest entry first, and the last accepted case was "12,5" on Temp. It is
  // logged with a decimal point, whatever separator was typed.
  EXPECT_EQ(ctx()->actionLog->entries().first().detail, QStringLiteral("Var Temp = 12.5 → Temp"));
  EXPECT_EQ(actions().first(), QStringLiteral("savedvar_write"));
}

TEST_F(SavedVarsScreenTest, ReadsOnDemandAndShowsAFailedReadAsSuch) {
  auto* screen = open<SavedVarsScreen>();
  addVariables();
  EXPECT_FALSE(row(screen, 4)->readButton()->isEnabled());
  connectLink();
  row(screen, 4)->readButton()->click();
  // The simulated value is 21.456 and a REAL is shown with two decimals, whereas the INT below
  // appears without any.
  WAIT_EQ(row(screen, 4)->valueLabel()->text(), QStringLiteral("= 21.46"));
  row(screen, 2)->readButton()->click();
  WAIT_EQ(row(screen, 2)->valueLabel()->text(), QStringLiteral("= 100"));
  row(screen, 5)->readButton()->click();
  WAIT_EQ(row(screen, 5)->valueLabel()->text(), read_failure::text());

  // A row that showed a value and then cannot be read (another controller, where the tag fails)
  // shows the failure with its reason, not the old value.
  ctx()->eip->disconnect();
  QFile source(QStringLiteral(VELMORA_FIXTURES "/plc/panel_tags.json"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QString failing = QDir(m_dir.path()).filePath(QStringLiteral("panel_tags_failing.json"));
  QFile target(failing);
  ASSERT_TRUE(target.open(QIODevice::WriteOnly));
  // The search text must match the fixture byte for byte, spaces included. If the fixture is
  // reformatted, nothing gets replaced, Temp stays readable and the wait for the failure text
  // further down runs out.
  target.write(source.readAll().replace(R"("name": "Temp", "type": "REAL", "value": 21.456)",
                                        R"("name": "Temp", "type": "REAL", "fail": "read")"));
  target.close();
  // Closing the file has put its content on disk, and the variable is set before connecting, so
  // that the new connection is served with the failing tag.
  qputenv("VELMORA_PLCSIM_TAGS", failing.toUtf8());
  connectLink();
  // Connecting again does not clear a row: the old value stands until the next read of that row.
  EXPECT_EQ(row(screen, 4)->valueLabel()->text(), QStringLiteral("= 21.46"));
  row(screen, 4)->readButton()->click();
  WAIT_EQ(row(screen, 4)->valueLabel()->text(), read_failure::text());
  EXPECT_FALSE(row(screen, 4)->valueLabel()->toolTip().isEmpty());
  EXPECT_TRUE(
      row(screen, 4)->valueLabel()->styleSheet().contains(read_failure::colour().name(QColor::HexArgb)));
  EXPECT_EQ(row(screen, 2)->valueLabel()->text(), QStringLiteral("= 100"));  // untouched
}

TEST_F(SavedVarsScreenTest, TechniciansReadEverythingButWriteOnlyReleasedEntries) {
  auto* screen = open<SavedVarsScreen>(QStringLiteral("monteur"));
  addVariables();
  connectLink();
  EXPECT_FALSE(screen->addButton()->isVisible());
  EXPECT_TRUE(screen->printButton()->isVisible());
  for (SavedVarRow* each : screen->rows()) {
    EXPECT_TRUE(each->readButton()->isEnabled());
    EXPECT_FALSE(each->editButton()->isVisible());
    // Writing is disabled rather than hidden, unlike adding and editing. Of the six rows only
    // Count stays enabled.
    EXPECT_EQ(each->writeButton()->isEnabled(), each->record().technicianWritable);
  }
  // The right is checked inside openEditor() too, so a direct call gets no dialog either.
  EXPECT_EQ(screen->openEditor(0), nullptr);
}

TEST_F(SavedVarsScreenTest, PrintsTheShownEntriesNumberedOnA4Portrait) {
  auto* screen = open<SavedVarsScreen>();
  addVariables();
  screen->filterField()->findChild<QLineEdit*>()->setText(QStringLiteral("O"));  // Count and Offline
  const Report report = screen->report();
  // The filter ignores case and matches the O in Count and Offline. Flag is left out although its
  // type is BOOL, so the type name is not searched.
  ASSERT_EQ(report.rows.size(), 2);
  EXPECT_EQ(report.rows[0],
            (QStringList{QStringLiteral("1"), QStringLiteral("Var Count"), QStringLiteral("Count"),
                         QStringLiteral("DINT"), QStringLiteral("✓")}));
  // Numbers follow the printed list and not the store: Count is the fourth entry and gets 1,
  // Offline is the sixth and gets 2.
  EXPECT_EQ(report.rows[1][0], QStringLiteral("2"));
  EXPECT_EQ(report.rows[1][4], QString());
  EXPECT_EQ(report.heading, QStringLiteral("Velmora — Gesicherte Variablen"));
  EXPECT_EQ(report.columns,
            (QStringList{QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("Variable / Tag-Name"),
                         QStringLiteral("Typ"), QStringLiteral("Monteur")}));

  const QByteArray pdf = ReportWriter::write(report);
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
  ASSERT_TRUE(document);
  const std::unique_ptr<Poppler::Page> page = document->page(0);
  // The constants describe the landscape page, so width and height are swapped here.
  EXPECT_NEAR(page->pageSizeF().width(), ReportWriter::kPageHeightPt, 1.0);  // portrait
  EXPECT_NEAR(page->pageSizeF().height(), ReportWriter::kPageWidthPt, 1.0);
  EXPECT_TRUE(page->text(QRectF()).contains(QStringLiteral("Var Count")));
  EXPECT_FALSE(page->text(QRectF()).contains(QStringLiteral("Var Temp")));

  // Printed on a portrait page too, not shrunk onto a landscape one.
  screen->print();
  QPrintDialog* dialog = nullptr;
  WAIT_TRUE((dialog = screen->findChild<QPrintDialog*>()) != nullptr);
  EXPECT_EQ(dialog->printer()->pageLayout().orientation(), QPageLayout::Portrait);
  dialog->done(QDialog::Rejected);
}

TEST_F(SavedVarsScreenTest, TheDialogAddsAndEditsEntriesWhereTheyStand) {
  auto* screen = open<SavedVarsScreen>();
  addVariables();
  // Without an index the dialog creates an entry; with one it edits the entry at that position.
  SavedVarDialog* dialog = screen->openEditor(std::nullopt);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->typeChoice()->currentData().toString(), QStringLiteral("DINT"));
  dialog->nameField()->setText(QStringLiteral("Neu"));
  // Another entry already has this tag. Saving still succeeds, so tags need not be unique.
  dialog->tagField()->setText(QStringLiteral("Small"));
  dialog->saveButton()->click();
  ASSERT_EQ(ctx()->settings->savedVars().size(), 7);
  EXPECT_EQ(ctx()->settings->savedVars().at(6).name, QStringLiteral("Neu"));

  // An entry is edited where it stands now, even when the list changed while the dialog was open.
  SavedVarRow* temp = row(screen, 4);
  // This text is typed but never written, so it exists only in the row widget.
  temp->valueField()->setText(QStringLiteral("5"));
  SavedVarDialog* edit = screen->openEditor(3);
  // Removing Flag moves Count from position 3 to 2 and Temp from 4 to 3. Saving by the remembered
  // position 3 would overwrite Temp.
  ctx()->settings->savedVars().removeAt(0);
  edit->nameField()->setText(QStringLiteral("Zähler"));
  edit->saveButton()->click();
  EXPECT_EQ(ctx()->settings->savedVars().at(2).name, QStringLiteral("Zähler"));
  EXPECT_EQ(ctx()->settings->savedVars().at(2).tag, QStringLiteral("Count"));
  // The rows of the other entries are the same ones, with what was typed on them.
  EXPECT_EQ(row(screen, 3), temp);
  // If the rows were rebuilt on every change of the list, the typed text would be lost here.
  EXPECT_EQ(temp->valueField()->text(), QStringLiteral("5"));
  EXPECT_EQ(row(screen, 0)->record().tag, QStringLiteral("Small"));
}
