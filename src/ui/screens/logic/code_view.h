#pragma once

#include <QPlainTextEdit>

namespace velmora {

class CodeHighlighter;

// Program text shown read-only with its line numbers in a gutter, in the code font, highlighted
// or plain. Only the lines in view are laid out and painted, so long texts open quickly.
class CodeView : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit CodeView(QWidget* parent = nullptr);

  // Shows the text; the same text and highlighting again leave the view as it is.
  void setCode(const QString& code, bool highlight);
  QString code() const { return m_code; }
  bool highlighted() const;
  QWidget* gutter() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class Gutter;
  void paintGutter(QPaintEvent* event);
  void placeGutter();

  Gutter* m_gutter;
  CodeHighlighter* m_highlighter;
  QString m_code;
};

// Gives a plain-text field the code font: monospaced, size 13, white at 70 %.
void setCodeFont(QPlainTextEdit* field);

}  // namespace velmora
