#include "core/store/settings_service.h"

#include "core/store/key_value_store.h"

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

}  // namespace

SettingsService::SettingsService(KeyValueStore* store, QObject* parent) : QObject(parent), m_store(store) {}

ModeTag SettingsService::defaultModeTag() {
  ModeTag tag;
  tag.id = QStringLiteral("default");
  tag.label = QStringLiteral("Steuerung 1");
  tag.tag = QStringLiteral("DIOTZ03.LA100.AN001.WDCE");
  tag.dataType = QStringLiteral("DINT");
  tag.modes = ModeTag::defaultModes();
  tag.technicianWritable = false;
  return tag;
}

template <typename T>
void SettingsService::readList(const QString& key, QList<T>& list) {
  const auto text = m_store->getString(key);
  if (!text) return;
  try {
    const Json array = parseJson(*text);
    if (!array.is_array()) throw std::runtime_error("not a JSON array");
    QList<T> items;
    items.reserve(qsizetype(array.size()));
    for (const Json& element : array) items.append(T::fromJson(element));
    list = std::move(items);
  } catch (const std::exception&) {
    // Keep the stored text as it is until this list is next changed.
    list.clear();
    m_unreadableKeys.append(key);
  }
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

void SettingsService::load() {
  m_unreadableKeys.clear();
  if (auto locale = m_store->getString(kLocale)) m_locale = *locale;
  readList(kModeTags, m_modeTags);
  if (m_modeTags.isEmpty()) m_modeTags = {defaultModeTag()};
  readList(kAnalogTags, m_analogTags);
  readList(kSavedVars, m_savedVars);
  readList(kHvac, m_hvac);
  readList(kSchemas, m_schemas);
  readList(kHmiScreens, m_hmiScreens);
  readList(kLogicPages, m_logicPages);
  readList(kFaults, m_faults);
  readList(kIos, m_ios);
  readList(kHistory, m_history);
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
  auto it = std::find_if(m_history.begin(), m_history.end(),
                         [&](const HistoryEntry& e) { return e.ip == config.ip && e.slot == config.slot; });
  if (it != m_history.end()) {
    entry = *it;
    m_history.erase(it);
  } else {
    entry.ip = config.ip;
    entry.slot = config.slot;
  }
  entry.lastConnected = MicroDateTime::currentDateTime();
  m_history.prepend(entry);
  if (m_history.size() > kHistoryLimit) m_history.resize(kHistoryLimit);
  writeList(kHistory, m_history);
  Q_EMIT changed();
  return entry;
}

void SettingsService::addConnectionDuration(const PlcConfig& config, qint64 seconds) {
  if (seconds <= 0) return;
  for (HistoryEntry& entry : m_history) {
    if (entry.ip == config.ip && entry.slot == config.slot) {
      entry.totalSeconds += seconds;
      writeList(kHistory, m_history);
      Q_EMIT changed();
      return;
    }
  }
}

void SettingsService::clearHistory() {
  m_history.clear();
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
  append(m_modeTags, kModeTags, item);
}
void SettingsService::updateModeTag(int index, const ModeTag& item) {
  replace(m_modeTags, kModeTags, index, item);
}
void SettingsService::removeModeTag(int index) {
  removeAt(m_modeTags, kModeTags, index);
}
void SettingsService::addAnalog(const AnalogTag& item) {
  append(m_analogTags, kAnalogTags, item);
}
void SettingsService::updateAnalog(int index, const AnalogTag& item) {
  replace(m_analogTags, kAnalogTags, index, item);
}
void SettingsService::removeAnalog(int index) {
  removeAt(m_analogTags, kAnalogTags, index);
}
void SettingsService::addSavedVar(const SavedVariable& item) {
  append(m_savedVars, kSavedVars, item);
}
void SettingsService::updateSavedVar(int index, const SavedVariable& item) {
  replace(m_savedVars, kSavedVars, index, item);
}
void SettingsService::removeSavedVar(int index) {
  removeAt(m_savedVars, kSavedVars, index);
}
void SettingsService::addHvac(const HvacSymbol& item) {
  append(m_hvac, kHvac, item);
}
void SettingsService::updateHvac(int index, const HvacSymbol& item) {
  replace(m_hvac, kHvac, index, item);
}
void SettingsService::removeHvac(int index) {
  removeAt(m_hvac, kHvac, index);
}
void SettingsService::addSchema(const PlantSchema& item) {
  append(m_schemas, kSchemas, item);
}
void SettingsService::updateSchema(int index, const PlantSchema& item) {
  replace(m_schemas, kSchemas, index, item);
}
void SettingsService::removeSchema(int index) {
  removeAt(m_schemas, kSchemas, index);
}
void SettingsService::addHmi(const HmiScreen& item) {
  append(m_hmiScreens, kHmiScreens, item);
}
void SettingsService::updateHmi(int index, const HmiScreen& item) {
  replace(m_hmiScreens, kHmiScreens, index, item);
}
void SettingsService::removeHmi(int index) {
  removeAt(m_hmiScreens, kHmiScreens, index);
}
void SettingsService::addLogic(const LogicPage& item) {
  append(m_logicPages, kLogicPages, item);
}
void SettingsService::updateLogic(int index, const LogicPage& item) {
  replace(m_logicPages, kLogicPages, index, item);
}
void SettingsService::removeLogic(int index) {
  removeAt(m_logicPages, kLogicPages, index);
}
void SettingsService::addFault(const Fault& item) {
  append(m_faults, kFaults, item);
}
void SettingsService::updateFault(int index, const Fault& item) {
  replace(m_faults, kFaults, index, item);
}
void SettingsService::removeFault(int index) {
  removeAt(m_faults, kFaults, index);
}
void SettingsService::addIo(const IoPoint& item) {
  append(m_ios, kIos, item);
}
void SettingsService::updateIo(int index, const IoPoint& item) {
  replace(m_ios, kIos, index, item);
}
void SettingsService::removeIo(int index) {
  removeAt(m_ios, kIos, index);
}

void SettingsService::addFaults(const QList<Fault>& items) {
  m_faults.append(items);
  writeList(kFaults, m_faults);
  Q_EMIT changed();
}

void SettingsService::setFaultMarked(int index, bool marked) {
  if (index < 0 || index >= m_faults.size()) return;
  m_faults[index].marked = marked;
  writeList(kFaults, m_faults);
  Q_EMIT changed();
}

void SettingsService::addIos(const QList<IoPoint>& items) {
  m_ios.append(items);
  writeList(kIos, m_ios);
  Q_EMIT changed();
}

void SettingsService::setIoMarked(int index, bool marked) {
  if (index < 0 || index >= m_ios.size()) return;
  m_ios[index].marked = marked;
  writeList(kIos, m_ios);
  Q_EMIT changed();
}

void SettingsService::assignKabel(const QMap<int, QString>& cables) {
  for (auto it = cables.cbegin(); it != cables.cend(); ++it)
    if (it.key() >= 0 && it.key() < m_ios.size()) m_ios[it.key()].kabel = it.value();
  writeList(kIos, m_ios);
  Q_EMIT changed();
}

void SettingsService::clearAllVariables() {
  m_modeTags.clear();
  m_analogTags.clear();
  m_hvac.clear();
  m_schemas.clear();
  m_hmiScreens.clear();
  m_logicPages.clear();
  m_faults.clear();
  m_ios.clear();
  m_savedVars.clear();
  for (const QString& key :
       {kModeTags, kAnalogTags, kHvac, kSchemas, kHmiScreens, kLogicPages, kFaults, kIos, kSavedVars}) {
    m_store->remove(key);
    m_unreadableKeys.removeAll(key);
  }
  Q_EMIT changed();
}

}  // namespace velmora
