/*
 * Reads a table on a worker thread and gives all its rows or none.
 */
#include "core/exchange/list_import.h"

namespace velmora {

QString ListImport::tooManyEntries() {
  return tr("With this file the list would hold more than %1 entries; nothing was imported.").arg(kMaxEntries);
}

QFuture<TableRead> ListImport::readTable(const QString& path) {
  return QtConcurrent::run([path] {
    TableRead table;
    bool full = false;
    const QString error = SheetReader::readFile(path, [&](QStringList&& row) {
      // Tested before appending: row 100,001 sets the flag and stops the reader, so exactly
      // 100,000 rows still pass.
      full = table.rows.size() >= kMaxEntries;
      if (!full) table.rows.append(row);
      return !full;
    });
    if (error.isEmpty() && !full) return table;
    return TableRead{{}, full ? tooManyEntries() : error};
  });
}

}  // namespace velmora
