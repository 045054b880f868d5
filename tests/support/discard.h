#pragma once

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace velmora::testing {

// The "Discard changes?" question open over `parent`, or none.
inline QMessageBox* discardQuestion(QWidget* parent) {
  QMessageBox* box = nullptr;
  QTest::qWaitFor(
      [&] {
        box = parent->findChild<QMessageBox*>(QStringLiteral("discardChanges"));
        return box && box->isVisible();
      },
      500);
  return box && box->isVisible() ? box : nullptr;
}

// Answers the question over `parent`; false when none was asked.
inline bool answerDiscard(QWidget* parent, bool discard) {
  QMessageBox* box = discardQuestion(parent);
  if (!box) return false;
  box->findChild<QPushButton*>(discard ? QStringLiteral("discardButton")
                                       : QStringLiteral("keepEditingButton"))
      ->click();
  return true;
}

}  // namespace velmora::testing
