#include "ui/frame/main_window.h"

#include "core/store/settings_service.h"
#include "ui/frame/scaffold_shell.h"
#include "ui/theme/theme.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QStackedWidget>
#include <QTranslator>

namespace velmora {

MainWindow::MainWindow(AppContext* ctx, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_stack(new QStackedWidget) {
  setWindowTitle(QStringLiteral("Velmora"));
  setCentralWidget(m_stack);
  m_message = new MessageBar(m_stack);
  resize(1200, 820);

  for (const QKeySequence& keys : {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Escape)}) {
    auto* back = new QShortcut(keys, this);
    connect(back, &QShortcut::activated, this, &MainWindow::pop);
  }

  applyAppearance();
  connect(ctx->settings, &SettingsService::changed, this, &MainWindow::applyAppearance);
}

MainWindow::~MainWindow() {
  if (m_translator) QCoreApplication::removeTranslator(m_translator);
}

void MainWindow::applyAppearance() {
  const QString locale = m_ctx->settings->locale();
  const double scale = m_ctx->settings->uiScale();
  if (scale != m_scale) {
    m_scale = scale;
    theme::apply(*qApp, scale);
    m_message->place();
  }
  if (locale != m_locale) {
    m_locale = locale;
    // English is the source language; every other code shows German.
    if (m_translator) {
      QCoreApplication::removeTranslator(m_translator);
      delete m_translator;
      m_translator = nullptr;
    }
    if (locale != QLatin1String("en")) {
      m_translator = new QTranslator(this);
      if (m_translator->load(QStringLiteral(":/i18n/velmora_de.qm")))
        QCoreApplication::installTranslator(m_translator);
    }
    // Installing or removing a translator sends LanguageChange to every widget; with neither
    // (a switch between two German codes) nothing needs to change.
  }
}

void MainWindow::replaceRoot(ScaffoldShell* root) {
  // The old screens may be inside one of their own slots (logout): delete them later.
  while (m_stack->count() > 0) {
    QWidget* old = m_stack->widget(0);
    m_stack->removeWidget(old);
    old->hide();
    old->deleteLater();
  }
  m_stack->addWidget(root);
  m_stack->setCurrentWidget(root);
  m_message->raise();
}

void MainWindow::push(ScaffoldShell* screen) {
  screen->setBackVisible(true);
  m_stack->addWidget(screen);
  m_stack->setCurrentWidget(screen);
  m_message->raise();
}

void MainWindow::pop() {
  if (m_stack->count() <= 1) return;
  QWidget* top = m_stack->widget(m_stack->count() - 1);
  m_stack->removeWidget(top);
  top->deleteLater();
  m_stack->setCurrentIndex(m_stack->count() - 1);
}

int MainWindow::depth() const {
  return m_stack->count();
}

ScaffoldShell* MainWindow::currentScreen() const {
  return qobject_cast<ScaffoldShell*>(m_stack->currentWidget());
}

void MainWindow::showMessage(const QString& text, int durationMs, MessageTone tone) {
  m_message->show(text, durationMs, tone);
}

QString MainWindow::currentMessage() const {
  return m_message->text();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  m_message->place();
}

}  // namespace velmora
