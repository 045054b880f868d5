#pragma once

// The rules of the variable panels (analog signals, mode selectors, saved variables, HVAC
// components, the simulation panel) that need no widget: filters, the texts of values, the active
// mode, the values a panel writes and the records a panel starts new entries with.

#include "core/model/plant.h"
#include "core/plc/plc_value.h"
#include "core/plc/write_value.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace velmora::panels {

// The panels whose edit dialogs offer a data type.
enum class TypedPanel { analog, savedVariable, mode, hvac };
// The data types the panel's edit dialog offers, in order, each with its caption. "INT / DINT" of
// the HVAC dialog is stored as INT and written by the tag's own width.
QList<QPair<QString, TagType>> typeChoices(TypedPanel panel);
// Whether a choice of the panel stands for the type a tag has on the controller: the same type,
// and for HVAC components "INT / DINT" every signed integer.
bool typeCovers(TypedPanel panel, const TagType& choice, DataType onController);

// Whether the entry shows under the filter: its label or its tag contains the text, in any case.
bool matchesFilter(const QString& label, const QString& tag, const QString& filter);

// A number as a selector's caption and the HVAC cards print it: without a fraction as an integer
// (1.0 prints "1"), otherwise in the shortest form that reads back to the same value (0.5).
QString plainNumber(double value);
QString plainNumber(const ModeValue& value);

// A value read from a tag as the cards show it: a REAL with the given decimals, any other type as
// an integer.
QString readingText(const PlcValue& value, bool real, int decimals = 2);

// The type a value typed for a tag of this type is checked against: the tag's own DataType, and for
// a type the program does not know a 64-bit integer (such a tag is read and written as an integer).
DataType writeType(const TagType& type);

// The mode of the selector the value marks: for a REAL selector the first whose value lies within
// kModeTolerance of it, for every other type the first equal to it; none before any value was read.
inline constexpr double kModeTolerance = 1e-4;
std::optional<int> activeMode(const ModeTag& selector, const std::optional<PlcValue>& value);

// A mode row's label: the trimmed text, or "Modus {row}" (rows counted from 1) when it is empty.
QString modeLabel(const QString& text, int row);

// The label of the n-th selector added to a project with `count` selectors: "Steuerung {count+1}",
// German in both languages.
QString newSelectorLabel(qsizetype count);
// A new selector as the add action makes it: a fresh id, that label, no tag, the default modes.
ModeTag newSelector(qsizetype count);
// A new analog signal (REAL, no texts) and HVAC component (a fan on BOOL, on 1, off 0), each with a
// fresh id of bare digits.
AnalogTag newAnalog();
HvacSymbol newHvac();

// The tag an HVAC component is written to: "INT / DINT" components ("INT") by the tag's own width.
PlcTagRef hvacTagRef(const HvacSymbol& symbol);
// The type an HVAC component's on and off values are checked against: BOOL and REAL as they are,
// "INT / DINT" as whole numbers (the tag's own width then decides the range).
DataType hvacWriteType(const HvacSymbol& symbol);
// The value an HVAC on/off field's text stands for: empty gives `fallback`; otherwise a number
// (decimal comma accepted) the type can hold, else why not.
WriteValue::Result hvacValue(const QString& text, DataType type, double fallback);

// The six dummy components of the simulation panel, all off, bound to nothing.
QList<HvacSymbol> simulationDummies();

}  // namespace velmora::panels
