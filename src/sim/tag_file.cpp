/*
 * Turns a JSON tag file into a TagFile and computes the moving values of simulated tags from the
 * time. load parses the text and fromJson walks its sections, handing each object to a helper that
 * builds the matching struct. The helpers pass along the place they are at, such as tags[3].sim,
 * so that an error can name it. The first fault throws, so a caller gets a complete TagFile or
 * none. Type names and start values are taken as they stand, without matching one to the other.
 */
#include "sim/tag_file.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace velmora::sim {

namespace {

using Json = nlohmann::ordered_json;

// Being [[noreturn]], it can end a function such as failFromJson that would otherwise need a
// return value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// An explicit null counts as a missing key, so it gets the fallback too. The pointer leads into
// the object and is good only as long as that lives.
const Json* member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string text(const Json& object, const char* key, const std::string& where, std::string fallback = {}) {
  const Json* v = member(object, key);
  if (!v) return fallback;
  if (!v->is_string()) fail(where + "." + key, "expected a text");
  return v->get<std::string>();
}

std::int64_t integer(const Json& object, const char* key, const std::string& where, std::int64_t fallback) {
  const Json* v = member(object, key);
  if (!v) return fallback;
  // A number written as 5.0 is a float to the JSON library and is refused here, while number()
  // takes both 5 and 5.0.
  if (!v->is_number_integer()) fail(where + "." + key, "expected an integer");
  return v->get<std::int64_t>();
}

double number(const Json& object, const char* key, const std::string& where, double fallback) {
  const Json* v = member(object, key);
  if (!v) return fallback;
  if (!v->is_number()) fail(where + "." + key, "expected a number");
  return v->get<double>();
}

std::vector<int> dims(const Json& object, const std::string& where) {
  const Json* v = member(object, "dims");
  // No dims and an empty list come out the same: an empty vector.
  if (!v) return {};
  if (!v->is_array() || v->size() > 3) fail(where + ".dims", "expected a list of up to three sizes");
  std::vector<int> result;
  for (const Json& d : *v) {
    // Compared as 64-bit before narrowing to int; otherwise 4294967297 would wrap to 1 and pass.
    if (!d.is_number_integer() || d.get<std::int64_t>() < 1 || d.get<std::int64_t>() > 65535)
      fail(where + ".dims", "each size must be an integer from 1 to 65535");
    result.push_back(d.get<int>());
  }
  return result;
}

Identity identityFromJson(const Json& json) {
  const std::string where = "identity";
  if (!json.is_object()) fail(where, "expected an object");
  Identity id;
  // Passing the field's own value as the fallback keeps the defaults of Identity for keys left
  // out.
  id.vendorId = static_cast<int>(integer(json, "vendorId", where, id.vendorId));
  id.deviceType = static_cast<int>(integer(json, "deviceType", where, id.deviceType));
  id.productCode = static_cast<int>(integer(json, "productCode", where, id.productCode));
  id.revMajor = static_cast<int>(integer(json, "revMajor", where, id.revMajor));
  id.revMinor = static_cast<int>(integer(json, "revMinor", where, id.revMinor));
  id.serial = static_cast<std::uint32_t>(integer(json, "serial", where, id.serial));
  id.status = static_cast<int>(integer(json, "status", where, id.status));
  id.name = text(json, "name", where, id.name);
  // size() counts bytes, so a letter such as é takes two of the 255 in UTF-8.
  if (id.name.size() > 255) fail(where + ".name", "longer than 255 characters");
  return id;
}

SimSpec simFromJson(const Json& json, const std::string& where) {
  if (!json.is_object()) fail(where, "expected an object");
  SimSpec sim;
  const std::string kind = text(json, "kind", where);
  if (kind == "ramp")
    sim.kind = SimSpec::Kind::Ramp;
  else if (kind == "toggle")
    sim.kind = SimSpec::Kind::Toggle;
  else if (kind == "sine")
    sim.kind = SimSpec::Kind::Sine;
  else if (kind == "counter")
    sim.kind = SimSpec::Kind::Counter;
  else
    fail(where + ".kind", "expected \"ramp\", \"toggle\", \"sine\" or \"counter\"");
  const bool counter = sim.kind == SimSpec::Kind::Counter;
  sim.min = number(json, "min", where, 0);
  // A counter without max keeps it unset, which valueAt takes as counting on without wrapping; the
  // other kinds get 100.
  if (member(json, "max"))
    sim.max = number(json, "max", where, 0);
  else if (!counter)
    sim.max = 100;
  sim.step = number(json, "step", where, 1);
  // The default depends on the kind: 1000 for counter and toggle, 10000 for ramp and sine.
  sim.periodMs =
      integer(json, "periodMs", where, counter || sim.kind == SimSpec::Kind::Toggle ? 1000 : 10000);
  // valueAt divides by the period and takes remainders of it, so zero must not get through.
  if (sim.periodMs < 1) fail(where + ".periodMs", "must be at least 1");
  return sim;
}

Fail failFromJson(const Json& json, const std::string& where) {
  const std::string name = text(json, "fail", where);
  if (name.empty()) return Fail::None;
  if (name == "read") return Fail::Read;
  if (name == "write") return Fail::Write;
  if (name == "create") return Fail::Create;
  if (name == "all") return Fail::All;
  fail(where + ".fail", "expected \"read\", \"write\", \"create\" or \"all\"");
}

UdtDef udtFromJson(const std::string& name, const Json& json) {
  const std::string where = "udts." + name;
  if (!json.is_object()) fail(where, "expected an object");
  UdtDef udt;
  udt.name = name;
  if (member(json, "id")) {
    const std::int64_t id = integer(json, "id", where, 0);
    // Since 0 is refused, an id left out shows only as an empty optional, never as a number.
    if (id < 1 || id > 0x0FFF) fail(where + ".id", "must be from 1 to 4095");
    udt.id = static_cast<int>(id);
  }
  const Json* members = member(json, "members");
  if (!members || !members->is_array() || members->empty())
    fail(where + ".members", "expected a list of members");
  for (std::size_t i = 0; i < members->size(); ++i) {
    const Json& m = (*members)[i];
    // Positions count from 0, so the second member of Motor_T is reported as
    // udts.Motor_T.members[1].
    const std::string at = where + ".members[" + std::to_string(i) + "]";
    if (!m.is_object()) fail(at, "expected an object");
    MemberDef def{text(m, "name", at), text(m, "type", at), dims(m, at)};
    if (def.name.empty() || def.type.empty()) fail(at, "needs a name and a type");
    udt.members.push_back(std::move(def));
  }
  return udt;
}

TagDef tagFromJson(const Json& json, const std::string& where) {
  if (!json.is_object()) fail(where, "expected an object");
  TagDef tag;
  tag.name = text(json, "name", where);
  tag.type = text(json, "type", where);
  if (tag.name.empty() || tag.type.empty()) fail(where, "needs a name and a type");
  tag.dims = dims(json, where);
  // Kept as raw JSON because its shape depends on the type, which is still just a name here.
  if (const Json* v = member(json, "value")) tag.value = *v;
  if (const Json* s = member(json, "sim")) tag.sim = simFromJson(*s, where + ".sim");
  tag.fail = failFromJson(json, where);
  tag.stallMs = static_cast<int>(integer(json, "stallMs", where, 0));
  if (tag.stallMs < 0) fail(where + ".stallMs", "must not be negative");
  return tag;
}

}  // namespace

double SimSpec::valueAt(std::int64_t ms) const {
  const double period = static_cast<double>(periodMs);
  // Without max the range shrinks to a point, so a ramp or sine stays at min.
  const double top = max.value_or(min);
  switch (kind) {
    case Kind::Ramp:
      // From 0 to 100 over 10000 ms, 12500 ms is 2500 into the second period and gives 25. The
      // value drops back to min at each period's start.
      return min + (top - min) * std::fmod(static_cast<double>(ms), period) / period;
    case Kind::Sine:
      // Swings around the middle: from 0 to 100 over 10000 ms it gives 50 at 0, 100 at 2500 and 0
      // at 7500.
      return (min + top) / 2 + (top - min) / 2 * std::sin(2 * std::numbers::pi * ms / period);
    case Kind::Toggle:
      // Doubling the remainder avoids halving an odd period. With 1000 ms, 499 gives 0 and 500
      // gives 1; min and max play no part.
      return (ms % periodMs) * 2 >= periodMs ? 1 : 0;
    case Kind::Counter: {
      // The integer division counts whole periods, so the value holds still within one.
      const double counted = step * static_cast<double>(ms / periodMs);
      if (!max || *max <= min) return min + counted;
      // Adding the step to the span makes max itself part of the cycle: min 0, max 3 and step 1
      // give a span of 4 and so 0, 1, 2, 3, 0.
      return min + std::fmod(counted, *max - min + std::abs(step));
    }
  }
  return 0;
}

TagFile TagFile::fromJson(const Json& json) {
  if (!json.is_object()) fail("tag file", "expected a JSON object");
  TagFile file;
  if (const Json* id = member(json, "identity")) file.identity = identityFromJson(*id);
  if (const Json* udts = member(json, "udts")) {
    if (!udts->is_object()) fail("udts", "expected an object of structure types");
    // ordered_json keeps the keys in file order, so the structures keep it too.
    for (const auto& [name, def] : udts->items()) file.udts.push_back(udtFromJson(name, def));
  }
  const Json* tags = member(json, "tags");
  // A file without tags is accepted and gives an empty list.
  if (tags && !tags->is_array()) fail("tags", "expected a list");
  if (tags) {
    for (std::size_t i = 0; i < tags->size(); ++i)
      file.tags.push_back(tagFromJson((*tags)[i], "tags[" + std::to_string(i) + "]"));
  }
  file.latencyMs = static_cast<int>(integer(json, "latencyMs", "tag file", 0));
  if (file.latencyMs < 0) fail("latencyMs", "must not be negative");
  if (const Json* listing = member(json, "listing")) {
    if (!listing->is_boolean()) fail("listing", "expected true or false");
    file.listing = listing->get<bool>();
  }
  return file;
}

TagFile TagFile::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The false turns off the parser's exceptions; bad input gives a discarded value instead, tested
  // next.
  Json json = Json::parse(buffer.str(), nullptr, false);
  if (json.is_discarded()) throw std::runtime_error(path + ": not valid JSON");
  try {
    return fromJson(json);
  } catch (const std::exception& e) {
    // Puts the path in front of the place, as in "plant.json: tags[2].stallMs: must not be
    // negative".
    throw std::runtime_error(path + ": " + e.what());
  }
}

}  // namespace velmora::sim
