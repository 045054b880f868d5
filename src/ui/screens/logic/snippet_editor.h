#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace velmora {

// The program-text editor: a plain-text field in the code font that takes snippets, tapped in the
// snippet palette or dropped on it. While a snippet is dragged over it, its background turns cyan.
class SnippetEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit SnippetEditor(QWidget* parent = nullptr);

  // Replaces the text; the cursor goes to its end, so a snippet tapped before the cursor is placed
  // goes there.
  void load(const QString& text);
  // Puts the snippet in place of the selection, after a line end when it would not start a line,
  // and places the cursor right after it (one undo step).
  void insertSnippet(const QString& snippet);
  // The text as typed: unlike toPlainText(), no-break spaces stay as they are.
  QString text() const;
  bool dropHover() const { return m_dropHover; }

  // The drag data of a snippet from the palette.
  static QMimeData* snippetMime(const QString& snippet);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void setDropHover(bool hover);

  bool m_dropHover = false;
};

}  // namespace velmora
