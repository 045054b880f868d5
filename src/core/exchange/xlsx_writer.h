#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include "core/exchange/rows_result.h"

namespace velmora {

// Writes tables as xlsx workbooks. Blocking (it assembles the archive in a temporary folder):
// call it off the UI thread.
class XlsxWriter {
  Q_DECLARE_TR_FUNCTIONS(XlsxWriter)
 public:
  // A workbook with the single default sheet "Sheet1"; rows are appended from the top and every
  // value is a text cell (an empty value leaves its cell empty). Gives empty bytes when the
  // workbook could not be made, with the reason in *error when error is given.
  static QByteArray write(const Rows& rows, QString* error = nullptr);
};

}  // namespace velmora
