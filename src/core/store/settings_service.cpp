/*
 * Keeps the program's settings and project lists in memory and writes changes through to the
 * key/value store. load() reads the single values straight from the store and starts the lists on
 * the loader's pool; when the loader reports loaded, takeIn() puts the lists in and emits
 * loaded(). A setter for a single value updates the member, stores it and then emits, so a slot
 * that reads it back sees the new value. List changes go through ProjectList, which writes and
 * announces them itself and may run an edit again on the stored records, so edits hold copies of
 * what they use.
 */
#include "core/store/settings_service.h"

#include "core/store/key_value_store.h"

#include <algorithm>
#include <tuple>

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

// The address and slot together identify a controller, so slots 0 and 2 at one address have
// separate history entries; other differences in the configuration do not split them.
bool sameController(const HistoryEntry& entry, const PlcConfig& config) {
  return entry.ip == config.ip && entry.slot == config.slot;
}

}  // namespace

SettingsService::SettingsService(KeyValueStore* store, QObject* parent)
    : QObject(parent),
      m_store(store),
      m_modeTags(store, kModeTags, {defaultModeTag()}),
      m_analogTags(store, kAnalogTags),
      m_savedVars(store, kSavedVars),
      m_hvac(store, kHvac),
      m_schemas(store, kSchemas),
      m_hmiScreens(store, kHmiScreens),
      m_logicPages(store, kLogicPages),
      m_faults(store, kFaults),
      m_ioPoints(store, kIos),
      m_history(store, kHistory),
      m_lists{&m_modeTags,   &m_analogTags, &m_savedVars, &m_hvac,     &m_schemas,
              &m_hmiScreens, &m_logicPages, &m_faults,    &m_ioPoints, &m_history} {
  connect(&m_loader, &DeferredLoad::loaded, this, &SettingsService::takeIn);
}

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

QStringList SettingsService::unreadableKeys() const {
  QStringList keys;
  if (m_configUnreadable) keys.append(kPlcConfig);
  // A list drops out again once it is changed, since the change replaces the text that could not
  // be read.
  for (const ProjectListBase* list : m_lists)
    if (list->isUnreadable()) keys.append(list->key());
  return keys;
}

void SettingsService::takeIn() {
  // The lists take their records in before loaded() goes out, so its receivers can read across
  // lists; a list's own changed() comes earlier, when later ones may still be empty.
  for (ProjectListBase* list : m_lists) list->takeIn();
  Q_EMIT loaded();
}

void SettingsService::load() {
  m_configUnreadable = false;
  // Without a stored locale the current one stays, while the names and numbers below fall back to
  // fixed defaults.
  if (auto locale = m_store->getString(kLocale)) m_locale = *locale;
  for (ProjectListBase* list : m_lists) list->load(m_loader);
  if (auto text = m_store->getString(kPlcConfig)) {
    try {
      const Json json = parseJson(*text);
      // Text such as [] parses without error but is no configuration; throwing sends it down the
      // same path as broken JSON, where m_config stays as it was and the stored text is left
      // alone.
      if (!json.is_object()) throw std::runtime_error("not a JSON object");
      m_config = PlcConfig::fromJson(json);
    } catch (const std::exception&) {
      m_configUnreadable = true;
    }
  }
  m_controlTag = m_store->getString(kControlTag).value_or(QString());
  m_projectName = m_store->getString(kProjectName).value_or(QString());
  m_clockTag = m_store->getString(kClockTag).value_or(QString());
  // The default also applies when the key holds another kind of value, as getDouble() then gives
  // nothing.
  m_uiScale = m_store->getDouble(kUiScale).value_or(1.0);
  m_hmiPollMs = int(m_store->getInt(kHmiPollMs).value_or(500));
  m_autoSyncMs = int(m_store->getInt(kAutoSyncMs).value_or(250));
  if (auto text = m_store->getString(kTagDescriptions)) {
    // Guarded on its own: anything but a JSON object is ignored without a word.
    try {
      const Json json = parseJson(*text);
      if (json.is_object()) {
        QMap<QString, QString> map;
        // A value that is not a string is kept as its JSON text, so {"A": 5} gives A the
        // description 5.
        for (auto it = json.begin(); it != json.end(); ++it)
          map.insert(QString::fromStdString(it.key()),
                     it->is_string() ? QString::fromStdString(it->get<std::string>()) : dumpJson(*it));
        m_tagDescriptions = map;
      }
    } catch (const std::exception&) {
    }
  }
  Q_EMIT changed();
  Q_EMIT appearanceChanged();
  Q_EMIT projectNameChanged();
}

void SettingsService::setConfig(const PlcConfig& config) {
  m_config = config;
  m_configUnreadable = false;
  m_store->setString(kPlcConfig, dumpJson(config.toJson()));
  Q_EMIT changed();
}

HistoryEntry SettingsService::markConnected(const PlcConfig& config) {
  // The time is taken once, outside the edit, so a rerun on the stored records gives the same
  // entry. With history B, A, connecting to A gives A, B, and A keeps its total seconds.
  m_history.edit([config, now = MicroDateTime::currentDateTime()](QList<HistoryEntry>& history) {
    HistoryEntry entry;
    entry.ip = config.ip;
    entry.slot = config.slot;
    const auto known = std::find_if(history.begin(), history.end(),
                                    [&](const HistoryEntry& e) { return sameController(e, config); });
    if (known != history.end()) {
      // Copied before erase(), which invalidates the iterator.
      entry = *known;
      history.erase(known);
    }
    entry.lastConnected = now;
    history.prepend(entry);
    // New entries go in front, so the cut falls on those at the far end.
    if (history.size() > kHistoryLimit) history.resize(kHistoryLimit);
    return true;
  });
  return m_history.first();
}

void SettingsService::addConnectionDuration(const PlcConfig& config, qint64 seconds) {
  if (seconds <= 0) return;
  // Relies on markConnected() having put the controller in the list. While the stored history
  // loads, both edits are kept: a stored total of 100 seconds plus a session of 25 becomes 125 in
  // takeIn(), though memory shows 25 until then.
  m_history.edit([config, seconds](QList<HistoryEntry>& history) {
    for (HistoryEntry& entry : history) {
      if (!sameController(entry, config)) continue;
      entry.totalSeconds += seconds;
      return true;
    }
    return false;
  });
}

void SettingsService::clearHistory() {
  m_history.clear();
}

void SettingsService::setProjectName(const QString& name) {
  m_projectName = name.trimmed();
  m_store->setString(kProjectName, m_projectName);
  Q_EMIT changed();
  Q_EMIT projectNameChanged();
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
  Q_EMIT appearanceChanged();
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
  Q_EMIT appearanceChanged();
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
  // The descriptions share one key, so a change of one rewrites the whole object.
  Json object = Json::object();
  for (auto it = m_tagDescriptions.cbegin(); it != m_tagDescriptions.cend(); ++it)
    object[it.key().toStdString()] = it.value().toStdString();
  m_store->setString(kTagDescriptions, dumpJson(object));
  Q_EMIT changed();
}

void SettingsService::setFaultMarked(const QString& id, bool marked) {
  m_faults.edit(id, [marked](Fault& fault) { fault.marked = marked; });
}

void SettingsService::setIoMarked(const QString& id, bool marked) {
  m_ioPoints.edit(id, [marked](IoPoint& point) { point.marked = marked; });
}

void SettingsService::assignCable(const QMap<int, QString>& cables) {
  // Each point is taken as the caller saw it at its index, and found again where it is now.
  QList<std::tuple<int, IoPoint, QString>> assigned;
  for (auto it = cables.cbegin(); it != cables.cend(); ++it)
    if (it.key() >= 0 && it.key() < m_ioPoints.size())
      assigned.append({it.key(), m_ioPoints[it.key()], it.value()});
  m_ioPoints.edit([assigned](QList<IoPoint>& points) {
    // A point seen at 3 that stands at 5 in the stored records still gets its cable, at 5; one
    // that is gone is skipped.
    for (const auto& [index, seen, cable] : assigned)
      if (const qsizetype at = ProjectList<IoPoint>::relocate(points, index, seen); at >= 0)
        points[at].cable = cable;
    return true;
  });
}

void SettingsService::clearAllVariables() {
  // The connection history and the single settings stay. The mode tags are left empty for now; the
  // default tag returns with the next load if the key is still absent.
  for (ProjectListBase* list : m_lists)
    if (list != &m_history) list->clear();
}

}  // namespace velmora
