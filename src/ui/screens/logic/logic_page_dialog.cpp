/*
 * Builds the form for a page's name, style and note, and leaves saving to the caller, who reads
 * the entries through fields(). A given page supplies the starting values and switches the title
 * from new to edit. The note field is refitted whenever its text changes.
 */
#include "ui/screens/logic/logic_page_dialog.h"

#include "ui/screens/logic/logic_parts.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kPageDialogWidth = 380;
// Counted in text lines, unlike the width above, which goes through theme::px.
constexpr int kNoteMinLines = 2;
constexpr int kNoteMaxLines = 4;

}  // namespace

LogicPageDialog::LogicPageDialog(const std::optional<LogicPage>& page, QWidget* parent)
    : QDialog(parent),
      m_name(new QLineEdit(page ? page->name : QString())),
      m_style(new QComboBox),
      m_note(new QPlainTextEdit(page ? page->note : QString())) {
  QVBoxLayout* column = DialogFrame::begin(this, page ? tr("Edit logic") : tr("New logic"));
  m_name->setObjectName(QStringLiteral("nameField"));
  column->addWidget(DialogFrame::caption(QStringLiteral("Name")));
  column->addWidget(m_name);

  m_style->setObjectName(QStringLiteral("styleBox"));
  for (LogicStyle style : enumValues<LogicStyle>())
    m_style->addItem(QStringLiteral("%1 — %2").arg(logicStyleCode(style), logicStyleLabel(style)),
                     int(style));
  // Found by the enum value stored with each item, so neither row order nor label matters;
  // fields() reads the same value back.
  m_style->setCurrentIndex(m_style->findData(int(page ? page->style : LogicStyle::st)));
  column->addWidget(DialogFrame::caption(tr("Program style")));
  column->addWidget(m_style);

  m_note->setObjectName(QStringLiteral("noteField"));
  m_note->setTabChangesFocus(true);
  connect(m_note, &QPlainTextEdit::textChanged, this, &LogicPageDialog::fitNote);
  column->addWidget(DialogFrame::caption(tr("Note")));
  column->addWidget(m_note);

  DialogFrame::addButtons(this, tr("Save"), tr("Cancel"));
  setFixedWidth(theme::px(kPageDialogWidth));
  fitNote();
}

logic::PageFields LogicPageDialog::fields() const {
  return {m_name->text(), m_note->toPlainText(), LogicStyle(m_style->currentData().toInt())};
}

void LogicPageDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_name->setFocus();
}

// The note grows with its text from two to four lines, then scrolls.
void LogicPageDialog::fitNote() {
  // QPlainTextEdit's document layout gives its height in lines, not pixels, so this is a line
  // count: 1 becomes 2, 3 stays 3 and 9 becomes 4.
  const int lines = std::clamp(int(m_note->document()->size().height()), kNoteMinLines, kNoteMaxLines);
  const QMargins margins = m_note->contentsMargins();
  m_note->setFixedHeight(lines * m_note->fontMetrics().lineSpacing() + margins.top() + margins.bottom() +
                         int(2 * m_note->document()->documentMargin()) + theme::px(14));
}

}  // namespace velmora
