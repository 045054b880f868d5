// The rules of HMI tiles (who may operate what, what a tap writes, what a tile shows) and of the
// element dialog (visible fields, preview, saving).

#include "core/hmi/hmi_element_form.h"
#include "core/hmi/hmi_tile_rules.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::hmi;

namespace {

using K = HmiWidgetKind;

// The defaults give a BOOL element on tag T, so a case names just what matters to it. An empty tag
// has to be passed explicitly.
HmiWidget element(K kind, const QString& tag = QStringLiteral("T"),
                  const QString& type = QStringLiteral("BOOL")) {
  HmiWidget widget;
  widget.kind = kind;
  widget.tag = tag;
  widget.dataType = TagType::fromName(type);
  return widget;
}

// Works on its own copy, so an element passed in by name stays locked for technicians.
HmiWidget released(HmiWidget widget) {
  widget.technicianWritable = true;
  return widget;
}

}  // namespace

TEST(HmiRulesTest, WhoMayOperateAndWhatATapDoes) {
  // The flags stand for programmer, connected and edit mode, in this order. Offline and editing
  // each differ from programmer in one flag, so a changed answer can be traced to that flag.
  const Access programmer{true, true, false};
  const Access technician{false, true, false};
  const Access offline{true, false, false};
  const Access editing{true, true, true};
  struct Case {
    const char* name;
    HmiWidget widget;
    Access access;
    bool write;
    bool lock;
    TapAction tap;
  };
  // The three answers do not follow from one another. A lamp may be written by a programmer and
  // yet has no tap action, and a locked push button refuses the write without showing a lock. A
  // missing connection shows the lock even to a programmer, while edit mode hides it.
  const QList<Case> cases = {
      {"programmer toggles a motor", element(K::motor), programmer, true, false, TapAction::toggle},
      {"technician is locked out of a motor", element(K::motor), technician, false, true, TapAction::none},
      {"technician operates a released valve", released(element(K::valve)), technician, true, false,
       TapAction::toggle},
      {"a push button is momentary", element(K::button), programmer, true, false, TapAction::momentary},
      {"a locked push button shows no lock (not a switch)", element(K::button), technician, false, false,
       TapAction::none},
      {"a lamp does nothing on tap", element(K::lamp), programmer, true, false, TapAction::none},
      {"nothing is written while disconnected", element(K::toggle), offline, false, true, TapAction::none},
      {"a switch without a tag has no lock", element(K::checkbox, ""), technician, false, false,
       TapAction::none},
      {"edit mode opens the editor and writes nothing", element(K::pump), editing, false, false,
       TapAction::openEditor},
      {"a technician in edit mode does nothing", element(K::pump), Access{false, true, true}, false, false,
       TapAction::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mayWrite(c.widget, c.access), c.write);
    EXPECT_EQ(showsLock(c.widget, c.access), c.lock);
    EXPECT_EQ(tapAction(c.widget, c.access), c.tap);
  }
  // Edit mode is entered by a programmer who is not in it yet. A technician has no way in, and a
  // long press inside edit mode does not enter it again.
  EXPECT_TRUE(longPressEntersEditMode(programmer));
  EXPECT_FALSE(longPressEntersEditMode(technician));
  EXPECT_FALSE(longPressEntersEditMode(editing));
}

TEST(HmiRulesTest, ToggleWritesOnUnlessTheValueIsOn) {
  HmiWidget motor = element(K::motor);
  EXPECT_EQ(toggleValue(motor, std::nullopt), 1.0);  // nothing known yet
  EXPECT_EQ(toggleValue(motor, 0.0), 1.0);
  EXPECT_EQ(toggleValue(motor, 1.0), 0.0);
  EXPECT_EQ(toggleValue(motor, 3.0), 0.0);  // anything but OFF counts as on
  // With OFF at 2 a value of 0 is no longer off. It counts as on, so the toggle writes OFF, which
  // is 2 and not 0.
  motor.onValue = 5;
  motor.offValue = 2;
  EXPECT_EQ(toggleValue(motor, 2.0), 5.0);
  EXPECT_EQ(toggleValue(motor, 0.0), 2.0);
}

TEST(HmiRulesTest, TileShowsValueLampsAndSubtitle) {
  // The second lamp gets no tag, which leaves a gap in the middle of the light.
  HmiWidget light = element(K::trafficLight, "Red");
  light.tag3 = QStringLiteral("Green");
  const PlcTagRef t{"T", DataType::boolean};
  const TagValues values{{{"Red", DataType::boolean}, 1.0},
                         {{"Green", DataType::boolean}, 0.0},
                         {t, 12.9},
                         {{"Temp", DataType::real}, 21.46}};
  // The list keeps three places even when a lamp has no tag: Red reads 1.0 and is lit, the unset
  // middle lamp is dark, and Green reads 0.0.
  EXPECT_EQ(tileLamps(light, values, false), (QList<bool>{true, false, false}));
  // Edit mode yields a dark list, not a missing one. The missing list is kept for lights of
  // another type, as the DINT light shows, whose lamps do not come from separate tags.
  EXPECT_EQ(tileLamps(light, values, true), (QList<bool>{false, false, false}));
  EXPECT_EQ(tileLamps(element(K::trafficLight, "Red", "DINT"), values, false), std::nullopt);
  // The stored number comes back unrounded even for a BOOL element. Rounding and cutting belong to
  // the subtitle.
  EXPECT_EQ(tileValue(element(K::lamp), values, false), 12.9);
  EXPECT_EQ(tileValue(element(K::lamp), values, true), std::nullopt);
  EXPECT_EQ(tileValue(element(K::lamp, "Missing"), values, false), std::nullopt);
  // Values are looked up by tag and type together, so a reading of T as BOOL does not serve an
  // element that wants DINT.
  EXPECT_EQ(tileValue(element(K::lamp, "T", "DINT"), values, false), std::nullopt);  // read as BOOL only

  HmiWidget temperature = element(K::lamp, "Temp", "REAL");
  temperature.unit = QStringLiteral("°C");
  HmiWidget emptyLight = element(K::trafficLight, "");
  struct Case {
    const char* name;
    HmiWidget widget;
    std::optional<double> value;
    QString expected;
  };
  // The subtitle falls back in steps: a value if the kind shows one and it is known, else the tag,
  // else a dash. The BOOL light counts its set tags, here Red and Green, and ignores the value
  // passed along. Integers are cut toward zero, so -3.7 gives -3 and not -4.
  const QList<Case> cases = {
      {"BOOL traffic light counts its tags", light, 1.0, "2 × BOOL"},
      {"BOOL traffic light without tags", emptyLight, std::nullopt, "—"},
      {"a gauge shows its tag, never the value", element(K::gauge, "Level", "REAL"), 3.0, "Level"},
      {"a display without a tag", element(K::digitalDisplay, ""), 3.0, "—"},
      {"no value yet: the tag", element(K::lamp, "Run"), std::nullopt, "Run"},
      {"an integer value is cut", element(K::motor, "M", "DINT"), 12.9, "12"},
      {"a negative one too", element(K::motor, "M", "DINT"), -3.7, "-3"},
      {"a REAL value with one decimal and unit", temperature, 21.46, "21.5 °C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tileSubtitle(c.widget, c.value), c.expected);
  }
}

TEST(HmiRulesTest, AnElementFailsWithTheFirstOfItsTagsThatCannotBeRead) {
  // Gone fails under both types on purpose. The text label on Gone then has a matching failure and
  // still must report none, so the result rests on its kind and not on a type that differs.
  const TagFailures failures{{{"Yellow", DataType::boolean}, "tag not found"},
                             {{"Green", DataType::boolean}, "no answer in time"},
                             {{"Gone", DataType::boolean}, "x"},
                             {{"Gone", DataType::real}, "x"}};
  // Red has no failure while Yellow and Green both have one. The tags are tried in lamp order, so
  // Yellow is the one reported and Green stays unmentioned.
  HmiWidget light = element(K::trafficLight, "Red");
  light.tag2 = QStringLiteral("Yellow");
  light.tag3 = QStringLiteral("Green");
  HmiWidget note = element(K::textLabel, "Gone");
  struct Case {
    const char* name;
    HmiWidget widget;
    bool editMode;
    std::optional<TileFailure> expected;
  };
  const QList<Case> cases = {
      {"a lamp of a BOOL traffic light", light, false, TileFailure{"Yellow", "tag not found"}},
      {"in edit mode nothing is read", light, true, std::nullopt},
      {"a tag that reads", element(K::gauge, "Level", "REAL"), false, std::nullopt},
      {"a single tag", element(K::gauge, "Gone", "REAL"), false, TileFailure{"Gone", "x"}},
      {"a tag that failed as another type", element(K::gauge, "Yellow", "REAL"), false, std::nullopt},
      {"a text label is never read", note, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tileFailure(c.widget, failures, c.editMode), c.expected);
  }
  // Two elements on one failed tag are two that show no value.
  const HmiScreen screen{
      "s", "S", {light, note, element(K::lamp, "Gone"), element(K::lamp, "Gone"), element(K::lamp, "Run")}};
  // The light counts once although two of its tags fail, and the two lamps on Gone count
  // separately: 1 + 2 = 3. The label and the lamp on Run add nothing.
  EXPECT_EQ(failedElements(screen, failures), 3);
  EXPECT_EQ(failedElements(screen, {}), 0);
}

TEST(HmiRulesTest, SliderSpansItsRange) {
  HmiWidget slider = element(K::slider, "S", "REAL");
  // Equal bounds would leave the slider no way to travel, so the upper end moves to 10 + 1 = 11.
  // The clamp uses this widened range, which is why 50 ends at 11 and not at 10.
  slider.min = 10;
  slider.max = 10;
  EXPECT_EQ(sliderRange(slider).high, 11.0);  // min = max spans one unit
  // Without a value the handle rests at the lower end.
  EXPECT_EQ(sliderPosition(slider, std::nullopt), 10.0);
  EXPECT_EQ(sliderPosition(slider, 50.0), 11.0);
  // The bounds are put in order before clamping: 100 and 0 act as 0 to 100, so -5 becomes 0 and 40
  // stays as it is.
  slider.min = 100;
  slider.max = 0;  // reversed bounds still clamp
  EXPECT_EQ(sliderPosition(slider, -5.0), 0.0);
  EXPECT_EQ(sliderPosition(slider, 40.0), 40.0);
}

TEST(HmiRulesTest, WrittenValuesAndTheirAuditText) {
  HmiWidget pump = element(K::pump, "P1", "DINT");
  pump.label = QStringLiteral("Pumpe 1");
  // A DINT cannot hold the fraction, so the value expected after the write is cut to 23. The REAL
  // setpoint below keeps its 23.7.
  EXPECT_EQ(valueAfterWrite(pump, 23.7), 23.0);
  // The audit text always has a decimal point, even for a DINT tag, and uses the label. The
  // setpoint has no label, so the name of its kind takes that place.
  EXPECT_EQ(writeDetail(pump, 1.0), "Pumpe 1 = 1.0 → P1");
  HmiWidget setpoint = element(K::slider, "SP", "REAL");
  EXPECT_EQ(valueAfterWrite(setpoint, 23.7), 23.7);
  EXPECT_EQ(writeDetail(setpoint, 23.5), "Schieberegler = 23.5 → SP");

  // Whole numbers get ".0" added and others keep their short form. A number written with an
  // exponent gets no such ending.
  EXPECT_EQ(formatDecimal(0), "0.0");
  EXPECT_EQ(formatDecimal(-2), "-2.0");
  EXPECT_EQ(formatDecimal(0.1), "0.1");
  EXPECT_EQ(formatDecimal(1e21), "1e+21");
}

TEST(HmiRulesTest, ElementFormShowsTheFieldsTheKindNeeds) {
  struct Case {
    const char* name;
    K kind;
    QString type;
    bool lampTags, hint, onOff, range;
  };
  // Lamp tags and the integer hint exclude each other: the type of the traffic light decides which
  // one appears. A lamp swaps its on and off fields for a range when it turns REAL, while a tank
  // keeps the range even as BOOL and shows both.
  const QList<Case> cases = {
      {"BOOL lamp", K::lamp, "BOOL", false, false, true, false},
      {"REAL lamp", K::lamp, "REAL", false, false, false, true},
      {"BOOL traffic light", K::trafficLight, "BOOL", true, false, false, false},
      {"integer traffic light", K::trafficLight, "DINT", false, true, false, false},
      {"DINT gauge", K::gauge, "DINT", false, false, false, true},
      {"BOOL tank", K::tank, "BOOL", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementForm form = ElementForm::forNew();
    form.kind = c.kind;
    form.dataType = TagType::fromName(c.type);
    EXPECT_EQ(form.showsLampTags(), c.lampTags);
    EXPECT_EQ(form.showsIntegerHint(), c.hint);
    EXPECT_EQ(form.showsOnOff(), c.onOff);
    EXPECT_EQ(form.showsRange(), c.range);
  }
}

TEST(HmiRulesTest, ElementFormPreviewFollowsTheFields) {
  ElementForm form = ElementForm::forNew();
  EXPECT_EQ(form.kind, K::lamp);
  EXPECT_EQ(form.dataType, DataType::boolean);
  // These starting texts are also the numbers that unreadable input falls back to, as the tests
  // below show.
  EXPECT_EQ((QStringList{form.onText, form.offText, form.minText, form.maxText}),
            (QStringList{"1.0", "0.0", "0.0", "100.0"}));
  // The preview needs no tag and no connection: a BOOL element is previewed as on, and a gauge at
  // 70.
  EXPECT_EQ(form.previewValue(), 1.0);
  form.chooseKind(K::gauge);  // a new kind brings its data type
  EXPECT_EQ(form.dataType, DataType::real);
  EXPECT_EQ(form.previewValue(), 70.0);
  // A decimal comma is accepted, so "5,5" becomes 5.5. The maximum is not a number and falls back
  // to 100.
  form.minText = QStringLiteral("5,5");
  form.maxText = QStringLiteral("viel");
  form.onText = QStringLiteral("7");
  const HmiWidget preview = form.previewWidget();
  EXPECT_EQ(preview.min, 5.5);
  EXPECT_EQ(preview.max, 100.0);
  EXPECT_EQ(preview.onValue, 1.0);  // the preview always switches 0/1
  form.chooseKind(K::trafficLight);
  EXPECT_EQ(form.previewValue(), 3.0);
  EXPECT_EQ(form.previewLamps(), std::nullopt);
  // Setting the type directly leaves the kind alone. As BOOL the light is previewed by a lamp list
  // with the middle lamp lit, where before it had the value 3 and no list.
  form.dataType = DataType::boolean;
  EXPECT_EQ(form.previewLamps(), (QList<bool>{false, true, false}));
}

TEST(HmiRulesTest, SavingAnElementTrimsTextsAndFallsBackOnBadNumbers) {
  HmiWidget existing = element(K::pump, "P1", "DINT");
  existing.id = QStringLiteral("w_1");
  existing.color = QStringLiteral("red");
  // A pump has no use for a second tag, so the form does not offer this field, yet saving must
  // carry it through.
  existing.tag2 = QStringLiteral("kept");  // hidden fields keep their values
  ElementForm form = ElementForm::from(existing);
  // Opening and saving without an edit must give back an equal element. The id is passed in by the
  // caller.
  EXPECT_EQ(form.toWidget(QStringLiteral("w_1")), existing);

  form.label = QStringLiteral("  Pumpe Nord ");
  form.tag = QStringLiteral(" P2\t");
  form.unit = QStringLiteral(" bar ");
  form.onText = QStringLiteral(" 2,5 ");
  form.offText = QStringLiteral("aus");
  form.minText = QStringLiteral("");
  form.maxText = QStringLiteral("x");
  // Texts lose the blanks and tabs around them, and " 2,5 " is still read as 2.5. The bad numbers
  // fall back field by field: OFF to 0, an empty minimum to 0 and the maximum to 100, without
  // stopping the save.
  const HmiWidget saved = form.toWidget(QStringLiteral("w_1"));
  EXPECT_EQ(saved.label, "Pumpe Nord");
  EXPECT_EQ(saved.tag, "P2");
  EXPECT_EQ(saved.tag2, "kept");
  EXPECT_EQ(saved.unit, "bar");
  EXPECT_EQ(saved.onValue, 2.5);
  EXPECT_EQ(saved.offValue, 0.0);
  EXPECT_EQ(saved.min, 0.0);
  EXPECT_EQ(saved.max, 100.0);
  EXPECT_EQ(saved.color, "red");

  // The fallback for ON is 1 and not 0. Otherwise a typing error would make ON and OFF the same
  // value.
  form.onText = QStringLiteral("nix");
  EXPECT_EQ(form.toWidget(QStringLiteral("w_1")).onValue, 1.0);
}
