#pragma once

// The snippets the program-text editor offers for each style, and where a snippet goes.

#include "core/model/documents.h"

#include <QList>
#include <QString>

namespace velmora::logic {

struct CodeSnippet {
  QString label;  // in the user's language; the inserted text is the same in every language
  QString text;   // lines end with "\n"
};

// The snippets of the style; structured-text snippets for st and every style without its own.
QList<CodeSnippet> snippetsFor(LogicStyle style);

// Where a snippet goes: the range it replaces and the text put there.
struct SnippetEdit {
  int start = 0;
  int end = 0;
  QString inserted;  // the snippet, after a line end when one is needed

  // Where the cursor goes: right after the inserted text.
  int cursor() const { return start + int(inserted.size()); }
  QString applyTo(const QString& text) const { return text.left(start) + inserted + text.mid(end); }
};

// Puts the snippet in place of the selection from selectionStart to selectionEnd (equal for a
// plain cursor; positions outside the text count as its end). A line end goes in front of it
// unless it starts the text or follows a line end.
SnippetEdit placeSnippet(const QString& text, int selectionStart, int selectionEnd, const QString& snippet);

}  // namespace velmora::logic
