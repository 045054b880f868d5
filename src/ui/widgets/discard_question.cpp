/*
 * Opens a window-modal message box and returns at once. The answer comes later: a click on Discard
 * runs the callback, while keeping the edits just closes the box, which then deletes itself.
 */
#include "ui/widgets/discard_question.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace velmora {

void askDiscardChanges(QWidget* parent, std::function<void()> discard) {
  // One question at a time per parent. Visibility counts too, as a closed box lives on until its
  // deferred deletion and must not hold back a new question.
  if (auto* asking = parent->findChild<QMessageBox*>(QStringLiteral("discardChanges"));
      asking && asking->isVisible())
    return;
  auto* box = new QMessageBox(
      QMessageBox::Question, QCoreApplication::translate("DiscardQuestion", "Discard changes?"),
      QCoreApplication::translate("DiscardQuestion", "Discard changes?"), QMessageBox::NoButton, parent);
  box->setObjectName(QStringLiteral("discardChanges"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setInformativeText(
      QCoreApplication::translate("DiscardQuestion", "What you changed here has not been saved."));
  QPushButton* discardButton =
      box->addButton(QCoreApplication::translate("DiscardQuestion", "Discard"), QMessageBox::DestructiveRole);
  discardButton->setObjectName(QStringLiteral("discardButton"));
  QPushButton* keep =
      box->addButton(QCoreApplication::translate("DiscardQuestion", "Keep editing"), QMessageBox::RejectRole);
  keep->setObjectName(QStringLiteral("keepEditingButton"));
  box->setDefaultButton(keep);
  box->setEscapeButton(keep);
  // With `parent` as the context, the callback is dropped if the parent is destroyed before the
  // answer.
  QObject::connect(discardButton, &QPushButton::clicked, parent,
                   [discard = std::move(discard)] { discard(); });
  box->open();
}

}  // namespace velmora
