/*
 * Shows the comment of one point for editing and hands back the trimmed text through comment(). It
 * stores nothing itself; pointId() tells which point the text belongs to.
 */
#include "ui/screens/io_check/io_comment_dialog.h"

#include "core/io_check/io_output.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kLines = 4;

}  // namespace

IoCommentDialog::IoCommentDialog(const IoPoint& point, QWidget* parent)
    : QDialog(parent), m_id(point.id), m_field(new QPlainTextEdit(point.comment)) {
  QVBoxLayout* column = DialogFrame::begin(this, io_check::pointName(point));
  auto* caption = new QLabel(tr("Comment"));
  theme::setTextSize(caption, 12);
  theme::setTone(caption, QStringLiteral("dim"));
  column->addWidget(caption);
  m_field->setObjectName(QStringLiteral("commentField"));
  m_field->setTabChangesFocus(true);
  const QFontMetrics metrics(m_field->font());
  // Four lines of the field's font plus a scaled margin: with a line spacing of 17 that is 68 plus
  // theme::px(18). Longer comments scroll.
  m_field->setFixedHeight(metrics.lineSpacing() * kLines + theme::px(18));
  column->addWidget(m_field);
  DialogFrame::addButtons(this, tr("Save"), tr("Cancel"));
  setFixedWidth(theme::px(400));
  m_field->setFocus();
  m_field->moveCursor(QTextCursor::End);
}

QString IoCommentDialog::comment() const {
  return m_field->toPlainText().trimmed();
}

}  // namespace velmora
