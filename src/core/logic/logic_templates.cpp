/*
 * Builds the starter text of a page from its name and a fixed example for its style. Each constant
 * starts in the middle of its first line, with " — " and the name of the style, because forStyle
 * puts the title directly in front of it. How that line is marked as a comment differs by style:
 * st and awl need comment signs of their language, while the character drawings of cfc and sfc
 * start with the bare title. Text added to a constant must therefore leave its first line as the
 * continuation of the title.
 */
#include "core/logic/logic_templates.h"

namespace velmora {

namespace {

// Latching a motor and a two-point temperature control with hysteresis.
const QString kStructuredText = QStringLiteral(
    " — Structured Text (ST)\n"
    "// Beschreibung: <was macht diese Logik?>\n"
    "\n"
    "VAR\n"
    "    xStart      : BOOL;     // Starttaster\n"
    "    xStop       : BOOL;     // Stopptaster (Öffner)\n"
    "    xMotorEin   : BOOL;     // Ausgang Motor\n"
    "    xHeizungEin : BOOL;     // Ausgang Heizung\n"
    "    rTemperatur : REAL;     // Istwert\n"
    "    rSollwert   : REAL := 21.0;\n"
    "END_VAR\n"
    "\n"
    "// Selbsthaltung Motor\n"
    "IF xStart AND xStop THEN\n"
    "    xMotorEin := TRUE;\n"
    "ELSIF NOT xStop THEN\n"
    "    xMotorEin := FALSE;\n"
    "END_IF\n"
    "\n"
    "// Zweipunktregelung mit Hysterese\n"
    "IF rTemperatur < rSollwert - 0.5 THEN\n"
    "    xHeizungEin := TRUE;\n"
    "ELSIF rTemperatur > rSollwert + 0.5 THEN\n"
    "    xHeizungEin := FALSE;\n"
    "END_IF\n");

// A PID controller and a limiter, drawn with characters.
const QString kChart = QStringLiteral(
    " — Continuous Function Chart (CFC)\n"
    "\n"
    "  [Istwert AI]---+\n"
    "                 |\n"
    "                 v\n"
    "            +---------+        +----------+\n"
    "            |  PID    |------->| Begrenzer|----> [Stellgroesse AO]\n"
    "            |  Kp Ki Kd        | 0..100 % |\n"
    "            +---------+        +----------+\n"
    "                 ^\n"
    "                 |\n"
    "  [Sollwert]-----+\n"
    "\n"
    "Bemerkung: Verschaltung frei platzierbar, Abarbeitungs-\n"
    "reihenfolge laut Nummerierung der Bausteine.\n");

// Latching a motor with start and stop, reset by a fault.
const QString kInstructionList = QStringLiteral(
    " — Anweisungsliste (AWL) *)\n"
    "(* Selbsthaltung Motor mit Start/Stopp *)\n"
    "\n"
    "    LD      xStart          (* Starttaster *)\n"
    "    O       xMotorEin       (* Selbsthaltung *)\n"
    "    A       xStop           (* Stopp als Öffner *)\n"
    "    ST      xMotorEin       (* Ausgang Motor *)\n"
    "\n"
    "(* Störung setzt Motor zurück *)\n"
    "    LD      xStoerung\n"
    "    R       xMotorEin\n");

// Four steps of a filling and stirring sequence.
const QString kSequence = QStringLiteral(
    " — Ablaufsprache (AS / SFC)\n"
    "\n"
    "   ||====================||\n"
    "   ||  S0  Grundstellung ||   (Initialschritt)\n"
    "   ||====================||\n"
    "             |\n"
    "       ------+------  Transition: xStart AND xGrundstellung\n"
    "             |\n"
    "    +--------------------+\n"
    "    |  S1  Zulauf oeffnen|   Aktion: xVentilZulauf := TRUE\n"
    "    +--------------------+\n"
    "             |\n"
    "       ------+------  Transition: xNiveauVoll\n"
    "             |\n"
    "    +--------------------+\n"
    "    |  S2  Ruehren       |   Aktion: xRuehrwerk := TRUE, T#30s\n"
    "    +--------------------+\n"
    "             |\n"
    "       ------+------  Transition: T#30s abgelaufen\n"
    "             |\n"
    "    +--------------------+\n"
    "    |  S3  Ablauf        |   Aktion: xVentilAblauf := TRUE\n"
    "    +--------------------+\n"
    "             |\n"
    "       ------+------  Transition: xNiveauLeer  --> zurueck zu S0\n");

}  // namespace

QString LogicTemplates::forStyle(LogicStyle style, const QString& name) {
  // Trimming comes before the empty test, so a name made only of spaces also counts as blank.
  const QString trimmed = name.trimmed();
  const QString title = trimmed.isEmpty() ? QStringLiteral("Logik") : trimmed;
  switch (style) {
    case LogicStyle::st:
      // The "//" reaches to the line end inside the constant: "Pumpe 1" gives "// Pumpe 1 —
      // Structured Text (ST)".
      return QStringLiteral("// ") + title + kStructuredText;
    case LogicStyle::cfc:
      // The title stands without comment signs, since what follows is a drawing and not program
      // text.
      return title + kChart;
    case LogicStyle::awl:
      // The comment opened here is closed by the " *)" in the constant's first line: "Pumpe 1"
      // gives "(* Pumpe 1 — Anweisungsliste (AWL) *)". Changing one end means changing the other.
      return QStringLiteral("(* ") + title + kInstructionList;
    case LogicStyle::sfc:
      return title + kSequence;
    case LogicStyle::fup:
    case LogicStyle::kop:
      // An empty result means there is no text to start with; the name is not used either.
      return {};
  }
  // Only a value outside the enumeration gets here; a new style needs its own case above.
  return {};
}

}  // namespace velmora
