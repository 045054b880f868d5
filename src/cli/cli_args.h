#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/model/data_type.h"
#include "core/model/plant.h"

namespace velmora::cli {

// One command line: the command, its positional arguments and its options. Options take their
// value from the next argument ("--ip 127.0.0.1") or after "=" ("--ip=127.0.0.1"); "--hint" may
// be given several times.
struct CliArgs {
  QString command;
  QStringList positional;
  QStringList hints;
  std::optional<QString> ip;
  qint64 port = 44818;
  qint64 slot = 0;
  std::optional<DataType> type;
  bool showType = false;
  qint64 cycles = 10;
  qint64 periodMs = 1000;
  std::optional<qint64> autoSyncMs;
  bool noSweep = false;
  bool noBroadcast = false;
  bool version = false;
  bool help = false;

  PlcConfig target() const { return {ip.value_or(QString()), slot, port}; }
};

// The parsed line, or throws std::invalid_argument with a message for the user.
CliArgs parseArgs(const QStringList& arguments);

QString usageText();
// The type of that name (any case), or throws std::invalid_argument naming the known ones.
DataType dataType(const QString& name);

}  // namespace velmora::cli
