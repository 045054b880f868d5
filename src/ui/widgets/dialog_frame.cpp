#include "ui/widgets/dialog_frame.h"

#include "ui/theme/theme.h"
#include "ui/widgets/discard_question.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// What a dialog's fields show, one entry per field in the order they were made, with whether the
// field is shown: a field that was added or taken away counts as a change as well.
QStringList fieldState(const QDialog* dialog) {
  QStringList state;
  for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
    QString value;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
      if (line->isReadOnly()) continue;
      value = line->text();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
      if (plain->isReadOnly()) continue;
      value = plain->toPlainText();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) {
      if (rich->isReadOnly()) continue;
      value = rich->toPlainText();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
      value = QString::number(combo->currentIndex()) + u'|' + combo->currentText();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      if (!button->isCheckable()) continue;
      value = button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
      value = spin->text();
    } else if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget)) {
      value = QString::number(slider->value());
    } else {
      continue;
    }
    state.append(
        QStringLiteral("%1:%2:%3").arg(quintptr(widget)).arg(widget->isVisibleTo(dialog) ? 1 : 0).arg(value));
  }
  return state;
}

// Keeps a dialog inside its screen and its edits from being thrown away by a stray key: remembers
// the fields when the dialog is first shown, and asks before Escape or the window's close button
// drop what was changed since. It also grows the dialog when what it shows no longer fits (a
// message or a result appears), instead of letting the layout squeeze its fields; wrapped texts
// need their height for the dialog's width, which a window's minimum size does not take into
// account.
class DialogKeeper : public QObject {
 public:
  explicit DialogKeeper(QDialog* dialog) : QObject(dialog), m_dialog(dialog) {}

  bool changed() const { return m_shown && fieldState(m_dialog) != m_state; }

  void leave() {
    if (changed())
      askDiscardChanges(m_dialog, [dialog = m_dialog] { dialog->reject(); });
    else
      m_dialog->reject();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        if (!m_shown) {
          m_shown = true;
          m_state = fieldState(m_dialog);
          fitScreen();
        }
        return false;
      case QEvent::LayoutRequest:
        QTimer::singleShot(0, m_dialog, [this] { grow(); });
        return false;
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Cancel) && changed()) {
          leave();
          return true;
        }
        return false;
      }
      case QEvent::Close:
        if (event->spontaneous() && changed()) {
          event->ignore();
          leave();
          return true;
        }
        return false;
      default:
        return false;
    }
  }

 private:
  int maxHeight() const {
    const QScreen* screen = m_dialog->screen();
    // Room for the window's title bar, which the frame adds outside the dialog.
    return screen ? screen->availableGeometry().height() - theme::px(40) : QWIDGETSIZE_MAX;
  }

  // Never taller than the screen (or than a maximum set before, which stays).
  void fitScreen() {
    const int room = std::min(maxHeight(), m_dialog->maximumHeight());
    m_dialog->setMaximumHeight(std::max(room, m_dialog->minimumSizeHint().height()));
    if (m_dialog->height() > m_dialog->maximumHeight())
      m_dialog->resize(m_dialog->width(), m_dialog->maximumHeight());
  }

  void grow() {
    const QLayout* layout = m_dialog->layout();
    if (!layout) return;
    const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(m_dialog->width())
                                                   : layout->totalSizeHint().height();
    const int height = std::min(needed, m_dialog->maximumHeight());
    if (height > m_dialog->height()) m_dialog->resize(m_dialog->width(), height);
  }

  QDialog* m_dialog;
  bool m_shown = false;
  QStringList m_state;
};

// The scrolling place of the content: it asks for the whole height of what it holds, so the
// dialog is as tall as its content where the screen allows, and scrolls only when it does not.
class ContentScroll : public QScrollArea {
 public:
  ContentScroll() {
    setObjectName(QStringLiteral("dialogContent"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }

  QSize sizeHint() const override {
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    QSize size = content->sizeHint();
    if (content->hasHeightForWidth() && viewport()->width() > 0)
      size.setHeight(content->heightForWidth(viewport()->width()));
    return size;
  }

  // The content's layout changed (a message appeared): the dialog's layout asks again.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }

  QSize minimumSizeHint() const override {
    const QWidget* content = widget();
    const int width = content ? content->minimumSizeHint().width() : 0;
    return {width, std::min(sizeHint().height(), theme::px(120))};
  }
};

DialogKeeper* keeperOf(const QDialog* dialog) {
  return dialog->findChild<DialogKeeper*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

QVBoxLayout* DialogFrame::begin(QDialog* dialog, const QString& title) {
  dialog->setWindowTitle(title);
  dialog->installEventFilter(new DialogKeeper(dialog));
  auto* frame = new QVBoxLayout(dialog);
  frame->setContentsMargins(22, 18, 22, 14);
  frame->setSpacing(12);
  auto* heading = new QLabel(title);
  heading->setObjectName(QStringLiteral("dialogHeading"));
  heading->setWordWrap(true);
  theme::setTextSize(heading, 18);
  theme::setBold(heading);
  frame->addWidget(heading);
  auto* scroll = new ContentScroll;
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("dialogContentBody"));
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  scroll->setWidget(content);
  content->installEventFilter(scroll);
  // Clear of the scroll bar while there is one.
  QObject::connect(
      scroll->verticalScrollBar(), &QScrollBar::rangeChanged, content,
      [content, column](int, int max) { column->setContentsMargins(0, 0, max > 0 ? theme::px(14) : 0, 0); });
  scroll->viewport()->setAutoFillBackground(false);
  frame->addWidget(scroll, 1);
  return column;
}

QPushButton* DialogFrame::addButtons(QDialog* dialog, const QString& mainText, const QString& cancelText,
                                     Main main) {
  // The same order everywhere, as Tab goes: side buttons at the left, Cancel, the main button.
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("dialogButtons"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->addStretch(1);
  if (!cancelText.isEmpty()) {
    auto* cancel = new QPushButton(cancelText);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { leave(dialog); });
    line->addWidget(cancel);
  }
  auto* mainButton = new QPushButton(mainText);
  mainButton->setObjectName(QStringLiteral("mainButton"));
  theme::setStyleProperty(mainButton, "kind", QStringLiteral("filled"));
  mainButton->setDefault(true);
  if (main == Main::closes) QObject::connect(mainButton, &QPushButton::clicked, dialog, &QDialog::accept);
  line->addWidget(mainButton);
  static_cast<QBoxLayout*>(dialog->layout())->addWidget(row);
  return mainButton;
}

void DialogFrame::addSideButton(QDialog* dialog, QPushButton* button) {
  auto* row = dialog->findChild<QWidget*>(QStringLiteral("dialogButtons"));
  button->setAutoDefault(false);
  static_cast<QHBoxLayout*>(row->layout())->insertWidget(0, button);
  // Tab goes as the row reads: this button, then the others.
  QWidget* previous = button;
  for (QPushButton* next : row->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (next == button) continue;
    QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

QLabel* DialogFrame::caption(const QString& text) {
  auto* label = new QLabel(text);
  theme::setTextSize(label, 12);
  theme::setTone(label, QStringLiteral("dim"));
  return label;
}

QVBoxLayout* DialogFrame::fieldBox(QBoxLayout* parent, const QString& caption) {
  auto* box = new QVBoxLayout;
  box->setSpacing(4);
  box->addWidget(DialogFrame::caption(caption));
  parent->addLayout(box);
  return box;
}

bool DialogFrame::changed(const QDialog* dialog) {
  const DialogKeeper* keeper = keeperOf(dialog);
  return keeper && keeper->changed();
}

void DialogFrame::leave(QDialog* dialog) {
  if (DialogKeeper* keeper = keeperOf(dialog))
    keeper->leave();
  else
    dialog->reject();
}

}  // namespace velmora
