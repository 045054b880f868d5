#pragma once

// The buffers a Logix controller gives for libplctag's special tags: the symbol listing "@tags"
// (controller scope) or "Program:{program}.@tags", and the structure template "@udt/{id}".

#include "sim/controller.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora::sim {

// Entries of instance id (4), symbol type (2), element size (2), three dimensions (4 each), name
// length (2) and name, little-endian. The controller scope lists its tags, one entry per program
// and a few system entries; a program scope lists its tags by their local names. Nullopt for an
// unknown program.
std::optional<std::vector<std::uint8_t>> symbolListing(const Controller& controller,
                                                       std::string_view program);

// A 14-byte header (id, definition size in words, structure size, member count, handle), one
// 8-byte descriptor per member (info, type, offset) and the zero-terminated names: the
// template's, then the members'. Nullopt for an unknown id.
std::optional<std::vector<std::uint8_t>> templateBuffer(const Controller& controller, int id);

}  // namespace velmora::sim
