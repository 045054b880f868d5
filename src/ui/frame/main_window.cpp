#include "ui/frame/main_window.h"

#include "core/store/key_value_store.h"
#include "core/store/settings_service.h"
#include "ui/frame/appearance_fade.h"
#include "ui/frame/project_copy.h"
#include "ui/frame/scaffold_shell.h"
#include "ui/frame/store_alert.h"
#include "ui/theme/theme.h"
#include "ui/widgets/persistent_filter_field.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTranslator>
#include <QVBoxLayout>

#include <utility>

namespace velmora {

MainWindow::MainWindow(AppContext* ctx, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_stack(new QStackedWidget) {
  setWindowTitle(QStringLiteral("Velmora"));
  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new StoreAlert(ctx->store, this));
  column->addWidget(m_stack, 1);
  setCentralWidget(central);
  m_message = new MessageBar(m_stack);
  // Inside the screen's free area: a small laptop's screen is lower than the window would like.
  const QSize wanted(1200, 820);
  resize(screen() ? wanted.boundedTo(screen()->availableSize()) : wanted);

  auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
  connect(back, &QShortcut::activated, this, [this] {
    if (ScaffoldShell* screen = currentScreen()) screen->goBack();
  });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &MainWindow::escape);

  applyAppearance();
  connect(ctx->settings, &SettingsService::appearanceChanged, this, &MainWindow::applyAppearance);
}

MainWindow::~MainWindow() {
  for (QTranslator* translator : m_translators) QCoreApplication::removeTranslator(translator);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_quitAnyway || !m_ctx->store || !m_ctx->store->hasUnsavedChanges()) {
    QMainWindow::closeEvent(event);
    return;
  }
  event->ignore();
  askBeforeQuit();
}

void MainWindow::askBeforeQuit() {
  if (auto* asking = findChild<QMessageBox*>(QStringLiteral("unsavedChanges")); asking && asking->isVisible())
    return;
  KeyValueStore* store = m_ctx->store;
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                              tr("%n change(s) could not be saved", nullptr, store->unsavedChangeCount()),
                              QMessageBox::NoButton, this);
  box->setObjectName(QStringLiteral("unsavedChanges"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setInformativeText(
      tr("The project file %1 cannot be saved: %2. Save the project as a copy in another place, or quit and "
         "lose these changes.")
          .arg(QDir::toNativeSeparators(store->filePath()),
               KeyValueStore::reasonText(store->openError().isEmpty() ? store->writeError()
                                                                      : store->openError())));
  QPushButton* saveAs = box->addButton(tr("Save as…"), QMessageBox::AcceptRole);
  QPushButton* quit = box->addButton(tr("Quit anyway"), QMessageBox::DestructiveRole);
  box->addButton(QMessageBox::Cancel);
  box->setDefaultButton(saveAs);
  box->setEscapeButton(QMessageBox::Cancel);
  connect(saveAs, &QPushButton::clicked, this, [this] {
    saveProjectCopy(m_ctx->store, this, this, [this](bool saved) {
      if (!saved) return;
      m_quitAnyway = true;
      close();
    });
  });
  connect(quit, &QPushButton::clicked, this, [this] {
    m_quitAnyway = true;
    close();
  });
  box->open();
}

// Escape ends what is going on before it leaves the screen: an open list or menu closes, a search
// text is cleared, a field being typed in is left; only then does the screen go back (asking
// first when it holds edits).
void MainWindow::escape() {
  if (QApplication::activePopupWidget()) return;
  QWidget* focus = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focus);
      line && !line->isReadOnly() && window()->isAncestorOf(line)) {
    if ((line->isClearButtonEnabled() || line->property(kClearsOnEscape).toBool()) && !line->text().isEmpty())
      line->clear();
    else
      line->clearFocus();
    return;
  }
  if (auto* text = qobject_cast<QPlainTextEdit*>(focus); text && !text->isReadOnly()) {
    text->clearFocus();
    return;
  }
  if (ScaffoldShell* screen = currentScreen()) screen->goBack();
}

void MainWindow::applyAppearance() {
  const QString locale = m_ctx->settings->locale();
  const double scale = m_ctx->settings->uiScale();
  if (scale == m_scale && locale == m_locale) return;
  fadeAppearance(this, [&] { changeAppearance(locale, scale); });
}

void MainWindow::changeAppearance(const QString& locale, double scale) {
  if (scale != m_scale) {
    m_scale = scale;
    theme::apply(*qApp, scale);
    m_message->place();
  }
  if (locale != m_locale) {
    m_locale = locale;
    // English is the source language; every other code shows German, and so do Qt's own
    // dialogs (the file dialog) where Qt's German texts are installed.
    for (QTranslator* old : std::exchange(m_translators, {})) {
      QCoreApplication::removeTranslator(old);
      delete old;
    }
    if (locale != QLatin1String("en")) {
      const QString qtTexts = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
      for (const auto& [name, folder] : {std::pair{QStringLiteral("velmora_de"), QStringLiteral(":/i18n")},
                                         std::pair{QStringLiteral("qtbase_de"), qtTexts}}) {
        auto* translator = new QTranslator(this);
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
          m_translators.append(translator);
        else
          delete translator;
      }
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
  screenChanged();
}

void MainWindow::push(ScaffoldShell* screen) {
  screen->setBackVisible(true);
  m_stack->addWidget(screen);
  m_stack->setCurrentWidget(screen);
  m_message->raise();
  screenChanged();
}

void MainWindow::pop() {
  if (m_stack->count() <= 1) return;
  QWidget* top = m_stack->widget(m_stack->count() - 1);
  m_stack->removeWidget(top);
  top->deleteLater();
  m_stack->setCurrentIndex(m_stack->count() - 1);
  screenChanged();
}

void MainWindow::screenChanged() {
  // A message speaks of the screen that showed it: it goes when another screen comes to the top.
  if (m_messageOwner != m_stack->currentWidget()) m_message->hide();
}

int MainWindow::depth() const {
  return m_stack->count();
}

ScaffoldShell* MainWindow::currentScreen() const {
  return qobject_cast<ScaffoldShell*>(m_stack->currentWidget());
}

void MainWindow::showMessage(const QString& text, int durationMs, MessageTone tone) {
  m_messageOwner = m_stack->currentWidget();
  m_message->show(text, durationMs, tone);
}

void MainWindow::offerUndo(const QString& text, std::function<void()> undo) {
  m_messageOwner = m_stack->currentWidget();
  m_message->show(text, kUndoMs, MessageTone::info, {tr("Undo"), std::move(undo)});
}

QString MainWindow::currentMessage() const {
  return m_message->text();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  m_message->place();
}

}  // namespace velmora
