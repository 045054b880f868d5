/*
 * Pins down how the saved documents (HMI screens, logic pages, plant schemas, plan annotations)
 * look as JSON and what their methods return. Small helpers turn a JSON text into a record and
 * back, so a case is just an input string and an expected string. The first three tests cover the
 * JSON form: full records, defaults and refusals. The later ones build records directly or from
 * JSON and check tag lists, structured text, line counts and copies.
 */
#include "core/model/documents.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velmora;

namespace {

// An exception from parsing or from fromJson passes straight through to the caller, which the
// error test below depends on. The result is compared as text, so key order and the difference
// between 1 and 1.0 both matter.
template <typename T>
std::string rewrite(const std::string& text) {
  return T::fromJson(Json::parse(text)).toJson().dump();
}

// The record type is hidden behind a std::function, so one table can mix instantiations of rewrite
// for different records.
struct RewriteCase {
  const char* name;
  std::function<std::string(const std::string&)> run;
  std::string input;
  std::string expected;  // empty: the input itself
};

// A mismatch is reported under the case name and the loop goes on, but an exception from run ends
// the whole test. Because an empty expectation stands for the input, a case cannot expect empty
// output.
void checkRewrites(const std::vector<RewriteCase>& cases) {
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.run(c.input), c.expected.empty() ? c.input : c.expected);
  }
}

// The id is derived from the tag, so tag "Start" gives "b_Start" and two blocks with the same tag
// share an id.
LogicBlock documentBlock(LogicBlockType type, const QString& tag, const QString& param = {}) {
  return {QStringLiteral("b_") + tag, type, tag, param};
}

// Each inner list becomes one branch, and an empty list stays as a branch without blocks. The
// paths are taken by value so that they can be moved out.
LogicNetwork documentNetwork(QList<QList<LogicBlock>> paths, LogicBlock output, const QString& title = {}) {
  QList<LogicBranch> branches;
  for (QList<LogicBlock>& path : paths) branches.append({std::move(path)});
  return LogicNetwork("nw_1", title, branches, output);
}

}  // namespace

// The inputs already have the keys in written order and the reals with a decimal point, so they
// must come back unchanged. Widget w_1 carries the conditional keys t2, t3 and col; w_2 lacks them
// and must not gain them.
TEST(DocumentRecords, FullRecordsRoundTripInKeyOrder) {
  checkRewrites({
      {"HmiScreen", rewrite<HmiScreen>,
       R"({"id":"hmi_1","n":"Übersicht","w":[)"
       R"({"id":"w_1","k":"trafficLight","l":"Ampel","t":"R","dt":"BOOL","on":1.0,"off":0.0,"min":-10.5,"max":50.0,)"
       R"("u":"bar","tw":true,"t2":"Y","t3":"G","col":"amber"},)"
       R"({"id":"w_2","k":"gauge","l":"","t":"P","dt":"REAL","on":2.0,"off":0.5,"min":0.0,"max":100.0,"u":"","tw":false}]})",
       ""},
      {"LogicPage", rewrite<LogicPage>,
       R"({"id":"logic_1","n":"Motor","no":"Notiz","s":"kop","c":"A := B;\n","nw":[)"
       R"({"id":"nw_1","ti":"Start","br":[{"b":[{"id":"b_1","t":"contactNO","tg":"Start","p":""},)"
       R"({"id":"b_2","t":"ton","tg":"T1","p":"T#5s"}]},{"b":[]}],"o":{"id":"o1","t":"coilSet","tg":"Motor","p":""}}]})",
       ""},
      {"PlantSchema", rewrite<PlantSchema>,
       R"({"id":"sch_1","n":"RLT 1","t":"Heizkreis","c":[{"id":"c_1","k":"rotaryHX","l":"WRG","x":0.25,"y":1.0,)"
       R"("op":"Op","f":"F","s":"S","a":"A"}]})",
       ""},
      {"PlanAnnotation", rewrite<PlanAnnotation>,
       R"({"t":"image","a":0.1,"b":0.2,"c":0.3,"d":0.4,"col":4278190335,"x":"Bild","im":"iVBORw0KGgo=","sc":2.5})",
       ""},
  });
}

// An integer given for a real is written as a real: "max":7 becomes 7.0. Enumeration names match
// by exact case, so "rotaryHx" falls back to fan although "rotaryHX" is known. An empty "nw" is
// dropped on writing, while empty "w" and "c" arrays are kept.
TEST(DocumentRecords, MissingAndNullKeysTakeDefaultsAndConditionalKeysAreLeftOut) {
  // A network without "br" gets one empty branch, but an explicit empty array stays empty. The
  // default output takes its id from the network: "nw_7" gives "out_nw_7".
  checkRewrites({
      {"HmiWidget", rewrite<HmiWidget>, R"({"id":"w","t2":"","col":null})",
       R"({"id":"w","k":"lamp","l":"","t":"","dt":"BOOL","on":1.0,"off":0.0,"min":0.0,"max":100.0,"u":"","tw":false})"},
      {"HmiWidget reals from integers", rewrite<HmiWidget>, R"({"id":"w","on":5,"max":7})",
       R"({"id":"w","k":"lamp","l":"","t":"","dt":"BOOL","on":5.0,"off":0.0,"min":0.0,"max":7.0,"u":"","tw":false})"},
      {"HmiScreen", rewrite<HmiScreen>, R"({"id":"s"})", R"({"id":"s","n":"","w":[]})"},
      {"LogicPage", rewrite<LogicPage>, R"({"id":"p","s":"ladder","nw":[]})",
       R"({"id":"p","n":"","no":"","s":"st","c":""})"},
      {"LogicNetwork", rewrite<LogicNetwork>, "{}",
       R"({"id":"n","ti":"","br":[{"b":[]}],"o":{"id":"out_n","t":"coil","tg":"","p":""}})"},
      {"LogicNetwork without output", rewrite<LogicNetwork>, R"({"id":"nw_7","br":[],"o":null})",
       R"({"id":"nw_7","ti":"","br":[],"o":{"id":"out_nw_7","t":"coil","tg":"","p":""}})"},
      {"LogicBlock", rewrite<LogicBlock>, R"({"t":"relay"})", R"({"id":"b","t":"contactNO","tg":"","p":""})"},
      {"PlantSchema", rewrite<PlantSchema>, R"({"id":"s"})", R"({"id":"s","n":"","t":"Lüftung","c":[]})"},
      {"SchemaComponent", rewrite<SchemaComponent>, R"({"id":"c","k":"rotaryHx"})",
       R"({"id":"c","k":"fan","l":"","x":0.5,"y":0.5,"op":"","f":"","s":"","a":""})"},
      {"PlanAnnotation", rewrite<PlanAnnotation>,
       R"({"t":"line","a":0,"b":1,"c":0.5,"d":0.5,"im":"","sc":1})",
       R"({"t":"line","a":0.0,"b":1.0,"c":0.5,"d":0.5,"col":4294907716,"x":""})"},
  });
}

// The message must lead to the fault through the nested records, with indexes counted from 0: the
// second widget of a screen is "w"[1]. An annotation has no default for its type or coordinates,
// so leaving out "t" or "d" is an error.
TEST(DocumentRecords, WrongJsonTypesFailWithTheRecordAndKey) {
  const struct {
    std::function<std::string(const std::string&)> run;
    std::string input;
    std::string message;
  } cases[] = {
      {rewrite<HmiScreen>, R"({"n":"x"})", R"(HmiScreen "id" is required)"},
      {rewrite<HmiScreen>, R"({"id":"s","w":[{"id":"a"},{"id":"b","max":"9"}]})",
       R"(HmiScreen "w"[1]: HmiWidget "max" must be a number, found string)"},
      {rewrite<HmiWidget>, R"({"id":"w","k":true})", R"(HmiWidget "k" must be a text, found boolean)"},
      {rewrite<LogicPage>, R"({"id":"p","nw":[{"br":[{"b":[{"tg":1}]}]}]})",
       R"(LogicPage "nw"[0]: LogicNetwork "br"[0]: LogicBranch "b"[0]: LogicBlock "tg" must be a text, found number)"},
      {rewrite<LogicNetwork>, R"({"o":[]})",
       R"(LogicNetwork "o": LogicBlock must be an object, found array)"},
      {rewrite<LogicNetwork>, R"({"id":5})", R"(LogicNetwork "id" must be a text, found number)"},
      {rewrite<PlantSchema>, R"({"id":"s","c":{}})", R"(PlantSchema "c" must be an array, found object)"},
      {rewrite<SchemaComponent>, R"({"id":"c","x":"0.5"})",
       R"(SchemaComponent "x" must be a number, found string)"},
      {rewrite<PlanAnnotation>, R"({"a":0,"b":0,"c":0,"d":0})", R"(PlanAnnotation "t" is required)"},
      {rewrite<PlanAnnotation>, R"({"t":"rect","a":0,"b":0,"c":0})", R"(PlanAnnotation "d" is required)"},
      {rewrite<PlanAnnotation>, R"({"t":"rect","a":"0","b":0,"c":0,"d":0})",
       R"(PlanAnnotation "a" must be a number, found string)"},
      {rewrite<PlanAnnotation>, R"({"t":"rect","a":0,"b":0,"c":0,"d":0,"col":1.5})",
       R"(PlanAnnotation "col" must be an integer, found number)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    try {
      c.run(c.input);
      // Reached only when run did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      // Searches for the message as a part of what(), so text around it does not fail the case.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// Only a traffic light of type BOOL lists its second and third tags, in order and without the
// empty ones. With INT, or as a lamp, just the first tag counts, and an empty one gives an empty
// list.
TEST(DocumentRecords, AllTagsOfAWidget) {
  const struct {
    HmiWidgetKind kind;
    QString dataType;
    QString tag, tag2, tag3;
    QStringList expected;
  } cases[] = {
      {HmiWidgetKind::trafficLight, "BOOL", "R", "", "G", {"R", "G"}},
      {HmiWidgetKind::trafficLight, "BOOL", "", "Y", "", {"Y"}},
      {HmiWidgetKind::trafficLight, "INT", "S", "Y", "G", {"S"}},
      {HmiWidgetKind::lamp, "BOOL", "L", "Y", "G", {"L"}},
      {HmiWidgetKind::lamp, "BOOL", "", "Y", "", {}},
  };
  for (const auto& c : cases) {
    HmiWidget widget;
    widget.kind = c.kind;
    widget.dataType = TagType::fromName(c.dataType);
    widget.tag = c.tag;
    widget.tag2 = c.tag2;
    widget.tag3 = c.tag3;
    EXPECT_EQ(widget.allTags(), c.expected)
        << enumName(c.kind).toStdString() << " " << c.dataType.toStdString();
  }
}

// Blocks of a path are joined with AND and the paths with OR, with parentheses around a path of
// several blocks. Empty paths are skipped, and when no block is left the text is empty, even for a
// set coil. An output other than a set or reset coil, here also a timer, becomes a plain
// assignment.
TEST(DocumentRecords, NetworkAsStructuredText) {
  using enum LogicBlockType;
  const struct {
    const char* name;
    LogicNetwork network;
    QString text;
  } cases[] = {
      {"set coil with two paths",
       documentNetwork({{documentBlock(contactNO, "Start"), documentBlock(contactNC, "Stop")},
                        {documentBlock(contactNO, "Motor")}},
                       documentBlock(coilSet, "Motor")),
       "IF (Start AND NOT Stop) OR Motor THEN\n    Motor := TRUE;\nEND_IF"},
      {"reset coil", documentNetwork({{documentBlock(contactNO, "A")}}, documentBlock(coilReset, "Q")),
       "IF A THEN\n    Q := FALSE;\nEND_IF"},
      {"timers, counters and empty paths",
       documentNetwork({{},
                        {documentBlock(ton, "T1", "T#5s"), documentBlock(tof, "T2", "T#1s")},
                        {},
                        {documentBlock(ctu, "C1", "10")}},
                       documentBlock(coil, "Out")),
       "Out := (T1.Q (TON T#5s) AND T2.Q (TOF T#1s)) OR C1.Q (CTU 10);"},
      {"empty tags",
       documentNetwork({{documentBlock(contactNC, ""), documentBlock(coil, "")}}, documentBlock(ton, "")),
       "<Tag> := (NOT <Tag> AND <Tag>);"},
      {"no blocks", documentNetwork({{}, {}}, documentBlock(coilSet, "Q")), ""},
      {"no branches", documentNetwork({}, documentBlock(coil, "Q")), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.network.toStructuredText(), c.text) << c.name;
}

TEST(DocumentRecords, PageTextOperations) {
  LogicPage page;
  // Titles are trimmed, so "  Start " prints as "Start" and " " counts as no title. The heading
  // number is the position in the page, not the id: the first and third networks both have id
  // "nw_1".
  page.networks = {documentNetwork({{documentBlock(LogicBlockType::contactNO, "A")}},
                                   documentBlock(LogicBlockType::coil, "Q"), "  Start "),
                   LogicNetwork("nw_2", " "),
                   documentNetwork({{documentBlock(LogicBlockType::contactNO, "B")}},
                                   documentBlock(LogicBlockType::coil, "R"))};
  EXPECT_EQ(page.networksAsText(),
            "// Netzwerk 1: Start\nQ := A;\n\n// Netzwerk 2\n// (leer)\n\n// Netzwerk 3\nR := B;");
  EXPECT_EQ(LogicPage{}.networksAsText(), "");

  // Blank code has no lines. Otherwise leading and inner blank lines count but trailing ones do
  // not: "\n\nA;\n\nB;\n\n" is two blanks, A, a blank and B, so 5.
  const struct {
    QString code;
    int lines;
  } cases[] = {{"", 0}, {" \n\t\n", 0}, {"A;", 1}, {"A;\nB;\n", 2}, {"\n\nA;\n\nB;\n\n", 5}};
  for (const auto& c : cases) {
    page.code = c.code;
    EXPECT_EQ(page.lineCount(), c.lines) << c.code.toStdString();
  }
}

TEST(DocumentRecords, CopiesGetNewIdsForTheirElements) {
  const HmiScreen screen =
      HmiScreen::fromJson(Json::parse(R"({"id":"hmi_1","n":"A","w":[{"id":"w_1","l":"x"},{"id":"w_2"}]})"));
  const HmiScreen screenCopy = screen.copyWithNewId("hmi_2", "A (Kopie)");
  EXPECT_EQ(screenCopy.id, "hmi_2");
  EXPECT_EQ(screenCopy.name, "A (Kopie)");
  ASSERT_EQ(screenCopy.widgets.size(), 2);
  for (qsizetype i = 0; i < 2; ++i) {
    const QString& newId = screenCopy.widgets[i].id;
    EXPECT_TRUE(newId.startsWith(screen.widgets[i].id + "_")) << newId.toStdString();
    // Giving the copied widget its old id back must make it equal to the source, which shows that
    // nothing but the id changed.
    EXPECT_EQ(screenCopy.widgets[i].copy(screen.widgets[i].id), screen.widgets[i]);
  }

  const PlantSchema schema = PlantSchema::fromJson(
      Json::parse(R"({"id":"sch_1","t":"Heizkreis","c":[{"id":"c_1","k":"pump","x":0.1}]})"));
  const PlantSchema schemaCopy = schema.copyWithNewId("sch_2", "B");
  EXPECT_EQ(schemaCopy.type, "Heizkreis");
  ASSERT_EQ(schemaCopy.components.size(), 1);
  EXPECT_TRUE(schemaCopy.components[0].id.startsWith("c_1_"));
  SchemaComponent component = schemaCopy.components[0];
  component.id = "c_1";
  EXPECT_EQ(component, schema.components[0]);

  const LogicPage page = LogicPage::fromJson(Json::parse(
      R"({"id":"logic_1","n":"P","no":"N","s":"fup","c":"x","nw":[{"id":"nw_1","br":[{"b":[{"id":"b_1"}]}]}]})"));
  // Only the page's own id and name may differ. Its networks must compare equal to the source's,
  // whereas widgets and components get new ids.
  LogicPage expected = page;
  expected.id = "logic_2";
  expected.name = "P2";
  EXPECT_EQ(page.copyWithNewId("logic_2", "P2"), expected);
  EXPECT_EQ(page.networks[0].copy(), page.networks[0]);
}
