#pragma once

// The simulated controller's tag file: identity, structure types, tags with their start values,
// moving values, injected failures and the round trip's latency. Read from JSON and checked before
// anything uses it.
//
//   {
//     "identity": {"vendorId": 1, "deviceType": 14, "productCode": 166, "revMajor": 33,
//                  "revMinor": 11, "serial": 1234567, "status": 96, "name": "1769-L33ER/A …"},
//     "udts": {"Motor_T": {"id": 291, "members": [{"name": "Run", "type": "BOOL"},
//                                                  {"name": "Hours", "type": "DINT", "dims": [4]}]}},
//     "tags": [
//       {"name": "Level", "type": "REAL", "value": 42.5},
//       {"name": "Counts", "type": "DINT", "dims": [10], "value": [1, 2, 3]},
//       {"name": "Pump1", "type": "Motor_T", "value": {"Run": 1}},
//       {"name": "Program:MainProgram.Step", "type": "INT", "value": 3},
//       {"name": "Ramp", "type": "REAL", "sim": {"kind": "ramp", "min": 0, "max": 100, "periodMs": 10000}},
//       {"name": "Broken", "type": "DINT", "fail": "read"},
//       {"name": "Slow", "type": "DINT", "stallMs": 5000}
//     ],
//     "latencyMs": 0,
//     "listing": true
//   }
//
// Types: BOOL, SINT, INT, DINT, LINT, REAL, LREAL, STRING and the structures of "udts" (whose "id"
// may be left out). "dims": up to three sizes (members: one). A missing "value" is zero; arrays
// take a flat or nested list, structures an object of member values, STRING a text. "fail":
// "read", "write", "create" or "all". "sim" kinds: "ramp", "toggle", "sine", "counter". "listing":
// false makes the controller refuse its symbol listings, as one does to a client without the right
// to list.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::sim {

struct Identity {
  int vendorId = 1;
  int deviceType = 14;
  int productCode = 0;
  int revMajor = 33;
  int revMinor = 0;
  std::uint32_t serial = 0;
  int status = 0;
  std::string name = "Velmora simulated controller";
};

// A value computed from the clock instead of stored: "ramp" and "sine" between min and max over
// periodMs, "toggle" off for the first half of periodMs and on for the second, "counter" from min
// by step every periodMs, wrapping after max when max is given.
struct SimSpec {
  enum class Kind { Ramp, Toggle, Sine, Counter };
  Kind kind = Kind::Ramp;
  double min = 0;
  std::optional<double> max;
  double step = 1;
  std::int64_t periodMs = 1000;

  double valueAt(std::int64_t ms) const;
};

enum class Fail { None, Read, Write, Create, All };

struct MemberDef {
  std::string name;
  std::string type;
  std::vector<int> dims;
};

struct UdtDef {
  std::string name;
  std::optional<int> id;  // assigned from 0x100 upward when missing
  std::vector<MemberDef> members;
};

struct TagDef {
  std::string name;  // "Program:{program}." in front for program scope
  std::string type;
  std::vector<int> dims;
  nlohmann::ordered_json value;  // null: all zero
  std::optional<SimSpec> sim;
  Fail fail = Fail::None;
  int stallMs = 0;  // extra time each read and write of this tag takes

  bool failsOn(Fail what) const { return fail == what || fail == Fail::All; }
};

struct TagFile {
  Identity identity;
  std::vector<UdtDef> udts;
  std::vector<TagDef> tags;
  // One round trip to the controller: a request alone takes this long, and the requests started
  // while one is under way share the next (see Session).
  int latencyMs = 0;
  bool listing = true;

  // Both throw std::runtime_error naming the place of the fault.
  static TagFile fromJson(const nlohmann::ordered_json& json);
  static TagFile load(const std::string& path);
};

}  // namespace velmora::sim
