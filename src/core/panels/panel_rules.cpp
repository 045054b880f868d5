/*
 * Holds the rules the panels apply to controller types and values: which types can be picked, how
 * numbers and readings are shown, which mode is active and how new records start. The HVAC rules
 * depend on each other: the picker's single integer entry is stored as DataType::integer but
 * stands for every signed width, so typeCovers, hvacTagRef and hvacWriteType each single that
 * value out and must change together. The functions keep no state of their own.
 */
#include "core/panels/panel_rules.h"

#include "core/model/ids.h"

#include <QLocale>

#include <cmath>

namespace velmora::panels {

QList<QPair<QString, TagType>> typeChoices(TypedPanel panel) {
  switch (panel) {
    case TypedPanel::analog:
      return {{QStringLiteral("REAL (float)"), DataType::real},
              {QStringLiteral("DINT (int)"), DataType::doubleInt}};
    case TypedPanel::savedVariable:
      return {{QStringLiteral("BOOL (0/1)"), DataType::boolean},
              {QStringLiteral("SINT (int8)"), DataType::shortInt},
              {QStringLiteral("INT (int16)"), DataType::integer},
              {QStringLiteral("DINT (int32)"), DataType::doubleInt},
              {QStringLiteral("REAL (float)"), DataType::real}};
    case TypedPanel::mode:
      return {{QStringLiteral("DINT"), DataType::doubleInt},
              {QStringLiteral("INT"), DataType::integer},
              {QStringLiteral("SINT"), DataType::shortInt},
              {QStringLiteral("REAL"), DataType::real},
              {QStringLiteral("BOOL"), DataType::boolean}};
    case TypedPanel::hvac:
      return {{QStringLiteral("BOOL"), DataType::boolean},
              {QStringLiteral("INT / DINT"), DataType::integer},
              {QStringLiteral("REAL"), DataType::real}};
  }
  return {};
}

bool typeCovers(TypedPanel panel, const TagType& choice, DataType onController) {
  if (choice == onController) return true;
  const bool signedInteger = onController == DataType::shortInt || onController == DataType::integer ||
                             onController == DataType::doubleInt || onController == DataType::longInt;
  // An HVAC choice of INT therefore covers a DINT on the controller, while in the mode panel the
  // same pair does not match.
  return panel == TypedPanel::hvac && choice == DataType::integer && signedInteger;
}

bool matchesFilter(const QString& label, const QString& tag, const QString& filter) {
  if (filter.isEmpty()) return true;
  const QString needle = filter.toLower();
  return label.toLower().contains(needle) || tag.toLower().contains(needle);
}

QString plainNumber(double value) {
  // Below 2^53 every whole double is exact as an integer.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
    return QString::number(qint64(value));
  // Takes fractions, large values, nan and infinities; the isfinite test above keeps the last two
  // away from the integer cast. 12.0 gives "12", 2.5 gives "2.5".
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString plainNumber(const ModeValue& value) {
  // Integers skip the double version, so those beyond 2^53 keep all their digits.
  if (const auto* integer = std::get_if<qint64>(&value)) return QString::number(*integer);
  return plainNumber(std::get<double>(value));
}

QString readingText(const PlcValue& value, bool real, int decimals) {
  if (real) return QString::number(plcValueToDouble(value), 'f', decimals);
  return QString::number(plcValueToInteger(value));
}

DataType writeType(const TagType& type) {
  // known() is empty for a type name the program does not know; such a tag is written as longInt.
  return type.known().value_or(DataType::longInt);
}

std::optional<int> activeMode(const ModeTag& selector, const std::optional<PlcValue>& value) {
  if (!value) return std::nullopt;
  const double read = plcValueToDouble(*value);
  for (int i = 0; i < selector.modes.size(); ++i) {
    const ModeOption& mode = selector.modes[i];
    // A REAL arrives as a 32-bit float, so a mode value of 0.1 reads back as about 0.1000000015
    // and would fail an exact comparison. Other types compare exactly. The first match wins when
    // two modes share a value.
    const bool matches = selector.isReal() ? std::fabs(read - mode.numericValue()) < kModeTolerance
                                           : read == mode.numericValue();
    if (matches) return i;
  }
  return std::nullopt;
}

QString modeLabel(const QString& text, int row) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Modus %1").arg(row) : trimmed;
}

QString newSelectorLabel(qsizetype count) {
  // The count is that of the existing selectors, so the first one, with count 0, is "Steuerung 1".
  return QStringLiteral("Steuerung %1").arg(count + 1);
}

ModeTag newSelector(qsizetype count) {
  // Type and modes stay at the struct's defaults: DINT with the four standard modes.
  ModeTag selector;
  selector.id = newId();
  selector.label = newSelectorLabel(count);
  return selector;
}

AnalogTag newAnalog() {
  AnalogTag analog;
  analog.id = newId();
  return analog;
}

HvacSymbol newHvac() {
  HvacSymbol symbol;
  symbol.id = newId();
  return symbol;
}

PlcTagRef hvacTagRef(const HvacSymbol& symbol) {
  // The stored type does not tell the real width, so the reference carries none.
  if (symbol.dataType == DataType::integer) return {symbol.tag, {}};
  return {symbol.tag, symbol.dataType};
}

DataType hvacWriteType(const HvacSymbol& symbol) {
  // longInt is the widest of the four signed types that this choice covers.
  if (symbol.dataType == DataType::integer) return DataType::longInt;
  return writeType(symbol.dataType);
}

WriteValue::Result hvacValue(const QString& text, DataType type, double fallback) {
  // Blank input is no error: it yields the fallback with no problem text. Other text that cannot
  // be read for the type returns the failed result unchanged.
  if (text.trimmed().isEmpty()) return {fallback, {}};
  WriteValue::Result result = WriteValue::fromText(text, type);
  // Stored as a real whatever the type.
  if (result) result.value = plcValueToDouble(*result.value);
  return result;
}

QList<HvacSymbol> simulationDummies() {
  const std::pair<const char*, HvacIcon> dummies[] = {
      {"Zuluft-Ventilator", HvacIcon::fan}, {"Heizkreis-Pumpe", HvacIcon::pump},
      {"Kühler", HvacIcon::cooler},         {"Heizregister", HvacIcon::heater},
      {"Mischventil", HvacIcon::valve},     {"Klappe", HvacIcon::damper}};
  QList<HvacSymbol> symbols;
  for (int i = 0; i < int(std::size(dummies)); ++i) {
    HvacSymbol symbol;
    // Ids come from the position, "1" to "6", so every call yields the same ones, unlike
    // newHvac().
    symbol.id = QString::number(i + 1);
    // The table holds UTF-8 bytes, which matters for the umlaut in "Kühler".
    symbol.label = QString::fromUtf8(dummies[i].first);
    symbol.icon = dummies[i].second;
    symbols.append(symbol);
  }
  return symbols;
}

}  // namespace velmora::panels
