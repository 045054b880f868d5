/*
 * Pins down the JSON form of the plant records (PLC configuration, connection history, I/O points,
 * tags, symbols and faults) and the types they rest on. Most tests parse a literal text into a
 * record and then check its fields or write it back and compare. They cover full records,
 * defaults, refusals, data types and the older forms that must stay readable. The last tests turn
 * to time stamps, durations and generated ids, which are checked directly.
 */
#include "core/model/ids.h"
#include "core/model/plant.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velmora;

namespace {

using Rewrite = std::function<std::string(const std::string&)>;

// Reads the JSON text as a T and writes it back as compact JSON text.
template <typename T>
std::string rewritePlant(const std::string& text) {
  // Errors from parsing or reading are not caught here, so a test can inspect their message.
  return T::fromJson(Json::parse(text)).toJson().dump();
}

// Each case brings its own record type through run, so a single table can cover them all.
struct PlantRewriteCase {
  const char* name;
  Rewrite run;
  std::string input;
  std::string expected;  // empty: the input itself
};

// The comparison is on exact text, so a changed key order or a real written as an integer fails
// the case named in the trace.
void checkPlantRewrites(const std::vector<PlantRewriteCase>& cases) {
  for (const PlantRewriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.run(c.input), c.expected.empty() ? c.input : c.expected);
  }
}

}  // namespace

// The values mostly differ from the defaults, so a key that is lost on the way shows up: port
// 44819, for example, would come back as 44818.
TEST(PlantRecords, FullRecordsRoundTripInKeyOrder) {
  checkPlantRewrites({
      {"PlcConfig", rewritePlant<PlcConfig>, R"({"ip":"10.0.0.5","slot":2,"port":44819})", ""},
      {"HistoryEntry", rewritePlant<HistoryEntry>,
       R"({"ip":"10.0.0.5","slot":1,"last":"2024-05-01T10:20:30.123456","tot":3725})", ""},
      {"IoPoint", rewritePlant<IoPoint>,
       R"({"id":"io_1","l":"Pumpe","t":"P1.Run","k":"analogOut","u":"%","m":true,"aks":"=A1+B2","an":"X1:3",)"
       R"("kab":"W12","s":"notPresent","dt":"DINT","c":"ok","ph":["iVBORw0KGgo=","AAAA"],"w":true})",
       ""},
      {"AnalogTag", rewritePlant<AnalogTag>,
       R"({"id":"an_1","l":"Temp","t":"T1","ty":"DINT","u":"°C","tw":true})", ""},
      {"ModeTag", rewritePlant<ModeTag>,
       R"({"id":"mt_1","l":"Lüfter","t":"M1","dt":"REAL","modes":[{"l":"Auto","v":1},{"l":"Hand","v":2.5}],"tw":true})",
       ""},
      {"SavedVariable", rewritePlant<SavedVariable>, R"({"n":"Sollwert","t":"SW1","ty":"REAL","tw":true})",
       ""},
      {"HvacSymbol", rewritePlant<HvacSymbol>,
       R"({"id":"h_1","l":"Kessel","i":"heater","t":"K1","dt":"REAL","on":21.5,"off":-3.0,"tw":true})", ""},
      {"Fault", rewritePlant<Fault>,
       R"({"id":"f_1","l":"Druck","t":"P","c":"Heizung","inv":true,"m":true,"an":true,"min":-1.5,"max":80.0,)"
       R"("ack":"Ack","ackv":7})",
       ""},
  });
}

// Conditional keys disappear when empty: "kab" and "ph" of an I/O point, or "an", "min" and "ack"
// of a fault. "ackv" follows "ack": with an "ack" tag but no value it is written as 1. A missing
// connection time, by contrast, is written as null.
TEST(PlantRecords, MissingAndNullKeysTakeDefaultsAndConditionalKeysAreLeftOut) {
  checkPlantRewrites({
      {"PlcConfig", rewritePlant<PlcConfig>, "{}", R"({"ip":"","slot":0,"port":44818})"},
      {"HistoryEntry", rewritePlant<HistoryEntry>, R"({"tot":null})",
       R"({"ip":"","slot":0,"last":null,"tot":0})"},
      {"IoPoint", rewritePlant<IoPoint>, R"({"id":"x"})",
       R"({"id":"x","l":"","t":"","k":"digitalIn","u":"","m":false,"aks":"","an":"","s":"open","dt":"BOOL","c":"","w":false})"},
      {"IoPoint nulls", rewritePlant<IoPoint>,
       R"({"id":"x","l":null,"k":null,"m":null,"kab":null,"s":null,"dt":null,"ph":null,"w":null})",
       R"({"id":"x","l":"","t":"","k":"digitalIn","u":"","m":false,"aks":"","an":"","s":"open","dt":"BOOL","c":"","w":false})"},
      {"IoPoint empty cable and photos", rewritePlant<IoPoint>, R"({"id":"x","kab":"","ph":[]})",
       R"({"id":"x","l":"","t":"","k":"digitalIn","u":"","m":false,"aks":"","an":"","s":"open","dt":"BOOL","c":"","w":false})"},
      {"AnalogTag", rewritePlant<AnalogTag>, R"({"id":"x"})",
       R"({"id":"x","l":"","t":"","ty":"REAL","u":"","tw":false})"},
      {"ModeTag", rewritePlant<ModeTag>, R"({"id":"x","modes":null})",
       R"({"id":"x","l":"","t":"","dt":"DINT","modes":[{"l":"AUTO","v":32},{"l":"HAND 1 Ein","v":2},)"
       R"({"l":"HAND 2 Ein","v":1},{"l":"HAND Aus","v":16}],"tw":false})"},
      {"ModeTag empty modes", rewritePlant<ModeTag>, R"({"id":"x","modes":[{}]})",
       R"({"id":"x","l":"","t":"","dt":"DINT","modes":[{"l":"","v":0}],"tw":false})"},
      {"SavedVariable", rewritePlant<SavedVariable>, "{}", R"({"n":"","t":"","ty":"DINT","tw":false})"},
      {"HvacSymbol", rewritePlant<HvacSymbol>, R"({"id":"x"})",
       R"({"id":"x","l":"","i":"fan","t":"","dt":"BOOL","on":1.0,"off":0.0,"tw":false})"},
      {"Fault", rewritePlant<Fault>, R"({"id":"x","an":false,"min":null,"ack":""})",
       R"({"id":"x","l":"","t":"","c":"","inv":false,"m":false})"},
      {"Fault without ack value", rewritePlant<Fault>, R"({"id":"x","ack":"A"})",
       R"({"id":"x","l":"","t":"","c":"","inv":false,"m":false,"ack":"A","ackv":1})"},
  });
}

// A null id counts as missing, while an id of the wrong type is reported as such. Integer keys
// need the integer form, so 2.0 is refused for a port. The port 18446744073709551615 is 2^64 - 1,
// too large for a signed 64-bit integer, and must be reported rather than wrapped.
TEST(PlantRecords, WrongJsonTypesFailWithTheRecordAndKey) {
  // The history case needs its "tot" key: without it the entry counts as an older form, whose
  // "last" is ignored, and no error would arise.
  const struct {
    Rewrite run;
    std::string input;
    std::string message;
  } cases[] = {
      {rewritePlant<IoPoint>, R"({"l":"no id"})", R"(IoPoint "id" is required)"},
      {rewritePlant<IoPoint>, R"({"id":null})", R"(IoPoint "id" is required)"},
      {rewritePlant<IoPoint>, R"({"id":7})", R"(IoPoint "id" must be a text, found number)"},
      {rewritePlant<IoPoint>, R"({"id":"x","m":"yes"})", R"(IoPoint "m" must be a boolean, found string)"},
      {rewritePlant<IoPoint>, R"({"id":"x","k":3})", R"(IoPoint "k" must be a text, found number)"},
      {rewritePlant<IoPoint>, R"({"id":"x","ph":"abc"})", R"(IoPoint "ph" must be an array, found string)"},
      {rewritePlant<IoPoint>, R"(["id"])", "IoPoint must be an object, found array"},
      {rewritePlant<PlcConfig>, R"({"slot":1.5})", R"(PlcConfig "slot" must be an integer, found number)"},
      {rewritePlant<PlcConfig>, R"({"port":2.0})", R"(PlcConfig "port" must be an integer, found number)"},
      {rewritePlant<PlcConfig>, R"({"port":18446744073709551615})", R"(PlcConfig "port" is out of range)"},
      {rewritePlant<HistoryEntry>, R"({"last":12,"tot":1})",
       R"(HistoryEntry "last" must be a text, found number)"},
      {rewritePlant<HvacSymbol>, R"({"id":"x","on":"1"})",
       R"(HvacSymbol "on" must be a number, found string)"},
      {rewritePlant<Fault>, R"({"id":"x","max":true})", R"(Fault "max" must be a number, found boolean)"},
      {rewritePlant<Fault>, R"({"id":"x","ackv":"1"})", R"(Fault "ackv" must be an integer, found string)"},
      {rewritePlant<ModeTag>, R"({"id":"x","modes":[{"l":"A"},{"v":"3"}]})",
       R"(ModeTag "modes"[1]: ModeOption "v" must be an integer, found string)"},
      {rewritePlant<ModeTag>, R"({"id":"x","v":{"h1":"2"}})",
       R"(ModeTag "v" "h1" must be an integer, found string)"},
      {rewritePlant<SavedVariable>, R"({"tw":1})", R"(SavedVariable "tw" must be a boolean, found number)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    try {
      c.run(c.input);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      // Looks for the message anywhere in what() and prints the full text when it is absent.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(PlantRecords, RealsAndIntegersKeepTheirForm) {
  // Integers are accepted for real keys but written back as reals, so 5 becomes 5.0.
  const HvacSymbol hvac = HvacSymbol::fromJson(Json::parse(R"({"id":"x","on":5,"off":0})"));
  EXPECT_EQ(hvac.onValue, 5.0);
  EXPECT_EQ(hvac.toJson()["on"].dump(), "5.0");
  EXPECT_EQ(hvac.toJson()["off"].dump(), "0.0");
  // The written record has no key for this field, so a symbol that was just read starts with it
  // false.
  EXPECT_FALSE(hvac.simulatedOn);

  // The value 2 for "ackv" is valid but not written back, because the fault has no "ack" tag it
  // could belong to.
  const Fault fault = Fault::fromJson(Json::parse(R"({"id":"x","min":3,"ackv":2})"));
  EXPECT_EQ(fault.min, 3.0);
  EXPECT_EQ(fault.toJson().dump(), R"({"id":"x","l":"","t":"","c":"","inv":false,"m":false,"min":3.0})");

  // Mode values are written back exactly as they came: 2 stays an integer, 2.0 a real.
  const ModeTag mode = ModeTag::fromJson(Json::parse(R"({"id":"x","modes":[{"v":2},{"v":2.0},{"v":-0.5}]})"));
  // qint64{2} and 2.0 choose the integer and the real form; the dump below shows that both survive
  // writing.
  EXPECT_EQ(mode.modes[0].value, ModeValue(qint64{2}));
  EXPECT_EQ(mode.modes[1].value, ModeValue(2.0));
  EXPECT_EQ(mode.modes[2].numericValue(), -0.5);
  EXPECT_EQ(mode.toJson()["modes"].dump(), R"([{"l":"","v":2},{"l":"","v":2.0},{"l":"","v":-0.5}])");
}

// The given name is trimmed and put in upper case, so " dint " becomes DINT. A blank name takes
// its type from the kind: BOOL for digital points, REAL for analog and temperature points.
TEST(PlantRecords, IoPointSettlesItsDataType) {
  const struct {
    IoKind kind;
    QString given;
    QString expected;
  } cases[] = {
      {IoKind::digitalIn, "", "BOOL"},   {IoKind::digitalOut, "  ", "BOOL"},
      {IoKind::analogIn, "", "REAL"},    {IoKind::analogOut, "", "REAL"},
      {IoKind::tempIn, "\t", "REAL"},    {IoKind::analogIn, " dint ", "DINT"},
      {IoKind::digitalIn, "Int", "INT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given.toStdString() + " " + enumName(c.kind).toStdString());
    EXPECT_EQ(IoPoint("x", c.kind, c.given).dataType.name(), c.expected);
    // Runs the same input through the JSON reader, since the constructor and fromJson must settle
    // on the same type.
    Json json{{"id", "x"}, {"k", enumName(c.kind).toStdString()}, {"dt", c.given.toStdString()}};
    EXPECT_EQ(IoPoint::fromJson(json).dataType.name(), c.expected);
  }
  EXPECT_FALSE(IoPoint("x", IoKind::digitalOut).isAnalog());
  EXPECT_TRUE(IoPoint("x", IoKind::tempIn).isAnalog());
}

// Names are compared with their case, so "DigitalOut" is unknown and falls back to digitalIn, not
// to digitalOut. Nothing is thrown, unlike for a value of the wrong JSON type.
TEST(PlantRecords, UnknownEnumerationNamesTakeTheDefault) {
  const IoPoint point = IoPoint::fromJson(Json::parse(R"({"id":"x","k":"DigitalOut","s":"done"})"));
  EXPECT_EQ(point.kind, IoKind::digitalIn);
  EXPECT_EQ(point.status, IoCheckStatus::open);
  EXPECT_EQ(HvacSymbol::fromJson(Json::parse(R"({"id":"x","i":"boiler"})")).icon, HvacIcon::fan);
  EXPECT_EQ(enumFromName<HvacIcon>(u"sensor"), HvacIcon::sensor);
  EXPECT_EQ(enumValues<IoCheckStatus>().back(), IoCheckStatus::problem);
}

TEST(PlantRecords, DataTypesKeepTheirNamesAndAnyOtherNameAsGiven) {
  QStringList names;
  // Walks the enumeration in order, so the list compared below fixes both the names and their
  // sequence.
  for (const DataType type : enumValues<DataType>()) {
    names.append(enumName(type));
    EXPECT_EQ(TagType::fromName(enumName(type)).known(), type);
  }
  EXPECT_EQ(names, QStringList({"BOOL", "SINT", "INT", "DINT", "REAL", "LINT", "LREAL"}));
  // Compared exactly: any other name is no DataType and comes back as it was given.
  for (const QString other : {"DWORD", "real", "REAL ", "UDT", ""}) {
    const TagType type = TagType::fromName(other);
    EXPECT_EQ(type.known(), std::nullopt) << other.toStdString();
    EXPECT_EQ(type.name(), other);
  }
  // An empty name is kept as an empty type and does not turn into a default.
  EXPECT_TRUE(TagType::fromName("").isEmpty());
  EXPECT_FALSE(TagType(DataType::boolean).isEmpty());

  const Json saved = Json::parse(R"({"n":"Zähler","t":"Z1","ty":"LINT","tw":false})");
  EXPECT_EQ(SavedVariable::fromJson(saved).toJson(), saved);
  // The lower-case "bool" must be kept as given. An I/O point would turn it into BOOL, but this
  // record stores the name unchanged.
  const Json hvac =
      Json::parse(R"({"id":"h","l":"","i":"fan","t":"","dt":"bool","on":1.0,"off":0.0,"tw":false})");
  EXPECT_EQ(HvacSymbol::fromJson(hvac).toJson(), hvac);
  EXPECT_FALSE(HvacSymbol::fromJson(hvac).isReal());
}

// Unlike other text keys, which refuse a number or boolean, the elements of "ph" are turned into
// text: 5 becomes "5". Only "ph" itself must be an array.
TEST(PlantRecords, PhotoElementsAreReadAsText) {
  const IoPoint point = IoPoint::fromJson(Json::parse(R"({"id":"x","ph":["QUJD",5,true]})"));
  EXPECT_EQ(point.photos, QStringList({"QUJD", "5", "true"}));
}

// A key of the value object replaces the value of one default mode: {"auto":3} changes AUTO from
// 32 to 3 and leaves 2, 1 and 16 in place.
TEST(PlantRecords, OlderModeSelectorsReadTheirValueObject) {
  ModeTag mode = ModeTag::fromJson(Json::parse(R"({"id":"x","v":{"auto":3}})"));
  EXPECT_EQ(mode.dataType, DataType::doubleInt);
  EXPECT_EQ(
      mode.toJson()["modes"].dump(),
      R"([{"l":"AUTO","v":3},{"l":"HAND 1 Ein","v":2},{"l":"HAND 2 Ein","v":1},{"l":"HAND Aus","v":16}])");

  // "h1" sets the second mode. The null for "off" counts as missing, so the fourth keeps its
  // default of 16.
  mode = ModeTag::fromJson(Json::parse(R"({"id":"x","v":{"h1":2.5,"off":null}})"));
  EXPECT_EQ(mode.modes[1].value, ModeValue(2.5));
  EXPECT_EQ(mode.modes[3].value, ModeValue(qint64{16}));

  // A modes array wins over the older form; an empty one stays empty.
  mode = ModeTag::fromJson(Json::parse(R"({"id":"x","modes":[],"v":{"auto":3}})"));
  EXPECT_TRUE(mode.modes.isEmpty());

  // Other shapes of "modes" or "v" are older forms too: the value object when there is one,
  // else the default modes.
  const struct {
    // 32 is the default for AUTO, so it marks the forms in which no value object was found.
    const char* json;
    qint64 autoValue;
  } olderForms[] = {
      {R"({"id":"x","modes":{"l":"A"},"v":{"auto":5}})", 5},
      {R"({"id":"x","modes":"AUTO","v":{"auto":6}})", 6},
      {R"({"id":"x","modes":{"l":"A"}})", 32},
      {R"({"id":"x","v":[32]})", 32},
      {R"({"id":"x","v":7})", 32},
      {R"({"id":"x","modes":3,"v":"auto"})", 32},
  };
  for (const auto& form : olderForms) {
    SCOPED_TRACE(form.json);
    mode = ModeTag::fromJson(Json::parse(form.json));
    // Must stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(mode.modes.size(), 4);
    EXPECT_EQ(mode.modes[0].value, ModeValue(form.autoValue));
    EXPECT_EQ(mode.modes[3].value, ModeValue(qint64{16}));
  }

  EXPECT_EQ(ModeTag().modes, ModeTag::defaultModes());
}

TEST(PlantRecords, HistoryEntriesReadTimesAndOlderForms) {
  const auto read = [](const char* text) { return HistoryEntry::fromJson(Json::parse(text)); };

  // Older entries carry no "tot"; a "last" in them is ignored.
  HistoryEntry entry = read(R"({"ip":"10.0.0.1","slot":3,"last":"2024-05-01T10:20:30.000"})");
  EXPECT_EQ(entry.ip, "10.0.0.1");
  EXPECT_EQ(entry.slot, 3);
  // The entry did carry a readable time, but without "tot" it stays unset.
  EXPECT_FALSE(entry.lastConnected);
  EXPECT_EQ(entry.totalSeconds, 0);

  // A text that is no time leaves the field unset instead of failing; only a value that is not a
  // text is an error.
  EXPECT_FALSE(read(R"({"last":"gestern","tot":5})").lastConnected);
  // The time is normalised on writing: a T replaces the space, and seconds and milliseconds are
  // filled in.
  EXPECT_EQ(read(R"({"last":"2024-05-01 10:20","tot":5})").toJson()["last"], "2024-05-01T10:20:00.000");

  entry = read(R"({"ip":"a","slot":2,"tot":1})");
  // The history stores no port, so the configuration made from it gets the default 44818.
  EXPECT_EQ(entry.config(), (PlcConfig{"a", 2, 44818}));
  // A default-constructed configuration has this address, whereas one read from "{}" has an empty
  // one.
  EXPECT_EQ(PlcConfig().ip, "192.168.1.10");
}

TEST(MicroDateTime, ReadsIsoTextAndWritesLocalTimeWithMicroseconds) {
  // Fractions are cut after six digits, not rounded: .1234569 gives .123456. Whole milliseconds
  // are written with three digits and anything finer with six. Dates that do not exist and
  // trailing text are refused. The 1969 case guards the fraction of times near or before the
  // epoch, where the count of microseconds can be negative.
  const struct {
    const char* text;
    const char* written;  // nullptr: does not parse
  } cases[] = {
      {"2024-05-01T10:20:30.123456", "2024-05-01T10:20:30.123456"},
      {"2024-05-01T10:20:30.123", "2024-05-01T10:20:30.123"},
      {"2024-05-01T10:20:30.000007", "2024-05-01T10:20:30.000007"},
      {"2024-05-01T10:20:30.1234569", "2024-05-01T10:20:30.123456"},
      {"2024-05-01T10:20:30,5", "2024-05-01T10:20:30.500"},
      {"2024-05-01 10:20:30", "2024-05-01T10:20:30.000"},
      {"2024-05-01T10", "2024-05-01T10:00:00.000"},
      {"2024-05-01", "2024-05-01T00:00:00.000"},
      {"20240501T102030", "2024-05-01T10:20:30.000"},
      {"1969-12-31T23:59:59.999999", "1969-12-31T23:59:59.999999"},
      {"2024-02-30T10:00:00", nullptr},
      {"2024-05-01T25:00:00", nullptr},
      {"2024-05-01T10:20:30 garbage", nullptr},
      {"", nullptr},
      {"yesterday", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto time = MicroDateTime::fromIsoText(c.text);
    // Stops at the first case that parses when it should not or the reverse, so written is not
    // null whenever the comparison below runs.
    ASSERT_EQ(time.has_value(), c.written != nullptr);
    if (time) {
      EXPECT_EQ(time->toIsoText(), c.written);
    }
  }
  // A zone converts to the same instant.
  EXPECT_EQ(MicroDateTime::fromIsoText("2024-05-01T10:20:30.000001Z")->microsSinceEpoch(), 1714558830000001);
  // 12:20:30 at +02:00 and 08:50:30 at -01:30 are both 10:20:30 UTC, so the two counts must be
  // equal. The second offset also shows that the colon may be left out.
  EXPECT_EQ(MicroDateTime::fromIsoText("2024-05-01T12:20:30+02:00")->microsSinceEpoch(), 1714558830000000);
  EXPECT_EQ(MicroDateTime::fromIsoText("2024-05-01T08:50:30-0130")->microsSinceEpoch(), 1714558830000000);
}

// Zero and negative times show a dash. The smaller unit has two digits, and from one hour on the
// seconds are dropped: 3725 s is 1 h 2 min 5 s and shows as "1h 02m". Hours are not carried into
// days, so 90000 s is "25h 00m".
TEST(PlantRecords, FormatDuration) {
  const struct {
    qint64 seconds;
    QString text;
  } cases[] = {{-5, "—"},      {0, "—"},          {1, "1s"},        {59, "59s"},      {60, "1m 00s"},
               {61, "1m 01s"}, {3599, "59m 59s"}, {3600, "1h 00m"}, {3725, "1h 02m"}, {90000, "25h 00m"}};
  for (const auto& c : cases) EXPECT_EQ(HistoryEntry::formatDuration(c.seconds), c.text) << c.seconds;
}

TEST(Ids, CarryThePrefixAndAreDistinct) {
  const QString first = newId("f_");
  // Asked for right after the first, so the two ids must differ even when the clock has hardly
  // moved.
  const QString second = newId("f_");
  EXPECT_TRUE(first.startsWith("f_"));
  EXPECT_NE(first, second);
  bool ok = false;
  // Skips the two characters of the prefix; the rest must be a plain number of microseconds since
  // the epoch.
  const qint64 micros = first.mid(2).toLongLong(&ok);
  EXPECT_TRUE(ok);
  // The tolerance is 60e6 microseconds, one minute.
  EXPECT_NEAR(static_cast<double>(micros),
              static_cast<double>(MicroDateTime::currentDateTime().microsSinceEpoch()), 60e6);
  // A copied id keeps the old id as its start and adds an underscore before the new part.
  EXPECT_TRUE(copiedId("w_1").startsWith("w_1_"));
}
