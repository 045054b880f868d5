/*
 * Gives tests typed pointers to the simulator's C functions, filled once per process. The first
 * call of instance() loads the library and looks up each function; later calls return the same
 * object, so tests in one process share it. Check that `error` is empty before calling through a
 * pointer, because one that was not found stays null. A test then picks its tag file with
 * useTags() and passes the string from attributes() to create.
 */
#pragma once

// libplctag-sim.so loaded the way the program loads libplctag: by QLibrary at run time, its C
// functions resolved by name. The library keeps one simulated controller per process; pointing
// VELMORA_PLCSIM_TAGS at another file before a create loads that file for later handles.

#include "sim/plctag_api.h"

#include <QByteArray>
#include <QLibrary>
#include <QString>

#include <string>

namespace velmora::testing {

// decltype takes each signature from the API header without calling or linking the function, so a
// changed prototype changes the pointer type with it.
struct PlcTagSim {
  decltype(&plc_tag_create) create = nullptr;
  decltype(&plc_tag_destroy) destroy = nullptr;
  decltype(&plc_tag_read) read = nullptr;
  decltype(&plc_tag_write) write = nullptr;
  decltype(&plc_tag_abort) abort = nullptr;
  decltype(&plc_tag_status) status = nullptr;
  decltype(&plc_tag_get_size) getSize = nullptr;
  decltype(&plc_tag_get_int_attribute) getIntAttribute = nullptr;
  decltype(&plc_tag_decode_error) decodeError = nullptr;
  decltype(&plc_tag_get_int32) getInt32 = nullptr;
  decltype(&plc_tag_set_int32) setInt32 = nullptr;
  decltype(&plc_tag_get_float32) getFloat32 = nullptr;
  decltype(&plc_tag_set_float32) setFloat32 = nullptr;
  decltype(&plc_tag_get_uint8) getUint8 = nullptr;
  decltype(&plc_tag_set_uint8) setUint8 = nullptr;
  decltype(&plc_tag_get_uint16) getUint16 = nullptr;
  decltype(&plc_tag_set_int16) setInt16 = nullptr;
  decltype(&plc_tag_get_uint32) getUint32 = nullptr;
  decltype(&plc_tag_get_int64) getInt64 = nullptr;
  decltype(&plc_tag_set_int64) setInt64 = nullptr;
  decltype(&plc_tag_get_float64) getFloat64 = nullptr;
  decltype(&plc_tag_set_float64) setFloat64 = nullptr;
  // Holds either the loader's message or the names of the missing functions, each followed by a
  // blank.
  QString error;  // empty when every function resolved

  static PlcTagSim& instance() {
    static PlcTagSim sim;
    return sim;
  }

  // The attribute string of the program's one-tag operations, plus extra attributes.
  static std::string attributes(const std::string& name, const std::string& extra = "&elem_count=1") {
    // With the default, "Motor" ends the string as "&name=Motor&elem_count=1". An `extra` of one's
    // own replaces that default, so it must begin with "&" and repeat the count if one is wanted.
    return "protocol=ab_eip&gateway=127.0.0.1&path=1,0&plc=logix&name=" + name + extra;
  }

  // The variable holds for the whole process and stays set until the next call, also across tests.
  static void useTags(const QString& path) { qputenv("VELMORA_PLCSIM_TAGS", path.toUtf8()); }

 private:
  PlcTagSim() {
    m_library.setFileName(QStringLiteral(VELMORA_PLCTAG_SIM));
    if (!m_library.load()) {
      error = m_library.errorString();
      // Leaves every pointer null, with the reason in `error`.
      return;
    }
    resolve(create, "plc_tag_create");
    resolve(destroy, "plc_tag_destroy");
    resolve(read, "plc_tag_read");
    resolve(write, "plc_tag_write");
    resolve(abort, "plc_tag_abort");
    resolve(status, "plc_tag_status");
    resolve(getSize, "plc_tag_get_size");
    resolve(getIntAttribute, "plc_tag_get_int_attribute");
    resolve(decodeError, "plc_tag_decode_error");
    resolve(getInt32, "plc_tag_get_int32");
    resolve(setInt32, "plc_tag_set_int32");
    resolve(getFloat32, "plc_tag_get_float32");
    resolve(setFloat32, "plc_tag_set_float32");
    resolve(getUint8, "plc_tag_get_uint8");
    resolve(setUint8, "plc_tag_set_uint8");
    resolve(getUint16, "plc_tag_get_uint16");
    resolve(setInt16, "plc_tag_set_int16");
    resolve(getUint32, "plc_tag_get_uint32");
    resolve(getInt64, "plc_tag_get_int64");
    resolve(setInt64, "plc_tag_set_int64");
    resolve(getFloat64, "plc_tag_get_float64");
    resolve(setFloat64, "plc_tag_set_float64");
  }

  template <typename F>
  void resolve(F& function, const char* name) {
    // F is deduced from the member passed in, so the untyped address gets that member's signature.
    // A missing name does not stop the others, so `error` lists them all.
    function = reinterpret_cast<F>(m_library.resolve(name));
    if (!function) error += QString::fromLatin1(name) + QLatin1Char(' ');
  }

  QLibrary m_library;
};

}  // namespace velmora::testing
