#pragma once

#include "ui/frame/app_context.h"
#include "ui/widgets/message_bar.h"

#include <QMainWindow>
#include <QPointer>

class QStackedWidget;
class QTranslator;

namespace velmora {

class ScaffoldShell;

// The one window: a navigation stack of screens behind the login gate. While nobody is signed in
// it shows the login screen; otherwise the home screen with the screens pushed on top of it. It
// follows the settings for language and text scale, so every open screen changes at once.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Sets ctx->window to this window. The context must outlive the window.
  explicit MainWindow(AppContext* ctx, QWidget* parent = nullptr);
  ~MainWindow() override;

  void push(ScaffoldShell* screen);
  void pop();
  int depth() const;
  ScaffoldShell* currentScreen() const;
  bool showingLogin() const;

  void showMessage(const QString& text, int durationMs = 4000, MessageTone tone = MessageTone::info);
  QString currentMessage() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyAppearance();
  void followAuth();
  void showRoot(ScaffoldShell* root);

  AppContext* m_ctx;
  QStackedWidget* m_stack;
  MessageBar* m_message;
  QTranslator* m_translator = nullptr;
  QString m_locale;
  double m_scale = 0;
  int m_rootState = -1;  // 0 login, 1 home
};

}  // namespace velmora
