#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace velmora {

// Enumerations are stored by the bare name of their value. An enumeration takes part by
// specialising EnumNames with the names of its values in declaration order:
//   template <> struct EnumNames<IoKind> {
//     static constexpr std::array<std::string_view, 5> names{"digitalIn", ...};
//   };
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::names;
};

// Every value of the enumeration in declaration order (the order lists and choices show them).
template <NamedEnum E>
constexpr auto enumValues() {
  std::array<E, EnumNames<E>::names.size()> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<E>(i);
  return values;
}

template <NamedEnum E>
QString enumName(E value) {
  const std::string_view text = EnumNames<E>::names.at(static_cast<std::size_t>(value));
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The value whose name equals the text exactly; nothing for any other text.
template <NamedEnum E>
std::optional<E> enumFromName(QStringView text) {
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (text == QLatin1String(names[i].data(), static_cast<qsizetype>(names[i].size())))
      return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace velmora
