#pragma once

#include "ui/frame/app_context.h"

#include <QObject>
#include <QString>
#include <QTranslator>

#include <memory>
#include <optional>

namespace velmora {

class KeyValueStore;
class FilterStore;
class SettingsService;
class AuthService;
class ActionLogger;
class EipService;
class BackgroundLogger;
class FaultMonitor;
class MainWindow;
class DataLogger;
class PlanService;
class SchemaService;

// Creates the long-lived services in their fixed order, loads each from the store, and shows the
// root window. Owns everything it creates; the store is flushed when it is closed or goes away.
class Application : public QObject {
  Q_OBJECT
 public:
  explicit Application(const QString& storePath, QObject* parent = nullptr);
  ~Application() override;

  AppContext* context() { return &m_ctx; }
  // Creates the window (once) with its root screen and gives it.
  MainWindow* window();
  // Closes the window and writes every change to disk; false (and the reason on standard error)
  // when they could not be saved.
  bool close();

 private:
  // The login gate: the login screen while nobody is signed in, else the home screen. Only a
  // change between the two replaces the root, so the screens on top stay while accounts change.
  void followSignIn();

  // English plural forms ("1 network", "2 networks"), under whatever the language installs.
  QTranslator m_pluralForms;
  std::unique_ptr<KeyValueStore> m_store;
  std::unique_ptr<FilterStore> m_filters;
  std::unique_ptr<SettingsService> m_settings;
  std::unique_ptr<AuthService> m_auth;
  std::unique_ptr<ActionLogger> m_actionLog;
  std::unique_ptr<PlanService> m_plans;
  std::unique_ptr<SchemaService> m_schemaDocuments;
  std::unique_ptr<EipService> m_eip;
  std::unique_ptr<TagDirectory> m_tags;
  std::unique_ptr<BackgroundLogger> m_backgroundLogger;
  // Fault monitor
  std::unique_ptr<FaultMonitor> m_faults;
  std::unique_ptr<DataLogger> m_dataLogger;
  std::unique_ptr<MainWindow> m_window;
  std::optional<bool> m_signedIn;  // of the root screen shown
  AppContext m_ctx;
};

// Lets SIGTERM and SIGINT end the event loop like closing the window, so the store is flushed.
void quitOnTerminationSignals();

}  // namespace velmora
