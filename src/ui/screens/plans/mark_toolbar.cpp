/*
 * Builds the row of marking buttons, the colour picker and the text entry for a mark. Clicks go on
 * to the overlay or the store, and the toolbar keeps no tool, colour or selection of its own.
 * Change signals from those two lead to refresh(), which reads their state again and sets
 * highlight, colour and visibility from it. Button texts are set separately in retranslate(), so
 * that a language change can repeat them. The colour picker and the clear question open without
 * blocking and act through signals.
 */
#include "ui/screens/plans/mark_toolbar.h"

#include "core/plans/plan_service.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {
namespace {

using Tool = MarkOverlay::Tool;

struct ToolDef {
  Tool tool;
  const char* name;
  const char* icon;
};

// The order here is the order in the row and must match the labels in retranslate(), which are
// paired by index. Tool::stamp has no entry because it is shown as clone.
constexpr ToolDef kTools[] = {
    {Tool::none, "viewTool", "visibility"},   {Tool::line, "lineTool", "horizontal_rule"},
    {Tool::rect, "rectTool", "crop_square"},  {Tool::text, "textTool", "title"},
    {Tool::symbol, "symbolTool", "category"}, {Tool::clone, "cloneTool", "content_copy"},
    {Tool::move, "moveTool", "open_with"}};

// The button starts without a parent; adding it to the toolbar's layout gives it one, and so an
// owner.
QToolButton* toolbarButton(const char* name, const char* icon) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(Icons::icon(QString::fromLatin1(icon)));
  button->setIconSize(QSize(theme::px(20), theme::px(20)));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  theme::setTextSize(button, 10);
  return button;
}

// Keeps the low 32 bits as alpha, red, green and blue: 0xFFFF1744 gives 255, 255, 23, 68.
// fromRgba() is needed because the QColor constructor taking a QRgb ignores the alpha.
QColor argb(qint64 value) {
  return QColor::fromRgba(QRgb(quint32(value)));
}

}  // namespace

MarkToolbar::MarkToolbar(MarkOverlay* marks, PlanService* store, QWidget* parent)
    : QWidget(parent),
      m_marks(marks),
      m_store(store),
      m_colour(new QToolButton),
      m_delete(toolbarButton("deleteSelectedButton", "delete")),
      m_undo(toolbarButton("undoButton", "undo")),
      m_clear(toolbarButton("clearMarksButton", "layers_clear")),
      m_trailing(new QHBoxLayout) {
  setObjectName(QStringLiteral("markToolbar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  for (const ToolDef& def : kTools) {
    QToolButton* button = toolbarButton(def.name, def.icon);
    button->setCheckable(true);
    // With line active, pressing line gives none and pressing rect gives rect. While stamping, the
    // clone button counts as the active one, so pressing it also gives none.
    connect(button, &QToolButton::clicked, this, [this, tool = def.tool] {
      // The highlighted tool pressed again goes back to viewing.
      const Tool current = m_marks->tool() == Tool::stamp ? Tool::clone : m_marks->tool();
      m_marks->setTool(current == tool ? Tool::none : tool);
    });
    row->addWidget(button);
    m_tools.insert(def.tool, button);
  }
  m_colour->setObjectName(QStringLiteral("colourButton"));
  m_colour->setFixedSize(theme::px(40), theme::px(40));
  connect(m_colour, &QToolButton::clicked, this, &MarkToolbar::chooseColour);
  row->addWidget(m_colour);
  m_delete->setStyleSheet(QStringLiteral("color: #FF5252;"));
  // The style sheet colours only the text, so the icon is made in the same red.
  m_delete->setIcon(Icons::icon(QStringLiteral("delete"), QColor(0xFF, 0x52, 0x52)));
  connect(m_delete, &QToolButton::clicked, m_marks, &MarkOverlay::deleteSelected);
  connect(m_undo, &QToolButton::clicked, m_store, &PlanService::undo);
  connect(m_clear, &QToolButton::clicked, this, &MarkToolbar::askClear);
  row->addWidget(m_delete);
  row->addWidget(m_undo);
  row->addWidget(m_clear);
  m_trailing->setContentsMargins(0, 0, 0, 0);
  m_trailing->setSpacing(2);
  // The stretch of 1 gives the screen's own buttons the width left over by the tools.
  row->addLayout(m_trailing, 1);

  // A new or removed mark can change whether undo is possible, so the store's signal refreshes the
  // row too.
  connect(m_marks, &MarkOverlay::toolChanged, this, &MarkToolbar::refresh);
  connect(m_marks, &MarkOverlay::selectionChanged, this, &MarkToolbar::refresh);
  connect(m_store, &PlanService::marksChanged, this, &MarkToolbar::refresh);
  // Must come after the loop above: retranslate() looks the buttons up in m_tools and uses the
  // pointers unchecked.
  retranslate();
  refresh();
}

void MarkToolbar::retranslate() {
  const QString labels[] = {tr("View"),   tr("Line"),        tr("Rectangle"), tr("Text"),
                            tr("Symbol"), tr("Copy region"), tr("Move")};
  // Goes through kTools because the map is sorted by enum value, not by position in the row. Index
  // 5, for example, is Tool::clone and gets "Copy region". A new tool needs a label at the same
  // index, or this reads past the array.
  for (int i = 0; i < int(std::size(kTools)); ++i) m_tools.value(kTools[i].tool)->setText(labels[i]);
  m_colour->setToolTip(tr("Pick color"));
  m_delete->setText(tr("Delete selected"));
  m_undo->setText(tr("Undo"));
  m_clear->setText(tr("Clear marks"));
}

void MarkToolbar::refresh() {
  const Tool active = m_marks->tool() == Tool::stamp ? Tool::clone : m_marks->tool();
  for (auto it = m_tools.cbegin(); it != m_tools.cend(); ++it) it.value()->setChecked(it.key() == active);
  // HexArgb keeps the alpha in the colour's name. The selector relies on the object name set in
  // the constructor.
  m_colour->setStyleSheet(QStringLiteral("QToolButton#colourButton { background: %1; border: 2px solid %2; "
                                         "border-radius: 8px; }")
                              .arg(argb(m_marks->colour()).name(QColor::HexArgb), theme::kOutline.name()));
  m_delete->setVisible(m_marks->selection().has_value());
  m_undo->setVisible(m_store->canUndo());
}

void MarkToolbar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void MarkToolbar::askClear() {
  auto* box = new QMessageBox(QMessageBox::Question, tr("Clear marks"), tr("Remove all marks on all pages?"),
                              QMessageBox::NoButton, this);
  box->setObjectName(QStringLiteral("clearMarksQuestion"));
  // open() returns at once, so the box has to outlive this method and deletes itself when closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  QPushButton* remove = box->addButton(tr("Delete"), QMessageBox::DestructiveRole);
  remove->setObjectName(QStringLiteral("confirmClearButton"));
  QPushButton* cancel = box->addButton(tr("Cancel"), QMessageBox::RejectRole);
  // Enter and Escape both land on "Cancel", so the marks go only when "Delete" is pressed
  // deliberately.
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  connect(remove, &QPushButton::clicked, m_store, &PlanService::clearAll);
  box->open();
}

void MarkToolbar::chooseColour() {
  auto* dialog = new ColourDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The colour is read while accepted() is being emitted, when the dialog still exists. Cancelling
  // emits no accepted() and leaves the colour as it was.
  connect(dialog, &QDialog::accepted, this, [this, dialog] { m_marks->setColour(dialog->chosen()); });
  dialog->open();
}

ColourDialog::ColourDialog(QWidget* parent) : QDialog(parent) {
  QVBoxLayout* column = DialogFrame::begin(this, tr("Pick color"));
  auto* row = new QHBoxLayout;
  row->setSpacing(theme::px(8));
  for (const qint64 colour : kColours) {
    auto* swatch = new QToolButton;
    swatch->setObjectName(QStringLiteral("swatch"));
    swatch->setFixedSize(theme::px(40), theme::px(40));
    // A swatch has no text, so its colour value serves as the name for screen readers.
    swatch->setAccessibleName(argb(colour).name(QColor::HexArgb));
    swatch->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 2px solid %2; border-radius: 20px; }"
                       "QToolButton:focus { border-color: %3; }")
            .arg(argb(colour).name(QColor::HexArgb), theme::kOutline.name(), theme::kPrimary.name()));
    connect(swatch, &QToolButton::clicked, this, [this, colour] {
      // Set before accept(), since that emits accepted() and the receiver reads chosen() right
      // then.
      m_chosen = colour;
      accept();
    });
    row->addWidget(swatch);
  }
  column->addLayout(row);
  // A click on a swatch already accepts the dialog, so the returned button is hidden.
  DialogFrame::addButtons(this, QString(), tr("Cancel"))->hide();
}

MarkTextDialog::MarkTextDialog(QWidget* parent) : QDialog(parent), m_field(new QPlainTextEdit) {
  QVBoxLayout* column = DialogFrame::begin(this, tr("Comment"));
  m_field->setObjectName(QStringLiteral("markTextField"));
  m_field->setPlaceholderText(tr("Enter text…"));
  // Tab moves on to the buttons instead of being typed into the text.
  m_field->setTabChangesFocus(true);
  const int lineHeight = m_field->fontMetrics().lineSpacing();
  // Room for three lines, the document margin above and below, and 6 pixels extra: with a line
  // spacing of 16 and a margin of 4 that is 48 + 8 + 6 = 62.
  m_field->setFixedHeight(3 * lineHeight + 2 * int(m_field->document()->documentMargin()) + 6);
  m_field->setMinimumWidth(theme::px(340));
  column->addWidget(m_field);
  DialogFrame::addButtons(this, tr("OK"), tr("Cancel"));
}

// Returns the text as typed, with line breaks and outer blanks kept; the caller gets an empty
// string for an empty field.
QString MarkTextDialog::text() const {
  return m_field->toPlainText();
}

void MarkTextDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_field->setFocus();
}

}  // namespace velmora
