/*
 * Lays out the editor for one tag's description: the tag path, a short text field, a note on where
 * the text is kept, and the buttons. The column comes from DialogFrame::begin, and the constructor
 * ends by adding the buttons below it. The dialog stores nothing itself; whoever opens it reads
 * description() for the edited text.
 */
#include "ui/screens/tag_browser/tag_description_dialog.h"

#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velmora {

TagDescriptionDialog::TagDescriptionDialog(const QString& path, const QString& description, QWidget* parent)
    : QDialog(parent), m_path(path), m_field(new QPlainTextEdit(description)) {
  QVBoxLayout* column = DialogFrame::begin(this, tr("Edit description"));
  auto* pathLabel = new QLabel(path);
  pathLabel->setObjectName(QStringLiteral("tagPath"));
  pathLabel->setWordWrap(true);
  theme::setMono(pathLabel);
  theme::setTone(pathLabel, QStringLiteral("dim"));
  column->addWidget(pathLabel);

  column->addWidget(new QLabel(tr("Description")));
  m_field->setObjectName(QStringLiteral("descriptionField"));
  // A plain text edit takes Tab as a character by default; with this set, Tab moves on to the next
  // widget.
  m_field->setTabChangesFocus(true);
  const int lineHeight = QFontMetrics(theme::font(14)).lineSpacing();
  // The height is fixed, so longer text scrolls inside the field instead of stretching the dialog.
  m_field->setFixedHeight(lineHeight * 3 + theme::px(18));  // three lines
  column->addWidget(m_field);

  auto* note = new QLabel(tr(
      "Note: PLC tag comments are not transmitted over EtherNet/IP (they live in the Studio 5000 project). "
      "Descriptions entered here are stored locally."));
  note->setWordWrap(true);
  theme::setTextSize(note, 12);
  theme::setTone(note, QStringLiteral("dim"));
  column->addWidget(note);

  DialogFrame::addButtons(this, tr("Save"), tr("Cancel"));
  setMinimumWidth(theme::px(460));
}

// Returns the text as it stands in the field, untrimmed and with its line breaks as '\n'.
QString TagDescriptionDialog::description() const {
  return m_field->toPlainText();
}

}  // namespace velmora
