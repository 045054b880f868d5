#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace velmora {

class KeyValueStore;
class Navigator;

// The strip at the top of the window that stays while the project is not being saved: the file
// could not be read at the start (with the offer to keep it aside and start empty where its folder
// allows), or it cannot be written (with the reason and a button to try again). Either way the
// project can be saved as a copy elsewhere. It goes when saving works again.
class StoreAlert : public QFrame {
  Q_OBJECT
 public:
  StoreAlert(KeyValueStore* store, Navigator* navigator, QWidget* parent = nullptr);

  QString text() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void follow();
  void act();
  void onSetAsideDone(const QString& keptAs, const QString& error);

  KeyValueStore* m_store;
  Navigator* m_navigator;
  QLabel* m_label;
  QPushButton* m_action;
  QPushButton* m_saveAs;
};

}  // namespace velmora
