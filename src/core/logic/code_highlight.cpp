/*
 * Cuts a line from left to right into tokens that join without gaps, the first character of each
 * deciding how far it reaches. The comment test comes first and takes the line whole; after that,
 * identifiers are looked up in a keyword set built once. Each line is judged on its own, with
 * nothing carried over from the line before.
 */
#include "core/logic/code_highlight.h"

#include <QSet>
#include <QString>

namespace velmora::logic {

namespace {

// The described list, data types included as written there: a type the program learns later
// (LINT) is no keyword.
QSet<QString> makeKeywords() {
  // Entries must be upper case: isKeyword() looks up the upper-case form of a word, so a
  // lower-case entry would never match.
  QSet<QString> words = {"IF",
                         "THEN",
                         "ELSIF",
                         "ELSE",
                         "END_IF",
                         "CASE",
                         "OF",
                         "END_CASE",
                         "FOR",
                         "TO",
                         "BY",
                         "DO",
                         "END_FOR",
                         "WHILE",
                         "END_WHILE",
                         "REPEAT",
                         "UNTIL",
                         "END_REPEAT",
                         "RETURN",
                         "EXIT",
                         "VAR",
                         "VAR_INPUT",
                         "VAR_OUTPUT",
                         "VAR_IN_OUT",
                         "VAR_GLOBAL",
                         "END_VAR",
                         "FUNCTION",
                         "END_FUNCTION",
                         "FUNCTION_BLOCK",
                         "END_FUNCTION_BLOCK",
                         "PROGRAM",
                         "END_PROGRAM",
                         "TRUE",
                         "FALSE",
                         "AND",
                         "OR",
                         "XOR",
                         "NOT",
                         "MOD",
                         "LD",
                         "LDN",
                         "ST",
                         "STN",
                         "S",
                         "R",
                         "A",
                         "AN",
                         "O",
                         "ON",
                         "X",
                         "XN",
                         "JMP",
                         "JMPC",
                         "CAL",
                         "RET",
                         "BOOL",
                         "INT",
                         "DINT",
                         "SINT",
                         "REAL",
                         "LREAL",
                         "TIME",
                         "WORD",
                         "DWORD",
                         "BYTE",
                         "STRING"};
  return words;
}

const QSet<QString>& keywords() {
  // Built on the first call and shared from then on, so highlighting a line does not rebuild the
  // set.
  static const QSet<QString> words = makeKeywords();
  return words;
}

// Narrower than QChar::isLetter(), which also accepts umlauts: "Länge" is cut into "L", "ä" and
// "nge".
bool isAsciiLetter(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Tested one character at a time, so ":=" gives two symbol tokens. Other signs, such as "+" or
// "(", stay plain.
bool isSymbol(QChar c) {
  return c == QLatin1Char(':') || c == QLatin1Char('=') || c == QLatin1Char(';') || c == QLatin1Char('<') ||
         c == QLatin1Char('>');
}

bool isComment(QStringView line) {
  // On a line of blanks only, i reaches the end and rest is empty, so the line is no comment and
  // its blanks become plain tokens.
  qsizetype i = 0;
  while (i < line.size() && line[i].isSpace()) ++i;
  const QStringView rest = line.mid(i);
  return rest.startsWith(u"//") || rest.startsWith(u"(*") || rest.startsWith(u'*');
}

}  // namespace

bool isKeyword(QStringView word) {
  // Must come before the conversion to upper case, which would make "s" and "S" the same. Longer
  // words match in any case: "if" is found as "IF".
  if (word.size() == 1 && !word[0].isUpper()) return false;
  return keywords().contains(word.toString().toUpper());
}

QList<CodeToken> tokenizeLine(QStringView line) {
  QList<CodeToken> tokens;
  if (line.isEmpty()) return tokens;
  // The token starts at 0, not at the comment sign, so leading blanks belong to it.
  if (isComment(line)) return {{0, int(line.size()), TokenKind::comment}};
  const int size = int(line.size());
  for (int i = 0; i < size;) {
    const QChar c = line[i];
    // At least one character is taken and the branches below only move end forward, so the loop
    // always advances.
    int end = i + 1;
    TokenKind kind = TokenKind::plain;
    // Digits after a letter stay in the identifier, so "x1" is one token. "T#5s" gives "T", "#",
    // the number "5" and "s", which stays plain as a lower-case single letter.
    if (isAsciiLetter(c) || c == QLatin1Char('_')) {
      while (end < size &&
             (isAsciiLetter(line[end]) || isAsciiDigit(line[end]) || line[end] == QLatin1Char('_')))
        ++end;
      if (isKeyword(line.mid(i, end - i))) kind = TokenKind::keyword;
    } else if (isAsciiDigit(c)) {
      while (end < size && isAsciiDigit(line[end])) ++end;
      // Takes one point at most, with or without digits after it: "3." is one number, while
      // "1.2.3" gives "1.2", a plain "." and "3".
      if (end < size && line[end] == QLatin1Char('.')) {
        ++end;
        while (end < size && isAsciiDigit(line[end])) ++end;
      }
      kind = TokenKind::number;
    } else if (isSymbol(c)) {
      kind = TokenKind::symbol;
    }
    // Neighbouring plain characters are not merged: "a  b" with two blanks gives four tokens.
    tokens.append({i, end - i, kind});
    i = end;
  }
  return tokens;
}

}  // namespace velmora::logic
