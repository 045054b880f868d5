/*
 * Serializes a controller's symbols and structure templates into little-endian byte buffers. Both
 * functions append their fields to a Writer and hand out its bytes, or return nullopt when the
 * program or id is unknown. They keep no state, so each call builds its buffer anew from the
 * controller.
 */
#include "sim/listing.h"

#include <string>

namespace velmora::sim {

namespace {

// Symbol types of the entries that are not tags.
constexpr std::uint16_t kProgramType = 0x1068;
constexpr std::uint16_t kMapType = 0x1069;
constexpr std::uint16_t kRoutineType = 0x106D;
constexpr std::uint16_t kTaskType = 0x1070;

class Writer {
 public:
  void u8(std::uint8_t v) { m_bytes.push_back(v); }
  void u16(std::uint32_t v) { put(v, 2); }
  void u32(std::uint32_t v) { put(v, 4); }
  void text(const std::string& s) { m_bytes.insert(m_bytes.end(), s.begin(), s.end()); }
  std::vector<std::uint8_t> take() { return std::move(m_bytes); }
  std::size_t size() const { return m_bytes.size(); }

 private:
  // Writes the lowest n bytes of v, low byte first, so u16 drops whatever lies above 16 bits:
  // 0x20C4 becomes C4 20.
  void put(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> m_bytes;
};

// An entry takes 22 bytes plus the name: 4 + 2 + 2 + 3 * 4 + 2.
void entry(Writer& w, int instance, std::uint16_t type, int elementSize, const std::array<int, 3>& dims,
           const std::string& name) {
  w.u32(static_cast<std::uint32_t>(instance));
  w.u16(type);
  w.u16(static_cast<std::uint32_t>(elementSize));
  for (int d : dims) w.u32(static_cast<std::uint32_t>(d));
  w.u16(static_cast<std::uint32_t>(name.size()));
  w.text(name);
}

// Bits 13 and 14 of a symbol type count the array's dimensions, as on the controller.
std::uint16_t symbolType(const DataType& type, const std::array<int, 3>& dims) {
  int used = 0;
  for (int d : dims) used += d > 0 ? 1 : 0;
  // A DINT array with one dimension gives 0xC4 | 0x2000 = 0x20C4; three dimensions set both bits,
  // 0x6000.
  return static_cast<std::uint16_t>(type.code() | (used << 13));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> symbolListing(const Controller& controller,
                                                       std::string_view program) {
  // Entries that are not tags take the instance ids after the tags'.
  const auto programs = controller.programs();
  int nextInstance = static_cast<int>(controller.tags().size()) + 1;
  // The 2 leaves room for the map and task entries. With 10 tags and 2 programs, the programs get
  // 11 and 12, the map 13, the task 14, and the programs' routines 15 and 16.
  int routineInstance = nextInstance + static_cast<int>(programs.size()) + 2;
  Writer w;
  std::string scope;
  if (!program.empty()) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      if (lowerCase(programs[i]) != lowerCase(program)) continue;
      // The controller's own spelling is kept, because the tags below are matched to the scope
      // with an exact comparison.
      scope = programs[i];
      routineInstance += static_cast<int>(i);
    }
    if (scope.empty()) return std::nullopt;
  }
  // With an empty scope this picks the tags that belong to no program.
  for (const Tag& tag : controller.tags())
    if (tag.program == scope)
      entry(w, tag.instanceId, symbolType(tag.type, tag.dims), tag.type.size(), tag.dims, tag.localName());
  if (scope.empty()) {
    for (const std::string& p : programs) entry(w, nextInstance++, kProgramType, 0, {}, p);
    entry(w, nextInstance++, kMapType, 0, {}, "Map:Local");
    entry(w, nextInstance++, kTaskType, 0, {}, "Task:MainTask");
  } else {
    entry(w, routineInstance, kRoutineType, 0, {}, "Routine:MainRoutine");
  }
  return w.take();
}

std::optional<std::vector<std::uint8_t>> templateBuffer(const Controller& controller, int id) {
  const Udt* udt = controller.types().byId(id);
  if (!udt) return std::nullopt;
  // The body is built first, because the header in front of it carries its length.
  Writer body;
  for (const Member& m : udt->members) {
    const bool array = m.dims[0] > 0;
    // The info field depends on the member: the length for an array, the bit number for a packed
    // BOOL, otherwise 0.
    body.u16(static_cast<std::uint32_t>(array ? m.dims[0] : m.bit >= 0 ? m.bit : 0));
    body.u16(static_cast<std::uint32_t>(m.type.code() | (array ? 0x2000 : 0)));
    body.u32(static_cast<std::uint32_t>(m.offset));
  }
  body.text(udt->name);
  body.u8(0);
  for (const Member& m : udt->members) {
    body.text(m.name);
    body.u8(0);
  }
  Writer w;
  w.u16(static_cast<std::uint32_t>(udt->id));
  // Rounds up to whole 4-byte words. A structure "Pt" with one member "x" has 8 + 3 + 2 = 13 body
  // bytes, counted as 4 words.
  w.u32(static_cast<std::uint32_t>((body.size() + 3) / 4));
  w.u32(static_cast<std::uint32_t>(udt->size));
  w.u16(static_cast<std::uint32_t>(udt->members.size()));
  w.u16(0);  // the structure handle (a checksum on the controller) is not simulated
  std::vector<std::uint8_t> bytes = w.take();
  std::vector<std::uint8_t> rest = body.take();
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

}  // namespace velmora::sim
