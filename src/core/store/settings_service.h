#pragma once

#include "core/model/documents.h"
#include "core/model/plant.h"

#include <QFuture>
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
// disk, and announced with changed(). Lists are written as the JSON text of an array of records;
// big lists are turned into text on the store's writer thread.
//
// A stored list that cannot be read does not stop the start: that list starts empty, its stored
// text stays untouched until the list is next changed, and unreadableKeys() names the key.
//
// load() reads the single values at once and turns the stored lists into records on a worker
// thread, so a big project does not delay the first screen; changed() follows when they are in.
// Reading or changing a list before then waits for them.
class SettingsService : public QObject {
  Q_OBJECT
 public:
  static constexpr int kHistoryLimit = 20;

  explicit SettingsService(KeyValueStore* store, QObject* parent = nullptr);

  void load();
  // The keys found unreadable so far (the lists' keys once they are in).
  QStringList unreadableKeys() const { return m_unreadableKeys; }

  QString locale() const { return m_locale; }
  QList<ModeTag> modeTags() const { return lists().modeTags; }
  QList<AnalogTag> analogTags() const { return lists().analogTags; }
  QList<SavedVariable> savedVars() const { return lists().savedVars; }
  QList<HvacSymbol> hvac() const { return lists().hvac; }
  QList<PlantSchema> schemas() const { return lists().schemas; }
  QList<HmiScreen> hmiScreens() const { return lists().hmiScreens; }
  QList<LogicPage> logicPages() const { return lists().logicPages; }
  QList<Fault> faults() const { return lists().faults; }
  QList<IoPoint> ios() const { return lists().ios; }
  QList<HistoryEntry> history() const { return lists().history; }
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

  void addModeTag(const ModeTag& item);
  void updateModeTag(int index, const ModeTag& item);
  void removeModeTag(int index);
  void addAnalog(const AnalogTag& item);
  void updateAnalog(int index, const AnalogTag& item);
  void removeAnalog(int index);
  void addSavedVar(const SavedVariable& item);
  void updateSavedVar(int index, const SavedVariable& item);
  void removeSavedVar(int index);
  void addHvac(const HvacSymbol& item);
  void updateHvac(int index, const HvacSymbol& item);
  void removeHvac(int index);
  void addSchema(const PlantSchema& item);
  void updateSchema(int index, const PlantSchema& item);
  void removeSchema(int index);
  void addHmi(const HmiScreen& item);
  void updateHmi(int index, const HmiScreen& item);
  void removeHmi(int index);
  void addLogic(const LogicPage& item);
  void updateLogic(int index, const LogicPage& item);
  void removeLogic(int index);
  void addFault(const Fault& item);
  void updateFault(int index, const Fault& item);
  void removeFault(int index);
  void addFaults(const QList<Fault>& items);
  void setFaultMarked(int index, bool marked);
  void addIo(const IoPoint& item);
  void updateIo(int index, const IoPoint& item);
  void removeIo(int index);
  void addIos(const QList<IoPoint>& items);
  void setIoMarked(int index, bool marked);
  // Sets the cable of each I/O point whose index is in the map; indexes outside the list are skipped.
  void assignKabel(const QMap<int, QString>& cables);
  // Empties the nine project lists and removes their keys; history, settings and texts stay.
  void clearAllVariables();

  // The selector a project starts with while it has none (kept in memory until the list changes).
  static ModeTag defaultModeTag();

 Q_SIGNALS:
  void changed();

 private:
  // The project's lists, as they come from the store.
  struct Lists {
    QList<ModeTag> modeTags;
    QList<AnalogTag> analogTags;
    QList<SavedVariable> savedVars;
    QList<HvacSymbol> hvac;
    QList<PlantSchema> schemas;
    QList<HmiScreen> hmiScreens;
    QList<LogicPage> logicPages;
    QList<Fault> faults;
    QList<IoPoint> ios;
    QList<HistoryEntry> history;
    QStringList unreadableKeys;
  };
  static Lists readLists(const QHash<QString, QByteArray>& texts);
  // Waits for the lists when they are still being read, and takes them in.
  const Lists& lists() const;
  Lists& lists();

  template <typename T>
  void writeList(const QString& key, const QList<T>& list);
  template <typename T>
  void append(QList<T>& list, const QString& key, const T& item);
  template <typename T>
  void replace(QList<T>& list, const QString& key, int index, const T& item);
  template <typename T>
  void removeAt(QList<T>& list, const QString& key, int index);

  KeyValueStore* m_store;
  mutable QStringList m_unreadableKeys;
  QString m_locale = QStringLiteral("de");
  mutable Lists m_lists;
  mutable QFuture<Lists> m_loading;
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
