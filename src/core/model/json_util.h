#pragma once

#include "core/model/data_type.h"
#include "core/model/enum_names.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

namespace velmora {

using Json = nlohmann::ordered_json;

// Readers of single JSON values. `what` names the value in the error message. Each throws
// std::runtime_error when the value has another JSON type.
QString textFromJson(const Json& value, const QString& what);
// A JSON integer that fits in 64 bits; a real (even 2.0) is not an integer.
qint64 integerFromJson(const Json& value, const QString& what);
// Any JSON number.
double realFromJson(const Json& value, const QString& what);
bool boolFromJson(const Json& value, const QString& what);

inline Json textToJson(const QString& text) {
  return text.toStdString();
}

// A JSON array read element by element with T::fromJson. An error in an element names its
// position: `HmiScreen "w"[3]: HmiWidget "l" must be a text, found number`.
template <typename T>
QList<T> listFromJson(const Json& value, const QString& what);

template <typename T>
Json listToJson(const QList<T>& items) {
  Json array = Json::array();
  for (const T& item : items) array.push_back(item.toJson());
  return array;
}

// Reads the members of one JSON object that holds a record.
//
// A missing key and a key holding JSON null both give the default; a value of another JSON type
// throws std::runtime_error naming the record and the key, e.g. `IoPoint: "m" must be a
// boolean, found string`. Constructing the reader throws when the value is not an object.
class JsonReader {
 public:
  JsonReader(const Json& object, QString record);

  // The value under the key, or nullptr when the key is missing or null.
  const Json* find(const char* key) const;
  bool has(const char* key) const { return find(key) != nullptr; }
  // Whether the key is there at all, even with null.
  bool containsKey(const char* key) const { return m_object.contains(key); }

  QString text(const char* key, const QString& fallback = {}) const;
  // A text that must be present (an id); missing or null is an error.
  QString requiredText(const char* key) const;
  qint64 integer(const char* key, qint64 fallback = 0) const;
  double real(const char* key, double fallback = 0.0) const;
  std::optional<double> optionalReal(const char* key) const;
  // A number that must be present.
  double requiredReal(const char* key) const;
  bool boolean(const char* key, bool fallback = false) const;
  // A list of texts; elements that are not texts are taken in their JSON text form (5 gives "5").
  QStringList textList(const char* key) const;

  // A list of records read with T::fromJson; the fallback when missing or null.
  template <typename T>
  QList<T> list(const char* key, QList<T> fallback = {}) const {
    const Json* value = find(key);
    return value ? listFromJson<T>(*value, describe(key)) : fallback;
  }
  // A record read with T::fromJson.
  template <typename T>
  std::optional<T> object(const char* key) const {
    const Json* value = find(key);
    if (!value) return std::nullopt;
    try {
      return T::fromJson(*value);
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(describe(key).toStdString() + ": " + error.what());
    }
  }
  // A data type stored by its name; any other name is kept as it is.
  TagType tagType(const char* key, const TagType& fallback) const;
  // An enumeration stored by value name; a missing or unknown name gives the fallback.
  template <NamedEnum E>
  E enumeration(const char* key, E fallback) const {
    const Json* value = find(key);
    if (!value) return fallback;
    return enumFromName<E>(textFromJson(*value, describe(key))).value_or(fallback);
  }

 private:
  QString describe(const char* key) const;

  const Json& m_object;
  QString m_record;
};

template <typename T>
QList<T> listFromJson(const Json& value, const QString& what) {
  if (!value.is_array())
    throw std::runtime_error(what.toStdString() + " must be an array, found " + value.type_name());
  QList<T> items;
  items.reserve(static_cast<qsizetype>(value.size()));
  for (std::size_t i = 0; i < value.size(); ++i) {
    try {
      items.append(T::fromJson(value[i]));
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(what.toStdString() + "[" + std::to_string(i) + "]: " + error.what());
    }
  }
  return items;
}

}  // namespace velmora
