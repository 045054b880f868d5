/*
 * Asks which pages to print: the current one, a typed list or the whole document. The choice is
 * kept only in the widgets, and pages() works out the list from them whenever it is called. The
 * print button leaves the dialog open until that list has at least one page, so a caller that
 * reads pages() on accepted gets a list it can use.
 */
#include "ui/screens/plans/print_range_dialog.h"

#include "core/plans/mark_rules.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace velmora {

PrintRangeDialog::PrintRangeDialog(int currentPage, int pageCount, QWidget* parent)
    : QDialog(parent),
      m_currentPage(currentPage),
      m_pageCount(pageCount),
      m_current(new QRadioButton(tr("Current page (%1)").arg(currentPage))),
      m_selected(new QRadioButton(tr("Selected pages"))),
      m_all(new QRadioButton(tr("All pages (%1)").arg(pageCount))),
      m_field(new QLineEdit) {
  QVBoxLayout* column = DialogFrame::begin(this, tr("Print range"));
  m_current->setObjectName(QStringLiteral("currentPageChoice"));
  m_selected->setObjectName(QStringLiteral("selectedPagesChoice"));
  m_all->setObjectName(QStringLiteral("allPagesChoice"));
  m_field->setObjectName(QStringLiteral("pagesField"));
  m_field->setPlaceholderText(tr("Pages (e.g. 1,3,5-8)"));
  m_field->setMinimumWidth(theme::px(300));
  m_field->setVisible(false);
  auto* choices = new QButtonGroup(this);
  for (QRadioButton* choice : {m_current, m_selected, m_all}) choices->addButton(choice);
  m_current->setChecked(true);

  // The field stands under its choice, indented like the choice's text.
  auto* fieldRow = new QHBoxLayout;
  fieldRow->setContentsMargins(theme::px(28), 0, 0, 0);
  fieldRow->addWidget(m_field);
  column->addWidget(m_current);
  column->addWidget(m_selected);
  column->addLayout(fieldRow);
  column->addWidget(m_all);

  // toggled fires for both directions, so choosing another option hides the field again; its text
  // is kept.
  connect(m_selected, &QRadioButton::toggled, this, [this](bool chosen) {
    m_field->setVisible(chosen);
    if (chosen) m_field->setFocus();
  });
  QPushButton* printButton =
      DialogFrame::addButtons(this, tr("Print"), tr("Cancel"), DialogFrame::Main::staysOpen);
  connect(printButton, &QPushButton::clicked, this, &PrintRangeDialog::print);

  // Tab goes down the choices as they stand, through the field under "Selected pages".
  auto* cancel = findChild<QPushButton*>(QStringLiteral("cancelButton"));
  QWidget* previous = m_current;
  for (QWidget* next : std::initializer_list<QWidget*>{m_selected, m_field, m_all, cancel, printButton}) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

// With page 3 of 8 as the current page, the first choice gives [3] and the last gives 1 to 8. A
// current page outside the document, or a page count of 0, gives an empty list, which print()
// refuses.
QList<int> PrintRangeDialog::pages() const {
  if (m_selected->isChecked()) return plans::parsePageList(m_field->text(), m_pageCount);
  QList<int> pages;
  if (m_current->isChecked()) {
    if (m_currentPage >= 1 && m_currentPage <= m_pageCount) pages.append(m_currentPage);
    return pages;
  }
  for (int page = 1; page <= m_pageCount; ++page) pages.append(page);
  return pages;
}

void PrintRangeDialog::print() {
  if (pages().isEmpty()) {
    // Only a typed list can be corrected by the user, so the focus goes to the field in that case
    // alone.
    if (m_selected->isChecked()) m_field->setFocus();
    return;
  }
  accept();
}

}  // namespace velmora
