#pragma once

#include "core/model/documents.h"
#include "core/model/plant.h"
#include "core/store/deferred_load.h"
#include "core/store/project_list.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velmora {

class KeyValueStore;

// The project store: connection parameters and history, every list of the project, the interface
// settings and a few single texts. Every change is made in memory first (a screen reading right
// after an operation sees it), then written through to the key/value store without waiting for the
// disk. The lists are ProjectLists: screens change them through the list's own operations, and each
// list announces its own changes, so a screen listens to the lists it shows and wakes for nothing
// else. changed() is for the single settings and texts only.
//
// A stored list that cannot be read does not stop the start: that list starts empty, its stored
// text stays untouched until the list is next changed, and unreadableKeys() names the key.
//
// load() reads the single values at once and turns the stored lists into records on the load pool,
// so a big project does not delay the first screen; each list announces itself and loaded() follows
// when they are in.
// Until then the lists hold what was changed meanwhile, and keep those changes on top of the stored
// records when they come.
class SettingsService : public QObject {
  Q_OBJECT
 public:
  static constexpr int kHistoryLimit = 20;

  explicit SettingsService(KeyValueStore* store, QObject* parent = nullptr);

  void load();
  // Whether the stored lists are in (also before load()).
  bool isLoaded() const { return m_loader.isLoaded(); }
  // The keys found unreadable so far (the lists' keys once they are in).
  QStringList unreadableKeys() const;

  QString locale() const { return m_locale; }
  ProjectList<ModeTag>& modeTags() { return m_modeTags; }
  const ProjectList<ModeTag>& modeTags() const { return m_modeTags; }
  ProjectList<AnalogTag>& analogTags() { return m_analogTags; }
  const ProjectList<AnalogTag>& analogTags() const { return m_analogTags; }
  // Saved variables have no id: they are addressed by position.
  ProjectList<SavedVariable>& savedVars() { return m_savedVars; }
  const ProjectList<SavedVariable>& savedVars() const { return m_savedVars; }
  ProjectList<HvacSymbol>& hvac() { return m_hvac; }
  const ProjectList<HvacSymbol>& hvac() const { return m_hvac; }
  ProjectList<PlantSchema>& schemas() { return m_schemas; }
  const ProjectList<PlantSchema>& schemas() const { return m_schemas; }
  ProjectList<HmiScreen>& hmiScreens() { return m_hmiScreens; }
  const ProjectList<HmiScreen>& hmiScreens() const { return m_hmiScreens; }
  ProjectList<LogicPage>& logicPages() { return m_logicPages; }
  const ProjectList<LogicPage>& logicPages() const { return m_logicPages; }
  ProjectList<Fault>& faults() { return m_faults; }
  const ProjectList<Fault>& faults() const { return m_faults; }
  ProjectList<IoPoint>& ioPoints() { return m_ioPoints; }
  const ProjectList<IoPoint>& ioPoints() const { return m_ioPoints; }
  // Newest first; changed only through the history operations below, which find a controller by
  // its ip and slot.
  const ProjectList<HistoryEntry>& history() const { return m_history; }
  PlcConfig config() const { return m_config; }
  QString controlTag() const { return m_controlTag; }
  QString projectName() const { return m_projectName; }
  QString clockTag() const { return m_clockTag; }
  double uiScale() const { return m_uiScale; }
  int hmiPollMs() const { return m_hmiPollMs; }
  int autoSyncMs() const { return m_autoSyncMs; }
  QMap<QString, QString> tagDescriptions() const { return m_tagDescriptions; }

  void setConfig(const PlcConfig& config);
  // Moves the controller to the front of the history (adding it when new) with the time now.
  HistoryEntry markConnected(const PlcConfig& config);
  void addConnectionDuration(const PlcConfig& config, qint64 seconds);
  void clearHistory();
  void setProjectName(const QString& name);
  void setControlTag(const QString& tag);
  void setClockTag(const QString& tag);
  void setUiScale(double scale);
  void setHmiPollMs(int ms);
  void setAutoSyncMs(int ms);
  void setLocale(const QString& languageCode);
  QString tagDescription(const QString& tag) const;
  void setTagDescription(const QString& tag, const QString& text);

  void setFaultMarked(const QString& id, bool marked);
  void setIoMarked(const QString& id, bool marked);
  // Sets the cable of each I/O point whose index is in the map; indexes outside the list are skipped.
  void assignCable(const QMap<int, QString>& cables);
  // Empties the nine project lists and removes their keys; history, settings and texts stay.
  void clearAllVariables();

  // The selector a project starts with while it has none (kept in memory until the list changes).
  static ModeTag defaultModeTag();

 Q_SIGNALS:
  // A single setting or text changed (not a list), or they were read.
  void changed();
  // The language or the text scale changed.
  void appearanceChanged();
  void projectNameChanged();
  // The stored lists are in.
  void loaded();

 private:
  void takeIn();

  KeyValueStore* m_store;
  DeferredLoad m_loader;
  QString m_locale = QStringLiteral("de");
  ProjectList<ModeTag> m_modeTags;
  ProjectList<AnalogTag> m_analogTags;
  ProjectList<SavedVariable> m_savedVars;
  ProjectList<HvacSymbol> m_hvac;
  ProjectList<PlantSchema> m_schemas;
  ProjectList<HmiScreen> m_hmiScreens;
  ProjectList<LogicPage> m_logicPages;
  ProjectList<Fault> m_faults;
  ProjectList<IoPoint> m_ioPoints;
  ProjectList<HistoryEntry> m_history;
  // Every list, in the order of their keys in unreadableKeys().
  const QList<ProjectListBase*> m_lists;
  bool m_configUnreadable = false;
  PlcConfig m_config;
  QString m_controlTag;
  QString m_projectName;
  QString m_clockTag;
  double m_uiScale = 1.0;
  int m_hmiPollMs = 500;
  int m_autoSyncMs = 250;
  QMap<QString, QString> m_tagDescriptions;
};

}  // namespace velmora
