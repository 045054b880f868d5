/*
 * Turns structure definitions into memory layouts and answers lookups of types by name or id. The
 * TypeTable constructor does all the work: it checks names and ids, hands out the free ids, then
 * lays out each structure, nested ones first. The lookups afterwards only read the finished maps.
 * Names are compared in lower case throughout, so lowerCase must be applied to whatever is used as
 * a key.
 */
#include "sim/data_types.h"

#include <algorithm>
#include <stdexcept>

namespace velmora::sim {

namespace {

struct AtomicInfo {
  Atomic atomic;
  const char* name;
  std::uint16_t code;
  int size;
};

// The rows must stay in the order of the Atomic enum, because info() uses the enum value as an
// index. STRING takes 4 + 82 + 2 = 88 bytes.
constexpr AtomicInfo kAtomics[] = {
    {Atomic::Bool, "bool", 0xC1, 1},   {Atomic::Sint, "sint", 0xC2, 1},
    {Atomic::Int, "int", 0xC3, 2},     {Atomic::Dint, "dint", 0xC4, 4},
    {Atomic::Lint, "lint", 0xC5, 8},   {Atomic::Real, "real", 0xCA, 4},
    {Atomic::Lreal, "lreal", 0xCB, 8}, {Atomic::String, "string", 0xDA, 4 + kStringCapacity + 2},
};

const AtomicInfo& info(Atomic atomic) {
  return kAtomics[static_cast<int>(atomic)];
}

// Rounds up to the next multiple by integer division: alignUp(5, 4) is 8 / 4 * 4 = 8, and
// alignUp(8, 4) stays 8.
int alignUp(int value, int alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

}  // namespace

std::string lowerCase(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return result;
}

std::optional<Atomic> atomicFromName(std::string_view name) {
  const std::string key = lowerCase(name);
  for (const AtomicInfo& a : kAtomics)
    if (key == a.name) return a.atomic;
  return std::nullopt;
}

std::uint16_t atomicCode(Atomic atomic) {
  return info(atomic).code;
}
int atomicSize(Atomic atomic) {
  return info(atomic).size;
}

// A type without an atomic must have its udt set, as the pointer is followed unchecked here and in
// alignment() and code().
int DataType::size() const {
  return atomic ? atomicSize(*atomic) : udt->size;
}

int DataType::alignment() const {
  if (!atomic) return udt->alignment;
  // An atomic is aligned to its own size, except STRING, whose 88 bytes start with a 4-byte
  // length.
  return *atomic == Atomic::String ? 4 : atomicSize(*atomic);
}

std::uint16_t DataType::code() const {
  return atomic ? atomicCode(*atomic) : static_cast<std::uint16_t>(0x8000 | udt->id);
}

// Dimensions of 0 count as unused: {2, 3, 0} gives 6 and {0, 0, 0} gives 1.
int elementCount(const std::array<int, 3>& dims) {
  int count = 1;
  for (int d : dims)
    if (d > 0) count *= d;
  return count;
}

// Unused places stay 0. The caller must pass at most three dimensions, since the copy does not
// check the room in the array.
std::array<int, 3> dimsArray(const std::vector<int>& dims) {
  std::array<int, 3> result{};
  std::copy(dims.begin(), dims.end(), result.begin());
  return result;
}

const Member* Udt::findMember(std::string_view name) const {
  const std::string key = lowerCase(name);
  for (const Member& m : members)
    if (!m.hidden && lowerCase(m.name) == key) return &m;
  return nullptr;
}

TypeTable::TypeTable(const std::vector<UdtDef>& defs) {
  for (const UdtDef& def : defs) {
    const std::string key = lowerCase(def.name);
    if (atomicFromName(key)) throw std::runtime_error("udts." + def.name + ": name of an atomic type");
    if (!m_defs.emplace(key, &def).second) throw std::runtime_error("udts." + def.name + ": defined twice");
    // Given ids are all recorded in this first pass, so that the numbering below can step around
    // them.
    if (def.id && !m_ids.emplace(*def.id, key).second)
      throw std::runtime_error("udts." + def.name + ": id " + std::to_string(*def.id) + " used twice");
  }
  // If 0x100 is given explicitly, the first structure without an id gets 0x101.
  int nextId = 0x100;
  for (const UdtDef& def : defs) {
    if (def.id) continue;
    while (m_ids.count(nextId)) ++nextId;
    m_ids.emplace(nextId, lowerCase(def.name));
  }
  for (const auto& [key, def] : m_defs) {
    std::vector<std::string> visiting;
    layout(key, visiting);
  }
}

// Works depth first: a member of a structure type is laid out before its own size and alignment
// are needed. Finished layouts are returned from m_udts, so a type used in several places is built
// once. `visiting` holds the path from the outermost type, and meeting a key on it again means
// recursion.
const Udt& TypeTable::layout(const std::string& key, std::vector<std::string>& visiting) {
  if (auto done = m_udts.find(key); done != m_udts.end()) return *done->second;
  const UdtDef& def = *m_defs.at(key);
  if (std::find(visiting.begin(), visiting.end(), key) != visiting.end())
    throw std::runtime_error("udts." + def.name + ": contains itself");
  visiting.push_back(key);

  auto udt = std::make_unique<Udt>();
  udt->name = def.name;
  udt->id = std::find_if(m_ids.begin(), m_ids.end(), [&](const auto& e) { return e.second == key; })->first;
  int offset = 0;
  int hostOffset = -1;  // the SINT host that takes the next BOOL bit, if any
  // A value of 8 means that no host has a free bit, so the next BOOL opens a new one.
  int nextBit = 8;
  int hosts = 0;
  for (const MemberDef& m : def.members) {
    const std::string where = "udts." + def.name + "." + m.name;
    DataType type;
    if (auto atomic = atomicFromName(m.type)) {
      type.atomic = atomic;
    } else if (m_defs.count(lowerCase(m.type))) {
      type.udt = &layout(lowerCase(m.type), visiting);
    } else {
      throw std::runtime_error(where + ": unknown type " + m.type);
    }
    if (m.dims.size() > 1) throw std::runtime_error(where + ": members have at most one dimension");
    if (udt->findMember(m.name)) throw std::runtime_error(where + ": defined twice");

    Member member{m.name, type, dimsArray(m.dims), 0, -1, false};
    // For BOOL a, BOOL b, DINT c the host is at 0 with a as bit 0 and b as bit 1; c is then
    // aligned from 1 to 4 and the size is 8. A BOOL array takes the other branch, with one byte
    // per element.
    if (type.isBool() && m.dims.empty()) {
      if (nextBit == 8) {
        hostOffset = offset;
        nextBit = 0;
        udt->members.push_back({"ZZZZZZZZZZ" + def.name + std::to_string(hosts++),
                                DataType{Atomic::Sint, nullptr},
                                {},
                                hostOffset,
                                -1,
                                true});
        offset += 1;
      }
      member.offset = hostOffset;
      member.bit = nextBit++;
    } else {
      // Any other member ends the run of bits, so a later BOOL gets a new host behind it.
      nextBit = 8;
      offset = alignUp(offset, type.alignment());
      member.offset = offset;
      offset += type.size() * elementCount(member.dims);
      udt->alignment = std::max(udt->alignment, type.alignment());
    }
    udt->members.push_back(std::move(member));
  }
  udt->alignment = std::max(udt->alignment, 4);
  // A structure without members still takes 4 bytes, and one of a LINT and a DINT grows from 12 to
  // 16.
  udt->size = alignUp(std::max(offset, 1), udt->alignment);
  visiting.pop_back();
  return *m_udts.emplace(key, std::move(udt)).first->second;
}

std::optional<DataType> TypeTable::find(std::string_view name) const {
  if (auto atomic = atomicFromName(name)) return DataType{atomic, nullptr};
  auto it = m_udts.find(lowerCase(name));
  if (it == m_udts.end()) return std::nullopt;
  // The result points into this table and is valid only as long as the table lives.
  return DataType{std::nullopt, it->second.get()};
}

const Udt* TypeTable::byId(int id) const {
  auto it = m_ids.find(id);
  return it == m_ids.end() ? nullptr : m_udts.at(it->second).get();
}

// The order is by ascending id, as m_ids is sorted by it.
std::vector<const Udt*> TypeTable::all() const {
  std::vector<const Udt*> result;
  for (const auto& [id, key] : m_ids) result.push_back(m_udts.at(key).get());
  return result;
}

}  // namespace velmora::sim
