/*
 * Turns the program's documents (screens, logic pages, plant schemas and plan annotations) into
 * JSON and back, copies them under new ids and writes networks as structured text. Reading and
 * writing nest alike: a page reads its networks, these their branches, and these their blocks.
 * Each fromJson fills its fields by position and each toJson uses the same short keys, so a new
 * field has to be added to both. The text path runs from blockTerm through toStructuredText to
 * networksAsText.
 */
#include "core/model/documents.h"

#include "core/model/ids.h"

#include <QCoreApplication>

#include <iterator>

namespace velmora {

namespace {

// In the order of HmiWidgetKind: one label in every language.
constexpr const char* kKindLabels[] = {
    "Lampe",
    "Taster",
    "Schalter",
    "Checkbox",
    "Gauge",
    "Ampel",
    "Förderband",
    "Digitalanzeige",
    "Analoganzeige",
    "Schieberegler",
    "Motor",
    "Pumpe",
    "Ventil",
    "Tank / Füllstand",
    "Textfeld",
};
// Catches a kind added without a label, or the reverse. It compares only the lengths; the order
// has to be kept by hand, because the kind is used as the index.
static_assert(std::size(kKindLabels) == EnumNames<HmiWidgetKind>::names.size());

}  // namespace

QString hmiWidgetKindLabel(HmiWidgetKind kind) {
  // The labels contain umlauts, so the bytes are decoded explicitly as UTF-8.
  return QString::fromUtf8(kKindLabels[std::size_t(kind)]);
}

QStringList HmiWidget::allTags() const {
  // Other widgets report only their first tag, even if tag2 or tag3 is filled.
  if (!isBoolTrafficLight()) return tag.isEmpty() ? QStringList() : QStringList{tag};
  QStringList tags;
  // A tag used by two lamps is listed twice; the order is that of the lamps.
  for (const QString& lamp : {tag, tag2, tag3}) {
    if (!lamp.isEmpty()) tags.append(lamp);
  }
  return tags;
}

HmiWidget HmiWidget::copy(const QString& newId) const {
  HmiWidget widget = *this;
  widget.id = newId;
  return widget;
}

HmiWidget HmiWidget::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("HmiWidget"));
  // The values are given by position, so their order must match the members of HmiWidget. The
  // second argument is the value for a missing key, such as 100.0 for max.
  return {r.requiredText("id"),
          r.enumeration("k", HmiWidgetKind::lamp),
          r.text("l"),
          r.text("t"),
          r.tagType("dt", DataType::boolean),
          r.real("on", 1.0),
          r.real("off", 0.0),
          r.real("min", 0.0),
          r.real("max", 100.0),
          r.text("u"),
          r.boolean("tw"),
          r.text("t2"),
          r.text("t3"),
          r.text("col")};
}

Json HmiWidget::toJson() const {
  Json json{{"id", textToJson(id)},
            {"k", textToJson(enumName(kind))},
            {"l", textToJson(label)},
            {"t", textToJson(tag)},
            {"dt", textToJson(dataType.name())},
            {"on", onValue},
            {"off", offValue},
            {"min", min},
            {"max", max},
            {"u", textToJson(unit)},
            {"tw", technicianWritable}};
  // Optional texts are written only when filled, which keeps the records of simple widgets short.
  if (!tag2.isEmpty()) json["t2"] = textToJson(tag2);
  if (!tag3.isEmpty()) json["t3"] = textToJson(tag3);
  if (!color.isEmpty()) json["col"] = textToJson(color);
  return json;
}

HmiScreen HmiScreen::copyWithNewId(const QString& newId, const QString& newName) const {
  HmiScreen screen{newId, newName, {}};
  screen.widgets.reserve(widgets.size());
  // Widgets are copied one by one because each needs an id of its own next to the original's.
  // Their tags stay, so the copy is bound to the same tags.
  for (const HmiWidget& widget : widgets) screen.widgets.append(widget.copy(copiedId(widget.id)));
  return screen;
}

HmiScreen HmiScreen::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("HmiScreen"));
  return {r.requiredText("id"), r.text("n"), r.list<HmiWidget>("w")};
}

Json HmiScreen::toJson() const {
  return {{"id", textToJson(id)}, {"n", textToJson(name)}, {"w", listToJson(widgets)}};
}

QString logicStyleCode(LogicStyle style) {
  switch (style) {
    case LogicStyle::st:
      return QStringLiteral("ST");
    case LogicStyle::fup:
      return QStringLiteral("FUP");
    case LogicStyle::kop:
      return QStringLiteral("KOP");
    case LogicStyle::cfc:
      return QStringLiteral("CFC");
    case LogicStyle::awl:
      return QStringLiteral("AWL");
    case LogicStyle::sfc:
      // The shown code differs from the style's own name here. pageMatches searches this code, so
      // the filter "as" finds these pages, while toJson stores enumName(style).
      return QStringLiteral("AS");
  }
  return {};
}

QString logicStyleLabel(LogicStyle style) {
  const char* label = nullptr;
  switch (style) {
    case LogicStyle::st:
      label = QT_TRANSLATE_NOOP("velmora::LogicStyle", "Structured Text");
      break;
    case LogicStyle::fup:
      label = QT_TRANSLATE_NOOP("velmora::LogicStyle", "Function Block Diagram");
      break;
    case LogicStyle::kop:
      label = QT_TRANSLATE_NOOP("velmora::LogicStyle", "Ladder Diagram");
      break;
    case LogicStyle::cfc:
      label = QT_TRANSLATE_NOOP("velmora::LogicStyle", "Continuous Function Chart");
      break;
    case LogicStyle::awl:
      label = QT_TRANSLATE_NOOP("velmora::LogicStyle", "Instruction List");
      break;
    case LogicStyle::sfc:
      label = QT_TRANSLATE_NOOP("velmora::LogicStyle", "Sequential Function Chart");
      break;
  }
  return label ? QCoreApplication::translate("velmora::LogicStyle", label) : QString();
}

LogicBlock LogicBlock::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("LogicBlock"));
  // A block without an id is accepted and gets "b", whereas widgets, pages and components ask for
  // their id with requiredText.
  return {r.text("id", QStringLiteral("b")), r.enumeration("t", LogicBlockType::contactNO), r.text("tg"),
          r.text("p")};
}

Json LogicBlock::toJson() const {
  return {{"id", textToJson(id)},
          {"t", textToJson(enumName(type))},
          {"tg", textToJson(tag)},
          {"p", textToJson(param)}};
}

LogicBranch LogicBranch::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("LogicBranch"));
  return {r.list<LogicBlock>("b")};
}

Json LogicBranch::toJson() const {
  return {{"b", listToJson(blocks)}};
}

// No branches given means one empty branch, but a given empty list stays empty. The parameter id
// has been moved from by the time the output is built, so this->id is read instead; that needs id
// to be declared before output. The id "nw_5" gives the output id "out_nw_5".
LogicNetwork::LogicNetwork(QString id, QString title, std::optional<QList<LogicBranch>> branches,
                           std::optional<LogicBlock> output)
    : id(std::move(id)),
      title(std::move(title)),
      branches(branches ? std::move(*branches) : QList<LogicBranch>{LogicBranch{}}),
      output(output ? std::move(*output)
                    : LogicBlock{QStringLiteral("out_") + this->id, LogicBlockType::coil, {}, {}}) {}

namespace {

// Keeps the generated text readable while a block still has no tag: an empty coil network over A
// gives "<Tag> := A;".
QString tagOrPlaceholder(const QString& tag) {
  return tag.isEmpty() ? QStringLiteral("<Tag>") : tag;
}

// Timers and the counter are read through their output Q, with type and parameter in brackets: tag
// T1 and parameter T#5s give "T1.Q (TON T#5s)".
QString blockTerm(const LogicBlock& block) {
  const QString tag = tagOrPlaceholder(block.tag);
  switch (block.type) {
    case LogicBlockType::contactNC:
      return QStringLiteral("NOT ") + tag;
    case LogicBlockType::ton:
      return QStringLiteral("%1.Q (TON %2)").arg(tag, block.param);
    case LogicBlockType::tof:
      return QStringLiteral("%1.Q (TOF %2)").arg(tag, block.param);
    case LogicBlockType::ctu:
      return QStringLiteral("%1.Q (CTU %2)").arg(tag, block.param);
    // Coils can stand in a branch too when a record says so; they are then read like a normally
    // open contact.
    case LogicBlockType::contactNO:
    case LogicBlockType::coil:
    case LogicBlockType::coilSet:
    case LogicBlockType::coilReset:
      return tag;
  }
  return tag;
}

}  // namespace

QString LogicNetwork::toStructuredText() const {
  QStringList paths;
  for (const LogicBranch& branch : branches) {
    // An empty branch must not add a path, or the condition would hold an OR with nothing beside
    // it.
    if (branch.blocks.isEmpty()) continue;
    QStringList terms;
    for (const LogicBlock& block : branch.blocks) terms.append(blockTerm(block));
    // Blocks in a branch are joined by AND, branches by OR. Brackets appear only around two or
    // more terms: the branches A, NOT B and C with the coil M give "M := (A AND NOT B) OR C;".
    paths.append(terms.size() == 1
                     ? terms.first()
                     : QLatin1Char('(') + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')'));
  }
  // No condition means no statement; networksAsText writes "// (leer)" in its place.
  if (paths.isEmpty()) return {};
  const QString condition = paths.join(QStringLiteral(" OR "));
  const QString target = tagOrPlaceholder(output.tag);
  // Set and reset coils write only while the condition holds and otherwise leave the tag alone, so
  // they need an IF. A plain coil is assigned the condition itself, true or false.
  if (output.type == LogicBlockType::coilSet || output.type == LogicBlockType::coilReset) {
    const QString value =
        output.type == LogicBlockType::coilSet ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return QStringLiteral("IF %1 THEN\n    %2 := %3;\nEND_IF").arg(condition, target, value);
  }
  return QStringLiteral("%1 := %2;").arg(target, condition);
}

LogicNetwork LogicNetwork::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("LogicNetwork"));
  std::optional<QList<LogicBranch>> branches;
  // A missing "br" stays unset and lets the constructor add one empty branch. A stored empty list
  // is passed on as empty, so it reads back as it was written.
  if (r.has("br")) branches = r.list<LogicBranch>("br");
  return LogicNetwork(r.text("id", QStringLiteral("n")), r.text("ti"), std::move(branches),
                      r.object<LogicBlock>("o"));
}

Json LogicNetwork::toJson() const {
  return {{"id", textToJson(id)},
          {"ti", textToJson(title)},
          {"br", listToJson(branches)},
          {"o", output.toJson()}};
}

QString shownCode(const QString& code) {
  // Only the end is cut; spaces at the start are indentation and stay.
  qsizetype end = code.size();
  while (end > 0 && code.at(end - 1).isSpace()) --end;
  return code.left(end);
}

int LogicPage::lineCount() const {
  const QString shown = shownCode(code);
  // With line ends at the end gone, the lines are the remaining line ends plus one: "a\n\nb\n"
  // counts 3. Code made only of white space counts 0, which pageSize reports as nothing to count.
  return shown.trimmed().isEmpty() ? 0 : static_cast<int>(shown.count(QLatin1Char('\n'))) + 1;
}

QString LogicPage::networksAsText() const {
  QStringList sections;
  for (qsizetype i = 0; i < networks.size(); ++i) {
    // Networks are numbered from 1 in list order, so the numbers shift when one is removed. A
    // title follows after a colon: "// Netzwerk 2: Pumpe".
    QString heading = QStringLiteral("// Netzwerk %1").arg(i + 1);
    const QString title = networks[i].title.trimmed();
    if (!title.isEmpty()) heading += QStringLiteral(": ") + title;
    const QString text = networks[i].toStructuredText();
    sections.append(heading + QLatin1Char('\n') + (text.isEmpty() ? QStringLiteral("// (leer)") : text));
  }
  QString all = sections.join(QStringLiteral("\n\n"));
  qsizetype end = all.size();
  while (end > 0 && all.at(end - 1).isSpace()) --end;
  all.truncate(end);
  return all;
}

LogicPage LogicPage::copyWithNewId(const QString& newId, const QString& newName) const {
  LogicPage page = *this;
  page.id = newId;
  page.name = newName;
  return page;
}

LogicPage LogicPage::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("LogicPage"));
  return {r.requiredText("id"), r.text("n"),
          r.text("no"),         r.enumeration("s", LogicStyle::st),
          r.text("c"),          r.list<LogicNetwork>("nw")};
}

Json LogicPage::toJson() const {
  Json json{{"id", textToJson(id)},
            {"n", textToJson(name)},
            {"no", textToJson(note)},
            {"s", textToJson(enumName(style))},
            {"c", textToJson(code)}};
  // Pages without networks, as text pages usually are, get no "nw" key at all.
  if (!networks.isEmpty()) json["nw"] = listToJson(networks);
  return json;
}

SchemaComponent SchemaComponent::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("SchemaComponent"));
  return {r.requiredText("id"), r.enumeration("k", SchemaKind::fan),
          r.text("l"),          r.real("x", 0.5),
          r.real("y", 0.5),     r.text("op"),
          r.text("f"),          r.text("s"),
          r.text("a")};
}

Json SchemaComponent::toJson() const {
  return {{"id", textToJson(id)},
          {"k", textToJson(enumName(kind))},
          {"l", textToJson(label)},
          {"x", x},
          {"y", y},
          {"op", textToJson(opTag)},
          {"f", textToJson(faultTag)},
          {"s", textToJson(setpointTag)},
          {"a", textToJson(actualTag)}};
}

PlantSchema PlantSchema::copyWithNewId(const QString& newId, const QString& newName) const {
  PlantSchema schema{newId, newName, type, {}};
  schema.components.reserve(components.size());
  // Taken by value on purpose: the id is changed on the loop's own copy, which is then moved into
  // the new schema, and the source keeps its ids.
  for (SchemaComponent component : components) {
    component.id = copiedId(component.id);
    schema.components.append(std::move(component));
  }
  return schema;
}

PlantSchema PlantSchema::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("PlantSchema"));
  // A schema stored without a type is read as "Lüftung"; toJson then writes that type out.
  return {r.requiredText("id"), r.text("n"), r.text("t", QStringLiteral("Lüftung")),
          r.list<SchemaComponent>("c")};
}

Json PlantSchema::toJson() const {
  return {{"id", textToJson(id)},
          {"n", textToJson(name)},
          {"t", textToJson(type)},
          {"c", listToJson(components)}};
}

PlanAnnotation PlanAnnotation::fromJson(const Json& json) {
  const JsonReader r(json, QStringLiteral("PlanAnnotation"));
  // Type and the four coordinates are demanded from the record, while colour, text, image and
  // scale may be missing. The keys a, b, c and d stand for x1, y1, x2 and y2.
  return {r.requiredText("t"), r.requiredReal("a"), r.requiredReal("b"),
          r.requiredReal("c"), r.requiredReal("d"), r.integer("col", kDefaultColor),
          r.text("x"),         r.text("im"),        r.real("sc", 1.0)};
}

Json PlanAnnotation::toJson() const {
  Json json{{"t", textToJson(type)}, {"a", x1}, {"b", y1}, {"c", x2}, {"d", y2}, {"col", color},
            {"x", textToJson(text)}};
  if (!image.isEmpty()) json["im"] = textToJson(image);
  // Left out exactly when it equals the value fromJson falls back to, so a scale of 1.0 survives
  // the round trip. Changing one default means changing the other.
  if (scale != 1.0) json["sc"] = scale;
  return json;
}

}  // namespace velmora
