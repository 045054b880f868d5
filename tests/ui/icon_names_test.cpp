// Every icon the screens name must be a glyph of the installed icon font: a name the font lacks
// draws as its letters, or as nothing. The names come from the tables that map kinds to icons and
// from the sources themselves, so a new icon is checked without being listed here.

#include "core/hmi/hmi_symbols.h"
#include "core/schemas/schema_rules.h"
#include "ui/screens/hvac/hvac_icons.h"
#include "ui/theme/icons.h"

#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace velmora;

namespace {

// The source with its comments blanked out, so that brackets and quotes in comments do not count.
QString withoutComments(const QString& source) {
  QString text = source;
  qsizetype i = 0;
  const qsizetype n = text.size();
  const auto blank = [&text](qsizetype from, qsizetype to) {
    for (qsizetype k = from; k < to; ++k)
      if (text[k] != QLatin1Char('\n')) text[k] = QLatin1Char(' ');
  };
  while (i < n) {
    const QChar c = text[i];
    if (text.mid(i, 2) == QLatin1String("//")) {
      const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
      blank(i, end < 0 ? n : end);
      i = end < 0 ? n : end;
    } else if (text.mid(i, 2) == QLatin1String("/*")) {
      const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
      blank(i, end < 0 ? n : end + 2);
      i = end < 0 ? n : end + 2;
    } else if (c == QLatin1Char('R') && text.mid(i + 1, 1) == QLatin1String("\"") &&
               (i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == QLatin1Char('_')))) {
      const qsizetype open = text.indexOf(QLatin1Char('('), i);
      const QString close = QLatin1Char(')') + text.mid(i + 2, open - i - 2) + QLatin1Char('"');
      const qsizetype end = text.indexOf(close, open);
      i = end < 0 ? n : end + close.size();
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      ++i;
      while (i < n && text[i] != c) i += text[i] == QLatin1Char('\\') ? 2 : 1;
      ++i;
    } else {
      ++i;
    }
  }
  return text;
}

// The position after the bracket that closes the one at `open`, skipping literals.
qsizetype afterClosing(const QString& text, qsizetype open) {
  const QChar opening = text[open];
  const QChar closing = opening == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char('}');
  int depth = 0;
  for (qsizetype i = open; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      ++i;
      while (i < text.size() && text[i] != c) i += text[i] == QLatin1Char('\\') ? 2 : 1;
    } else if (c == opening) {
      ++depth;
    } else if (c == closing && --depth == 0) {
      return i + 1;
    }
  }
  return text.size();
}

// The text split at the commas outside brackets and literals.
QStringList topLevelItems(const QString& text) {
  QStringList items;
  int depth = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      ++i;
      while (i < text.size() && text[i] != c) i += text[i] == QLatin1Char('\\') ? 2 : 1;
    } else if (QStringLiteral("({[<").contains(c)) {
      ++depth;
    } else if (QStringLiteral(")}]>").contains(c)) {
      --depth;
    } else if (c == QLatin1Char(',') && depth == 0) {
      items.append(text.mid(start, i - start).trimmed());
      start = i + 1;
    }
  }
  items.append(text.mid(start).trimmed());
  return items;
}

const QRegularExpression kNamedLiteral(QStringLiteral(R"re(QStringLiteral\("([a-z0-9_]+)"\))re"));
const QRegularExpression kPlainLiteral(QStringLiteral(R"re(^"([a-z0-9_]+)"$)re"));

void addLiterals(QSet<QString>& names, const QString& text, const QString& where) {
  for (auto it = kNamedLiteral.globalMatch(text); it.hasNext();) names.insert(it.next().captured(1) + where);
}

// The icon names written in one source file, each followed by " (file)" for the failure message:
// - the QStringLiteral arguments of the calls that take an icon name;
// - the QStringLiterals given to a variable named for an icon, or returned by a function so named;
// - the icon column of a table whose rows have a `const char* icon` member.
QSet<QString> iconNamesIn(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString text = withoutComments(QString::fromUtf8(file.readAll()));
  const QString where = QStringLiteral(" (%1)").arg(path.mid(path.indexOf(QLatin1String("/src/")) + 1));
  QSet<QString> names;

  static const QRegularExpression calls(QStringLiteral(
      R"(\b(?:Icons::icon|Icons::pixmap|IconLabel|EmptyState|TileCard|makeButton|makeIconButton|addButton|)"
      R"(addActionButton|addNavigationRow|rowLayout|drawIcon|setIcon)\s*\()"));
  for (auto it = calls.globalMatch(text); it.hasNext();) {
    const qsizetype open = it.next().capturedEnd() - 1;
    addLiterals(names, text.mid(open, afterClosing(text, open) - open), where);
  }

  static const QRegularExpression assignments(QStringLiteral(R"(\b\w*[iI]con\w*\s*=\s*([^;=][^;]*);)"));
  for (auto it = assignments.globalMatch(text); it.hasNext();) addLiterals(names, it.next().captured(1), where);

  static const QRegularExpression functions(QStringLiteral(R"(\bQString\s+[\w:]*[iI]con\w*\s*\([^;{]*\)[^;{]*\{)"));
  for (auto it = functions.globalMatch(text); it.hasNext();) {
    const qsizetype open = it.next().capturedEnd() - 1;
    const QString body = text.mid(open, afterClosing(text, open) - open);
    static const QRegularExpression returns(QStringLiteral(R"(\breturn\s+([^;]*);)"));
    for (auto r = returns.globalMatch(body); r.hasNext();) addLiterals(names, r.next().captured(1), where);
  }

  static const QRegularExpression tables(QStringLiteral(R"(\bstruct\s*\w*\s*\{([^{}]*\bconst char\*\s*icon;[^{}]*)\})"));
  for (auto it = tables.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch table = it.next();
    // The place of the icon among the members.
    const QStringList members = table.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    qsizetype column = -1;
    for (qsizetype m = 0; m < members.size(); ++m)
      if (members[m].simplified().endsWith(QLatin1String("* icon"))) column = m;
    // The rows: the braces inside the initialiser that follows the declaration.
    const qsizetype open = text.indexOf(QLatin1Char('{'), table.capturedEnd());
    const qsizetype end = afterClosing(text, open);
    for (qsizetype row = text.indexOf(QLatin1Char('{'), open + 1); row >= 0 && row < end;
         row = text.indexOf(QLatin1Char('{'), afterClosing(text, row))) {
      const QStringList cells = topLevelItems(text.mid(row + 1, afterClosing(text, row) - row - 2));
      if (column < 0 || column >= cells.size()) continue;
      const QRegularExpressionMatch plain = kPlainLiteral.match(cells[column]);
      if (plain.hasMatch()) names.insert(plain.captured(1) + where);
    }
  }
  return names;
}

QSet<QString> iconNamesInSources() {
  QSet<QString> names;
  QDirIterator files(QStringLiteral(VELMORA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                     QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) names.unite(iconNamesIn(files.next()));
  return names;
}

QString nameOf(const QString& entry) {
  return entry.section(QLatin1Char(' '), 0, 0);
}

}  // namespace

TEST(IconNames, TheTablesOfKindsNameGlyphsOfTheFont) {
  ASSERT_TRUE(Icons::load());
  for (HvacIcon icon : enumValues<HvacIcon>())
    EXPECT_TRUE(Icons::hasGlyph(HvacIcons::iconName(icon))) << HvacIcons::iconName(icon).toStdString();
  for (SchemaKind kind : enumValues<SchemaKind>())
    EXPECT_TRUE(Icons::hasGlyph(schema::kindIcon(kind))) << schema::kindIcon(kind).toStdString();
  for (HmiWidgetKind kind : enumValues<HmiWidgetKind>())
    EXPECT_TRUE(Icons::hasGlyph(HmiSymbols::chooserIcon(kind))) << HmiSymbols::chooserIcon(kind).toStdString();
}

TEST(IconNames, EveryIconNamedInTheSourcesIsAGlyphOfTheFont) {
  ASSERT_TRUE(Icons::load());
  // The check itself: ligatures are glyphs, letters and unknown names are not.
  EXPECT_TRUE(Icons::hasGlyph(QStringLiteral("developer_board")));
  EXPECT_FALSE(Icons::hasGlyph(QStringLiteral("developer_bord")));
  EXPECT_FALSE(Icons::hasGlyph(QStringLiteral("a")));
  EXPECT_FALSE(Icons::hasGlyph(QString()));

  const QSet<QString> entries = iconNamesInSources();
  QSet<QString> names;
  for (const QString& entry : entries) names.insert(nameOf(entry));
  // Each way of naming an icon is found: a call, a variable, a function and a table.
  for (const char* known : {"import_export", "star_border", "radio_button_checked", "developer_board",
                            "heat_pump", "swap_horiz"})
    EXPECT_TRUE(names.contains(QString::fromLatin1(known))) << known;
  for (const QString& entry : entries)
    EXPECT_TRUE(Icons::hasGlyph(nameOf(entry))) << entry.toStdString();
}
