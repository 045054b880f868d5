#pragma once

#include "ui/frame/app_context.h"

#include <QWidget>

class QLabel;
class QToolButton;
class QHBoxLayout;
class QVBoxLayout;

namespace velmora {

class AdFooter;
class ElidedLabel;
class IconLabel;

// The common frame of every screen: a title bar ("Velmora — {title}", the project line when a
// project name is set, the signed-in user, the screen's actions and logout), the screen's body and
// the footer banner. Screens derive from it, build their body into bodyLayout() and set their texts
// in retranslate(), which runs again whenever the language changes.
class ScaffoldShell : public QWidget {
  Q_OBJECT
 public:
  ScaffoldShell(AppContext* ctx, QWidget* parent = nullptr);

  AppContext* context() const { return m_ctx; }
  QString title() const { return m_title; }
  // The texts of the title bar, top to bottom (two or three lines).
  QStringList titleLines() const;
  void setBackVisible(bool visible);
  // Leaves the screen as its back button does: at once, or after "Discard changes?" when the
  // screen holds edits that are not stored yet.
  void goBack();
  // Whether leaving now would lose something the user typed.
  virtual bool hasUnsavedEdits() const { return false; }
  // Leaves the screen without asking and says why on the screen below, as a failure: for a screen
  // whose record is gone (removed on another screen, replaced by an import).
  void leaveSaying(const QString& reason);

 protected:
  void setTitle(const QString& title);
  QVBoxLayout* bodyLayout() const { return m_bodyLayout; }
  // Adds one of the screen's own actions; they stand before logout, in the order added.
  QToolButton* addActionButton(const QString& iconName);
  // Screens set every text here; called again on each change of language.
  virtual void retranslate() {}
  void changeEvent(QEvent* event) override;

 private:
  void retranslateShell();
  void refreshShell();
  void logout();

  AppContext* m_ctx;
  QString m_title;
  QToolButton* m_back = nullptr;
  ElidedLabel* m_titleLabel = nullptr;
  QWidget* m_projectRow = nullptr;
  QLabel* m_projectLabel = nullptr;
  QLabel* m_userLabel = nullptr;
  QHBoxLayout* m_actions = nullptr;
  QToolButton* m_logout = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  AdFooter* m_footer = nullptr;
};

// "Programmer" / "Programmierer" for programmers, "Technician" / "Monteur" for every other role.
QString roleText(bool programmer);

}  // namespace velmora
