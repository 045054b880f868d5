/*
 * Edits program text and takes snippets by tap or by drop. Both ways end in insertSnippet, which
 * has the placement worked out by logic::placeSnippet and applies it through a text cursor. Drags
 * are told apart by a MIME type of their own; those without a snippet go to the normal
 * QPlainTextEdit handling.
 */
#include "ui/screens/logic/snippet_editor.h"

#include "core/logic/code_snippets.h"
#include "ui/screens/logic/code_view.h"
#include "ui/screens/logic/logic_parts.h"
#include "ui/theme/theme.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QTextCursor>

namespace velmora {

namespace {

const QString kMimeType = QStringLiteral("application/x-velmora-snippet");

// Missing data, another format and an empty snippet all give an empty string, which the drag
// handlers take as "not a snippet".
QString snippetOf(const QMimeData* mime) {
  return mime && mime->hasFormat(kMimeType) ? QString::fromUtf8(mime->data(kMimeType)) : QString();
}

}  // namespace

SnippetEditor::SnippetEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("codeEditor"));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setCodeFont(this);
  setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background: %2; }"
                               "QPlainTextEdit[dropHover=\"true\"] { background: %3; }")
                    .arg(cssColour(withOpacity(theme::kText, 0.7)), cssColour(theme::kPanelDark),
                         cssColour(withOpacity(theme::kCyanAccent, 0.08))));
}

void SnippetEditor::load(const QString& text) {
  setPlainText(text);
  moveCursor(QTextCursor::End);
}

// Each separator is replaced by exactly one character, so offsets in this text equal cursor
// positions in the document. insertSnippet depends on that.
QString SnippetEditor::text() const {
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

void SnippetEditor::insertSnippet(const QString& snippet) {
  QTextCursor cursor = textCursor();
  const logic::SnippetEdit edit =
      logic::placeSnippet(text(), cursor.selectionStart(), cursor.selectionEnd(), snippet);
  // Selects the range to replace, so that insertText removes it and inserts the new text as one
  // edit.
  cursor.setPosition(edit.start);
  cursor.setPosition(edit.end, QTextCursor::KeepAnchor);
  cursor.insertText(edit.inserted);
  cursor.setPosition(edit.cursor());
  // textCursor() returned a copy; the editor's own cursor moves only when it is set back.
  setTextCursor(cursor);
  setFocus();
}

// The new object has no parent: the caller owns it until a drag takes it over.
QMimeData* SnippetEditor::snippetMime(const QString& snippet) {
  auto* mime = new QMimeData;
  mime->setData(kMimeType, snippet.toUtf8());
  return mime;
}

void SnippetEditor::dragEnterEvent(QDragEnterEvent* event) {
  if (snippetOf(event->mimeData()).isEmpty()) return QPlainTextEdit::dragEnterEvent(event);
  event->acceptProposedAction();
  setDropHover(true);
}

void SnippetEditor::dragMoveEvent(QDragMoveEvent* event) {
  // A snippet goes to the selection, not where it is let go: the drop caret would mislead.
  if (snippetOf(event->mimeData()).isEmpty()) return QPlainTextEdit::dragMoveEvent(event);
  event->acceptProposedAction();
}

void SnippetEditor::dragLeaveEvent(QDragLeaveEvent* event) {
  setDropHover(false);
  QPlainTextEdit::dragLeaveEvent(event);
}

void SnippetEditor::dropEvent(QDropEvent* event) {
  const QString snippet = snippetOf(event->mimeData());
  if (snippet.isEmpty()) return QPlainTextEdit::dropEvent(event);
  // A drop is not followed by a leave event, so the highlight has to be cleared here as well.
  setDropHover(false);
  event->acceptProposedAction();
  insertSnippet(snippet);
}

void SnippetEditor::setDropHover(bool hover) {
  // Avoids restyling the widget when the state has not changed.
  if (hover == m_dropHover) return;
  m_dropHover = hover;
  theme::setStyleProperty(this, "dropHover", hover);
}

}  // namespace velmora
