#pragma once

#include "core/exchange/file_io.h"
#include "core/graphs/graph_recording.h"

#include <QFuture>
#include <QString>

#include <optional>

namespace velmora {

// A graph file read back: the recording, or why the file cannot be one.
struct GraphImport {
  std::optional<GraphRecording> recording;
  QString error;
};

// Reads and checks the whole file off the UI thread, before anything is replaced.
QFuture<GraphImport> readGraphFile(const QString& path);

// Writes the recording, stamped with `exportedAt`, off the UI thread: to `chosenPath` when one was
// chosen, else as `fileName` into the user's documents folder.
QFuture<FileResult> writeGraphFile(const GraphRecording& content, const MicroDateTime& exportedAt,
                                   const QString& chosenPath, const QString& fileName);

}  // namespace velmora
