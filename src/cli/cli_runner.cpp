/*
 * Carries out one parsed command line: run() checks all that can be judged without the network,
 * connects, hands over to the handler of the command and passes its exit code back. Controller
 * calls give futures, and await() turns each into a plain result by spinning a nested event loop,
 * so the handlers read from top to bottom. read, write and poll settle a tag's type through
 * typeFor() before they touch the tag; that may fetch the controller's listing, which then stays
 * in the runner for later tags. A handler reports a failure by its return value, so run() gets
 * back to its disconnect.
 */
#include "cli/cli_runner.h"

#include "core/model/number_text.h"
#include "core/plc/datagram_transport.h"
#include "core/plc/discovery.h"
#include "core/plc/eip_service.h"
#include "core/plc/lib_plctag.h"
#include "core/plc/tag_attributes.h"
#include "core/plc/tag_listing.h"
#include "core/plc/tag_type_lookup.h"
#include "core/plc/target_check.h"
#include "core/plc/write_value.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

namespace velmora::cli {

namespace {

// Runs the event loop until the future is done; a future that ends without a result (its
// operation was abandoned) gives the empty value.
template <typename T>
T await(const QFuture<T>& future) {
  QEventLoop loop;
  QFutureWatcher<T> watcher;
  // Connected before setFuture(), so a finish right after it is not missed. The watcher delivers
  // finished() through the event loop, so a future that ends between the test below and exec()
  // still ends the loop.
  QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(future);
  if (!future.isFinished()) loop.exec();
  // result() may not be called on a future without one. T has to be default constructible: a bool
  // becomes false and an optional becomes nullopt, which the callers take as a failure.
  return future.resultCount() > 0 ? future.result() : T{};
}

// Waits in an event loop instead of blocking, so timers and queued calls of this thread are still
// served during the pause. Zero or less returns at once.
void sleepMs(qint64 ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Integers in decimal; a REAL as the shortest text that reads back to the same float the
// controller holds (0.1, not 0.10000000149011612), an LREAL to the same double.
QString valueText(const PlcValue& value, const TagType& type) {
  // What is not a qint64 is taken as a double; std::get throws for any other alternative. The type
  // only picks how many digits a real needs, it never converts the value.
  if (const auto* i = std::get_if<qint64>(&value)) return QString::number(*i);
  const double real = std::get<double>(value);
  return type == DataType::real ? realText(real) : decimalText(real);
}

// "Name:TYPE" gives a typed tag, "Name" one of the type the controller lists; program-scope names
// ("Program:Main.Step") keep their colon.
PlcTagRef pollTag(const QString& text) {
  static const QRegularExpression typeName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  // The last colon splits, so "Program:Main.Step:REAL" gives the name "Program:Main.Step" and the
  // type REAL. A colon at position 0 has no name before it, and the text stays whole.
  const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
  if (colon > 0) {
    const QString head = text.left(colon);
    const QString type = text.mid(colon + 1);
    // Two tests keep a colon that belongs to the name. "Program:Main" is whole because its head is
    // "Program"; "Local:1:I.Data" is whole because "I.Data" has a dot and cannot be a type name.
    if (head.compare(QLatin1String("Program"), Qt::CaseInsensitive) != 0 && typeName.match(type).hasMatch())
      return {head, TagType::fromName(type.toUpper())};
  }
  return {text, {}};
}

}  // namespace

int CliRunner::run(const CliArgs& args) {
  if (args.help) {
    m_out << usageText();
    return 0;
  }
  if (args.version) return version();
  // Help, version and discover need no controller address, so they are done before the checks that
  // ask for one.
  if (args.command == QLatin1String("discover")) return discover(args);

  // A command named here also needs its branch after the connect below; without one, run() would
  // connect, do nothing and return 0.
  const QStringList controllerCommands = {"read", "write", "identity", "poll", "browse", "udt"};
  if (!controllerCommands.contains(args.command))
    return usage(args.command.isEmpty() ? QStringLiteral("no command given")
                                        : QStringLiteral("unknown command \"%1\"").arg(args.command));
  if (!args.ip || args.ip->isEmpty()) return usage(QStringLiteral("%1 needs --ip").arg(args.command));
  if (const auto problem = TargetCheck::addressProblem(*args.ip)) return usage(*problem);
  // read takes a tag, udt an id, write a tag and a value; identity and browse take nothing. poll
  // is tested apart, as it takes one tag or more. The handlers index args.positional without a
  // check of their own and rely on this count.
  const qsizetype wanted = args.command == QLatin1String("read") || args.command == QLatin1String("udt") ? 1
                           : args.command == QLatin1String("write")                                      ? 2
                                                                                                         : 0;
  if (args.command == QLatin1String("poll") ? args.positional.isEmpty() : args.positional.size() != wanted)
    return usage(QStringLiteral("wrong number of arguments for %1").arg(args.command));
  // Tag names are checked before anything is sent: a name the controller could not have is
  // refused like a value, and a long one is not repeated whole.
  QList<PlcTagRef> tags;
  if (args.command == QLatin1String("poll")) {
    for (const QString& text : args.positional) tags << pollTag(text);
  } else if (args.command == QLatin1String("read") || args.command == QLatin1String("write")) {
    // The whole argument is the name here: read and write get their type from args.type, not from
    // a colon. For identity, browse and udt the list stays empty.
    tags << PlcTagRef{args.positional[0], {}};
  }
  for (const PlcTagRef& tag : std::as_const(tags)) {
    if (tag.name.trimmed().isEmpty()) return usage(QStringLiteral("empty tag name"));
    // An empty type is no mistake, it means that the listing is asked later. Only a type that was
    // written out and is not known ends the run here.
    if (!tag.type.isEmpty() && !tag.type.known())
      return usage(QStringLiteral("unknown type \"%1\" (BOOL, SINT, INT, DINT, LINT, REAL, LREAL)")
                       .arg(tag.type.name()));
    if (const std::optional<QString> problem = tagNameProblem(tag.name))
      return refuse(QStringLiteral("tag name \"%1\" refused: %2").arg(shownTagName(tag.name), *problem));
  }

  std::optional<int> templateId;
  if (args.command == QLatin1String("udt")) {
    bool ok = false;
    // Base 0 follows the C prefixes: "31" and "0x1F" both give 31, while a leading zero means
    // octal, so "010" gives 8. The upper limit 0x0FFF is 4095.
    const int id = args.positional[0].toInt(&ok, 0);
    if (!ok || id < 0 || id > 0x0FFF)
      return usage(QStringLiteral("\"%1\" is not a structure id (0 to 4095)").arg(args.positional[0]));
    templateId = id;
  }

  EipService eip;
  if (args.command == QLatin1String("poll") && args.autoSyncMs) eip.setAutoSyncMs(int(*args.autoSyncMs));
  if (!connect(eip, args)) return 1;
  // Without the library no type can be learned: say why, not that the type is unknown.
  if (!tags.isEmpty()) {
    // Only commands that name tags stop here. identity, browse and udt leave the list empty and go
    // on without this test.
    if (const LibPlcTag::Loaded loaded = LibPlcTag::shared(); !loaded.lib) {
      m_err << loaded.error << '\n';
      return 1;
    }
  }
  int code = 0;
  if (args.command == QLatin1String("read")) code = read(eip, args);
  if (args.command == QLatin1String("write")) code = write(eip, args);
  if (args.command == QLatin1String("identity")) code = identity(eip);
  if (args.command == QLatin1String("poll")) code = poll(eip, args);
  if (args.command == QLatin1String("browse")) code = list(eip, await(eip.browseTags()), "browse failed");
  // The id also marks the udt command, since no other command sets it. The optional is tested and
  // not the number, so id 0 is looked up like the rest.
  if (templateId) code = list(eip, await(eip.browseUdt(*templateId)), "udt browse failed");
  eip.disconnect();
  return code;
}

// The program's own version is printed before the library is asked for, so it appears even when
// the library cannot be loaded and the exit code is 1.
int CliRunner::version() {
  m_out << "velmora-cli " << VELMORA_VERSION << '\n';
  const LibPlcTag::Loaded loaded = LibPlcTag::shared();
  if (!loaded.lib) {
    m_err << loaded.error << '\n';
    return 1;
  }
  const auto version = loaded.lib->version();
  m_out << "libplctag " << version.value_or(QStringLiteral("(version unknown)")) << " ("
        << loaded.lib->fileName() << ")\n";
  return 0;
}

int CliRunner::discover(const CliArgs& args) {
  if (!args.positional.isEmpty()) return usage(QStringLiteral("discover takes no arguments"));
  // With noSweep the search gets no interface addresses. With noBroadcast it gets a list that is
  // present but empty, otherwise nullopt; the two differ, so the optional must not be flattened to
  // a plain list.
  const QStringList interfaces = args.noSweep ? QStringList() : SystemNetworkProvider().interfaceAddresses();
  const FixedNetworkProvider network(
      interfaces, args.noBroadcast ? std::optional<QStringList>(QStringList()) : std::nullopt);
  auto* search = new Discovery(&network);
  search->setPort(quint16(args.port));
  const QList<DiscoveredDevice> devices = await(search->start(args.hints));
  // No answer counts as a failure with exit code 1, so a script can tell it from a search that
  // found something.
  if (devices.isEmpty()) {
    m_err << "no EtherNet/IP device answered\n";
    return 1;
  }
  for (const DiscoveredDevice& d : devices)
    m_out << d.address << '\t' << d.name << '\t' << d.vendorName() << '\t' << d.revision() << "\t0x"
          << QString::number(d.serial, 16).toUpper() << '\n';
  return 0;
}

bool CliRunner::connect(EipService& eip, const CliArgs& args) {
  // A connect that was abandoned has no result; await() makes that false, and it is reported like
  // a refused one.
  if (await(eip.connectTo(args.target()))) return true;
  m_err << eip.lastError().value_or(QStringLiteral("connect failed")) << '\n';
  return false;
}

std::optional<TagInfo> CliRunner::listed(EipService& eip, const QString& tag) {
  // The flag is kept apart from m_listing, because a failed listing is nullopt as well. Without
  // it, each further tag of a poll would ask a controller that has already failed to answer.
  if (!m_listingAsked) {
    m_listingAsked = true;
    m_listing = await(eip.browseTags());
  }
  if (!m_listing) return std::nullopt;
  return lookUpTagType(*m_listing, tag, [this, &eip](int templateId) {
    // contains() decides, not the value: a structure that could not be fetched is kept as nullopt
    // and is not asked again. The nested await() runs inside the lookup, so m_listing must not be
    // replaced while it lasts.
    if (!m_templates.contains(templateId)) m_templates.insert(templateId, await(eip.browseUdt(templateId)));
    return m_templates.value(templateId);
  });
}

// Callers test refusal first and learned second; only when both pass may the type be used. For a
// tag listed as REAL, a given DINT is refused and a given REAL is confirmed. For a tag the listing
// does not name, a given DINT is learned but not confirmed, and no given type leaves it not
// learned.
CliRunner::TypeChoice CliRunner::typeFor(EipService& eip, const QString& tag, std::optional<DataType> given) {
  const std::optional<TagInfo> info = listed(eip, tag);
  const TagType listedType = info ? info->dataType() : TagType();
  if (given) {
    // A REAL read or written as a DINT (or the other way round) is only bits of the other: refused.
    if (listedType.known() && listedType != TagType(*given))
      return {*given, QStringLiteral("%1 is a %2, not a %3").arg(tag, listedType.name(), enumName(*given))};
    return {*given, {}, true, listedType == TagType(*given)};
  }
  if (info && info->isStructure())
    return {TagType(), QStringLiteral("%1 is a structure (%2), not one number").arg(tag, listedType.name())};
  if (info) return {listedType, {}, true, true};  // a type of the controller's own: by its size
  return {TagType(), {}, false, false};
}

int CliRunner::read(EipService& eip, const CliArgs& args) {
  const QString tag = args.positional[0];
  const TypeChoice choice = typeFor(eip, tag, args.type);
  if (!choice.refusal.isEmpty()) return refuse(choice.refusal);
  // Without a type its bytes could be anything: a REAL 1.5 is not the integer 1069547520.
  if (!choice.learned) return refuse(unknownType(tag, QStringLiteral("give --type")));
  const PlcReading reading = await(eip.readWithReason({tag, choice.type}));
  // A refusal gives exit code 2 with the reason from the reading. Any other miss gives 1 and
  // prefers the service's last error to the text made here.
  if (!reading.value) {
    if (reading.refused) return refuse(QStringLiteral("read refused: %1 (%2)").arg(tag, reading.failure));
    return failure(eip, QStringLiteral("read failed: %1").arg(tag));
  }
  m_out << valueText(*reading.value, choice.type);
  if (args.showType) m_out << '\t' << choice.type.name();
  m_out << '\n';
  return 0;
}

int CliRunner::write(EipService& eip, const CliArgs& args) {
  const QString tag = args.positional[0];
  const TypeChoice choice = typeFor(eip, tag, args.type);
  if (!choice.refusal.isEmpty()) return refuse(choice.refusal);
  if (!choice.learned) return refuse(unknownType(tag, QStringLiteral("give --type")));
  // A tag of a type the program does not name (DWORD, …) takes a whole number with its own width.
  const WriteValue::Result value =
      WriteValue::fromText(args.positional[1], choice.type.known().value_or(DataType::longInt));
  // A text that does not fit the type ends here, before anything is sent to the controller.
  if (!value) return refuse(value.refusal);
  const PlcWriteResult written = await(eip.write({tag, choice.type}, *value.value, PlcRoute::oneShot));
  if (!written.written) {
    if (written.refused) return refuse(QStringLiteral("write refused: %1 (%2)").arg(tag, written.failure));
    m_err << QStringLiteral("write failed: %1 (%2)").arg(tag, written.failure) << '\n';
    return 1;
  }
  // Read back with the type of the write: it shows what the controller now holds.
  const PlcTagRef ref{tag, choice.type};
  const PlcReading back = await(eip.readBatch({ref}, PlcRoute::oneShot)).reading(ref);
  if (!back.value) {
    m_err << "written; read-back failed: "
          << (back.failure.isEmpty() ? QStringLiteral("no value") : back.failure) << '\n';
    // Its own exit code, since the value has already been written: a script that took this for a
    // failed write might send it a second time.
    return kReadBackFailed;
  }
  m_out << valueText(*back.value, choice.type) << '\n';
  // The sizes agreed, but only the controller's listing says the tag is of that type.
  if (!choice.confirmed)
    m_err << QStringLiteral(
                 "velmora-cli: the controller did not confirm that %1 is a %2 (its tag listing does "
                 "not name it); the value read back is its data taken as a %2\n")
                 .arg(tag, choice.type.name());
  // An unconfirmed type is only a note on the error stream. The write and the read-back both
  // succeeded, so the code is still 0.
  return 0;
}

int CliRunner::identity(EipService& eip) {
  const auto info = await(eip.fetchIdentity());
  if (!info) {
    m_err << "no identity answer from " << eip.config().ip << ':' << eip.config().port << '\n';
    return 1;
  }
  // The status is padded to four hex digits, so 48 shows as 0x0030; serial and device type are not
  // padded.
  m_out << "name: " << info->name << '\n'
        << "vendor: " << info->vendorName() << " (" << info->vendorId << ")\n"
        << "revision: " << info->revision() << '\n'
        << "serial: 0x" << QString::number(info->serial, 16).toUpper() << '\n'
        << "product code: " << info->productCode << '\n'
        << "device type: 0x" << QString::number(info->deviceType, 16) << '\n'
        << "status: 0x" << QStringLiteral("%1").arg(info->status, 4, 16, QLatin1Char('0')) << '\n'
        << "round trip: " << info->rttMs << " ms\n";
  return 0;
}

int CliRunner::poll(EipService& eip, const CliArgs& args) {
  // All types are settled before the first cycle, so a refused tag ends the command before any
  // reading is printed. Tags written with a type skip typeFor(), and a poll of only such tags
  // never asks for the listing.
  QList<PlcTagRef> tags;
  for (const QString& text : args.positional) {
    PlcTagRef tag = pollTag(text);
    if (tag.type.isEmpty()) {
      const TypeChoice choice = typeFor(eip, tag.name, std::nullopt);
      if (!choice.refusal.isEmpty()) return refuse(choice.refusal);
      if (!choice.learned)
        return refuse(unknownType(tag.name, QStringLiteral("write %1:TYPE").arg(tag.name)));
      tag.type = choice.type;
    }
    tags << tag;
  }
  QSet<QString> everRead;
  for (qint64 cycle = 0; cycle < args.cycles; ++cycle) {
    // The pause comes between cycles, not after the last, and is added to the time of the read:
    // with a period of 1000 ms and reads of 20 ms, cycles start about 1020 ms apart.
    if (cycle > 0) sleepMs(args.periodMs);
    QElapsedTimer clock;
    clock.start();
    const PlcReadings readings = await(eip.readBatch(tags, PlcRoute::worker));
    // Nanoseconds become milliseconds with three decimals: 12345678 ns prints as 12.346 ms. The
    // time covers the whole batch and the wait for it, not one tag.
    m_out << QString::number(double(clock.nsecsElapsed()) / 1e6, 'f', 3) << " ms";
    for (const PlcTagRef& tag : tags) {
      const auto value = readings.values.constFind(tag);
      const bool read = value != readings.values.cend();
      // Kept by name without the type, so a tag polled under two types counts as read once either
      // of them gave a value.
      if (read) everRead.insert(tag.name);
      m_out << '\t' << tag.name << '=' << (read ? valueText(*value, tag.type) : "-");
    }
    m_out << '\n';
    // Flushed after each cycle, so a program reading the output through a pipe sees every line
    // when it is made.
    m_out.flush();
  }
  // A tag that never gave a value is a failure of the run, not a quiet dash.
  QStringList neverRead;
  // A name given twice is reported once. With zero cycles nothing was read, so all tags are named
  // and the code is 1.
  for (const PlcTagRef& tag : tags)
    if (!everRead.contains(tag.name) && !neverRead.contains(tag.name)) neverRead << tag.name;
  if (neverRead.isEmpty()) return 0;
  m_err << "not read in any cycle: " << neverRead.join(QStringLiteral(", ")) << '\n';
  return 1;
}

// Shared by browse and udt. nullopt means that the request failed; an empty list is a valid answer
// that prints nothing and returns 0.
int CliRunner::list(const EipService& eip, const std::optional<QList<TagInfo>>& tags, const char* fallback) {
  if (!tags) return failure(eip, QString::fromLatin1(fallback));
  for (const TagInfo& tag : *tags) {
    m_out << tag.name << '\t' << tag.typeName();
    if (tag.isStructure()) m_out << ' ' << tag.templateId();
    m_out << '\t' << tag.dimsLabel() << '\n';
  }
  return 0;
}

// Prints the service's last error, so it has to be called before another request could change
// that; the fallback serves when there is none.
int CliRunner::failure(const EipService& eip, const QString& fallback) {
  m_err << eip.lastError().value_or(fallback) << '\n';
  return 1;
}

int CliRunner::usage(const QString& message) {
  m_err << "velmora-cli: " << message << '\n' << usageText();
  return 2;
}

// Gives the same code as usage() but leaves out the help text, since the command line itself was
// well formed.
int CliRunner::refuse(const QString& message) {
  m_err << "velmora-cli: " << message << '\n';
  return 2;
}

// The remedy depends on the command: read and write name the --type option, poll the NAME:TYPE
// form. Both texts go into one arg() call, so a percent sign in a tag name is not taken for a
// placeholder.
QString CliRunner::unknownType(const QString& tag, const QString& remedy) {
  return QStringLiteral("the type of %1 is unknown: the controller's tag listing does not name it; %2")
      .arg(tag, remedy);
}

}  // namespace velmora::cli
