#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QList>
#include <QString>
#include <QtConcurrentRun>

#include <optional>

#include "core/exchange/packed_rows.h"
#include "core/exchange/sheet_reader.h"
#include "core/store/project_list.h"

namespace velmora {

// The records an import made of a file, or why it made none.
template <typename T>
struct ImportRead {
  QList<T> records;
  QString error;  // empty on success, else a sentence fit to show the user

  bool ok() const { return error.isEmpty(); }
};

// The outcome of an import into a list: how many records were added, or why none were.
struct ImportOutcome {
  qsizetype added = 0;
  QString error;

  bool ok() const { return error.isEmpty(); }
};

// A table read whole for a dialog to choose from (a cable list), or why it was not.
struct TableRead {
  PackedRows rows;
  QString error;

  bool ok() const { return error.isEmpty(); }
};

// The one way a file becomes records of a project list. The file's rows stream through a maker
// that turns each into a record or skips it (make(row, index) with index from 0 in file order),
// on a worker thread; the finished records are moved into the list on its thread with one write
// and one notification. Nothing is added when the file cannot be read.
//
// Every list has one ceiling, kMaxEntries: an import that would take a list past it stops reading
// as soon as that is clear and adds nothing, so neither the import nor the list ever grows
// without bound. A table read for a dialog has the same ceiling on its rows.
class ListImport {
  Q_DECLARE_TR_FUNCTIONS(ListImport)
 public:
  static constexpr qsizetype kMaxEntries = 100'000;

  // The refusal when an import would take a list past the ceiling.
  static QString tooManyEntries();

  // Reads the rows into records, at most `room` of them (more refuse the file). Blocking.
  template <typename T, typename Make>
  static ImportRead<T> readFile(const QString& path, Make make, qsizetype room) {
    return collect<T>([&](const RowSink& sink) { return SheetReader::readFile(path, sink); }, make, room);
  }
  template <typename T, typename Make>
  static ImportRead<T> readBytes(const QByteArray& bytes, bool workbook, Make make, qsizetype room) {
    return collect<T>([&](const RowSink& sink) { return SheetReader::readBytes(bytes, workbook, sink); }, make,
                      room);
  }

  // Reads the file on a worker and appends its records to the list on the list's thread;
  // continue with future.then(context, ...).
  template <typename T, typename Make>
  static QFuture<ImportOutcome> importFile(const QString& path, ProjectList<T>& list, Make make) {
    ProjectList<T>* target = &list;
    return QtConcurrent::run([path, make, room = roomIn(list.size())] { return readFile<T>(path, make, room); })
        .then(target, [target](QFuture<ImportRead<T>> done) {
          ImportRead<T> read = done.takeResult();
          if (!read.ok()) return ImportOutcome{0, read.error};
          // The list may have grown while the file was read.
          if (read.records.size() > roomIn(target->size())) return ImportOutcome{0, tooManyEntries()};
          const qsizetype added = read.records.size();
          target->add(std::move(read.records));
          return ImportOutcome{added, {}};
        });
  }

  // Reads every row of the file into a packed table on a worker.
  static QFuture<TableRead> readTable(const QString& path);

 private:
  static qsizetype roomIn(qsizetype size) { return qMax<qsizetype>(0, kMaxEntries - size); }

  template <typename T, typename Make, typename Read>
  static ImportRead<T> collect(const Read& read, Make& make, qsizetype room) {
    ImportRead<T> result;
    qsizetype index = 0;
    bool full = false;
    const QString error = read([&](QStringList&& row) {
      std::optional<T> record = make(row, index++);
      if (!record) return true;
      full = result.records.size() >= room;
      if (!full) result.records.append(std::move(*record));
      return !full;
    });
    if (error.isEmpty() && !full) return result;
    return {{}, full ? tooManyEntries() : error};
  }
};

}  // namespace velmora
