/*
 * Carries out the export, share, print and import commands of the I/O screen. The work runs in
 * chains of futures: points are encoded or a file is read, then the result is saved, shared,
 * printed or offered in a dialog, and a failed step ends the chain with an error message. Sheets
 * take the whole stored list, while the PDF takes the rows the model shows. The continuations use
 * this object as their context, so they run on its thread and are dropped if the screen, its
 * parent, is destroyed first.
 */
#include "ui/screens/ios/io_list_output.h"

#include "core/auth/auth_service.h"
#include "core/exchange/file_io.h"
#include "core/exchange/list_import.h"
#include "core/exchange/share_helper.h"
#include "core/ios/io_io.h"
#include "core/store/settings_service.h"
#include "ui/frame/app_context.h"
#include "ui/frame/navigator.h"
#include "ui/pdf/print_helper.h"
#include "ui/screens/ios/io_report.h"
#include "ui/screens/ios/io_table_model.h"
#include "ui/screens/ios/kabel_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QtConcurrentRun>

namespace velmora {

namespace {

// The subject of every shared I/O file, the same in every language.
const QString kShareSubject = QStringLiteral("I/Os");
constexpr int kCableMessageMs = 5000;

// An empty error means success; the CSV branch never sets one.
struct SheetFile {
  QByteArray bytes;
  QString error;
};

// The table encoded off the UI thread (writing a workbook goes through the disk).
QFuture<SheetFile> encodeSheet(const QList<IoPoint>& points, bool workbook) {
  // The lambda holds its own copy of the points, so the stored list can change on the UI thread
  // while the worker encodes.
  return QtConcurrent::run([points, workbook] {
    if (!workbook) return SheetFile{IoIo::toCsv(points).toUtf8(), {}};
    QString error;
    const QByteArray bytes = IoIo::toXlsx(points, &error);
    // Empty bytes are the sign of failure; an error text next to a finished workbook is dropped.
    return SheetFile{bytes, bytes.isEmpty() ? error : QString()};
  });
}

// The caller connects fileSelected and then calls open(), which returns at once; the dialog
// deletes itself on closing, so no caller may keep the pointer.
QFileDialog* openFileDialog(QWidget* parent, const QString& title, const QString& filter) {
  auto* dialog = new QFileDialog(parent, title, FileIo::dialogFolder());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilter(filter);
  return dialog;
}

}  // namespace

IoListOutput::IoListOutput(AppContext* ctx, const IoTableModel* model, QWidget* screen)
    : QObject(screen), m_ctx(ctx), m_model(model), m_screen(screen) {}

bool IoListOutput::programmer() const {
  return m_ctx->auth->isProgrammer();
}

void IoListOutput::inform(const QString& text) {
  m_ctx->navigator->showMessage(text, kMessageMs, MessageTone::success);
}

void IoListOutput::fail(const QString& text) {
  m_ctx->navigator->showMessage(text, kMessageMs, MessageTone::error);
}

void IoListOutput::exportSheet(bool workbook) {
  const QString name = IoIo::exportFileName(workbook);
  encodeSheet(m_ctx->settings->ios(), workbook).then(this, [this, name](const SheetFile& file) {
    if (!file.error.isEmpty()) return fail(file.error);
    FileIo::saveBytes(name, file.bytes).then(this, [this](const FileResult& saved) {
      if (!saved.ok()) return fail(saved.error);
      inform(tr("Exported to: %1").arg(saved.path));
    });
  });
}

void IoListOutput::shareSheet(bool workbook) {
  const QString name = IoIo::shareFileName(workbook);
  encodeSheet(m_ctx->settings->ios(), workbook).then(this, [this, name](const SheetFile& file) {
    if (!file.error.isEmpty()) return fail(file.error);
    ShareHelper().shareBytes(name, file.bytes, kShareSubject).then(this, [this](const FileResult& shared) {
      // Only a failure is reported; a finished share shows no message, unlike an export.
      if (!shared.ok()) fail(shared.error);
    });
  });
}

void IoListOutput::print() {
  IoReport::printout(m_model->shownPoints()).then(this, [this](const QByteArray& pdf) {
    // An empty PDF means the report failed, and its reason goes into the same message as a printer
    // error: "Printing failed: The report could not be written."
    if (pdf.isEmpty()) return fail(tr("Printing failed: %1").arg(tr("The report could not be written.")));
    PrintHelper::printWithDialog(m_screen, pdf).then(this, [this](const QString& error) {
      if (!error.isEmpty()) fail(tr("Printing failed: %1").arg(error));
    });
  });
}

void IoListOutput::sharePdf() {
  IoReport::printout(m_model->shownPoints()).then(this, [this](const QByteArray& pdf) {
    if (pdf.isEmpty()) return fail(tr("Printing failed: %1").arg(tr("The report could not be written.")));
    ShareHelper()
        .shareBytes(QStringLiteral("IOs.pdf"), pdf, kShareSubject)
        .then(this, [this](const FileResult& shared) {
          if (!shared.ok()) fail(tr("Printing failed: %1").arg(shared.error));
        });
  });
}

void IoListOutput::chooseImport() {
  if (!programmer()) return;
  QFileDialog* dialog = openFileDialog(m_screen, QStringLiteral("Import CSV/Excel"),
                                       tr("Spreadsheets (*.csv *.xlsx *.xls *.txt)"));
  connect(dialog, &QFileDialog::fileSelected, this, &IoListOutput::importFile);
  dialog->open();
}

void IoListOutput::importFile(const QString& path) {
  // Asked again, since the role can change while the file dialog is open.
  if (!programmer()) return;
  // The whole file is read and parsed before a single point is added.
  ListImport::importFile(path, m_ctx->settings->ios(), &IoIo::pointFromRow)
      .then(this, [this](const ImportOutcome& outcome) {
        if (!outcome.ok()) return fail(outcome.error);
        inform(tr("Imported %1 variables.").arg(outcome.added));
      });
}

void IoListOutput::chooseCableList() {
  if (!programmer()) return;
  QFileDialog* dialog = openFileDialog(m_screen, QStringLiteral("Kabelliste zuordnen …"),
                                       tr("Cable lists (*.xlsx *.xls *.csv *.txt)"));
  connect(dialog, &QFileDialog::fileSelected, this, &IoListOutput::openCableList);
  dialog->open();
}

void IoListOutput::openCableList(const QString& path) {
  if (!programmer()) return;
  // Taking the future instead of its value lets takeResult() move the rows out, so a large table
  // is not copied on its way to the dialog.
  ListImport::readTable(path).then(this, [this, path](QFuture<TableRead> done) {
    TableRead read = done.takeResult();
    if (!read.ok()) return fail(read.error);
    // A file can be read without error and still hold no rows, which needs its own message.
    if (read.rows.isEmpty()) return fail(QStringLiteral("Datei leer oder nicht lesbar"));
    auto* dialog = new KabelDialog(std::move(read.rows), QFileInfo(path).fileName(), m_ctx->settings,
                                   m_screen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &KabelDialog::assigned, this, [this](const KabelResult& result) {
      m_ctx->navigator->showMessage(result.message(), kCableMessageMs, MessageTone::success);
    });
    dialog->open();
    Q_EMIT cableDialogOpened(dialog);
  });
}

}  // namespace velmora
