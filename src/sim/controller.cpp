/*
 * Turns a parsed tag file into byte images and serves reads and writes on them. The constructor
 * builds each tag with makeTag(), where fillValue() and fillScalar() call each other down through
 * arrays and structures to store the JSON start values. Later a request takes two steps: resolve()
 * walks a dotted name to an Element, then read() or write() copies bytes at that place under the
 * mutex. resolve() takes no lock, because names, types and dimensions stay fixed after
 * construction. An Element points into m_tags, so it must not outlive the Controller.
 */
#include "sim/controller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace velmora::sim {

namespace {

using Json = nlohmann::ordered_json;

// Independent of the host's byte order: 0x1234 with size 2 is stored as 34 12. Negative numbers
// arrive as 64-bit two's complement, so dropping the upper bytes keeps any value that fits.
void putLittleEndian(std::uint8_t* p, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Stores a number as the atomic type; integers are rounded and clamped to the type's range.
void putNumber(std::uint8_t* p, Atomic atomic, double value) {
  // The step through int64 keeps the sign, as converting a negative double straight to unsigned is
  // undefined. For Sint, 130.4 rounds to 130 and is clamped to 127.
  auto clamped = [&](double lo, double hi) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::clamp(std::round(value), lo, hi)));
  };
  switch (atomic) {
    case Atomic::Bool:
      p[0] = value != 0 ? 1 : 0;
      break;
    case Atomic::Sint:
      putLittleEndian(p, clamped(-128, 127), 1);
      break;
    case Atomic::Int:
      putLittleEndian(p, clamped(-32768, 32767), 2);
      break;
    case Atomic::Dint:
      putLittleEndian(p, clamped(-2147483648.0, 2147483647.0), 4);
      break;
    case Atomic::Lint:
      // The largest int64 has no exact double and would round up to 2^63, which the cast cannot
      // hold, so the limits stay a little inside.
      putLittleEndian(p, clamped(-9.2e18, 9.2e18), 8);
      break;
    case Atomic::Real: {
      const float f = static_cast<float>(value);
      std::uint32_t raw;
      // Copies the bit pattern; a cast would convert the number to an integer.
      std::memcpy(&raw, &f, 4);
      putLittleEndian(p, raw, 4);
      break;
    }
    case Atomic::Lreal: {
      std::uint64_t raw;
      std::memcpy(&raw, &value, 8);
      putLittleEndian(p, raw, 8);
      break;
    }
    case Atomic::String:
      break;
  }
}

// Collects nested lists row by row, so [[1,2],[3,4]] and [1,2,3,4] give the same elements, in the
// order applyIndexes() counts them. The pointers refer into value, which has to outlive them.
void flatten(const Json& value, std::vector<const Json*>& out) {
  if (!value.is_array()) {
    out.push_back(&value);
    return;
  }
  for (const Json& v : value) flatten(v, out);
}

void fillValue(const Json& value, const DataType& type, const std::array<int, 3>& dims, std::uint8_t* base,
               int offset, int bit, const std::string& where);

// Stores one element. bit is the place of a BOOL packed into a structure, or -1. where grows on
// the way down, so an error reads like "tags[3] Pump1.Speed: out of range".
void fillScalar(const Json& value, const DataType& type, std::uint8_t* base, int offset, int bit,
                const std::string& where) {
  // null keeps the zeros makeTag() put there, as do structure members that are not mentioned.
  if (value.is_null()) return;
  if (type.udt) {
    if (!value.is_object()) throw std::runtime_error(where + ": expected an object of member values");
    for (const auto& [name, v] : value.items()) {
      const Member* m = type.udt->findMember(name);
      if (!m) throw std::runtime_error(where + ": " + type.udt->name + " has no member " + name);
      fillValue(v, m->type, m->dims, base, offset + m->offset, m->bit, where + "." + name);
    }
    return;
  }
  const Atomic atomic = *type.atomic;
  std::uint8_t* p = base + offset;
  if (atomic == Atomic::String) {
    if (!value.is_string()) throw std::runtime_error(where + ": expected a text");
    const std::string text = value.get<std::string>();
    // size() counts UTF-8 bytes, so an ü takes two places.
    if (text.size() > kStringCapacity) throw std::runtime_error(where + ": longer than 82 characters");
    // A text is a 4-byte length followed by its bytes.
    putLittleEndian(p, text.size(), 4);
    std::memcpy(p + 4, text.data(), text.size());
    return;
  }
  if (atomic == Atomic::Bool) {
    if (!value.is_boolean() && !value.is_number())
      throw std::runtime_error(where + ": expected 0, 1 or a boolean");
    const bool on = value.is_boolean() ? value.get<bool>() : value.get<double>() != 0;
    // Other members may share this byte, so only the one bit changes.
    if (bit >= 0)
      p[0] = static_cast<std::uint8_t>(on ? p[0] | (1u << bit) : p[0] & ~(1u << bit));
    else
      p[0] = on ? 1 : 0;
    return;
  }
  const bool integral = atomic != Atomic::Real && atomic != Atomic::Lreal;
  if (integral ? !value.is_number_integer() : !value.is_number())
    throw std::runtime_error(where + (integral ? ": expected an integer" : ": expected a number"));
  if (integral) {
    const int bits = atomicSize(atomic) * 8;
    // Out-of-range start values are refused here, not clamped as in putNumber(). The JSON library
    // holds parsed non-negative integers as unsigned, so these need only the upper limit. For
    // Sint, 127 and -128 pass while 128 and -129 throw. A signed 64-bit value always fits Lint,
    // and testing bits first avoids the shift by 63.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= (std::uint64_t{1} << (bits - 1)) - 1
                          : bits == 64 || (value.get<std::int64_t>() >= -(std::int64_t{1} << (bits - 1)) &&
                                           value.get<std::int64_t>() < (std::int64_t{1} << (bits - 1)));
    if (!fits) throw std::runtime_error(where + ": out of range");
    putLittleEndian(p, static_cast<std::uint64_t>(value.get<std::int64_t>()), atomicSize(atomic));
    return;
  }
  putNumber(p, atomic, value.get<double>());
}

void fillValue(const Json& value, const DataType& type, const std::array<int, 3>& dims, std::uint8_t* base,
               int offset, int bit, const std::string& where) {
  // A first dimension of 0 marks a single value, the only case that passes bit on.
  if (dims[0] == 0) return fillScalar(value, type, base, offset, bit, where);
  if (value.is_null()) return;
  if (!value.is_array()) throw std::runtime_error(where + ": expected a list of element values");
  std::vector<const Json*> elements;
  flatten(value, elements);
  if (static_cast<int>(elements.size()) > elementCount(dims))
    throw std::runtime_error(where + ": more values than elements");
  // Fewer values than elements leave the rest zero. The index in an error is the linear one: [1,0]
  // in a 2 by 3 array is reported as [3].
  for (std::size_t i = 0; i < elements.size(); ++i)
    fillScalar(*elements[i], type, base, offset + static_cast<int>(i) * type.size(), -1,
               where + "[" + std::to_string(i) + "]");
}

// Parses "Name" or "Name[1,2]" into the name and its indexes.
bool parseSegment(std::string_view segment, std::string_view& name, std::vector<int>& indexes) {
  const auto open = segment.find('[');
  name = segment.substr(0, open);
  if (name.empty()) return false;
  if (open == std::string_view::npos) return true;
  if (segment.back() != ']') return false;
  std::string_view list = segment.substr(open + 1, segment.size() - open - 2);
  while (true) {
    const auto comma = list.find(',');
    const std::string_view number = list.substr(0, comma);
    // Refuses "[]", "[1,]" and "[,2]"; six digits at most keep value within int.
    if (number.empty() || number.size() > 6) return false;
    int value = 0;
    for (char c : number) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    indexes.push_back(value);
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

// Moves the element to the indexed entry of an array with these dimensions.
bool applyIndexes(Element& element, const std::array<int, 3>& dims, const std::vector<int>& indexes) {
  // The dimensions in use have to come first, because the loop below reads dims from 0 up to used.
  // For a single value used is 0, so any index on it is refused.
  const int used = static_cast<int>(std::count_if(dims.begin(), dims.end(), [](int d) { return d > 0; }));
  if (indexes.empty()) {
    element.available = elementCount(dims);
    return true;
  }
  if (static_cast<int>(indexes.size()) != used) return false;
  int linear = 0;
  for (int i = 0; i < used; ++i) {
    if (indexes[i] >= dims[i]) return false;
    // Row by row, last index fastest: in a 2 by 3 array [1,2] gives 1, then 1 * 3 + 2 = 5, the
    // last of six, which leaves available at 1.
    linear = linear * dims[i] + indexes[i];
  }
  element.offset += linear * element.type.size();
  element.available = elementCount(dims) - linear;
  return true;
}

}  // namespace

Controller::Controller(const TagFile& file)
    : m_identity(file.identity), m_latencyMs(file.latencyMs), m_listing(file.listing), m_types(file.udts) {
  m_tags.reserve(file.tags.size());
  for (std::size_t i = 0; i < file.tags.size(); ++i) {
    Tag tag = makeTag(file.tags[i], static_cast<int>(i) + 1);
    // Stores the position the tag is about to get, so it has to run before push_back. The
    // lower-case key makes names that differ only in case count as duplicates.
    if (!m_byName.emplace(lowerCase(tag.name), m_tags.size()).second)
      throw std::runtime_error("tags[" + std::to_string(i) + "]: " + tag.name + " defined twice");
    m_tags.push_back(std::move(tag));
  }
}

Tag Controller::makeTag(const TagDef& def, int instanceId) const {
  const std::string where = "tags[" + std::to_string(instanceId - 1) + "] " + def.name;
  Tag tag;
  tag.name = def.name;
  std::string_view local = def.name;
  if (lowerCase(def.name.substr(0, 8)) == "program:") {
    const auto dot = def.name.find('.');
    // 8 is the length of "Program:", so this refuses a missing dot, an empty program and an empty
    // tag name.
    if (dot == std::string::npos || dot == 8 || dot + 1 == def.name.size())
      throw std::runtime_error(where + ": a program tag is named Program:{program}.{tag}");
    tag.program = def.name.substr(0, dot);
    local = std::string_view(def.name).substr(dot + 1);
  }
  // resolve() splits names at dots and brackets, so a tag containing them could not be reached.
  // This also refuses a second dot after the program name.
  if (local.find_first_of(".[]@,: &=") != std::string_view::npos || local.empty())
    throw std::runtime_error(where + ": not a valid tag name");
  auto type = m_types.find(def.type);
  if (!type) throw std::runtime_error(where + ": unknown type " + def.type);
  tag.type = *type;
  tag.dims = dimsArray(def.dims);
  tag.instanceId = instanceId;
  tag.fail = def.fail;
  tag.stallMs = def.stallMs;
  tag.data.assign(static_cast<std::size_t>(tag.type.size()) * elementCount(tag.dims), 0);
  if (def.sim) {
    // read() puts the moving value at the start of the image with putNumber(), which fits one
    // number only.
    if (!tag.type.atomic || tag.type.atomic == Atomic::String || !def.dims.empty())
      throw std::runtime_error(where + ": moving values need a single number or BOOL");
    tag.sim = def.sim;
  }
  fillValue(def.value, tag.type, tag.dims, tag.data.data(), 0, -1, where);
  return tag;
}

std::vector<std::string> Controller::programs() const {
  std::vector<std::string> result;
  for (const Tag& tag : m_tags)
    if (!tag.program.empty() && std::find(result.begin(), result.end(), tag.program) == result.end())
      result.push_back(tag.program);
  return result;
}

std::optional<Element> Controller::resolve(std::string_view name) const {
  std::string_view scope;
  if (lowerCase(name.substr(0, 8)) == "program:") {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    // Keeps the dot, so scope plus the first segment is the full name used as key in m_byName.
    scope = name.substr(0, dot + 1);
    name.remove_prefix(dot + 1);
  }
  Element element;
  bool first = true;
  bool wholeArray = false;
  while (true) {
    const auto dot = name.find('.');
    std::string_view segmentName;
    std::vector<int> indexes;
    if (!parseSegment(name.substr(0, dot), segmentName, indexes)) return std::nullopt;
    std::array<int, 3> dims{};
    if (first) {
      auto it = m_byName.find(lowerCase(std::string(scope) + std::string(segmentName)));
      if (it == m_byName.end()) return std::nullopt;
      element.tag = &m_tags[it->second];
      element.type = element.tag->type;
      dims = element.tag->dims;
      first = false;
    } else {
      // A member needs a single structure in front of it.
      if (!element.type.udt || wholeArray) return std::nullopt;
      const Member* member = element.type.udt->findMember(segmentName);
      if (!member) return std::nullopt;
      element.type = member->type;
      // Offsets add up level by level; for an indexed array, applyIndexes() has already moved to
      // the right structure.
      element.offset += member->offset;
      element.bit = member->bit;
      dims = member->dims;
    }
    if (!applyIndexes(element, dims, indexes)) return std::nullopt;
    // A whole array may end a name but not lead to a member: Pumps[0].Speed can resolve,
    // Pumps.Speed cannot if Pumps is an array.
    wholeArray = dims[0] > 0 && indexes.empty();
    if (dot == std::string_view::npos) return element;
    name.remove_prefix(dot + 1);
  }
}

std::vector<std::uint8_t> Controller::read(const Element& element, int count, Clock::time_point now) {
  std::lock_guard lock(m_mutex);
  // Element hands the tag out as const, but its image changes here, under the lock.
  Tag& tag = const_cast<Tag&>(*element.tag);
  if (tag.sim) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start).count();
    // Overwrites the image, so a value written to a moving tag lasts only until the next read.
    putNumber(tag.data.data(), *tag.type.atomic, tag.sim->valueAt(ms));
  }
  const std::uint8_t trueByte = m_identity.revMajor < 29 ? 0xFF : 0x01;
  const std::uint8_t* p = tag.data.data() + element.offset;
  if (element.bit >= 0) return {static_cast<std::uint8_t>((p[0] >> element.bit) & 1 ? trueByte : 0)};
  // The copy has to stay inside the image, so count may be at most element.available.
  std::vector<std::uint8_t> bytes(p, p + element.bytesFor(count));
  if (element.type.isBool())
    for (auto& b : bytes) b = b ? trueByte : 0;
  return bytes;
}

void Controller::write(const Element& element, int count, const std::vector<std::uint8_t>& bytes) {
  std::lock_guard lock(m_mutex);
  Tag& tag = const_cast<Tag&>(*element.tag);
  std::uint8_t* p = tag.data.data() + element.offset;
  // Short input changes only the bytes it covers, and surplus input is ignored.
  const int size = std::min(element.bytesFor(count), static_cast<int>(bytes.size()));
  if (element.bit >= 0) {
    if (size > 0)
      p[0] = static_cast<std::uint8_t>(bytes[0] ? p[0] | (1u << element.bit) : p[0] & ~(1u << element.bit));
  } else if (element.type.isBool()) {
    // Stores plain 0 or 1; read() turns that into the byte for true that the firmware revision
    // calls for.
    for (int i = 0; i < size; ++i) p[i] = bytes[i] ? 1 : 0;
  } else {
    std::memcpy(p, bytes.data(), size);
  }
}

}  // namespace velmora::sim
