// The simulated controller's symbol listings and structure templates, read back with a small
// reader of the controller's buffer layouts.

#include "support/plctag_sim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmora {
namespace {

using testing::PlcTagSim;

// One listing entry without its name, which symbols() uses as the map key. symbols() fills the
// fields by position, so their order must stay that of the buffer.
struct Symbol {
  uint32_t instance = 0;
  uint16_t type = 0;
  uint16_t elementSize = 0;
  uint32_t dims[3] = {};
};

// The eight bytes of one template member. What info means depends on the type: for the BOOL Run it
// is a bit number, for the array Hours the element count.
struct TemplateMember {
  uint16_t info = 0;
  uint16_t type = 0;
  uint32_t offset = 0;
};

class PlcSimListingTest : public ::testing::Test {
 protected:
  // The simulator is one shared instance, so its tag file is set before each test. A fatal failure
  // here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(sim.error.isEmpty()) << sim.error.toStdString();
    PlcTagSim::useTags(VELMORA_FIXTURES "/plc/sim_tags.json");
  }

  // Reads a special tag the way the listing operations do; empty when it fails.
  std::vector<uint8_t> readBuffer(const std::string& name) {
    const int32_t h = sim.create(PlcTagSim::attributes(name, "").c_str(), 5000);
    if (h < 0) return {};
    std::vector<uint8_t> bytes;
    // A failed read leaves the bytes empty, and the handle is still destroyed below.
    if (sim.read(h, 5000) == 0)
      for (int i = 0; i < sim.getSize(h); ++i) bytes.push_back(sim.getUint8(h, i));
    sim.destroy(h);
    return bytes;
  }

  // Puts a little-endian number together, lowest byte first: the bytes 23 01 (hex) give 0x0123 =
  // 291. width may be at most 4, and at() throws when the buffer is too short.
  static uint32_t le(const std::vector<uint8_t>& b, size_t at, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; ++i) v |= uint32_t(b.at(at + i)) << (8 * i);
    return v;
  }

  static std::map<std::string, Symbol> symbols(const std::vector<uint8_t>& b) {
    std::map<std::string, Symbol> result;
    size_t at = 0;
    // 22 is the fixed part before the name: 4 for the instance, 2 for the type, 2 for the element
    // size, 12 for three dimensions and 2 for the name's length.
    while (at + 22 <= b.size()) {
      Symbol s{le(b, at, 4),
               uint16_t(le(b, at + 4, 2)),
               uint16_t(le(b, at + 6, 2)),
               {le(b, at + 8, 4), le(b, at + 12, 4), le(b, at + 16, 4)}};
      const size_t length = le(b, at + 20, 2);
      EXPECT_LE(at + 22 + length, b.size());
      // A name listed twice keeps its later entry, so the size of the map counts distinct names.
      result[std::string(b.begin() + at + 22, b.begin() + at + 22 + length)] = s;
      at += 22 + length;
    }
    // The loop also ends when fewer than 22 bytes are left; this catches such a remainder.
    EXPECT_EQ(at, b.size());
    return result;
  }

  PlcTagSim& sim = PlcTagSim::instance();
};

TEST_F(PlcSimListingTest, ControllerListingHoldsTagsProgramsAndSystemEntries) {
  const auto tags = symbols(readBuffer("@tags"));
  for (const char* name : {"Start", "Level", "Counts", "Pump1", "M", "Title", "Program:MainProgram",
                           "Program:Boiler", "Map:Local", "Task:MainTask"})
    EXPECT_TRUE(tags.count(name)) << name;
  // Step belongs to MainProgram: the controller listing names the program but not the tags in it,
  // neither by local nor by full name.
  EXPECT_FALSE(tags.count("Step"));
  EXPECT_FALSE(tags.count("Program:MainProgram.Step"));

  EXPECT_EQ(tags.at("Level").type, 0x00CA);
  EXPECT_EQ(tags.at("Level").elementSize, 4);
  // Only the low byte is compared, which leaves the upper bits of a BOOL's type open.
  EXPECT_EQ(tags.at("Start").type & 0xFF, 0xC1);
  EXPECT_EQ(tags.at("Title").type, 0x00DA);
  EXPECT_EQ(tags.at("Title").elementSize, 88);
  // Arrays carry their number of dimensions in bits 13 and 14.
  EXPECT_EQ(tags.at("Counts").type, 0x20C4);
  EXPECT_EQ(tags.at("Counts").dims[0], 10u);
  // 0x4000 is the value 2 in bits 13 and 14, so M has two dimensions and dims[1] is the length of
  // the second.
  EXPECT_EQ(tags.at("M").type, 0x40C4);
  EXPECT_EQ(tags.at("M").dims[1], 3u);
  // Bit 15 marks a structure and the low 12 bits hold its template id, the number that "@udt/291"
  // asks for.
  EXPECT_EQ(tags.at("Pump1").type, 0x8000 | 291);
  EXPECT_EQ(tags.at("Pump1").elementSize, 24);
  EXPECT_EQ(tags.at("Motors").type, 0x8000 | 0x2000 | 291);
  EXPECT_GT(tags.at("Pump1").instance, 0u);
}

TEST_F(PlcSimListingTest, ProgramListingHoldsItsTagsByLocalName) {
  const auto tags = symbols(readBuffer("Program:MainProgram.@tags"));
  EXPECT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags.at("Step").type, 0x00C3);
  EXPECT_EQ(tags.at("Level").type, 0x00CA);
  EXPECT_TRUE(tags.count("Routine:MainRoutine"));
  // An unknown program fails in create or read, and readBuffer() turns both into an empty buffer.
  EXPECT_TRUE(readBuffer("Program:Nowhere.@tags").empty());
}

TEST_F(PlcSimListingTest, TemplateDescribesMembersWithBitsArraysAndNames) {
  const auto buffer = readBuffer("@udt/291");
  // The header takes 14 bytes; the member records follow it, then the names.
  ASSERT_GT(buffer.size(), 14u);
  EXPECT_EQ(le(buffer, 0, 2), 291u);
  EXPECT_EQ(le(buffer, 6, 4), 24u);  // structure size
  const uint32_t count = le(buffer, 10, 2);
  ASSERT_EQ(count, 4u);  // the hidden BOOL host, Run, Speed, Hours
  std::vector<TemplateMember> members;
  for (uint32_t i = 0; i < count; ++i) {
    // Members are 8 bytes apart: the third one starts at 14 + 16 = 30.
    const size_t at = 14 + 8 * i;
    members.push_back({uint16_t(le(buffer, at, 2)), uint16_t(le(buffer, at + 2, 2)), le(buffer, at + 4, 4)});
  }
  std::vector<std::string> names;
  std::string current;
  // With four members the names start at 14 + 32 = 46. Each ends with a zero byte, and text
  // without one is not counted.
  for (size_t at = 14 + 8 * count; at < buffer.size(); ++at) {
    if (buffer[at] == 0) {
      names.push_back(current);
      current.clear();
    } else {
      current += char(buffer[at]);
    }
  }
  // The template's own name comes first, so the name of members[i] is names[i + 1].
  ASSERT_EQ(names.size(), count + 1);
  EXPECT_EQ(names[0], "Motor_T");
  EXPECT_EQ(names[1].rfind("ZZZZZZZZZZ", 0), 0u);
  EXPECT_EQ(names[2], "Run");
  EXPECT_EQ(names[3], "Speed");
  EXPECT_EQ(names[4], "Hours");
  EXPECT_EQ(members[1].type, 0x00C1);
  EXPECT_EQ(members[1].info, 0);  // bit 0 of the host
  EXPECT_EQ(members[2].type, 0x00CA);
  EXPECT_EQ(members[2].offset, 4u);
  EXPECT_EQ(members[3].type & 0xFF, 0xC4);
  EXPECT_EQ(members[3].info, 4);  // array length

  // Valve_T got an id of its own; its Drive member names Motor_T's template.
  const auto listing = symbols(readBuffer("@tags"));
  const int valveId = listing.at("Valve1").type & 0x0FFF;
  const auto valve = readBuffer("@udt/" + std::to_string(valveId));
  ASSERT_GT(valve.size(), 14u);
  bool drive = false;
  // The type lies 2 bytes into a member record, after info.
  for (uint32_t i = 0; i < le(valve, 10, 2); ++i) drive |= le(valve, 14 + 8 * i + 2, 2) == (0x8000u | 291);
  EXPECT_TRUE(drive);
}

}  // namespace
}  // namespace velmora
