/*
 * Converts JSON values to Qt and C++ values and reports a wrong type as std::runtime_error. The
 * single-value getters of JsonReader look up their key with find, then hand the value and the text
 * from describe to the free functions, which check the type. A fallback therefore replaces only a
 * missing or null value, never one of the wrong type.
 */
#include "core/model/json_util.h"

#include <cstdint>
#include <limits>

namespace velmora {

namespace {

[[noreturn]] void wrongType(const QString& what, const char* expected, const Json& value) {
  throw std::runtime_error(what.toStdString() + " must be " + expected + ", found " + value.type_name());
}

}  // namespace

QString textFromJson(const Json& value, const QString& what) {
  if (!value.is_string()) wrongType(what, "a text", value);
  return QString::fromStdString(value.get_ref<const std::string&>());
}

qint64 integerFromJson(const Json& value, const QString& what) {
  // Unsigned values come first because is_number_integer is true for them too, and get<qint64>
  // would turn one above 9223372036854775807 into a negative number instead of an error.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
      throw std::runtime_error(what.toStdString() + " is out of range: " + value.dump());
    return static_cast<qint64>(number);
  }
  if (!value.is_number_integer()) wrongType(what, "an integer", value);
  return value.get<qint64>();
}

double realFromJson(const Json& value, const QString& what) {
  // Integers pass as well, so 5 reads as 5.0; beyond 2^53 the conversion may round.
  if (!value.is_number()) wrongType(what, "a number", value);
  return value.get<double>();
}

bool boolFromJson(const Json& value, const QString& what) {
  if (!value.is_boolean()) wrongType(what, "a boolean", value);
  return value.get<bool>();
}

// The reader keeps a reference to the object, not a copy, so the JSON must outlive it.
JsonReader::JsonReader(const Json& object, QString record) : m_object(object), m_record(std::move(record)) {
  if (!m_object.is_object()) wrongType(m_record, "an object", m_object);
}

const Json* JsonReader::find(const char* key) const {
  const auto it = m_object.find(key);
  // Null counts as missing here, which gives all getters the same rule. The pointer refers into
  // the JSON object and is valid only while that stays unchanged.
  return it == m_object.end() || it->is_null() ? nullptr : &*it;
}

QString JsonReader::text(const char* key, const QString& fallback) const {
  const Json* value = find(key);
  return value ? textFromJson(*value, describe(key)) : fallback;
}

QString JsonReader::requiredText(const char* key) const {
  const Json* value = find(key);
  if (!value) throw std::runtime_error(describe(key).toStdString() + " is required");
  return textFromJson(*value, describe(key));
}

qint64 JsonReader::integer(const char* key, qint64 fallback) const {
  const Json* value = find(key);
  return value ? integerFromJson(*value, describe(key)) : fallback;
}

double JsonReader::real(const char* key, double fallback) const {
  const Json* value = find(key);
  return value ? realFromJson(*value, describe(key)) : fallback;
}

std::optional<double> JsonReader::optionalReal(const char* key) const {
  const Json* value = find(key);
  if (!value) return std::nullopt;
  return realFromJson(*value, describe(key));
}

double JsonReader::requiredReal(const char* key) const {
  const Json* value = find(key);
  if (!value) throw std::runtime_error(describe(key).toStdString() + " is required");
  return realFromJson(*value, describe(key));
}

bool JsonReader::boolean(const char* key, bool fallback) const {
  const Json* value = find(key);
  return value ? boolFromJson(*value, describe(key)) : fallback;
}

QStringList JsonReader::textList(const char* key) const {
  const Json* value = find(key);
  if (!value) return {};
  if (!value->is_array()) wrongType(describe(key), "an array", *value);
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(value->size()));
  for (const Json& element : *value)
    texts.append(QString::fromStdString(element.is_string() ? element.get<std::string>() : element.dump()));
  return texts;
}

TagType JsonReader::tagType(const char* key, const TagType& fallback) const {
  const Json* value = find(key);
  return value ? TagType::fromName(textFromJson(*value, describe(key))) : fallback;
}

// Record HmiWidget and key l give HmiWidget "l", the start of each error message.
QString JsonReader::describe(const char* key) const {
  return m_record + QStringLiteral(" \"") + QString::fromUtf8(key) + QLatin1Char('"');
}

}  // namespace velmora
