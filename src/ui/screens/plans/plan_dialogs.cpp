/*
 * Two small input dialogs, one for a page number and one for a search text. Both start with a
 * proposed value and take the focus when shown. The caller reads the result from page() or text(),
 * which evaluate the field at the time of the call.
 */
#include "ui/screens/plans/plan_dialogs.h"

#include "core/plans/plan_rules.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

PageDialog::PageDialog(int currentPage, int pageCount, QWidget* parent)
    : QDialog(parent), m_field(new QLineEdit(QString::number(currentPage))), m_pageCount(pageCount) {
  QVBoxLayout* column = DialogFrame::begin(this, tr("Go to page"));
  m_field->setObjectName(QStringLiteral("pageField"));
  // Only a hint to on-screen keyboards; other characters can still be typed, so page() has to
  // check the text.
  m_field->setInputMethodHints(Qt::ImhDigitsOnly);
  m_field->setMinimumWidth(theme::px(260));
  DialogFrame::fieldBox(column, tr("Page (1–%1)").arg(pageCount))->addWidget(m_field);
  DialogFrame::addButtons(this, tr("OK"), tr("Cancel"));
}

std::optional<int> PageDialog::page() const {
  return plans::typedPage(m_field->text(), m_pageCount);
}

void PageDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_field->setFocus();
  // With the current page selected, the first digit typed replaces it.
  m_field->selectAll();
}

IoSearchDialog::IoSearchDialog(const QString& proposal, QWidget* parent)
    : QDialog(parent), m_field(new QLineEdit(proposal)) {
  QVBoxLayout* column = DialogFrame::begin(this, tr("Search in I/Os"));
  m_field->setObjectName(QStringLiteral("ioSearchField"));
  m_field->setPlaceholderText(tr("Designation / terminal / AKS"));
  m_field->setMinimumWidth(theme::px(340));
  column->addWidget(m_field);
  QPushButton* search = DialogFrame::addButtons(this, tr("Search in I/Os"), tr("Cancel"));
  search->setIcon(Icons::icon(QStringLiteral("search"), theme::kOnPrimary));
}

// Outer blanks are dropped, so a field with only blanks gives an empty string.
QString IoSearchDialog::text() const {
  return m_field->text().trimmed();
}

void IoSearchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_field->setFocus();
}

}  // namespace velmora
