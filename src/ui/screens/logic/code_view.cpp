/*
 * Shows program text with line numbers in a strip at its left. The strip is a child widget laid
 * over a margin kept free beside the viewport, and it passes its paint events back to the view,
 * which knows where the lines lie. Scrolling and repainting of the text reach it through
 * updateRequest.
 */
#include "ui/screens/logic/code_view.h"

#include "ui/screens/logic/code_highlighter.h"
#include "ui/screens/logic/logic_parts.h"
#include "ui/symbols/logic_network_view.h"
#include "ui/theme/theme.h"

#include <QPainter>
#include <QTextBlock>

namespace velmora {

namespace {

constexpr int kNumberWidth = 42;
constexpr int kNumberGap = 10;

}  // namespace

// Being nested in CodeView, it may call the private paintGutter().
class CodeView::Gutter : public QWidget {
 public:
  explicit Gutter(CodeView* view) : QWidget(view), m_view(view) {}

 protected:
  void paintEvent(QPaintEvent* event) override { m_view->paintGutter(event); }

 private:
  CodeView* m_view;
};

void setCodeFont(QPlainTextEdit* field) {
  theme::setMono(field);
  theme::setTextSize(field, 13);
}

CodeView::CodeView(QWidget* parent)
    : QPlainTextEdit(parent), m_gutter(new Gutter(this)), m_highlighter(new CodeHighlighter(this)) {
  setObjectName(QStringLiteral("codeView"));
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFrameShape(QFrame::NoFrame);
  setCodeFont(this);
  setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background: transparent; border: none; }")
                    .arg(cssColour(withOpacity(theme::kText, 0.7))));
  // A non-zero dy means the text scrolled, so the strip's pixels are moved along; otherwise only
  // the rows that changed are repainted.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy != 0)
      m_gutter->scroll(0, dy);
    else
      m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
  });
  placeGutter();
}

void CodeView::setCode(const QString& code, bool highlight) {
  if (highlight != highlighted()) {
    // Set before the text, so a new text is highlighted once as it comes in.
    m_highlighter->setDocument(highlight ? document() : nullptr);
  }
  // m_code holds the text as given, whereas the document holds what shownCode() makes of it, so
  // the comparison has to use m_code.
  if (code == m_code) return;
  m_code = code;
  // The lines the page's count counts.
  setPlainText(shownCode(code));
}

QWidget* CodeView::gutter() const {
  return m_gutter;
}

bool CodeView::highlighted() const {
  return m_highlighter->document() != nullptr;
}

void CodeView::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  placeGutter();
}

void CodeView::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  // The pixel width comes from the theme and is worked out again after a style change. The
  // constructor's setStyleSheet() can already lead here, which is why m_gutter is created in the
  // initialiser list.
  if (event->type() == QEvent::StyleChange) placeGutter();
}

void CodeView::placeGutter() {
  const int width = theme::px(kNumberWidth + kNumberGap);
  setViewportMargins(width, 0, 0, 0);
  const QRect area = contentsRect();
  m_gutter->setGeometry(area.left(), area.top(), width, area.height());
}

void CodeView::paintGutter(QPaintEvent* event) {
  QPainter p(m_gutter);
  p.setPen(withOpacity(theme::kText, 0.24));
  p.setFont(logicCodeFont(theme::px(12)));
  const int numberWidth = theme::px(kNumberWidth);
  QTextBlock block = firstVisibleBlock();
  double top = blockBoundingGeometry(block).translated(contentOffset()).top();
  while (block.isValid() && top <= event->rect().bottom()) {
    const double height = blockBoundingRect(block).height();
    if (block.isVisible() && top + height >= event->rect().top())
      p.drawText(QRectF(0, top, numberWidth, height), Qt::AlignRight | Qt::AlignVCenter,
                 QString::number(block.blockNumber() + 1));
    block = block.next();
    top += height;
  }
}

}  // namespace velmora
