#pragma once

// The simulated controller's memory: one little-endian image per tag, laid out like a Logix
// controller's, addressed by tag name with member paths, array indexes and program scope.
// Thread-safe: one mutex guards every tag's memory.

#include "sim/data_types.h"
#include "sim/tag_file.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora::sim {

struct Tag {
  std::string name;     // as in the tag file, program scope with its "Program:{program}." prefix
  std::string program;  // "Program:{program}", or empty for controller scope
  DataType type;
  std::array<int, 3> dims{};
  int instanceId = 0;
  std::vector<std::uint8_t> data;
  std::optional<SimSpec> sim;
  Fail fail = Fail::None;
  int stallMs = 0;

  bool failsOn(Fail what) const { return fail == what || fail == Fail::All; }
  std::string localName() const { return program.empty() ? name : name.substr(program.size() + 1); }
};

// One addressed element of a tag, and how many elements of its type follow it in its array.
struct Element {
  const Tag* tag = nullptr;
  DataType type;
  int offset = 0;
  int bit = -1;  // a BOOL member of a structure
  int available = 1;

  int bytesFor(int count) const { return bit >= 0 ? 1 : count * type.size(); }
};

class Controller {
 public:
  using Clock = std::chrono::steady_clock;

  // Throws std::runtime_error for unknown types, bad values and duplicate names.
  explicit Controller(const TagFile& file);

  const Identity& identity() const { return m_identity; }
  int latencyMs() const { return m_latencyMs; }
  bool listsTags() const { return m_listing; }
  const TypeTable& types() const { return m_types; }
  const std::vector<Tag>& tags() const { return m_tags; }
  std::vector<std::string> programs() const;  // "Program:{name}", in order of first use

  // Case-insensitive, like Logix: "Pump1.Speed", "Counts[3]", "M[1,2]",
  // "Program:MainProgram.Step". Nullopt when nothing by that name exists.
  std::optional<Element> resolve(std::string_view name) const;

  // Copy `count` elements out of or into memory. Moving values are computed for the moment of the
  // read. A BOOL reads as one byte 0x01 for true (0xFF from firmware before revision 29); any
  // non-zero byte written to a BOOL makes it true.
  std::vector<std::uint8_t> read(const Element& element, int count, Clock::time_point now);
  void write(const Element& element, int count, const std::vector<std::uint8_t>& bytes);

 private:
  Tag makeTag(const TagDef& def, int instanceId) const;

  Identity m_identity;
  int m_latencyMs = 0;
  bool m_listing = true;
  TypeTable m_types;
  std::vector<Tag> m_tags;
  std::unordered_map<std::string, std::size_t> m_byName;  // lower-case full name
  Clock::time_point m_start = Clock::now();
  std::mutex m_mutex;
};

}  // namespace velmora::sim
