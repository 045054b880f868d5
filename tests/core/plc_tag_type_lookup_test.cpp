/*
 * Checks how an address is resolved against a tag list to the type of the one element, member or
 * bit it names. A table pairs addresses with an expected type name, or with nothing when the
 * address has no match. Structure members come from a callback keyed by template id, and its call
 * counter shows whether a lookup asked for a template.
 */
#include "core/plc/tag_type_lookup.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(TagTypeLookup, FollowsIndexesMembersProgramsAndBits) {
  const QList<TagInfo> tags = {
      {"Counts", 0xC4, 4, {10, 0, 0}}, {"Level", 0xCA, 4, {}},    {"Big", 0xC5, 8, {}},
      {"Pump1", 0x8123, 12, {}},       {"Title", 0x8FCE, 88, {}}, {"Program:Main.Step", 0xC3, 2, {}},
      {"Small", 0xC2, 1, {}},
  };
  int asked = 0;
  const TemplateMembers members = [&](int id) -> std::optional<QList<TagInfo>> {
    ++asked;
    // Pump1's type 0x8123 arrives here as id 0x123. Title's 0x8FCE gets no members, so Title.LEN
    // has no result.
    if (id != 0x123) return std::nullopt;
    return QList<TagInfo>{{"Run", 0xC1, 1, {}}, {"Speed", 0xCA, 4, {}}, {"Hours", 0xC4, 4, {4, 0, 0}}};
  };
  const struct {
    const char* address;
    std::optional<QString> type;
  } cases[] = {
      {"Counts[2]", "DINT"},
      {"counts[9]", "DINT"},
      {"Level", "REAL"},
      {"Big", "LINT"},
      {"Pump1.speed", "REAL"},
      {"Pump1.Hours[3]", "DINT"},
      {"Pump1.Run", "BOOL"},
      {"Pump1", "UDT"},
      {"Program:Main.Step", "INT"},
      {"Counts[1].4", "BOOL"},
      {"Small.7", "BOOL"},
      {"Nope", std::nullopt},
      {"Level[0]", std::nullopt},
      {"Level.2", std::nullopt},
      {"Pump1.Nope", std::nullopt},
      {"Pump1.Speed[1]", std::nullopt},
      {"Title.LEN", std::nullopt},  // its template cannot be read here
      {"Program:Other.Step", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const std::optional<TagInfo> found = lookUpTagType(tags, QString::fromLatin1(c.address), members);
    ASSERT_EQ(found.has_value(), c.type.has_value());
    if (!found) continue;
    EXPECT_EQ(found->typeName(), *c.type);
    // The result carries the address as requested: "counts[9]" keeps its small c although the list
    // has "Counts".
    EXPECT_EQ(found->name, QString::fromLatin1(c.address));
    EXPECT_FALSE(found->isArray());
  }
  EXPECT_EQ(lookUpTagType(tags, QStringLiteral("Big"), members)->elementSize, 8);
  // The Pump1 rows above already raised the counter.
  asked = 0;
  lookUpTagType(tags, QStringLiteral("Counts[1]"), members);
  EXPECT_EQ(asked, 0) << "only structures on the path are asked for";
}
