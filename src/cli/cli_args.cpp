/*
 * Turns the argument list of the command-line tool into a CliArgs in one pass from left to right.
 * Words fill the command and the positional list, flags set a bool, and the other options take a
 * value that is converted and range-checked on the spot. Every refusal goes through fail(), so a
 * caller gets either a complete result or an exception with a message for the user. Whether the
 * command exists, or has the options it needs, is not checked here.
 */
#include "cli/cli_args.h"

#include <stdexcept>

namespace velmora::cli {

namespace {

// Being noreturn, it lets callers go on after the check as if the value were good, as dataType()
// does when it dereferences its optional.
[[noreturn]] void fail(const QString& message) {
  throw std::invalid_argument(message.toStdString());
}

// Both limits are included. Empty text, trailing letters and numbers too big for 64 bits fail the
// conversion: "70000" for --port is refused by the range, "80x" by the conversion. The user's text
// is inserted last, so a "%1" in it is not replaced.
qint64 number(const QString& option, const QString& text, qint64 min, qint64 max) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  if (!ok || value < min || value > max)
    fail(QStringLiteral("%1 needs a whole number from %2 to %3, not \"%4\"")
             .arg(option)
             .arg(min)
             .arg(max)
             .arg(text));
  return value;
}

}  // namespace

DataType dataType(const QString& name) {
  const std::optional<DataType> type = enumFromName<DataType>(name.trimmed().toUpper());
  if (!type) fail(QStringLiteral("unknown type \"%1\" (BOOL, SINT, INT, DINT, LINT, REAL, LREAL)").arg(name));
  return *type;
}

CliArgs parseArgs(const QStringList& arguments) {
  CliArgs args;
  // A new option with a value needs an entry here and an assignment at the end of the loop. With
  // the entry alone it would be accepted and its value dropped.
  const QStringList valued = {"--ip",   "--port",   "--slot",   "--type",
                              "--hint", "--cycles", "--period", "--auto-sync"};
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    QString arg = arguments[i];
    // Only a double dash marks an option, so "-5" can be the value of a write. A bare "--" counts
    // as a word too and does not end the options. Options may also stand before the command.
    if (!arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--")) {
      if (args.command.isEmpty())
        args.command = arg;
      else
        args.positional << arg;
      continue;
    }
    std::optional<QString> inlineValue;
    // Splits at the first "=", so "--hint=a=b" gives the value "a=b". "--ip=" gives an empty value
    // that still counts as given, and the next argument is not consumed.
    if (const qsizetype eq = arg.indexOf(QLatin1Char('=')); eq > 0) {
      inlineValue = arg.mid(eq + 1);
      arg.truncate(eq);
    }
    if (arg == QLatin1String("--version") || arg == QLatin1String("--help") ||
        arg == QLatin1String("--no-sweep") || arg == QLatin1String("--no-broadcast") ||
        arg == QLatin1String("--show-type")) {
      if (inlineValue) fail(QStringLiteral("%1 takes no value").arg(arg));
      if (arg == QLatin1String("--version")) args.version = true;
      if (arg == QLatin1String("--help")) args.help = true;
      if (arg == QLatin1String("--no-sweep")) args.noSweep = true;
      if (arg == QLatin1String("--no-broadcast")) args.noBroadcast = true;
      if (arg == QLatin1String("--show-type")) args.showType = true;
      continue;
    }
    if (!valued.contains(arg)) fail(QStringLiteral("unknown option %1").arg(arg));
    QString value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= arguments.size()) fail(QStringLiteral("%1 needs a value").arg(arg));
      // Moves the index on, so the loop does not read the value again as a word. It is taken
      // whatever it looks like: in "--slot -1" the -1 reaches the range check.
      value = arguments[++i];
    }
    // When an option is repeated the last value wins, except for --hint, which collects them all.
    if (arg == QLatin1String("--ip")) args.ip = value.trimmed();
    if (arg == QLatin1String("--port")) args.port = number(arg, value, 1, 65535);
    if (arg == QLatin1String("--slot")) args.slot = number(arg, value, 0, 255);
    if (arg == QLatin1String("--type")) args.type = dataType(value);
    if (arg == QLatin1String("--hint")) args.hints << value;
    if (arg == QLatin1String("--cycles")) args.cycles = number(arg, value, 1, 1000000);
    if (arg == QLatin1String("--period")) args.periodMs = number(arg, value, 0, 3600000);
    // Stays unset without the option, so a caller can tell an explicit 0 from no choice.
    if (arg == QLatin1String("--auto-sync")) args.autoSyncMs = number(arg, value, 0, 3600000);
  }
  return args;
}

// Written by hand: the options, types and limits of the parser are not derived from it, so a
// change to either must be carried over to the other.
QString usageText() {
  return QStringLiteral(
      "usage: velmora-cli --version\n"
      "       velmora-cli read TAG [--type T] [--show-type] --ip IP [--port P] [--slot S]\n"
      "       velmora-cli write TAG VALUE [--type T] --ip IP [--port P] [--slot S]\n"
      "       velmora-cli identity --ip IP [--port P] [--slot S]\n"
      "       velmora-cli browse --ip IP [--port P] [--slot S]\n"
      "       velmora-cli udt ID --ip IP [--port P] [--slot S]\n"
      "       velmora-cli discover [--hint ADDR]... [--no-sweep] [--no-broadcast] [--port P]\n"
      "       velmora-cli poll TAG[:TYPE]... [--cycles N] [--period MS] [--auto-sync MS] --ip IP\n"
      "                   [--port P] [--slot S]\n"
      "Types: BOOL, SINT, INT, DINT, LINT, REAL, LREAL. Without --type (or :TYPE) a tag has the type\n"
      "the controller lists for it; one of the two is needed.\n"
      "browse and udt print one tag or member a line: name, type (UDT with its structure id), dimensions.\n"
      "Exit codes: 0 done, 1 the controller or library failed, 2 a wrong command line or a tag name,\n"
      "value or type refused before anything was written, 3 written but the read-back failed.\n");
}

}  // namespace velmora::cli
