#pragma once

#include <QCoreApplication>
#include <QString>

namespace velmora {

// What a dialog says about a field's text as the user types: nothing when it is fine, otherwise
// the reason, shown under the field. A blocking verdict keeps the dialog's Save disabled; a
// warning (a tag the controller does not list) only tells.
struct FieldVerdict {
  QString text;
  bool blocking = false;

  static FieldVerdict fine() { return {}; }
  static FieldVerdict error(const QString& text) { return {text, true}; }
  static FieldVerdict warning(const QString& text) { return {text, false}; }
  bool isFine() const { return text.isEmpty(); }
};

// The checks the dialogs' fields share.
class FieldRules {
  Q_DECLARE_TR_FUNCTIONS(velmora::FieldRules)
 public:
  // "Required" for an empty (or blank) text.
  static FieldVerdict required(const QString& text);
  // A finite number, or empty when `optional`.
  static FieldVerdict isNumber(const QString& text, bool optional = false);
  // A whole number within [min, max], or empty when `optional`.
  static FieldVerdict isWholeNumber(const QString& text, qint64 min, qint64 max, bool optional = false);
  // A number not below the lower bound's text (a lower bound that is not a number is its own
  // field's fault and passes here).
  static FieldVerdict notBelow(const QString& text, const QString& lowerText, const QString& lowerName);
};

}  // namespace velmora
