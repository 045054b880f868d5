/*
 * Supplies ready-made pieces of program text for each logic style and works out where a chosen one
 * goes. snippetsFor() pairs each text with a label, translated unless it is a fixed term.
 * placeSnippet() leaves the program text as it is and returns the range to replace with the text
 * to put there. The snippets end with a line break and placeSnippet() adds a missing one in front,
 * so an inserted snippet starts on a line of its own.
 */
#include "core/logic/code_snippets.h"

#include <QCoreApplication>

#include <algorithm>

namespace velmora::logic {

namespace {

// The literal arrives here as a variable, which the translation tools cannot collect; the callers
// therefore mark it with QT_TRANSLATE_NOOP. The context there must equal the one used here, or the
// lookup finds no translation.
QString snippetLabel(const char* text) {
  return QCoreApplication::translate("velmora::CodeSnippets", text);
}

}  // namespace

// Built anew on each call, so the labels follow the translator installed at that moment.
QList<CodeSnippet> snippetsFor(LogicStyle style) {
  switch (style) {
    case LogicStyle::sfc:
      // The boxes are drawn with ordinary characters and blanks, so they line up only in a
      // fixed-width font.
      return {{snippetLabel(QT_TRANSLATE_NOOP("velmora::CodeSnippets", "Step")),
               QStringLiteral("    +--------------------+\n"
                              "    |  Sx  Name          |   Aktion: \n"
                              "    +--------------------+\n")},
              {QStringLiteral("Transition"), QStringLiteral("             |\n"
                                                            "       ------+------  Transition: \n"
                                                            "             |\n")},
              {snippetLabel(QT_TRANSLATE_NOOP("velmora::CodeSnippets", "Initial step")),
               QStringLiteral("   ||====================||\n"
                              "   ||  S0  Grundstellung ||\n"
                              "   ||====================||\n")}};
    case LogicStyle::awl:
      // The latch works from top to bottom as (xStart or xMotor) and xStop. A FALSE xStop
      // therefore switches xMotor off even while xStart is TRUE.
      return {
          {QStringLiteral("LD / ST"), QStringLiteral("    LD      xEingang\n    ST      xAusgang\n")},
          {snippetLabel(QT_TRANSLATE_NOOP("velmora::CodeSnippets", "Latch")),
           QStringLiteral("    LD      xStart\n    O       xMotor\n    A       xStop\n    ST      xMotor\n")},
          {snippetLabel(QT_TRANSLATE_NOOP("velmora::CodeSnippets", "Set")),
           QStringLiteral("    LD      xBedingung\n    S       xMerker\n")},
          {snippetLabel(QT_TRANSLATE_NOOP("velmora::CodeSnippets", "Reset")),
           QStringLiteral("    LD      xStoerung\n    R       xMotor\n")},
          {snippetLabel(QT_TRANSLATE_NOOP("velmora::CodeSnippets", "Comment")),
           QStringLiteral("(* Kommentar *)\n")}};
    case LogicStyle::cfc:
      return {{snippetLabel(QT_TRANSLATE_NOOP("velmora::CodeSnippets", "Block")),
               QStringLiteral("            +---------+\n"
                              "            |  NAME   |\n"
                              "            +---------+\n")},
              {QStringLiteral("PID"), QStringLiteral("            +---------+\n"
                                                     "            |  PID    |\n"
                                                     "            |  Kp Ki Kd\n"
                                                     "            +---------+\n")},
              {snippetLabel(QT_TRANSLATE_NOOP("velmora::CodeSnippets", "Connection")),
               QStringLiteral("  [Quelle]------->[Ziel]\n")}};
    // Named one by one instead of using a default, so the compiler can warn when a new style is
    // not handled.
    case LogicStyle::st:
    case LogicStyle::fup:
    case LogicStyle::kop:
      break;
  }
  // The latch has no branch for xStart FALSE with xStop TRUE: xMotor then keeps its value, which
  // is what holds it on. The timer is called before its Q is read, so xFertig gets the result of
  // the same pass.
  return {
      {QStringLiteral("IF"), QStringLiteral("IF  THEN\n    ;\nEND_IF\n")},
      {QStringLiteral("IF / ELSE"), QStringLiteral("IF  THEN\n    ;\nELSE\n    ;\nEND_IF\n")},
      {QStringLiteral("CASE"), QStringLiteral("CASE  OF\n    1: ;\n    2: ;\nELSE\n    ;\nEND_CASE\n")},
      {QStringLiteral("FOR"), QStringLiteral("FOR i := 0 TO 10 DO\n    ;\nEND_FOR\n")},
      {QStringLiteral("WHILE"), QStringLiteral("WHILE  DO\n    ;\nEND_WHILE\n")},
      {snippetLabel(QT_TRANSLATE_NOOP("velmora::CodeSnippets", "VAR block")),
       QStringLiteral("VAR\n    x : BOOL;\n    r : REAL;\nEND_VAR\n")},
      {QStringLiteral("TON"), QStringLiteral("tTimer(IN := xStart, PT := T#5s);\nxFertig := tTimer.Q;\n")},
      {snippetLabel(QT_TRANSLATE_NOOP("velmora::CodeSnippets", "Latch")),
       QStringLiteral("IF xStart AND xStop THEN\n    xMotor := TRUE;\nELSIF NOT xStop THEN\n    xMotor := "
                      "FALSE;\nEND_IF\n")},
      {snippetLabel(QT_TRANSLATE_NOOP("velmora::CodeSnippets", "Comment")), QStringLiteral("// \n")}};
}

SnippetEdit placeSnippet(const QString& text, int selectionStart, int selectionEnd, const QString& snippet) {
  const int size = int(text.size());
  // A position outside the text, such as -1, counts as its end, so text.at() below is never given
  // an index past the last character.
  const auto inText = [size](int position) { return position < 0 || position > size ? size : position; };
  // The selection may run backwards: 7 to 3 gives start 3 and end 7. Each position is brought into
  // the text before the two are ordered, so -1 and 1 in a text of 3 give 1 and 3.
  const int start = std::min(inText(selectionStart), inText(selectionEnd));
  const int end = std::max(inText(selectionStart), inText(selectionEnd));
  // At the start of the text nothing stands before the snippet, and the test of start also keeps
  // the index from becoming -1. In "a\nb", position 2 needs no line break, position 3 does.
  const bool needsLineEnd = start > 0 && text.at(start - 1) != QLatin1Char('\n');
  return {start, end, needsLineEnd ? QLatin1Char('\n') + snippet : snippet};
}

}  // namespace velmora::logic
