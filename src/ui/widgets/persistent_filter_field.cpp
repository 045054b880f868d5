/*
 * Ties a line edit to a text kept in the store under an id. The constructor loads that text
 * silently, the first showing reports it once if it is not empty, and from then on each change is
 * stored, reported and reflected in the clear button. The store is used through a plain pointer on
 * every change, so it must outlive the field.
 */
#include "ui/widgets/persistent_filter_field.h"

#include "core/store/filter_store.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace velmora {

namespace {

constexpr int kIconSize = 18;

}  // namespace

PersistentFilterField::PersistentFilterField(FilterStore* store, const QString& id, ChangeCallback onChanged,
                                             QWidget* parent)
    : QWidget(parent), m_store(store), m_id(id), m_onChanged(std::move(onChanged)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_editor = new QLineEdit(this);
  // "Filter" reads the same in both languages.
  m_editor->setPlaceholderText(QStringLiteral("Filter"));
  m_editor->setAccessibleName(QStringLiteral("Filter"));
  m_editor->addAction(Icons::icon(QStringLiteral("search")), QLineEdit::LeadingPosition);
  layout->addWidget(m_editor);

  m_editor->setProperty(kClearsOnEscape, true);
  m_clear = new QToolButton(m_editor);
  m_clear->setObjectName(QStringLiteral("clear"));
  m_clear->setIcon(Icons::icon(QStringLiteral("close")));
  theme::setStyleProperty(m_clear, "small", QStringLiteral("true"));  // 18 px, growing with the text scale
  m_clear->setIconSize(QSize(kIconSize, kIconSize));
  m_clear->setToolTip(tr("Clear"));
  m_clear->setAutoRaise(true);
  m_clear->setCursor(Qt::ArrowCursor);
  m_clear->setFocusPolicy(Qt::NoFocus);
  // Keeps typed text from running under the clear button, which lies inside the editor and not in
  // a layout.
  m_editor->setTextMargins(0, 0, kIconSize + 8, 0);
  m_editor->installEventFilter(this);
  connect(m_clear, &QToolButton::clicked, m_editor, &QLineEdit::clear);

  // Filled before textChanged is connected, so loading neither writes the text back nor calls the
  // callback while the screen is still being built.
  m_editor->setText(m_store->get(m_id));
  m_clear->setVisible(!m_editor->text().isEmpty());
  connect(m_editor, &QLineEdit::textChanged, this, &PersistentFilterField::onTextChanged);
}

QString PersistentFilterField::text() const {
  return m_editor->text();
}

void PersistentFilterField::setPlaceholder(const QString& text) {
  m_editor->setPlaceholderText(text);
  m_editor->setAccessibleName(text);
}

void PersistentFilterField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_shownOnce) return;
  m_shownOnce = true;
  // After the first paint, so the screen's list exists when it is filtered.
  QTimer::singleShot(0, this, [this] {
    if (!m_editor->text().isEmpty() && m_onChanged) m_onChanged(m_editor->text());
  });
}

bool PersistentFilterField::eventFilter(QObject* watched, QEvent* event) {
  // No layout manages the clear button, so it is placed again whenever the editor changes size.
  if (watched == m_editor && event->type() == QEvent::Resize) placeClearButton();
  return QWidget::eventFilter(watched, event);
}

void PersistentFilterField::placeClearButton() {
  const QSize size = m_clear->sizeHint();
  // Right edge less 4 px, centred in height: an editor 200 wide and a button 18 wide give x = 178.
  m_clear->move(m_editor->width() - size.width() - 4, (m_editor->height() - size.height()) / 2);
}

void PersistentFilterField::onTextChanged(const QString& text) {
  // Stored before it is reported, so a callback that reads the store finds the new text.
  m_store->set(m_id, text);
  if (m_onChanged) m_onChanged(text);
  m_clear->setVisible(!text.isEmpty());
}

void PersistentFilterField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) m_clear->setToolTip(tr("Clear"));
  QWidget::changeEvent(event);
}

}  // namespace velmora
