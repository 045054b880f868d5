#pragma once

// How one line of program text (structured text, instruction list, or the text generated from
// networks) is highlighted.
//
// A line whose first non-blank characters are "//", "(*" or "*" is a comment as a whole.
// Otherwise it is cut into identifiers ([A-Za-z_][A-Za-z0-9_]*), numbers (digits, an optional
// point, digits: "12.5" is one token) and single other characters, blanks included. An
// identifier is a keyword when its upper-case form is in the keyword list; a keyword of one
// letter (S, R, A, O, X) counts only when written in upper case, so a variable s stays plain.

#include <QList>
#include <QStringView>

namespace velmora::logic {

enum class TokenKind { plain, keyword, number, symbol, comment };

struct CodeToken {
  int start = 0;
  int length = 0;
  TokenKind kind = TokenKind::plain;
  bool operator==(const CodeToken&) const = default;
};

bool isKeyword(QStringView word);

// The tokens of the line, covering it from start to end.
QList<CodeToken> tokenizeLine(QStringView line);

}  // namespace velmora::logic
