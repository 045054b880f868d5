#pragma once

// Every row a streaming reader hands on, gathered into one table for comparison in tests.

#include "core/exchange/csv.h"
#include "core/exchange/rows_result.h"
#include "core/exchange/xlsx_reader.h"

#include <functional>

namespace velmora::testing {

// The rows `read` hands to its sink, or (with no rows) why it stopped.
inline RowsResult gatherRows(const std::function<QString(const RowSink&)>& read) {
  RowsResult result;
  result.error = read([&result](QStringList&& row) {
    result.rows.append(std::move(row));
    return true;
  });
  if (!result.ok()) result.rows.clear();
  return result;
}

inline RowsResult xlsxRows(const QByteArray& bytes, const XlsxLimits& limits = {}) {
  return gatherRows([&](const RowSink& sink) { return XlsxReader::read(bytes, sink, limits); });
}

}  // namespace velmora::testing
