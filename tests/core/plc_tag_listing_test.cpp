/*
 * Builds the binary replies of a controller by hand and checks how they are turned into tags,
 * program names and structure members. One helper lays out tag entries and another a structure
 * template, so a test can cut, lengthen or falsify the bytes at known offsets. The first tests
 * cover what a tag tells about itself and how it opens into elements. Later ones parse listings,
 * gather them over all program scopes through a callback, and read templates, each time with
 * damaged input as well.
 */
#include "core/plc/tag_listing.h"

#include <gtest/gtest.h>

#include "plc_bytes.h"

using namespace velmora;
using plc_bytes::Exact;

namespace {

// One "@tags" entry as the controller lays it out.
QByteArray entry(quint32 instance, quint16 type, quint16 size, std::array<quint32, 3> dims,
                 const QByteArray& name) {
  using namespace plc_bytes;
  // The fixed part is 4 + 2 + 2 + 3 * 4 + 2 = 22 bytes, with the name's length in bytes 20 and 21
  // and the name from byte 22. The damaged-entry test overwrites the length by these offsets, so a
  // change of layout must be carried over there.
  QByteArray b;
  u32(b, instance);
  u16(b, type);
  u16(b, size);
  for (quint32 d : dims) u32(b, d);
  u16(b, quint16(name.size()));
  return b + name;
}

// `info` depends on the type: for a BOOL it is a bit number, for other types the array length,
// with 0 for a single value.
struct Member {
  quint16 info, type;
  QByteArray name;
};

// A "@udt/{id}" template: header, member descriptors, template name, member names.
QByteArray udt(const QList<Member>& members, int count = -1) {
  using namespace plc_bytes;
  // The header takes 2 + 4 + 4 + 2 + 2 = 14 bytes and each descriptor 8, so the names start at a
  // place that follows from the member count.
  QByteArray b;
  u16(b, 0x123);  // template id
  u32(b, 0);      // definition size
  u32(b, 16);     // structure size
  // A count of -1 writes the true number of members. Any other value lets a test lie: 0xFFFF puts
  // the end of the descriptors at 14 + 65535 * 8 = 524294, far past the real bytes.
  u16(b, quint16(count < 0 ? members.size() : count));
  u16(b, 0xBEEF);  // handle
  quint32 offset = 0;
  for (const Member& m : members) {
    u16(b, m.info);
    u16(b, m.type);
    u32(b, offset += 4);
  }
  // The length of 10 is given so that the closing zero byte is copied too; without it append would
  // stop before that byte and the first member name would run into the template name.
  b.append("Motor_T;n\0", 10);
  for (const Member& m : members) b.append(m.name + '\0');
  return b;
}

QStringList names(const QList<TagInfo>& tags) {
  QStringList list;
  for (const TagInfo& t : tags) list.append(t.name);
  return list;
}

}  // namespace

TEST(TagInfo, NamesTypesAndDimensions) {
  struct Case {
    quint16 type;
    std::array<qint64, 3> dims;
    const char* typeName;
    const char* dimsLabel;
  };
  const Case cases[] = {
      {0x00C4, {0, 0, 0}, "DINT", ""},     {0x00C1, {0, 0, 0}, "BOOL", ""},
      {0x20C3, {10, 0, 0}, "INT", "[10]"}, {0x00CA, {2, 3, 0}, "REAL", "[2,3]"},
      {0x00CB, {0, 0, 0}, "LREAL", ""},    {0x00C2, {0, 0, 0}, "SINT", ""},
      {0x00C5, {0, 0, 0}, "LINT", ""},     {0x00D3, {0, 0, 0}, "DWORD", ""},
      {0x00DA, {0, 0, 0}, "STRING", ""},   {0x8123, {0, 4, 0}, "UDT", "[4]"},
      {0x00A0, {0, 0, 0}, "0xA0", ""},     {0x0005, {0, 0, 0}, "0x05", ""},
  };
  // The array check follows from the label: a first character other than the terminating zero
  // means the label is not empty. The row with dimensions {0, 4, 0} shows that zero dimensions are
  // skipped, giving "[4]".
  for (const Case& c : cases) {
    const TagInfo tag{"T", c.type, 4, c.dims, 1};
    EXPECT_EQ(tag.typeName(), c.typeName) << c.type;
    EXPECT_EQ(tag.dimsLabel(), c.dimsLabel) << c.type;
    EXPECT_EQ(tag.isArray(), *c.dimsLabel != 0) << c.type;
  }
  // 0x8123 combines the structure bit 0x8000 with template number 0x123.
  const TagInfo udtTag{"P", 0x8123};
  EXPECT_TRUE(udtTag.isStructure());
  EXPECT_EQ(udtTag.templateId(), 0x123);
}

TEST(TagInfo, OpensArraysIntoAtMost512ElementsAndStructuresIntoMembers) {
  // An element keeps type and size but loses the dimensions, so it does not open again as an
  // array, and its instance goes from 7 to 0.
  const TagInfo counts{"Counts", 0x00C4, 4, {10, 0, 0}, 7};
  EXPECT_TRUE(isArrayNode(counts));
  const auto ten = arrayElements(counts, "Counts");
  ASSERT_EQ(ten.size(), 10);
  EXPECT_EQ(ten[9], (TagInfo{"Counts[9]", 0x00C4, 4, {0, 0, 0}, 0}));

  // One element is not worth opening as an array, and a DINT is no structure. Pump1 below has the
  // same dimensions but a structure type, so it opens straight into members.
  const TagInfo single{"One", 0x00C4, 4, {1, 0, 0}};
  EXPECT_FALSE(isArrayNode(single));
  EXPECT_FALSE(isStructureNode(single));

  const TagInfo big{"Big", 0x00CA, 4, {2000, 0, 0}};
  EXPECT_EQ(big.arrayLength(), 2000);
  // The second argument replaces the tag's own name as the start of each element name. Of the 2000
  // elements 512 are made, so the last index is 511.
  const auto shown = arrayElements(big, "Program:Main.Big");
  ASSERT_EQ(shown.size(), kMaxArrayElementsShown);
  EXPECT_EQ(shown.last().name, "Program:Main.Big[511]");

  // The array comes first: a structure array opens into elements, not into members.
  const TagInfo motors{"Motors", 0x8123, 40, {4, 0, 0}};
  EXPECT_TRUE(isArrayNode(motors));
  EXPECT_FALSE(isStructureNode(motors));
  EXPECT_TRUE(isStructureNode(TagInfo{"Pump1", 0x8123, 40, {1, 0, 0}}));
}

TEST(TagListing, ReadsEntriesAndSortsOutProgramsAndSystemNames) {
  // The hidden names carry an ordinary DINT type, so only their names can rule them out. A single
  // leading underscore, as in "_Single", is still a normal tag.
  QByteArray buffer;
  buffer += entry(0xFFFFFFFF, 0x00CA, 4, {0, 0, 0}, "Level");
  buffer += entry(2, 0x00C4, 4, {2000, 0, 0}, "Counts");
  buffer += entry(3, 0x8123, 40, {0, 0, 0}, "Pump1");
  buffer += entry(4, 0x1068, 0, {0, 0, 0}, "Program:MainProgram");
  for (const char* hidden : {"__Sys", "@Map", "Routine:Main", "Task:Cyclic", "Map:Local", "Cxn:Standard"})
    buffer += entry(5, 0x00C4, 4, {0, 0, 0}, hidden);
  buffer += entry(6, 0x00C1, 1, {0, 0, 0}, "_Single");

  // The prefix goes in front of tag names only; the program name comes back as it was sent.
  const TagListing listing = parseTagListing(Exact(buffer).bytes(), "Program:P.");
  EXPECT_EQ(listing.programs, QStringList{"Program:MainProgram"});
  ASSERT_EQ(names(listing.tags),
            (QStringList{"Program:P.Level", "Program:P.Counts", "Program:P.Pump1", "Program:P._Single"}));
  EXPECT_EQ(listing.tags[0], (TagInfo{"Program:P.Level", 0x00CA, 4, {0, 0, 0}, 0xFFFFFFFF}));
  EXPECT_EQ(listing.tags[1].dims, (std::array<qint64, 3>{2000, 0, 0}));
  EXPECT_EQ(listing.tags[2].templateId(), 0x123);
}

TEST(TagListing, StopsAtTheFirstDamagedEntry) {
  const QByteArray a = entry(1, 0x00C4, 4, {0, 0, 0}, "Alpha");
  const QByteArray b = entry(2, 0x00C4, 4, {0, 0, 0}, "Beta");
  // An entry with an empty name counts as damaged. Beta behind it is whole but must not be read.
  EXPECT_EQ(names(parseTagListing(a + entry(9, 0xC4, 4, {0, 0, 0}, "") + b).tags), QStringList{"Alpha"});

  // Every cut of a good buffer gives exactly the entries that are whole.
  const QByteArray full = a + b + entry(3, 0x00C4, 4, {0, 0, 0}, "Gamma");
  // The comparisons add up as 0 or 1 to the number of whole entries. Alpha takes 27 bytes and Beta
  // 26, so a cut at 52 expects Alpha alone and a cut at 53 expects both.
  for (qsizetype length = 0; length <= full.size(); ++length) {
    const QStringList expected = QStringList{"Alpha", "Beta", "Gamma"}.mid(
        0, (length >= a.size()) + (length >= a.size() + b.size()) + (length == full.size()));
    EXPECT_EQ(names(parseTagListing(Exact(full.left(length)).bytes()).tags), expected) << length;
  }

  QByteArray huge = entry(1, 0x00C4, 4, {0, 0, 0}, "X");
  // Sets the name length to 65535 although one byte of name follows. The entry must be dropped,
  // not read past the end.
  huge[20] = char(0xFF);
  huge[21] = char(0xFF);
  EXPECT_EQ(names(parseTagListing(Exact(a + huge).bytes()).tags), QStringList{"Alpha"});
}

TEST(TagListing, CollectsEveryScopeSortedCaseBlind) {
  const QByteArray controller = entry(1, 0xC4, 4, {0, 0, 0}, "beta") + entry(2, 0xC4, 4, {0, 0, 0}, "Alpha") +
                                entry(3, 0, 0, {0, 0, 0}, "Program:Main") +
                                entry(4, 0, 0, {0, 0, 0}, "Program:Gone") +
                                entry(5, 0xC4, 4, {0, 0, 0}, "counts");
  const QByteArray main = entry(6, 0xC3, 2, {0, 0, 0}, "Level") +
                          entry(7, 0, 0, {0, 0, 0}, "Program:Nested") +
                          entry(8, 0xC4, 4, {0, 0, 0}, "__Hidden");
  // Records each request, so the test can check which listings were asked for and in what order.
  QStringList asked;
  const auto tags = collectTags([&](const QString& listing) -> std::optional<QByteArray> {
    asked.append(listing);
    if (listing == "@tags") return controller;
    if (listing == "Program:Main.@tags") return main;
    return std::nullopt;
  });
  // "Program:Nested" stood inside a program's listing and is not asked for. "Program:Gone" gives
  // no data, yet the tags of the other scopes are still returned.
  EXPECT_EQ(asked, (QStringList{"@tags", "Program:Main.@tags", "Program:Gone.@tags"}));
  ASSERT_TRUE(tags);
  EXPECT_EQ(names(*tags), (QStringList{"Alpha", "beta", "counts", "Program:Main.Level"}));

  // Without the controller's own listing there is no result at all, as opposed to an empty list.
  EXPECT_FALSE(collectTags([](const QString&) { return std::optional<QByteArray>(); }));
}

TEST(UdtTemplate, ReadsMembersAndLeavesHiddenOnesOut) {
  const QByteArray buffer = udt({{0, 0x00C1, "Run"},
                                 {0, 0x00CA, "Speed"},
                                 {4, 0x00C4, "Hours"},
                                 {0, 0x00C2, "ZZZZZZZZZZMotor_T0"},
                                 {0, 0x00C4, "__pad"},
                                 {0, 0x8124, "Valve"}});
  const auto members = parseUdtTemplate(Exact(buffer).bytes());
  ASSERT_TRUE(members);
  // Size and instance are 0 for every member, and the 4 given for Hours becomes its first
  // dimension. Valve keeps its structure type, so it can be opened further.
  EXPECT_EQ(*members, (QList<TagInfo>{{"Run", 0x00C1, 0, {0, 0, 0}, 0},
                                      {"Speed", 0x00CA, 0, {0, 0, 0}, 0},
                                      {"Hours", 0x00C4, 0, {4, 0, 0}, 0},
                                      {"Valve", 0x8124, 0, {0, 0, 0}, 0}}));
  EXPECT_EQ((*members)[2].typeName() + (*members)[2].dimsLabel(), "DINT[4]");
}

TEST(UdtTemplate, BoolMemberBitNumberIsNoArrayLength) {
  // The 5 on the BOOL must not become a dimension, while the 3 on the SINT must.
  const auto members = parseUdtTemplate(udt({{5, 0x00C1, "Alarm"}, {3, 0x00C2, "Codes"}}));
  ASSERT_TRUE(members);
  EXPECT_FALSE(isArrayNode((*members)[0]));
  EXPECT_EQ((*members)[0].dims, (std::array<qint64, 3>{0, 0, 0}));
  EXPECT_TRUE(isArrayNode((*members)[1]));
}

TEST(UdtTemplate, ShortOrDamagedTemplatesStayInsideTheBuffer) {
  const QByteArray good = udt({{0, 0x00C1, "Run"}, {0, 0x00CA, "Speed"}});
  // The whole template has 14 + 16 + 10 + 4 + 6 = 50 bytes. From 14 bytes on the header is
  // complete and a list is returned, possibly empty; at 42 bytes the first name reads "Ru".
  for (qsizetype length = 0; length <= good.size(); ++length) {
    const auto members = parseUdtTemplate(Exact(good.left(length)).bytes());
    ASSERT_EQ(members.has_value(), length > 13) << length;
    // A cut name is read up to the end of the buffer.
    if (members && !members->isEmpty()) {
      EXPECT_TRUE(QString("Run").startsWith(members->first().name)) << length;
    }
  }
  EXPECT_EQ(parseUdtTemplate(good.left(14)), QList<TagInfo>{});  // the header alone: no members
  EXPECT_EQ(parseUdtTemplate(good).value().size(), 2);

  // A member count far beyond the buffer: descriptors and names simply run out.
  EXPECT_EQ(parseUdtTemplate(Exact(udt({{0, 0x00C1, "Run"}}, 0xFFFF)).bytes()), QList<TagInfo>{});
  // Fewer names than members: the unnamed ones are left out.
  QByteArray fewNames = udt({{0, 0x00C1, "Run"}, {0, 0x00CA, "Speed"}});
  // Removes "Speed" together with its zero byte, while both descriptors and the count of 2 stay.
  fewNames.chop(QByteArray("Speed").size() + 1);
  EXPECT_EQ(names(parseUdtTemplate(Exact(fewNames).bytes()).value()), QStringList{"Run"});
}
