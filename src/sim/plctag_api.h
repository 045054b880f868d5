/*
 * Lets a client written for libplctag talk to the simulated controller through the calls it
 * already knows. A tag is created from an attribute string, and the handle returned is what the
 * other tag calls take. Reads and writes move a tag's buffer to and from the controller, while the
 * typed getters and setters touch only that buffer, at a byte offset.
 */
#pragma once

// The libplctag C functions that libplctag-sim.so exports, with libplctag's own signatures.

#include <cstdint>

// Keeps these symbols exported even when the library is built with hidden visibility.
#define VELMORA_PLCTAG_EXPORT __attribute__((visibility("default")))

extern "C" {

VELMORA_PLCTAG_EXPORT int32_t plc_tag_create(const char* attrib_str, int timeout);
VELMORA_PLCTAG_EXPORT int plc_tag_destroy(int32_t tag);
VELMORA_PLCTAG_EXPORT int plc_tag_read(int32_t tag, int timeout);
VELMORA_PLCTAG_EXPORT int plc_tag_write(int32_t tag, int timeout);
VELMORA_PLCTAG_EXPORT int plc_tag_abort(int32_t tag);
VELMORA_PLCTAG_EXPORT int plc_tag_status(int32_t tag);
VELMORA_PLCTAG_EXPORT int plc_tag_get_size(int32_t tag);
VELMORA_PLCTAG_EXPORT int plc_tag_get_int_attribute(int32_t tag, const char* attrib_name, int default_value);
VELMORA_PLCTAG_EXPORT const char* plc_tag_decode_error(int err);

// Returns the value itself, so a failed access is told from real data by plc_tag_status.
VELMORA_PLCTAG_EXPORT int32_t plc_tag_get_int32(int32_t tag, int offset);
VELMORA_PLCTAG_EXPORT int plc_tag_set_int32(int32_t tag, int offset, int32_t val);
VELMORA_PLCTAG_EXPORT int64_t plc_tag_get_int64(int32_t tag, int offset);
VELMORA_PLCTAG_EXPORT int plc_tag_set_int64(int32_t tag, int offset, int64_t val);
VELMORA_PLCTAG_EXPORT double plc_tag_get_float64(int32_t tag, int offset);
VELMORA_PLCTAG_EXPORT int plc_tag_set_float64(int32_t tag, int offset, double val);
VELMORA_PLCTAG_EXPORT float plc_tag_get_float32(int32_t tag, int offset);
VELMORA_PLCTAG_EXPORT int plc_tag_set_float32(int32_t tag, int offset, float val);
VELMORA_PLCTAG_EXPORT uint8_t plc_tag_get_uint8(int32_t tag, int offset);
VELMORA_PLCTAG_EXPORT int plc_tag_set_uint8(int32_t tag, int offset, uint8_t val);
VELMORA_PLCTAG_EXPORT uint16_t plc_tag_get_uint16(int32_t tag, int offset);
VELMORA_PLCTAG_EXPORT int plc_tag_set_int16(int32_t tag, int offset, int16_t val);
VELMORA_PLCTAG_EXPORT uint32_t plc_tag_get_uint32(int32_t tag, int offset);
}
