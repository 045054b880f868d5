#pragma once

#include "ui/frame/app_context.h"
#include "ui/frame/navigator.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

class QStackedWidget;
class QTranslator;

namespace velmora {

class ScaffoldShell;

// The one window: a navigation stack of screens over a root screen, the message bar, and above
// them the store's alert while the project is not being saved. Which
// screen is the root is the application's decision (replaceRoot); screens know the window only as
// their Navigator. It follows the settings for language and text scale, so every open screen
// changes at once.
class MainWindow : public QMainWindow, public Navigator {
  Q_OBJECT
 public:
  // The context must outlive the window.
  explicit MainWindow(AppContext* ctx, QWidget* parent = nullptr);
  ~MainWindow() override;

  void push(ScaffoldShell* screen) override;
  void pop() override;
  void replaceRoot(ScaffoldShell* root) override;
  void showMessage(const QString& text, int durationMs, MessageTone tone) override;
  void offerUndo(const QString& text, std::function<void()> undo) override;

  int depth() const;
  ScaffoldShell* currentScreen() const;
  QString currentMessage() const;
  MessageBar* messageBar() const { return m_message; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Changes that could not be saved are not lost by closing the window without a word: it asks
  // first, offering to save them as a copy.
  void closeEvent(QCloseEvent* event) override;

 private:
  void askBeforeQuit();
  void escape();
  void applyAppearance();
  void changeAppearance(const QString& locale, double scale);
  void screenChanged();

  AppContext* m_ctx;
  QStackedWidget* m_stack;
  MessageBar* m_message;
  QPointer<QWidget> m_messageOwner;  // the screen on top when the message was shown
  QList<QTranslator*> m_translators;
  QString m_locale;
  double m_scale = 0;
  bool m_quitAnyway = false;
};

}  // namespace velmora
