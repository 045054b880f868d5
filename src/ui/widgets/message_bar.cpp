/*
 * Shows one message at a time over its parent, with an optional action, and hides it when a single
 * timer runs out. A new show() replaces text, colours and action, and starts the timer afresh, so
 * an earlier message cannot cut a later one short. The action's callback waits in m_run until a
 * click.
 */
#include "ui/widgets/message_bar.h"

#include "ui/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace velmora {

MessageBar::MessageBar(QWidget* parent)
    : QFrame(parent), m_label(new QLabel), m_action(new QPushButton), m_timer(new QTimer(this)) {
  setObjectName(QStringLiteral("messageBar"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  m_label->setWordWrap(true);
  m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(m_label, 1);
  m_action->setObjectName(QStringLiteral("messageAction"));
  theme::setStyleProperty(m_action, "kind", QStringLiteral("text"));
  m_action->hide();
  layout->addWidget(m_action);
  connect(m_action, &QPushButton::clicked, this, [this] {
    // The callback is taken out and the bar hidden before it runs, so an action may call show() on
    // this same bar: its new message stays up and its new action is not lost.
    const std::function<void()> run = std::exchange(m_run, {});
    hide();
    if (run) run();
  });
  m_timer->setSingleShot(true);
  connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
  hide();
}

void MessageBar::show(const QString& text, int durationMs, MessageTone tone, Action action) {
  const QColor border = tone == MessageTone::error     ? theme::kRedAccent
                        : tone == MessageTone::success ? theme::kGreenAccent
                                                       : theme::kOutline;
  setStyleSheet(QStringLiteral("#messageBar { background: %1; border: 1px solid %2; border-radius: 8px; }")
                    .arg(theme::kMessageBar.name(), border.name()));
  m_label->setText(text);
  m_action->setText(action.text);
  m_action->setVisible(bool(action.run));
  m_run = std::move(action.run);
  place();
  raise();
  QFrame::show();
  m_timer->start(durationMs);
}

QString MessageBar::text() const {
  return isVisible() ? m_label->text() : QString();
}

void MessageBar::place() {
  if (!parentWidget()) return;
  const QWidget* host = parentWidget();
  // Leaves 16 px at each side up to the widest size, but never goes under 200: a host 210 wide
  // gives 178, which becomes 200. The width is fixed before adjustSize() so that the height fits
  // the wrapped text.
  const int width = std::min(host->width() - 32, theme::px(640));
  setFixedWidth(std::max(200, width));
  adjustSize();
  move((host->width() - this->width()) / 2, host->height() - height() - theme::px(76));
}

}  // namespace velmora
