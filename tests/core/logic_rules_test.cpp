// The rules behind the logic pages: highlighting, snippets, templates, adding, changing and
// removing blocks, drop acceptance, page dialog, filter and copies, and the network drawing's layout.

#include "core/logic/code_highlight.h"
#include "core/logic/code_snippets.h"
#include "core/logic/logic_blocks.h"
#include "core/logic/logic_pages.h"
#include "core/logic/logic_templates.h"
#include "core/logic/network_layout.h"
#include "support/language.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::logic;

namespace {

// "IF/k| /p|x/p": each token's text and kind (k keyword, n number, s symbol, c comment, p plain).
QString rendered(const QString& line) {
  // Tokens are joined in the order tokenizeLine gives them, so the expected strings check order,
  // text and kind in one comparison. An empty line gives no parts, and the join is then the empty
  // string.
  QStringList parts;
  for (const CodeToken& token : tokenizeLine(line)) {
    const char kind = "knscp"[token.kind == TokenKind::keyword   ? 0
                              : token.kind == TokenKind::number  ? 1
                              : token.kind == TokenKind::symbol  ? 2
                              : token.kind == TokenKind::comment ? 3
                                                                 : 4];
    // The text is cut out of the line by the token's own start and length. A wrong offset
    // therefore shows up as wrong text, and a stretch left without a token is missing from the
    // result, which is why even blanks appear as "/p" pieces in the expectations.
    parts.append(line.mid(token.start, token.length) + QLatin1Char('/') + QLatin1Char(kind));
  }
  return parts.join(QLatin1Char('|'));
}

// The id is derived from the tag, so tests can name it: tag "T1" gives id "b_T1". Two blocks with
// the same tag would share an id.
LogicBlock block(LogicBlockType type, const QString& tag, const QString& param = {}) {
  return {QStringLiteral("b_") + tag, type, tag, param};
}

// Each inner list becomes one branch. A trailing {} is therefore a branch without blocks, while
// network({}) has no branch at all; the layout and removal tests rely on this difference. All
// networks made here carry the id "nw_1", so tests with several of them must address them by
// index.
LogicNetwork network(const QList<QList<LogicBlock>>& paths, const LogicBlock& output = {}) {
  QList<LogicBranch> branches;
  for (const QList<LogicBlock>& path : paths) branches.append({path});
  return LogicNetwork(QStringLiteral("nw_1"), {}, branches, output);
}

// Gives the shape of a network in one comparable value. {1, 0} says that the second branch exists
// but is empty, which a total of blocks would hide.
QList<int> branchSizes(const LogicNetwork& network) {
  QList<int> sizes;
  for (const LogicBranch& branch : network.branches) sizes.append(int(branch.blocks.size()));
  return sizes;
}

}  // namespace

TEST(LogicHighlight, TheKeywordsAreTheDescribedListAndNoMore) {
  // The literals are glued together before the split at single blanks, so each piece must end in a
  // blank: without it, "UNTIL" and "END_REPEAT" would become one word. A doubled blank would add
  // an empty word to the list.
  const QStringList words =
      QStringLiteral(
          "IF THEN ELSIF ELSE END_IF CASE OF END_CASE FOR TO BY DO END_FOR WHILE END_WHILE REPEAT UNTIL "
          "END_REPEAT RETURN EXIT VAR VAR_INPUT VAR_OUTPUT VAR_IN_OUT VAR_GLOBAL END_VAR FUNCTION "
          "END_FUNCTION "
          "FUNCTION_BLOCK END_FUNCTION_BLOCK PROGRAM END_PROGRAM TRUE FALSE AND OR XOR NOT MOD LD LDN ST STN "
          "S R "
          "A AN O ON X XN JMP JMPC CAL RET BOOL INT DINT SINT REAL LREAL TIME WORD DWORD BYTE STRING")
          .split(u' ');
  for (const QString& word : words) EXPECT_TRUE(isKeyword(word)) << word.toStdString();
  // Data types the program knows besides those, and words that merely look like keywords.
  for (const char* word : {"LINT", "USINT", "UDINT", "ENDIF", "ELSEIF", "B"})
    EXPECT_FALSE(isKeyword(QString::fromLatin1(word))) << word;
}

// The table fixes how lines are cut. Symbols are single characters, so ":=" gives two tokens;
// brackets, "+", "*", "#" and quotes count as plain. A number takes its decimal point along, even
// in "3.", but digits end at a letter: "2x" splits into 2 and x, while "x1" stays whole. A comment
// is recognised at the start of a line, after blanks, and then takes the whole line; "//" after
// code gives two plain slashes.
TEST(LogicHighlight, TokensOfLines) {
  const struct {
    const char* line;
    const char* tokens;
  } cases[] = {
      {"IF x THEN", "IF/k| /p|x/p| /p|THEN/k"},
      {"end_if;", "end_if/k|;/s"},  // keywords in any case
      {"S xMerker", "S/k| /p|xMerker/p"},
      {"s := R;", "s/p| /p|:/s|=/s| /p|R/k|;/s"},  // one letter: upper case only
      {"a AND o", "a/p| /p|AND/k| /p|o/p"},
      {"r := 12.5 + 3. * 7;", "r/p| /p|:/s|=/s| /p|12.5/n| /p|+/p| /p|3./n| /p|*/p| /p|7/n|;/s"},
      {"x1 := 2x;", "x1/p| /p|:/s|=/s| /p|2/n|x/p|;/s"},
      {"tTimer(IN := T#5s);", "tTimer/p|(/p|IN/p| /p|:/s|=/s| /p|T/p|#/p|5/n|s/p|)/p|;/s"},
      {"Tür<>Tor", "T/p|ü/p|r/p|</s|>/s|Tor/p"},
      // Quoted texts get no colour of their own: their words are tokens like any other.
      {"msg := 'IF ok';", "msg/p| /p|:/s|=/s| /p|'/p|IF/k| /p|ok/p|'/p|;/s"},
      {"   // Selbsthaltung: IF", "   // Selbsthaltung: IF/c"},
      {"\t(* Kommentar *)", "\t(* Kommentar *)/c"},
      {"  * weiter", "  * weiter/c"},
      {"x := 1; // Rest", "x/p| /p|:/s|=/s| /p|1/n|;/s| /p|//p|//p| /p|Rest/p"},
      {"", ""},
  };
  // Both sides are read as UTF-8 because of the umlaut in "Tür". Read as Latin-1, its two bytes
  // would become two characters and the token offsets would shift.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(rendered(QString::fromUtf8(c.line)), QString::fromUtf8(c.tokens));
  }
}

TEST(LogicHighlight, KeywordListCoversStructuredTextAndInstructionList) {
  // "lreal" and "Dword" show that longer words match in any case, unlike the single letters "x"
  // and "r" below.
  for (const char* word : {"VAR_IN_OUT", "END_FUNCTION_BLOCK", "JMPC", "LDN", "lreal", "Dword", "ST", "XN"})
    EXPECT_TRUE(isKeyword(QString::fromLatin1(word))) << word;
  // Matching works on whole words: "END" and "VAR_TEMP" are refused although other keywords begin
  // with END_ or VAR_.
  for (const char* word : {"x", "r", "IFX", "END", "VAR_TEMP", "Q"})
    EXPECT_FALSE(isKeyword(QString::fromLatin1(word))) << word;
}

TEST(LogicSnippets, InsertionPointAndLineEnd) {
  // The snippet is nine characters long with its line end, which makes the cursor column easy to
  // check. After "x := 1;" it is 7 + 1 for the added line end + 9 = 17; at the start of a text it
  // is just 9.
  const QString snippet = QStringLiteral("IF  THEN\n");
  const struct {
    const char* name;
    QString text;
    int start, end;
    QString result;
    int cursor;
  } cases[] = {
      {"empty text", "", 0, 0, "IF  THEN\n", 9},
      {"after a line without end", "x := 1;", 7, 7, "x := 1;\nIF  THEN\n", 17},
      {"after a line end", "x := 1;\n", 8, 8, "x := 1;\nIF  THEN\n", 17},
      {"at the start of a text", "y;\n", 0, 0, "IF  THEN\ny;\n", 9},
      {"replaces the selection", "a;\nOLD\nb;\n", 6, 3, "a;\nIF  THEN\n\nb;\n", 12},
      {"selection in mid-line", "a := b;", 2, 4, "a \nIF  THEN\n b;", 12},
      {"no cursor: the end", "a;", -1, -1, "a;\nIF  THEN\n", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Start and end may come in either order, as in a selection dragged backwards: 6 and 3 remove
    // "OLD", the snippet goes in at 3, and the cursor lands at 3 + 9 = 12. The line end behind
    // "OLD" is not part of the selection, so it stays as an empty line. The edit holds positions
    // in this text and must be applied to the same one.
    const SnippetEdit edit = placeSnippet(c.text, c.start, c.end, snippet);
    EXPECT_EQ(edit.applyTo(c.text), c.result);
    EXPECT_EQ(edit.cursor(), c.cursor);
  }
}

TEST(LogicSnippets, EachStyleHasItsPalette) {
  // Joining the labels checks number, order and wording together. The lambda asks for the palette
  // anew on each call, so the same lambda yields German labels inside the language block below.
  const auto labels = [](LogicStyle style) {
    QStringList list;
    for (const CodeSnippet& snippet : snippetsFor(style)) list.append(snippet.label);
    return list.join(QLatin1Char(','));
  };
  EXPECT_EQ(labels(LogicStyle::sfc), "Step,Transition,Initial step");
  EXPECT_EQ(labels(LogicStyle::awl), "LD / ST,Latch,Set,Reset,Comment");
  EXPECT_EQ(labels(LogicStyle::cfc), "Block,PID,Connection");
  EXPECT_EQ(labels(LogicStyle::st), "IF,IF / ELSE,CASE,FOR,WHILE,VAR block,TON,Latch,Comment");
  // Ladder pages draw networks, yet asking for their snippets gives the Structured Text palette
  // and not an empty one.
  EXPECT_EQ(labels(LogicStyle::kop), labels(LogicStyle::st));
  {
    // German labels; the inserted text is the same in both languages.
    const velmora::testing::LanguageScope german(velmora::testing::germanCatalogue());
    EXPECT_EQ(labels(LogicStyle::awl), "LD / ST,Selbsthaltung,Setzen,Rücksetzen,Kommentar");
    EXPECT_EQ(labels(LogicStyle::st), "IF,IF / ELSE,CASE,FOR,WHILE,VAR-Block,TON,Selbsthaltung,Kommentar");
  }
  // Index 1 is the latch in the instruction list palette. The O line reads the output back in, so
  // xMotor keeps itself on after xStart drops, until xStop goes false.
  EXPECT_EQ(snippetsFor(LogicStyle::awl)[1].text,
            "    LD      xStart\n    O       xMotor\n    A       xStop\n"
            "    ST      xMotor\n");
}

TEST(LogicSnippets, TextsByteForByte) {
  // Blanks matter: the charts line up only with every blank in its place.
  const QList<std::pair<LogicStyle, QStringList>> styles = {
      {LogicStyle::sfc,
       {"    +--------------------+\n    |  Sx  Name          |   Aktion: \n    +--------------------+\n",
        "             |\n       ------+------  Transition: \n             |\n",
        "   ||====================||\n   ||  S0  Grundstellung ||\n   ||====================||\n"}},
      {LogicStyle::awl,
       {"    LD      xEingang\n    ST      xAusgang\n",
        "    LD      xStart\n    O       xMotor\n    A       xStop\n    ST      xMotor\n",
        "    LD      xBedingung\n    S       xMerker\n", "    LD      xStoerung\n    R       xMotor\n",
        "(* Kommentar *)\n"}},
      {LogicStyle::cfc,
       {"            +---------+\n            |  NAME   |\n            +---------+\n",
        "            +---------+\n            |  PID    |\n            |  Kp Ki Kd\n            "
        "+---------+\n",
        "  [Quelle]------->[Ziel]\n"}},
      {LogicStyle::st,
       {"IF  THEN\n    ;\nEND_IF\n", "IF  THEN\n    ;\nELSE\n    ;\nEND_IF\n",
        "CASE  OF\n    1: ;\n    2: ;\nELSE\n    ;\nEND_CASE\n", "FOR i := 0 TO 10 DO\n    ;\nEND_FOR\n",
        "WHILE  DO\n    ;\nEND_WHILE\n", "VAR\n    x : BOOL;\n    r : REAL;\nEND_VAR\n",
        "tTimer(IN := xStart, PT := T#5s);\nxFertig := tTimer.Q;\n",
        "IF xStart AND xStop THEN\n    xMotor := TRUE;\nELSIF NOT xStop THEN\n    xMotor := FALSE;\nEND_IF\n",
        "// \n"}},
  };
  // The texts stand in the same order as the labels in the palette test, so a snippet added or
  // moved in one style needs a change in both tests. The trace names the style, since the failing
  // line is the same for all four.
  for (const auto& [style, texts] : styles) {
    SCOPED_TRACE(enumName(style).toStdString());
    QStringList inserted;
    for (const CodeSnippet& snippet : snippetsFor(style)) inserted.append(snippet.text);
    EXPECT_EQ(inserted, texts);
  }
}

TEST(LogicTemplatesTest, TextsByteForByte) {
  // The blanks around the name are trimmed before it goes into the heading. The raw string starts
  // right behind its bracket, so the template has no empty first line but does end in a line end.
  // The sample's hysteresis, with a setpoint of 21.0, switches the heating on below 20.5 and off
  // above 21.5; in between neither branch runs and the output keeps its state.
  EXPECT_EQ(LogicTemplates::forStyle(LogicStyle::st, QStringLiteral("  Pumpe 1 ")),
            QString::fromUtf8(R"(// Pumpe 1 — Structured Text (ST)
// Beschreibung: <was macht diese Logik?>

VAR
    xStart      : BOOL;     // Starttaster
    xStop       : BOOL;     // Stopptaster (Öffner)
    xMotorEin   : BOOL;     // Ausgang Motor
    xHeizungEin : BOOL;     // Ausgang Heizung
    rTemperatur : REAL;     // Istwert
    rSollwert   : REAL := 21.0;
END_VAR

// Selbsthaltung Motor
IF xStart AND xStop THEN
    xMotorEin := TRUE;
ELSIF NOT xStop THEN
    xMotorEin := FALSE;
END_IF

// Zweipunktregelung mit Hysterese
IF rTemperatur < rSollwert - 0.5 THEN
    xHeizungEin := TRUE;
ELSIF rTemperatur > rSollwert + 0.5 THEN
    xHeizungEin := FALSE;
END_IF
)"));
  // The chart is a drawing and not program text, so its heading carries no comment signs, unlike
  // the Structured Text and instruction list templates.
  EXPECT_EQ(LogicTemplates::forStyle(LogicStyle::cfc, QStringLiteral("Regler")),
            QString::fromUtf8(R"(Regler — Continuous Function Chart (CFC)

  [Istwert AI]---+
                 |
                 v
            +---------+        +----------+
            |  PID    |------->| Begrenzer|----> [Stellgroesse AO]
            |  Kp Ki Kd        | 0..100 % |
            +---------+        +----------+
                 ^
                 |
  [Sollwert]-----+

Bemerkung: Verschaltung frei platzierbar, Abarbeitungs-
reihenfolge laut Nummerierung der Bausteine.
)"));
  // Here the name stands inside a (* *) comment, so the heading remains valid as part of the
  // instruction list.
  EXPECT_EQ(LogicTemplates::forStyle(LogicStyle::awl, QStringLiteral("Motor")),
            QString::fromUtf8(R"((* Motor — Anweisungsliste (AWL) *)
(* Selbsthaltung Motor mit Start/Stopp *)

    LD      xStart          (* Starttaster *)
    O       xMotorEin       (* Selbsthaltung *)
    A       xStop           (* Stopp als Öffner *)
    ST      xMotorEin       (* Ausgang Motor *)

(* Störung setzt Motor zurück *)
    LD      xStoerung
    R       xMotorEin
)"));
  EXPECT_EQ(LogicTemplates::forStyle(LogicStyle::sfc, QStringLiteral("Ablauf")),
            QString::fromUtf8(R"(Ablauf — Ablaufsprache (AS / SFC)

   ||====================||
   ||  S0  Grundstellung ||   (Initialschritt)
   ||====================||
             |
       ------+------  Transition: xStart AND xGrundstellung
             |
    +--------------------+
    |  S1  Zulauf oeffnen|   Aktion: xVentilZulauf := TRUE
    +--------------------+
             |
       ------+------  Transition: xNiveauVoll
             |
    +--------------------+
    |  S2  Ruehren       |   Aktion: xRuehrwerk := TRUE, T#30s
    +--------------------+
             |
       ------+------  Transition: T#30s abgelaufen
             |
    +--------------------+
    |  S3  Ablauf        |   Aktion: xVentilAblauf := TRUE
    +--------------------+
             |
       ------+------  Transition: xNiveauLeer  --> zurueck zu S0
)"));
  // The two network styles have no text template. A page of these styles starts with a network
  // instead, as the page dialog test shows.
  EXPECT_EQ(LogicTemplates::forStyle(LogicStyle::fup, QStringLiteral("Netz")), QString());
  EXPECT_EQ(LogicTemplates::forStyle(LogicStyle::kop, QStringLiteral("Netz")), QString());
  // A name of nothing but blanks counts as missing once trimmed, just like an empty one, and
  // "Logik" takes its place in the heading.
  EXPECT_TRUE(LogicTemplates::forStyle(LogicStyle::st, QStringLiteral("   ")).startsWith("// Logik — "));
  EXPECT_TRUE(LogicTemplates::forStyle(LogicStyle::sfc, QString()).startsWith("Logik — "));
}

TEST(LogicBlocks, ClassesAndDropAcceptance) {
  // The lists are compared with their order, which is also the order the block dialog offers. A
  // new block type has to be added to one of them here.
  EXPECT_EQ(typesOfClass(true),
            (QList{LogicBlockType::coil, LogicBlockType::coilSet, LogicBlockType::coilReset}));
  EXPECT_EQ(typesOfClass(false), (QList{LogicBlockType::contactNO, LogicBlockType::contactNC,
                                        LogicBlockType::ton, LogicBlockType::tof, LogicBlockType::ctu}));
  // Runs over all enum values, so a new type is covered without a change. Branches 0 and 3 stand
  // for any branch: acceptance depends on the block's class and not on which branch it is.
  for (LogicBlockType type : enumValues<LogicBlockType>()) {
    SCOPED_TRACE(enumName(type).toStdString());
    EXPECT_EQ(zoneAccepts(kOutputBranch, type), isOutputType(type));
    EXPECT_EQ(zoneAccepts(0, type), !isOutputType(type));
    EXPECT_EQ(zoneAccepts(3, type), !isOutputType(type));
  }
  // The loop above compares with isOutputType and would still pass if that sorted a type wrongly.
  // These two fixed pairs do not depend on it.
  EXPECT_FALSE(zoneAccepts(kOutputBranch, LogicBlockType::ton));
  EXPECT_FALSE(zoneAccepts(1, LogicBlockType::coilSet));
  EXPECT_EQ(blockSymbol(LogicBlockType::contactNC), "-|/|-");
  EXPECT_EQ(blockLabel(LogicBlockType::coilReset), "Reset coil");
  EXPECT_EQ(logicStyleLabel(LogicStyle::kop), "Ladder Diagram");
  // The scope needs a name: a temporary would be destroyed at the end of this statement, before
  // the labels below are read.
  const velmora::testing::LanguageScope german(velmora::testing::germanCatalogue());
  EXPECT_EQ(blockLabel(LogicBlockType::coilReset), "Spule rücksetzen");
  EXPECT_EQ(logicStyleLabel(LogicStyle::kop), "Kontaktplan");
}

TEST(LogicBlocks, AddingToAPageWithoutNetworksMakesOne) {
  // The values are given by position: id, name, note, style, code, networks. The last {} is what
  // leaves this page without a network.
  LogicPage page{QStringLiteral("logic_1"), {}, {}, LogicStyle::fup, {}, {}};
  addBlock(page, 0, 0, LogicBlockType::ton);
  // An ASSERT and not an EXPECT, because the lines below index the list: the test must stop here
  // if no network was made.
  ASSERT_EQ(page.networks.size(), 1);
  const LogicNetwork& made = page.networks[0];
  EXPECT_TRUE(made.id.startsWith("nw_"));
  EXPECT_EQ(branchSizes(made), (QList<int>{1}));
  EXPECT_EQ(made.branches[0].blocks[0].type, LogicBlockType::ton);
  EXPECT_TRUE(made.branches[0].blocks[0].id.startsWith("b_"));
  // Nobody asked for an output, but a network made on the way gets a plain coil, so there is one
  // to show and to replace.
  EXPECT_EQ(made.output.type, LogicBlockType::coil);
}

// Indexes out of range are pulled to the nearest network and branch, so the block is added and not
// lost. Each network starts with the sizes {1, 0}.
TEST(LogicBlocks, AddingClampsNetworkAndBranch) {
  LogicPage page{QStringLiteral("logic_1"), {}, {}, LogicStyle::kop, {}, {}};
  for (int i = 0; i < 3; ++i) page.networks.append(network({{block(LogicBlockType::contactNO, "A")}, {}}));
  addBlock(page, 2, 1, LogicBlockType::contactNC);  // a drop on the second branch of network 3
  EXPECT_EQ(branchSizes(page.networks[2]), (QList<int>{1, 1}));
  EXPECT_EQ(page.networks[2].branches[1].blocks[0].type, LogicBlockType::contactNC);
  EXPECT_EQ(page.networks[2].branches[1].blocks[0].tag, "");
  // With three networks of two branches each, 9 becomes network 2 and 7 becomes branch 1, whose
  // size grows from 1 to 2.
  addBlock(page, 9, 7, LogicBlockType::ctu);
  EXPECT_EQ(branchSizes(page.networks[2]), (QList<int>{1, 2}));
  // Negative indexes go to 0. The -1 does not lead to the output here, since a timer is no output
  // type.
  addBlock(page, -4, -1, LogicBlockType::tof);
  EXPECT_EQ(branchSizes(page.networks[0]), (QList<int>{2, 0}));

  // With no branch left there is nothing to clamp to, so a first one is made for the block,
  // whatever index was asked for.
  page.networks[1].branches.clear();
  addBlock(page, 1, 3, LogicBlockType::contactNO);
  EXPECT_EQ(branchSizes(page.networks[1]), (QList<int>{1}));
}

// A network has a single output, so a dropped coil takes its place and does not join a branch. The
// tag survives because the new block drives the same signal; the old parameter "x" is cleared.
TEST(LogicBlocks, AnOutputTypeReplacesTheOutputAndKeepsItsTag) {
  LogicPage page{QStringLiteral("logic_1"), {}, {}, LogicStyle::kop, {}, {}};
  page.networks.append(
      network({{block(LogicBlockType::contactNO, "A")}}, block(LogicBlockType::coil, "Motor", "x")));
  addBlock(page, 0, -1, LogicBlockType::coilReset);
  const LogicBlock& output = page.networks[0].output;
  EXPECT_EQ(output.type, LogicBlockType::coilReset);
  EXPECT_EQ(output.tag, "Motor");
  EXPECT_EQ(output.param, "");
  // The replacement is a new block with an id of its own. changeBlock, by contrast, keeps the id.
  EXPECT_NE(output.id, "b_Motor");
  EXPECT_EQ(branchSizes(page.networks[0]), (QList<int>{1}));
}

TEST(LogicBlocks, FindingAndChangingBlocks) {
  LogicNetwork net =
      network({{block(LogicBlockType::contactNO, "A"), block(LogicBlockType::ton, "T1", "T#5s")}, {}},
              block(LogicBlockType::coil, "Q"));
  // The output is reached like a block, as index 0 of kOutputBranch. Callers must check the result
  // first wherever the position may not exist, as the lines below show.
  EXPECT_EQ(blockAt(net, 0, 1)->tag, "T1");
  EXPECT_EQ(blockAt(net, kOutputBranch, 0)->tag, "Q");
  EXPECT_FALSE(blockAt(net, 1, 0));  // the placeholder of an empty branch
  EXPECT_FALSE(blockAt(net, 2, 0));
  EXPECT_FALSE(blockAt(net, kOutputBranch, 1));
  EXPECT_FALSE(blockAt(net, -2, 0));

  // Changes type, tag and parameter in place and trims both texts. The id "b_T1" stays, so the
  // block remains the same one even when its tag becomes "T2".
  EXPECT_TRUE(changeBlock(net, 0, 1, LogicBlockType::tof, QStringLiteral("  T2 "), QStringLiteral(" T#3s ")));
  EXPECT_EQ(net.branches[0].blocks[1], (LogicBlock{"b_T1", LogicBlockType::tof, "T2", "T#3s"}));
  EXPECT_FALSE(changeBlock(net, 1, 0, LogicBlockType::tof, "x", ""));
}

TEST(LogicBlocks, RemovingDropsAnEmptiedBranchOnlyWhenAnotherRemains) {
  LogicNetwork single = network({{block(LogicBlockType::contactNO, "A")}});
  // The last branch stays even when emptied, so the network still has a place for a contact to be
  // dropped.
  EXPECT_TRUE(removeBlock(single, 0, 0));
  EXPECT_EQ(branchSizes(single), (QList<int>{0}));

  LogicNetwork two =
      network({{block(LogicBlockType::contactNO, "A")}, {block(LogicBlockType::contactNC, "B")}});
  // The emptied branch goes and the one behind it moves up: B was in branch 1 and is now in branch
  // 0. Branch indexes taken before a removal must not be used after it.
  EXPECT_TRUE(removeBlock(two, 0, 0));
  EXPECT_EQ(branchSizes(two), (QList<int>{1}));
  EXPECT_EQ(two.branches[0].blocks[0].tag, "B");

  LogicNetwork rest =
      network({{block(LogicBlockType::contactNO, "A"), block(LogicBlockType::contactNO, "B")}, {}});
  // Removing B leaves A, so this branch is not emptied. The second branch, empty from the start,
  // is not tidied away either.
  EXPECT_TRUE(removeBlock(rest, 0, 1));
  EXPECT_EQ(branchSizes(rest), (QList<int>{1, 0}));

  EXPECT_FALSE(removeBlock(rest, kOutputBranch, 0));  // the output stays
  EXPECT_FALSE(removeBlock(rest, 1, 0));
  EXPECT_FALSE(removeBlock(rest, 0, 5));
  // The three refused removals have changed nothing.
  EXPECT_EQ(branchSizes(rest), (QList<int>{1, 0}));
}

TEST(LogicBlocks, DialogOffersTheClassAndKeepsAForeignType) {
  // When the current type belongs to the position's class, the plain class list is offered without
  // an extra entry.
  EXPECT_EQ(dialogTypes(kOutputBranch, LogicBlockType::coilSet), typesOfClass(true));
  EXPECT_EQ(dialogTypes(0, LogicBlockType::ton), typesOfClass(false));
  // An imported network may hold a contact as its output or a coil in a branch.
  EXPECT_EQ(dialogTypes(kOutputBranch, LogicBlockType::contactNO),
            (QList{LogicBlockType::contactNO, LogicBlockType::coil, LogicBlockType::coilSet,
                   LogicBlockType::coilReset}));
  // The foreign type is put in front of the five branch types, giving six entries. Without it, the
  // dialog would have no entry for the block's current type.
  EXPECT_EQ(dialogTypes(2, LogicBlockType::coil).first(), LogicBlockType::coil);
  EXPECT_EQ(dialogTypes(2, LogicBlockType::coil).size(), 6);
}

TEST(LogicPages, FilterByNameNoteOrStyleCode) {
  // The pages are chosen so that each filter hits through one field: "PUMP" the name, "halle" the
  // note, "kop", "as" and "st" the style code. Case does not matter. The sequence page is found by
  // "as", so the code searched is not the enum's name.
  const LogicPage pump{
      QStringLiteral("logic_1"), QStringLiteral("Pumpen"), QStringLiteral("Halle 2"), LogicStyle::st, {}, {}};
  const LogicPage ladder{QStringLiteral("logic_2"), QStringLiteral("Lüftung"), {}, LogicStyle::kop, {}, {}};
  const LogicPage sequence{QStringLiteral("logic_3"), QStringLiteral("Ablauf"), {}, LogicStyle::sfc, {}, {}};
  const struct {
    const char* filter;
    bool pump, ladder, sequence;
  } cases[] = {
      {"", true, true, true},       {"PUMP", true, false, false}, {"halle", true, false, false},
      {"kop", false, true, false},  {"as", false, false, true},   {"st", true, false, false},
      {"xyz", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    const QString filter = QString::fromLatin1(c.filter);
    EXPECT_EQ(pageMatches(pump, filter), c.pump);
    EXPECT_EQ(pageMatches(ladder, filter), c.ladder);
    EXPECT_EQ(pageMatches(sequence, filter), c.sequence);
  }
}

TEST(LogicPages, DialogFieldsMakeOrChangeAPage) {
  // No old page means a new one with a fresh id. The blank name falls back to the third argument,
  // and the note is trimmed. A text style gets no network.
  const LogicPage fresh = pageFromFields(
      std::nullopt, {QStringLiteral("   "), QStringLiteral(" n "), LogicStyle::st}, QStringLiteral("Logic"));
  EXPECT_TRUE(fresh.id.startsWith("logic_"));
  EXPECT_EQ(fresh.name, "Logic");
  EXPECT_EQ(fresh.note, "n");
  EXPECT_EQ(fresh.style, LogicStyle::st);
  EXPECT_TRUE(fresh.code.isEmpty());
  EXPECT_TRUE(fresh.networks.isEmpty());

  const LogicPage ladder =
      pageFromFields(std::nullopt, {QStringLiteral("Netz"), {}, LogicStyle::fup}, "Logik");
  ASSERT_EQ(ladder.networks.size(), 1);
  EXPECT_TRUE(ladder.networks[0].id.startsWith("nw_"));

  LogicPage text{
      QStringLiteral("logic_7"), QStringLiteral("Alt"), {}, LogicStyle::st, QStringLiteral("x := 1;\n"), {}};
  // Switching a text page to a network style keeps its id and its code, so the text is still there
  // if the style is switched back. As the page had no network, one with a single empty branch is
  // added.
  const LogicPage changed = pageFromFields(text, {QStringLiteral(" Neu "), {}, LogicStyle::kop}, "Logik");
  EXPECT_EQ(changed.id, "logic_7");
  EXPECT_EQ(changed.name, "Neu");
  EXPECT_EQ(changed.code, "x := 1;\n");
  ASSERT_EQ(changed.networks.size(), 1);
  EXPECT_EQ(changed.networks[0].branches.size(), 1);
  EXPECT_TRUE(changed.networks[0].branches[0].blocks.isEmpty());

  // A network page keeps its networks; none is added when one exists.
  const LogicPage again = pageFromFields(changed, {QStringLiteral("Neu"), {}, LogicStyle::fup}, "Logik");
  // Compares whole networks, so replacing the existing one by a fresh empty one would show in its
  // id.
  EXPECT_EQ(again.networks, changed.networks);
}

TEST(LogicPages, CopyGetsANewIdAndKeepsNetworkIds) {
  LogicPage page{
      QStringLiteral("logic_5"), QStringLiteral("Pumpen"), QStringLiteral("n"), LogicStyle::kop, {}, {}};
  page.networks.append(network({{block(LogicBlockType::contactNO, "A")}}));
  // The copy's id is the old id, an underscore and a further part that differs between copies: the
  // last check makes two copies of the same page and expects different ids.
  const LogicPage copy = copyOfPage(page, QStringLiteral("Kopie"));
  EXPECT_TRUE(copy.id.startsWith("logic_5_"));
  EXPECT_GT(copy.id.size(), QStringLiteral("logic_5_").size());
  EXPECT_EQ(copy.name, "Pumpen (Kopie)");
  EXPECT_EQ(copy.networks, page.networks);
  // Copying a copy appends a second bracket; the first is neither replaced nor counted up.
  EXPECT_EQ(copyOfPage(copy, QStringLiteral("Copy")).name, "Pumpen (Kopie) (Copy)");
  EXPECT_NE(copyOfPage(page, QStringLiteral("Kopie")).id, copy.id);
}

TEST(LogicPages, SizeCountsNetworksOrLines) {
  LogicPage page{QStringLiteral("logic_1"), {}, {}, LogicStyle::st, QStringLiteral("  \n\n"), {}};
  // Text of nothing but blanks and line ends counts as no content, so the kind is none and not two
  // lines.
  EXPECT_EQ(pageSize(page).kind, PageSize::Kind::none);
  page.code = QStringLiteral("\na;\nb;\n\n");  // the viewer numbers the empty first line too
  EXPECT_EQ(pageSize(page).kind, PageSize::Kind::lines);
  // The lines are the empty first one, "a;" and "b;", which makes 3. Empty lines at the end are
  // not counted.
  EXPECT_EQ(pageSize(page).count, 3);
  page.style = LogicStyle::fup;
  // The style decides what is counted. The page still holds its code, but as a network page it
  // counts networks and reports 0 rather than none.
  EXPECT_EQ(pageSize(page).kind, PageSize::Kind::networks);
  EXPECT_EQ(pageSize(page).count, 0);
}

TEST(LogicLayout, FunctionBlocksGatesFollowTheBranches) {
  const auto gates = [](const NetworkLayout& layout) {
    QStringList texts;
    for (const NetworkLayout::Gate& gate : layout.gates) texts.append(gate.text);
    return texts;
  };
  // The second argument chooses the drawing: false for function blocks, true for a ladder rung.
  // One branch with one block has nothing to combine, so it is wired straight to the output.
  const NetworkLayout one = layoutNetwork(network({{block(LogicBlockType::contactNO, "A")}}), false);
  EXPECT_TRUE(one.gates.isEmpty());
  EXPECT_EQ(one.cells.size(), 2);
  EXPECT_EQ(one.wires.size(), 1);
  EXPECT_EQ(one.wires[0].width(), kWireLength);
  // Block, wire and output side by side.
  EXPECT_DOUBLE_EQ(one.cells[0].box.right() + kCellMargin + kWireLength + kCellMargin,
                   one.cells[1].box.left());
  // A cell with its margins takes 100 by 58. Two cells and the wire give the width; the height is
  // one row plus 16 for the whole drawing.
  EXPECT_EQ(one.size, QSizeF(2 * 100 + kWireLength, 58 + 16));

  const NetworkLayout two =
      layoutNetwork(network({{block(LogicBlockType::contactNO, "A"), block(LogicBlockType::contactNC, "B"),
                              block(LogicBlockType::ton, "T")},
                             {block(LogicBlockType::contactNO, "C")}}),
                    false);
  // The AND gate comes from the first branch, which has three blocks; the second has one and needs
  // none. The OR gate joins the two branches.
  EXPECT_EQ(gates(two), (QStringList{"&", ">=1"}));
  EXPECT_LT(two.gates[0].box.right(), two.gates[1].box.left());
  // The three blocks of the first branch stand one above the other; the output comes last.
  EXPECT_EQ(two.cells[1].box.left(), two.cells[0].box.left());
  // Each cell keeps its margin on both sides, so two neighbours are two margins apart.
  EXPECT_EQ(two.cells[1].box.top(), two.cells[0].box.bottom() + 2 * kCellMargin);
  EXPECT_EQ(two.cells.last().branch, kOutputBranch);
  EXPECT_GT(two.cells.last().box.left(), two.gates[1].box.right());
  // One drop zone for each branch and one for the output. The height is 3 + 1 = 4 rows, with the
  // 16 added once and not per branch.
  EXPECT_EQ(two.zones.size(), 3);
  EXPECT_EQ(two.size.height(), 4 * 58 + 16);

  // Without branches the output is still drawn, so it can be clicked and changed.
  const NetworkLayout none = layoutNetwork(network({}), false);
  EXPECT_EQ(none.cells.size(), 1);
  EXPECT_EQ(none.cells[0].branch, kOutputBranch);
  EXPECT_TRUE(none.gates.isEmpty() && none.wires.isEmpty() && none.rails.isEmpty());
}

TEST(LogicLayout, LadderRungHasRailsAndSeriesBlocks) {
  const NetworkLayout rung = layoutNetwork(
      network({{block(LogicBlockType::contactNO, "A"), block(LogicBlockType::contactNC, "B")}, {}}), true);
  EXPECT_EQ(rung.rails.size(), 3);
  EXPECT_TRUE(rung.gates.isEmpty());
  // The cells are A, B, the placeholder of the empty branch and the output, in this order; the
  // indexes below depend on it.
  ASSERT_EQ(rung.cells.size(), 4);
  EXPECT_EQ(rung.cells[1].box.top(), rung.cells[0].box.top());
  EXPECT_GT(rung.cells[1].box.left(), rung.cells[0].box.right());
  EXPECT_TRUE(rung.cells[2].placeholder);
  EXPECT_EQ(rung.cells[2].branch, 1);
  // The longest branch sets the width: two blocks make 200, the output 100, and the three rails 3
  // each, 309 in all. The empty branch takes a full row, so the height is 2 * 58 + 12 = 128 and
  // the output's centre lies at 64.
  EXPECT_EQ(rung.size, QSizeF(3 + 200 + 3 + 100 + 3, 2 * 58 + 12));
  // The output sits between the joining rail and the right rail, centred.
  EXPECT_EQ(rung.cells[3].box.center().y(), rung.size.height() / 2);
  EXPECT_GT(rung.cells[3].box.left(), rung.rails[1].right());
  EXPECT_LT(rung.cells[3].box.right(), rung.rails[2].left());

  const NetworkLayout empty = layoutNetwork(network({}), true);
  // The rails do not depend on the branches: a rung without any still has all three.
  EXPECT_EQ(empty.rails.size(), 3);
  EXPECT_EQ(empty.cells.size(), 1);
}

TEST(LogicLayout, HitTestingFindsCellsAndZones) {
  const NetworkLayout layout = layoutNetwork(network({{block(LogicBlockType::contactNO, "A")}, {}}), false);
  // Cell 1 is the placeholder of the empty second branch. It must be found like a block, although
  // blockAt returns nothing for that position.
  const auto cell = layout.cellAt(layout.cells[1].box.center());
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->branch, 1);
  EXPECT_TRUE(cell->placeholder);
  EXPECT_FALSE(layout.cellAt({1, 1}));
  EXPECT_EQ(layout.zoneAt(layout.cells[0].box.center())->zone, 0);
  EXPECT_EQ(layout.zoneAt(layout.cells.last().box.center())->zone, kOutputBranch);
  // The zones do not cover the whole drawing: near the top right corner there is none, so a drop
  // there has no target.
  EXPECT_FALSE(layout.zoneAt({layout.size.width() - 1, 2}));
}
