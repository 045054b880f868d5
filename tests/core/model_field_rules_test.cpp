/*
 * Runs the input field checks on typed texts and compares the message and the blocking flag of
 * each verdict. An accepted text gives an empty message that does not block; the refusals here all
 * block saving.
 */
#include <gtest/gtest.h>

#include "core/model/field_rules.h"
#include "support/qt_printers.h"

using namespace velmora;

TEST(FieldRules, TellWhatIsWrongAndWhetherItBlocksSaving) {
  struct Case {
    FieldVerdict verdict;
    QString text;
    bool blocking;
  };
  // The trailing true lets an empty text pass, which is otherwise refused. Whole numbers are
  // judged by value, so "7.0" passes and "7,5" does not. notBelow compares numbers, not texts: 5
  // is below 10 although "5" sorts after "10". An equal value passes, and a limit that cannot be
  // read, such as "abc", raises no complaint.
  const QList<Case> cases = {
      {FieldRules::required(QStringLiteral("Pump")), {}, false},
      {FieldRules::required(QStringLiteral("  ")), QStringLiteral("Required"), true},
      {FieldRules::isNumber(QStringLiteral("2,5")), {}, false},
      {FieldRules::isNumber(QStringLiteral("-1e3")), {}, false},
      {FieldRules::isNumber(QStringLiteral("abc")), QStringLiteral("\"abc\" is not a number"), true},
      {FieldRules::isNumber(QStringLiteral("nan")), QStringLiteral("\"nan\" is not a number"), true},
      {FieldRules::isNumber(QStringLiteral("inf")), QStringLiteral("\"inf\" is not a number"), true},
      {FieldRules::isNumber({}), QStringLiteral("Enter a number"), true},
      {FieldRules::isNumber({}, true), {}, false},
      {FieldRules::isWholeNumber(QStringLiteral("7"), 0, 10), {}, false},
      {FieldRules::isWholeNumber(QStringLiteral("7.0"), 0, 10), {}, false},
      {FieldRules::isWholeNumber(QStringLiteral("7,5"), 0, 10), QStringLiteral("Enter a whole number"), true},
      {FieldRules::isWholeNumber(QStringLiteral("11"), 0, 10), QStringLiteral("Enter a number from 0 to 10"),
       true},
      {FieldRules::isWholeNumber(QStringLiteral("-1"), 0, 10), QStringLiteral("Enter a number from 0 to 10"),
       true},
      {FieldRules::isWholeNumber({}, 0, 10, true), {}, false},
      {FieldRules::notBelow(QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("Min")),
       QStringLiteral("Below Min"), true},
      {FieldRules::notBelow(QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("Min")), {}, false},
      {FieldRules::notBelow(QStringLiteral("5"), QStringLiteral("abc"), QStringLiteral("Min")), {}, false},
  };
  // Cases have no names, so the index, counted from 0, identifies a failing one.
  for (qsizetype i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].verdict.text, cases[i].text) << "case " << i;
    EXPECT_EQ(cases[i].verdict.blocking, cases[i].blocking) << "case " << i;
  }
}
