/*
 * Holds the parts of ProjectList that need no record type: fetching the raw stored text and
 * turning text into JSON and back.
 */
#include "core/store/project_list.h"

#include <QtDebug>

namespace velmora {

ProjectListBase::ProjectListBase(KeyValueStore* store, QString key) : m_store(store), m_key(std::move(key)) {}

std::optional<QByteArray> ProjectListBase::storedText() const {
  if (!m_store->contains(m_key)) return std::nullopt;
  return m_store->getUtf8(m_key).value_or(QByteArray());
}

Json ProjectListBase::parseJson(const QByteArray& text) {
  return Json::parse(text.cbegin(), text.cend());
}

void ProjectListBase::appendJson(std::string& text, const Json& json) {
  // Invalid UTF-8 becomes replacement characters here; dump() would otherwise throw while the list
  // is being written.
  text += json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void ProjectListBase::warnUnreadable(const QString& key, const std::exception& error) {
  qWarning("The stored list \"%s\" cannot be read and is kept unchanged: %s", qPrintable(key), error.what());
}

}  // namespace velmora
