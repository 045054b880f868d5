#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// The cells of a table as texts, row by row; rows may differ in length.
using Rows = QList<QStringList>;

// Rows read from a file or its bytes, or why they could not be read.
struct RowsResult {
  Rows rows;
  QString error;  // empty on success, else a sentence fit to show the user

  bool ok() const { return error.isEmpty(); }
  static RowsResult failure(const QString& error) { return {{}, error}; }
};

}  // namespace velmora
