/*
 * Builds an xlsx file from rows of texts and returns its bytes. The library writes to a file, so
 * the workbook is made in a temporary folder, closed and then read back. On failure the result is
 * an empty array and the reason goes to the caller's `error`, when one is given.
 */
#include "core/exchange/xlsx_writer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace velmora {

namespace {

// Readers turn "_xHHHH_" into the character HHHH; a text that holds such a sequence itself keeps
// it by escaping its underscore. (libxlsxwriter escapes control characters but not this.)
QByteArray escapedCellText(const QString& value) {
  static const QRegularExpression escapeLike(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
  if (!value.contains(QLatin1String("_x"))) return value.toUtf8();
  return QString(value).replace(escapeLike, QStringLiteral("_x005F_\\1")).toUtf8();
}

void failed(QString* error, const QString& text) {
  if (error) *error = text;
}

}  // namespace

QByteArray XlsxWriter::write(const Rows& rows, QString* error) {
  QTemporaryDir dir;
  if (!dir.isValid()) {
    failed(error, tr("Cannot create a temporary folder for the workbook: %1").arg(dir.errorString()));
    return {};
  }
  const QString path = dir.filePath(QStringLiteral("table.xlsx"));
  const QByteArray nativePath = QFile::encodeName(QDir::toNativeSeparators(path));
  // The library's own temporary files go into the same folder, which is removed with its contents
  // when `dir` is destroyed.
  QByteArray tmpDir = QFile::encodeName(QDir::toNativeSeparators(dir.path()));
  lxw_workbook_options options = {};
  options.tmpdir = tmpDir.data();
  lxw_workbook* workbook = workbook_new_opt(nativePath.constData(), &options);
  if (!workbook) {
    failed(error, tr("Cannot create the workbook."));
    return {};
  }
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  lxw_error cellError = LXW_NO_ERROR;
  for (qsizetype r = 0; r < rows.size() && cellError == LXW_NO_ERROR; ++r) {
    for (qsizetype c = 0; c < rows[r].size(); ++c) {
      // An empty text leaves a gap in the sheet. The skip comes before the bounds check, so empty
      // texts beyond the last row or column do not fail.
      if (rows[r][c].isEmpty()) continue;
      // Checked here because the column type would wrap around before libxlsxwriter could check it.
      if (r >= LXW_ROW_MAX || c >= LXW_COL_MAX) {
        // As a 16-bit column, 65536 would become 0 and the text would land in the first column.
        cellError = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
      } else {
        cellError = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c),
                                           escapedCellText(rows[r][c]).constData(), nullptr);
      }
      if (cellError != LXW_NO_ERROR) {
        failed(error, tr("Cannot write row %1, column %2 of the workbook: %3")
                          .arg(r + 1)
                          .arg(c + 1)
                          .arg(QString::fromUtf8(lxw_strerror(cellError))));
        break;
      }
    }
  }
  // Closing writes the file and frees the workbook, so it is called after a failed cell as well.
  // The cell error is then tested first, which keeps its message from being replaced.
  const lxw_error closeError = workbook_close(workbook);
  if (cellError != LXW_NO_ERROR) return {};
  if (closeError != LXW_NO_ERROR) {
    failed(error, tr("Cannot write the workbook: %1").arg(QString::fromUtf8(lxw_strerror(closeError))));
    return {};
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    failed(error, tr("Cannot read the written workbook: %1").arg(file.errorString()));
    return {};
  }
  return file.readAll();
}

}  // namespace velmora
