#pragma once

// Logix data types as the simulated controller lays them out in memory: atomic types with their
// CIP type codes and sizes, and structure types with Logix-like member alignment, consecutive
// BOOL members packed as bits into hidden SINT host members.

#include "sim/tag_file.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::sim {

enum class Atomic { Bool, Sint, Int, Dint, Lint, Real, Lreal, String };

// STRING is Logix's predefined string: a DINT length and 82 characters, padded to 88 bytes.
constexpr int kStringCapacity = 82;

std::optional<Atomic> atomicFromName(std::string_view name);  // case-insensitive
std::uint16_t atomicCode(Atomic atomic);
int atomicSize(Atomic atomic);

struct Udt;

struct DataType {
  std::optional<Atomic> atomic;
  const Udt* udt = nullptr;

  bool isBool() const { return atomic == Atomic::Bool; }
  int size() const;
  int alignment() const;
  std::uint16_t code() const;  // 0x8000 | template id for a structure
};

// Element count of an array with these dimensions (1 for a scalar).
int elementCount(const std::array<int, 3>& dims);
std::array<int, 3> dimsArray(const std::vector<int>& dims);

struct Member {
  std::string name;
  DataType type;
  std::array<int, 3> dims{};  // only the first is used for members
  int offset = 0;
  int bit = -1;         // bit number in the host byte for a BOOL member
  bool hidden = false;  // the SINT host of BOOL members
};

struct Udt {
  std::string name;
  int id = 0;
  int size = 0;
  int alignment = 1;
  std::vector<Member> members;  // in template order, hosts included

  const Member* findMember(std::string_view name) const;  // case-insensitive, never a host
};

// Every structure type of a tag file, laid out. Throws std::runtime_error on unknown member
// types, recursive structures and duplicate names or ids.
class TypeTable {
 public:
  explicit TypeTable(const std::vector<UdtDef>& defs);

  // Atomic or structure type by name; nullopt for an unknown name.
  std::optional<DataType> find(std::string_view name) const;
  const Udt* byId(int id) const;
  std::vector<const Udt*> all() const;

 private:
  const Udt& layout(const std::string& key, std::vector<std::string>& visiting);

  std::map<std::string, const UdtDef*> m_defs;  // by lower-case name
  std::map<std::string, std::unique_ptr<Udt>> m_udts;
  std::map<int, std::string> m_ids;
};

std::string lowerCase(std::string_view text);

}  // namespace velmora::sim
