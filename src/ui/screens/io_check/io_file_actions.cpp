/*
 * Runs the file work for the I/O points: exporting, sharing and printing them, importing more and
 * opening a cable list. Each action is a chain of futures whose then(this, …) steps run on this
 * object's thread, where messages and dialogs are allowed. A step that fails reports through
 * fail() and ends the chain. Sheets are made from the whole stored list, printouts from the points
 * the table model gives. Import and cable list are for programmers only and start with a file
 * dialog that passes the chosen path to importFile or openCableList.
 */
#include "ui/screens/io_check/io_file_actions.h"

#include "core/auth/auth_service.h"
#include "core/exchange/file_io.h"
#include "core/exchange/list_import.h"
#include "core/exchange/share_helper.h"
#include "core/io_check/io_exchange.h"
#include "core/store/settings_service.h"
#include "ui/frame/app_context.h"
#include "ui/frame/navigator.h"
#include "ui/pdf/print_helper.h"
#include "ui/screens/io_check/cable_dialog.h"
#include "ui/screens/io_check/io_report.h"
#include "ui/screens/io_check/io_table_model.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QtConcurrentRun>

namespace velmora {

namespace {

// The subject of every shared I/O file, the same in every language.
const QString kShareSubject = QStringLiteral("I/Os");
constexpr int kCableMessageMs = 5000;

struct SheetFile {
  QByteArray bytes;
  QString error;
};

// The table encoded off the UI thread (writing a workbook goes through the disk).
QFuture<SheetFile> encodeSheet(const QList<IoPoint>& points, bool workbook) {
  // The list is captured by value, so the worker sees it as it was at the call even if points are
  // edited meanwhile.
  return QtConcurrent::run([points, workbook] {
    if (!workbook) return SheetFile{IoExchange::toCsv(points).toUtf8(), {}};
    QString error;
    const QByteArray bytes = IoExchange::toXlsx(points, &error);
    // Empty bytes mean the workbook failed; the callers look only at the error text, so it is
    // dropped when there are bytes.
    return SheetFile{bytes, bytes.isEmpty() ? error : QString()};
  });
}

// The dialog deletes itself on closing, so callers connect to it, call open(), which returns at
// once, and keep no pointer.
QFileDialog* openFileDialog(QWidget* parent, const QString& title, const QString& filter) {
  auto* dialog = new QFileDialog(parent, title, FileIo::dialogFolder());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilter(filter);
  return dialog;
}

}  // namespace

// The screen owns this object. When the screen goes, pending then(this, …) steps are dropped and
// do not reach a deleted object.
IoFileActions::IoFileActions(AppContext* ctx, const IoTableModel* model, QWidget* screen)
    : QObject(screen), m_ctx(ctx), m_model(model), m_screen(screen) {}

bool IoFileActions::programmer() const {
  return m_ctx->auth->isProgrammer();
}

void IoFileActions::inform(const QString& text) {
  m_ctx->navigator->showMessage(text, kMessageMs, MessageTone::success);
}

void IoFileActions::fail(const QString& text) {
  m_ctx->navigator->showMessage(text, kMessageMs, MessageTone::error);
}

void IoFileActions::exportSheet(bool workbook) {
  const QString name = IoExchange::exportFileName(workbook);
  encodeSheet(m_ctx->settings->ioPoints(), workbook).then(this, [this, name](const SheetFile& file) {
    if (!file.error.isEmpty()) return fail(file.error);
    FileIo::saveBytes(name, file.bytes).then(this, [this](const FileResult& saved) {
      if (!saved.ok()) return fail(saved.error);
      inform(tr("Exported to: %1").arg(saved.path));
    });
  });
}

void IoFileActions::shareSheet(bool workbook) {
  const QString name = IoExchange::shareFileName(workbook);
  encodeSheet(m_ctx->settings->ioPoints(), workbook).then(this, [this, name](const SheetFile& file) {
    if (!file.error.isEmpty()) return fail(file.error);
    ShareHelper().shareBytes(name, file.bytes, kShareSubject).then(this, [this](const FileResult& shared) {
      // A share that works shows no message, unlike an export, which names the path.
      if (!shared.ok()) fail(shared.error);
    });
  });
}

// Name and time are taken when the action starts, not when the report is ready; with nobody signed
// in the name is empty.
IoPrintStamp IoFileActions::printStamp() const {
  const std::optional<AppUser> user = m_ctx->auth->currentUser();
  return {m_ctx->settings->projectName(), user ? user->name : QString(), QDateTime::currentDateTime()};
}

void IoFileActions::print() {
  IoReport::printout(m_model->shownPoints(), printStamp()).then(this, [this](const QByteArray& pdf) {
    // Empty bytes are the sign that no report was made.
    if (pdf.isEmpty()) return fail(tr("Printing failed: %1").arg(tr("The report could not be written.")));
    PrintHelper::printWithDialog(m_screen, pdf, IoReport::kOrientation)
        .then(this, [this](const QString& error) {
          if (!error.isEmpty()) fail(tr("Printing failed: %1").arg(error));
        });
  });
}

void IoFileActions::sharePdf() {
  // Built with the same call as print(), so the shared PDF holds the points and stamp a printout
  // would have at that moment.
  IoReport::printout(m_model->shownPoints(), printStamp()).then(this, [this](const QByteArray& pdf) {
    if (pdf.isEmpty()) return fail(tr("Printing failed: %1").arg(tr("The report could not be written.")));
    ShareHelper()
        .shareBytes(QStringLiteral("IOs.pdf"), pdf, kShareSubject)
        .then(this, [this](const FileResult& shared) {
          if (!shared.ok()) fail(tr("Printing failed: %1").arg(shared.error));
        });
  });
}

void IoFileActions::chooseImport() {
  if (!programmer()) return;
  QFileDialog* dialog = openFileDialog(m_screen, QStringLiteral("Import CSV/Excel"),
                                       tr("Spreadsheets (*.csv *.xlsx *.xls *.txt)"));
  connect(dialog, &QFileDialog::fileSelected, this, &IoFileActions::importFile);
  dialog->open();
}

void IoFileActions::importFile(const QString& path) {
  // Asked again, as the role may have changed while the file dialog was open.
  if (!programmer()) return;
  // The whole file is read and parsed before a single point is added.
  ListImport::importFile(path, m_ctx->settings->ioPoints(), &IoExchange::pointFromRow)
      .then(this, [this](const ImportOutcome& outcome) {
        if (!outcome.ok()) return fail(outcome.error);
        inform(tr("Imported %n variable(s).", nullptr, int(outcome.added)));
      });
}

void IoFileActions::chooseCableList() {
  if (!programmer()) return;
  QFileDialog* dialog =
      openFileDialog(m_screen, tr("Assign cable list …"), tr("Cable lists (*.xlsx *.xls *.csv *.txt)"));
  connect(dialog, &QFileDialog::fileSelected, this, &IoFileActions::openCableList);
  dialog->open();
}

void IoFileActions::openCableList(const QString& path) {
  if (!programmer()) return;
  // Takes the future itself, not a const result, so that the rows can be moved out and on into the
  // dialog without a copy. takeResult() works once and leaves the future without a result.
  ListImport::readTable(path).then(this, [this, path](QFuture<TableRead> done) {
    TableRead read = done.takeResult();
    if (!read.ok()) return fail(read.error);
    if (read.rows.isEmpty()) return fail(tr("The file is empty or cannot be read."));
    auto* dialog =
        new CableDialog(std::move(read.rows), QFileInfo(path).fileName(), m_ctx->settings, m_screen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CableDialog::assigned, this, [this](const CableResult& result) {
      m_ctx->navigator->showMessage(result.message(), kCableMessageMs, MessageTone::success);
    });
    dialog->open();
    Q_EMIT cableDialogOpened(dialog);
  });
}

}  // namespace velmora
