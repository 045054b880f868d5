/*
 * Turns the store's open error and write error into a visible strip. follow() alone derives texts,
 * buttons and visibility from them; it runs at construction, on the store's signals and on a
 * change of language. act() starts the remedy that fits the current error, and the outcome of
 * keeping the file aside returns through onSetAsideDone() as a message.
 */
#include "ui/frame/store_alert.h"

#include "core/store/key_value_store.h"
#include "ui/frame/navigator.h"
#include "ui/frame/project_copy.h"
#include "ui/theme/theme.h"
#include "ui/widgets/spacing.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora {

StoreAlert::StoreAlert(KeyValueStore* store, Navigator* navigator, QWidget* parent)
    : QFrame(parent),
      m_store(store),
      m_navigator(navigator),
      m_label(new QLabel),
      m_action(new QPushButton),
      m_saveAs(new QPushButton) {
  setObjectName(QStringLiteral("storeAlert"));
  setStyleSheet(QStringLiteral("QFrame#storeAlert { background: %1; }").arg(theme::kAlert.name()));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(spacing::kCardPadding);
  layout->setSpacing(spacing::kCardGap);
  m_label->setWordWrap(true);
  m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_label->setObjectName(QStringLiteral("storeAlertText"));
  m_action->setObjectName(QStringLiteral("storeAlertAction"));
  m_saveAs->setObjectName(QStringLiteral("storeAlertSaveAs"));
  layout->addWidget(m_label, 1);
  layout->addWidget(m_action, 0, Qt::AlignVCenter);
  layout->addWidget(m_saveAs, 0, Qt::AlignVCenter);
  connect(m_action, &QPushButton::clicked, this, &StoreAlert::act);
  connect(m_saveAs, &QPushButton::clicked, this, [this] { saveProjectCopy(m_store, m_navigator, this); });
  connect(m_store, &KeyValueStore::stateChanged, this, &StoreAlert::follow);
  connect(m_store, &KeyValueStore::writeFailed, this, &StoreAlert::follow);
  connect(m_store, &KeyValueStore::setAsideDone, this, &StoreAlert::onSetAsideDone);
  // Sets the first state by asking the store, as an open error may have arisen before the
  // connections above existed.
  follow();
}

QString StoreAlert::text() const {
  // Tests isHidden(), so the text is also given while the surrounding window is not shown. The
  // label keeps its last text after the errors are gone, hence the empty string here.
  return isHidden() ? QString() : m_label->text();
}

void StoreAlert::follow() {
  const QString file = QDir::toNativeSeparators(m_store->filePath());
  // Keeping the file aside needs a folder that takes a new one; otherwise only a copy elsewhere helps.
  bool canAct = true;
  // An open error wins when both are set. act() makes the same choice, and the two must agree, or
  // the button would do something other than its text says.
  if (!m_store->openError().isEmpty()) {
    m_label->setText(
        tr("The project file %1 cannot be read (%2). It is left untouched, and nothing you change is "
           "saved until it is kept aside.")
            .arg(file, KeyValueStore::reasonText(m_store->openError())));
    m_action->setText(tr("Keep it aside and start empty"));
    canAct = m_store->canSetAside();
  } else if (!m_store->writeError().isEmpty()) {
    m_label->setText(
        tr("The project file %1 cannot be written: %2. Changes are kept and tried again every few "
           "seconds; do not close Velmora until this message is gone, or save them as a copy.")
            .arg(file, KeyValueStore::reasonText(m_store->writeError())));
    m_action->setText(tr("Try again now"));
  }
  m_saveAs->setText(tr("Save as…"));
  m_action->setVisible(canAct);
  // Undoes the disabling in act(): each report from the store makes the button usable again.
  m_action->setEnabled(true);
  setHidden(m_store->openError().isEmpty() && m_store->writeError().isEmpty());
}

void StoreAlert::act() {
  // Stops a second click while the store is at work; the button stays off until follow() runs
  // again.
  m_action->setEnabled(false);
  if (!m_store->openError().isEmpty())
    m_store->setAside();
  else
    m_store->retry();
}

// An empty error means success, and only then is keptAs used. The strip itself is left to
// follow().
void StoreAlert::onSetAsideDone(const QString& keptAs, const QString& error) {
  if (!error.isEmpty()) {
    m_navigator->showMessage(tr("The damaged file could not be kept aside: %1").arg(error), kMessageLongMs,
                             MessageTone::error);
    return;
  }
  m_navigator->showMessage(
      tr("The damaged file was kept as %1. Velmora now saves to a new, empty project file.")
          .arg(QDir::toNativeSeparators(keptAs)),
      kMessageLongMs, MessageTone::success);
}

void StoreAlert::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) follow();
}

}  // namespace velmora
