#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace velmora {

// Colours structured text and instruction lists line by line: keywords bold cyan, numbers orange,
// ":", "=", ";", "<" and ">" pink, comment lines green and italic. Lines are highlighted on their
// own, so an edit rehighlights only its line.
class CodeHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  explicit CodeHighlighter(QObject* parent = nullptr);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QTextCharFormat m_keyword;
  QTextCharFormat m_number;
  QTextCharFormat m_symbol;
  QTextCharFormat m_comment;
};

}  // namespace velmora
