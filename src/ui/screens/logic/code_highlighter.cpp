/*
 * Colours code by giving each kind of token its own text format. The constructor prepares the
 * formats; Qt then calls highlightBlock() for each line that needs it, and the start and length of
 * the tokens found there say which characters get which format.
 */
#include "ui/screens/logic/code_highlighter.h"

#include "core/logic/code_highlight.h"
#include "ui/theme/theme.h"

namespace velmora {

CodeHighlighter::CodeHighlighter(QObject* parent) : QSyntaxHighlighter(parent) {
  m_keyword.setForeground(theme::kCyanAccent);
  m_keyword.setFontWeight(QFont::Bold);
  m_number.setForeground(theme::kOrangeAccent);
  m_symbol.setForeground(theme::kPinkAccent);
  QColor comment = theme::kGreenAccent;
  comment.setAlphaF(0.7f);
  m_comment.setForeground(comment);
  m_comment.setFontItalic(true);
}

// No block state is read or set, so nothing carries over from one line to the next.
void CodeHighlighter::highlightBlock(const QString& text) {
  for (const logic::CodeToken& token : logic::tokenizeLine(text)) {
    switch (token.kind) {
      case logic::TokenKind::keyword:
        setFormat(token.start, token.length, m_keyword);
        break;
      case logic::TokenKind::number:
        setFormat(token.start, token.length, m_number);
        break;
      case logic::TokenKind::symbol:
        setFormat(token.start, token.length, m_symbol);
        break;
      case logic::TokenKind::comment:
        setFormat(token.start, token.length, m_comment);
        break;
      case logic::TokenKind::plain:
        break;  // the text's own colour
    }
  }
}

}  // namespace velmora
