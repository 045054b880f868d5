#include "core/store/settings_service.h"

#include "core/store/key_value_store.h"
#include "core/store/load_pool.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace velmora {

namespace {

const QString kLocale = QStringLiteral("locale");
const QString kModeTags = QStringLiteral("mode_tags");
const QString kAnalogTags = QStringLiteral("analog_tags");
const QString kSavedVars = QStringLiteral("saved_vars");
const QString kHvac = QStringLiteral("hvac");
const QString kSchemas = QStringLiteral("schemas");
const QString kHmiScreens = QStringLiteral("hmi_screens");
const QString kLogicPages = QStringLiteral("logic_pages");
const QString kFaults = QStringLiteral("faults");
const QString kIos = QStringLiteral("ios");
const QString kHistory = QStringLiteral("history");
const QString kPlcConfig = QStringLiteral("plc_config");
const QString kControlTag = QStringLiteral("control_tag");
const QString kProjectName = QStringLiteral("project_name");
const QString kClockTag = QStringLiteral("clock_tag");
const QString kUiScale = QStringLiteral("ui_scale");
const QString kHmiPollMs = QStringLiteral("hmi_poll_ms");
const QString kAutoSyncMs = QStringLiteral("plc_auto_sync_ms");
const QString kTagDescriptions = QStringLiteral("tag_descriptions");

Json parseJson(const QString& text) {
  return Json::parse(text.toStdString());
}

QString dumpJson(const Json& json) {
  return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

const QStringList kListKeys = {kModeTags,   kAnalogTags, kSavedVars, kHvac, kSchemas,
                               kHmiScreens, kLogicPages, kFaults,    kIos,  kHistory};

// Reads one stored list; a text that cannot be read leaves the list empty and names its key.
template <typename T>
void readList(const QHash<QString, QByteArray>& texts, const QString& key, QList<T>& list,
              QStringList& unreadable) {
  const auto text = texts.constFind(key);
  if (text == texts.constEnd()) return;
  try {
    const Json array = Json::parse(text->cbegin(), text->cend());
    if (!array.is_array()) throw std::runtime_error("not a JSON array");
    list.reserve(qsizetype(array.size()));
    for (const Json& element : array) list.append(T::fromJson(element));
  } catch (const std::exception&) {
    list.clear();
    unreadable.append(key);
  }
}

}  // namespace

SettingsService::SettingsService(KeyValueStore* store, QObject* parent) : QObject(parent), m_store(store) {}

ModeTag SettingsService::defaultModeTag() {
  ModeTag tag;
  tag.id = QStringLiteral("default");
  tag.label = QStringLiteral("Steuerung 1");
  tag.tag = QStringLiteral("DIOTZ03.LA100.AN001.WDCE");
  tag.dataType = DataType::doubleInt;
  tag.modes = ModeTag::defaultModes();
  tag.technicianWritable = false;
  return tag;
}

template <typename T>
void SettingsService::writeList(const QString& key, const QList<T>& list) {
  m_unreadableKeys.removeAll(key);
  // The copy is shared with the list (no deep copy here); the JSON text is made off the UI thread.
  m_store->setDeferredString(key, [list] {
    Json array = Json::array();
    for (const T& item : list) array.push_back(item.toJson());
    return dumpJson(array);
  });
}

SettingsService::Lists SettingsService::readLists(const QHash<QString, QByteArray>& texts) {
  Lists lists;
  QStringList& bad = lists.unreadableKeys;
  readList(texts, kModeTags, lists.modeTags, bad);
  if (lists.modeTags.isEmpty()) lists.modeTags = {defaultModeTag()};
  readList(texts, kAnalogTags, lists.analogTags, bad);
  readList(texts, kSavedVars, lists.savedVars, bad);
  readList(texts, kHvac, lists.hvac, bad);
  readList(texts, kSchemas, lists.schemas, bad);
  readList(texts, kHmiScreens, lists.hmiScreens, bad);
  readList(texts, kLogicPages, lists.logicPages, bad);
  readList(texts, kFaults, lists.faults, bad);
  readList(texts, kIos, lists.ios, bad);
  readList(texts, kHistory, lists.history, bad);
  return lists;
}

const SettingsService::Lists& SettingsService::lists() const {
  if (m_loading.isValid()) {
    m_lists = m_loading.result();  // waits only when asked before the worker is done
    m_loading = {};
    m_unreadableKeys += m_lists.unreadableKeys;
  }
  return m_lists;
}

SettingsService::Lists& SettingsService::lists() {
  return const_cast<Lists&>(std::as_const(*this).lists());
}

void SettingsService::load() {
  m_unreadableKeys.clear();
  if (auto locale = m_store->getString(kLocale)) m_locale = *locale;
  QHash<QString, QByteArray> texts;
  for (const QString& key : kListKeys)
    if (auto text = m_store->getUtf8(key)) texts.insert(key, *text);
  m_loading = QtConcurrent::run(loadPool(), &SettingsService::readLists, texts);
  // Tell the screens once the lists are in.
  auto* watcher = new QFutureWatcher<Lists>(this);
  connect(watcher, &QFutureWatcher<Lists>::finished, this, [this, watcher] {
    watcher->deleteLater();
    lists();
    Q_EMIT changed();
  });
  watcher->setFuture(m_loading);
  if (auto text = m_store->getString(kPlcConfig)) {
    try {
      const Json json = parseJson(*text);
      if (!json.is_object()) throw std::runtime_error("not a JSON object");
      m_config = PlcConfig::fromJson(json);
    } catch (const std::exception&) {
      m_unreadableKeys.append(kPlcConfig);
    }
  }
  m_controlTag = m_store->getString(kControlTag).value_or(QString());
  m_projectName = m_store->getString(kProjectName).value_or(QString());
  m_clockTag = m_store->getString(kClockTag).value_or(QString());
  m_uiScale = m_store->getDouble(kUiScale).value_or(1.0);
  m_hmiPollMs = int(m_store->getInt(kHmiPollMs).value_or(500));
  m_autoSyncMs = int(m_store->getInt(kAutoSyncMs).value_or(250));
  if (auto text = m_store->getString(kTagDescriptions)) {
    // Guarded on its own: anything but a JSON object is ignored without a word.
    try {
      const Json json = parseJson(*text);
      if (json.is_object()) {
        QMap<QString, QString> map;
        for (auto it = json.begin(); it != json.end(); ++it)
          map.insert(QString::fromStdString(it.key()),
                     it->is_string() ? QString::fromStdString(it->get<std::string>()) : dumpJson(*it));
        m_tagDescriptions = map;
      }
    } catch (const std::exception&) {
    }
  }
  Q_EMIT changed();
}

void SettingsService::setConfig(const PlcConfig& config) {
  m_config = config;
  m_unreadableKeys.removeAll(kPlcConfig);
  m_store->setString(kPlcConfig, dumpJson(config.toJson()));
  Q_EMIT changed();
}

HistoryEntry SettingsService::markConnected(const PlcConfig& config) {
  HistoryEntry entry;
  QList<HistoryEntry>& history = lists().history;
  auto it = std::find_if(history.begin(), history.end(),
                         [&](const HistoryEntry& e) { return e.ip == config.ip && e.slot == config.slot; });
  if (it != history.end()) {
    entry = *it;
    history.erase(it);
  } else {
    entry.ip = config.ip;
    entry.slot = config.slot;
  }
  entry.lastConnected = MicroDateTime::currentDateTime();
  history.prepend(entry);
  if (history.size() > kHistoryLimit) history.resize(kHistoryLimit);
  writeList(kHistory, history);
  Q_EMIT changed();
  return entry;
}

void SettingsService::addConnectionDuration(const PlcConfig& config, qint64 seconds) {
  if (seconds <= 0) return;
  QList<HistoryEntry>& history = lists().history;
  for (HistoryEntry& entry : history) {
    if (entry.ip == config.ip && entry.slot == config.slot) {
      entry.totalSeconds += seconds;
      writeList(kHistory, history);
      Q_EMIT changed();
      return;
    }
  }
}

void SettingsService::clearHistory() {
  lists().history.clear();
  m_unreadableKeys.removeAll(kHistory);
  m_store->remove(kHistory);
  Q_EMIT changed();
}

void SettingsService::setProjectName(const QString& name) {
  m_projectName = name.trimmed();
  m_store->setString(kProjectName, m_projectName);
  Q_EMIT changed();
}

void SettingsService::setControlTag(const QString& tag) {
  m_controlTag = tag.trimmed();
  m_store->setString(kControlTag, m_controlTag);
  Q_EMIT changed();
}

void SettingsService::setClockTag(const QString& tag) {
  m_clockTag = tag.trimmed();
  m_store->setString(kClockTag, m_clockTag);
  Q_EMIT changed();
}

void SettingsService::setUiScale(double scale) {
  m_uiScale = scale;
  m_store->setDouble(kUiScale, scale);
  Q_EMIT changed();
}

void SettingsService::setHmiPollMs(int ms) {
  m_hmiPollMs = ms;
  m_store->setInt(kHmiPollMs, ms);
  Q_EMIT changed();
}

void SettingsService::setAutoSyncMs(int ms) {
  m_autoSyncMs = ms;
  m_store->setInt(kAutoSyncMs, ms);
  Q_EMIT changed();
}

void SettingsService::setLocale(const QString& languageCode) {
  m_locale = languageCode;
  m_store->setString(kLocale, languageCode);
  Q_EMIT changed();
}

QString SettingsService::tagDescription(const QString& tag) const {
  return m_tagDescriptions.value(tag);
}

void SettingsService::setTagDescription(const QString& tag, const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty())
    m_tagDescriptions.remove(tag);
  else
    m_tagDescriptions.insert(tag, trimmed);
  Json object = Json::object();
  for (auto it = m_tagDescriptions.cbegin(); it != m_tagDescriptions.cend(); ++it)
    object[it.key().toStdString()] = it.value().toStdString();
  m_store->setString(kTagDescriptions, dumpJson(object));
  Q_EMIT changed();
}

template <typename T>
void SettingsService::append(QList<T>& list, const QString& key, const T& item) {
  list.append(item);
  writeList(key, list);
  Q_EMIT changed();
}

template <typename T>
void SettingsService::replace(QList<T>& list, const QString& key, int index, const T& item) {
  if (index < 0 || index >= list.size()) return;
  list[index] = item;
  writeList(key, list);
  Q_EMIT changed();
}

template <typename T>
void SettingsService::removeAt(QList<T>& list, const QString& key, int index) {
  if (index < 0 || index >= list.size()) return;
  list.removeAt(index);
  writeList(key, list);
  Q_EMIT changed();
}

void SettingsService::addModeTag(const ModeTag& item) {
  append(lists().modeTags, kModeTags, item);
}
void SettingsService::updateModeTag(int index, const ModeTag& item) {
  replace(lists().modeTags, kModeTags, index, item);
}
void SettingsService::removeModeTag(int index) {
  removeAt(lists().modeTags, kModeTags, index);
}
void SettingsService::addAnalog(const AnalogTag& item) {
  append(lists().analogTags, kAnalogTags, item);
}
void SettingsService::updateAnalog(int index, const AnalogTag& item) {
  replace(lists().analogTags, kAnalogTags, index, item);
}
void SettingsService::removeAnalog(int index) {
  removeAt(lists().analogTags, kAnalogTags, index);
}
void SettingsService::addSavedVar(const SavedVariable& item) {
  append(lists().savedVars, kSavedVars, item);
}
void SettingsService::updateSavedVar(int index, const SavedVariable& item) {
  replace(lists().savedVars, kSavedVars, index, item);
}
void SettingsService::removeSavedVar(int index) {
  removeAt(lists().savedVars, kSavedVars, index);
}
void SettingsService::addHvac(const HvacSymbol& item) {
  append(lists().hvac, kHvac, item);
}
void SettingsService::updateHvac(int index, const HvacSymbol& item) {
  replace(lists().hvac, kHvac, index, item);
}
void SettingsService::removeHvac(int index) {
  removeAt(lists().hvac, kHvac, index);
}
void SettingsService::addSchema(const PlantSchema& item) {
  append(lists().schemas, kSchemas, item);
}
void SettingsService::updateSchema(int index, const PlantSchema& item) {
  replace(lists().schemas, kSchemas, index, item);
}
void SettingsService::removeSchema(int index) {
  removeAt(lists().schemas, kSchemas, index);
}
void SettingsService::addHmi(const HmiScreen& item) {
  append(lists().hmiScreens, kHmiScreens, item);
}
void SettingsService::updateHmi(int index, const HmiScreen& item) {
  replace(lists().hmiScreens, kHmiScreens, index, item);
}
void SettingsService::removeHmi(int index) {
  removeAt(lists().hmiScreens, kHmiScreens, index);
}
void SettingsService::addLogic(const LogicPage& item) {
  append(lists().logicPages, kLogicPages, item);
}
void SettingsService::updateLogic(int index, const LogicPage& item) {
  replace(lists().logicPages, kLogicPages, index, item);
}
void SettingsService::removeLogic(int index) {
  removeAt(lists().logicPages, kLogicPages, index);
}
void SettingsService::addFault(const Fault& item) {
  append(lists().faults, kFaults, item);
}
void SettingsService::updateFault(int index, const Fault& item) {
  replace(lists().faults, kFaults, index, item);
}
void SettingsService::removeFault(int index) {
  removeAt(lists().faults, kFaults, index);
}
void SettingsService::addIo(const IoPoint& item) {
  append(lists().ios, kIos, item);
}
void SettingsService::updateIo(int index, const IoPoint& item) {
  replace(lists().ios, kIos, index, item);
}
void SettingsService::removeIo(int index) {
  removeAt(lists().ios, kIos, index);
}

void SettingsService::addFaults(const QList<Fault>& items) {
  QList<Fault>& faults = lists().faults;
  faults.append(items);
  writeList(kFaults, faults);
  Q_EMIT changed();
}

void SettingsService::setFaultMarked(int index, bool marked) {
  QList<Fault>& faults = lists().faults;
  if (index < 0 || index >= faults.size()) return;
  faults[index].marked = marked;
  writeList(kFaults, faults);
  Q_EMIT changed();
}

void SettingsService::addIos(const QList<IoPoint>& items) {
  QList<IoPoint>& ios = lists().ios;
  ios.append(items);
  writeList(kIos, ios);
  Q_EMIT changed();
}

void SettingsService::setIoMarked(int index, bool marked) {
  QList<IoPoint>& ios = lists().ios;
  if (index < 0 || index >= ios.size()) return;
  ios[index].marked = marked;
  writeList(kIos, ios);
  Q_EMIT changed();
}

void SettingsService::assignKabel(const QMap<int, QString>& cables) {
  QList<IoPoint>& ios = lists().ios;
  for (auto it = cables.cbegin(); it != cables.cend(); ++it)
    if (it.key() >= 0 && it.key() < ios.size()) ios[it.key()].kabel = it.value();
  writeList(kIos, ios);
  Q_EMIT changed();
}

void SettingsService::clearAllVariables() {
  Lists& all = lists();
  all.modeTags.clear();
  all.analogTags.clear();
  all.hvac.clear();
  all.schemas.clear();
  all.hmiScreens.clear();
  all.logicPages.clear();
  all.faults.clear();
  all.ios.clear();
  all.savedVars.clear();
  for (const QString& key :
       {kModeTags, kAnalogTags, kHvac, kSchemas, kHmiScreens, kLogicPages, kFaults, kIos, kSavedVars}) {
    m_store->remove(key);
    m_unreadableKeys.removeAll(key);
  }
  Q_EMIT changed();
}

}  // namespace velmora
