/*
 * Binds the libplctag C library at run time. shared() walks the candidate file names and hands
 * each to load(), which opens the file and fills the function pointers; the first binding that
 * succeeds is kept in a static and given to later callers. Failures come back as a null binding
 * with a translated message. The inline wrappers call their pointers unchecked, so load() must not
 * return a binding that lacks a required function.
 */
#include "core/plc/lib_plctag.h"

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

namespace velmora {

namespace {

constexpr int kNewestMinorVersion = 20;  // libplctag 2.6 is current; leave room for later ones

// Fn is deduced from the member that receives the address, so the cast follows the signature
// declared in the header. Nothing checks that signature against the library: a wrong declaration
// there would still resolve.
template <typename Fn>
bool resolve(QLibrary& library, const char* symbol, Fn& target) {
  target = reinterpret_cast<Fn>(library.resolve(symbol));
  return target != nullptr;
}

}  // namespace

// Defined here because unique_ptr needs the complete QLibrary type, which the header only
// forward-declares. Destroying a QLibrary does not unload the library.
LibPlcTag::~LibPlcTag() = default;

QStringList LibPlcTag::candidateFileNames() {
  // A file named by the variable replaces the platform's names; if it fails to load, there is no
  // fallback to them.
  const QString fromEnvironment = qEnvironmentVariable("VELMORA_PLCTAG_LIB");
  if (!fromEnvironment.isEmpty()) return {fromEnvironment};
#if defined(Q_OS_WIN)
  return {QStringLiteral("plctag.dll")};
#elif defined(Q_OS_MACOS)
  return {QStringLiteral("libplctag.dylib")};
#else
  // libplctag installs libplctag.so and libplctag.so.2.N, but no libplctag.so.2.
  QStringList names{QStringLiteral("libplctag.so")};
  // Counts down from 20 to 0, so with the plain name there are 22 candidates, ending in
  // libplctag.so.2.0.
  for (int minor = kNewestMinorVersion; minor >= 0; --minor)
    names << QStringLiteral("libplctag.so.2.%1").arg(minor);
  return names;
#endif
}

LibPlcTag::Loaded LibPlcTag::load(const QString& fileName) {
  // The constructor is private, which rules out make_shared. The shared_ptr also frees the
  // half-filled binding on the early returns below.
  std::shared_ptr<LibPlcTag> lib(new LibPlcTag);
  lib->m_fileName = fileName;
  lib->m_library = std::make_unique<QLibrary>(fileName);
  QLibrary& library = *lib->m_library;
  if (!library.load()) {
    return {nullptr, tr("Cannot load the libplctag library %1 (%2). libplctag must be installed to reach the "
                        "controller.")
                         .arg(fileName, library.errorString())};
  }
  struct Symbol {
    const char* name;
    bool found;
  };
  // The lookups run while the array is being initialised, so the pointers are already set when the
  // loop below looks for a miss. That loop reports the first missing name in table order. A new
  // required function needs its row here, or its pointer stays null.
  const Symbol symbols[] = {
      {"plc_tag_create", resolve(library, "plc_tag_create", lib->m_create)},
      {"plc_tag_destroy", resolve(library, "plc_tag_destroy", lib->m_destroy)},
      {"plc_tag_read", resolve(library, "plc_tag_read", lib->m_read)},
      {"plc_tag_write", resolve(library, "plc_tag_write", lib->m_write)},
      {"plc_tag_abort", resolve(library, "plc_tag_abort", lib->m_abort)},
      {"plc_tag_status", resolve(library, "plc_tag_status", lib->m_status)},
      {"plc_tag_get_size", resolve(library, "plc_tag_get_size", lib->m_getSize)},
      {"plc_tag_get_int32", resolve(library, "plc_tag_get_int32", lib->m_getInt32)},
      {"plc_tag_set_int32", resolve(library, "plc_tag_set_int32", lib->m_setInt32)},
      {"plc_tag_get_float32", resolve(library, "plc_tag_get_float32", lib->m_getFloat32)},
      {"plc_tag_set_float32", resolve(library, "plc_tag_set_float32", lib->m_setFloat32)},
      {"plc_tag_get_uint8", resolve(library, "plc_tag_get_uint8", lib->m_getUint8)},
      {"plc_tag_get_uint16", resolve(library, "plc_tag_get_uint16", lib->m_getUint16)},
      {"plc_tag_get_uint32", resolve(library, "plc_tag_get_uint32", lib->m_getUint32)},
      {"plc_tag_set_uint8", resolve(library, "plc_tag_set_uint8", lib->m_setUint8)},
      {"plc_tag_set_int16", resolve(library, "plc_tag_set_int16", lib->m_setInt16)},
      {"plc_tag_get_int64", resolve(library, "plc_tag_get_int64", lib->m_getInt64)},
      {"plc_tag_set_int64", resolve(library, "plc_tag_set_int64", lib->m_setInt64)},
      {"plc_tag_get_float64", resolve(library, "plc_tag_get_float64", lib->m_getFloat64)},
      {"plc_tag_set_float64", resolve(library, "plc_tag_set_float64", lib->m_setFloat64)},
      {"plc_tag_decode_error", resolve(library, "plc_tag_decode_error", lib->m_decodeError)},
  };
  for (const Symbol& symbol : symbols) {
    if (!symbol.found) {
      return {nullptr, tr("The library %1 has no function %2. libplctag must be installed to reach the "
                          "controller.")
                           .arg(fileName, QString::fromLatin1(symbol.name))};
    }
  }
  // The result is ignored on purpose: without this function the pointer is null and version()
  // gives none.
  resolve(library, "plc_tag_get_int_attribute", lib->m_getIntAttribute);
  return {std::move(lib), {}};
}

LibPlcTag::Loaded LibPlcTag::shared() {
  static QMutex mutex;
  static std::shared_ptr<const LibPlcTag> instance;
  // Held during loading too, so pool threads that arrive together at first use wait and then share
  // one binding.
  QMutexLocker lock(&mutex);
  if (instance) return {instance, {}};
  const QStringList names = candidateFileNames();
  Loaded first;
  for (const QString& name : names) {
    Loaded attempt = load(name);
    if (attempt.lib) {
      instance = attempt.lib;
      return attempt;
    }
    // The first name's failure is the one to show: the plain name, or the file the user chose.
    if (first.error.isEmpty()) first = std::move(attempt);
  }
  return first;
}

QString LibPlcTag::decodeError(int32_t status) const {
  const char* name = m_decodeError(status);
  return name ? QString::fromLatin1(name) : QStringLiteral("status %1").arg(status);
}

std::optional<QString> LibPlcTag::version() const {
  if (!m_getIntAttribute) return std::nullopt;
  // Handle 0 addresses the library itself rather than a tag, and -1 is the default for an
  // attribute it does not know. A missing major gives no version; a missing minor or patch counts
  // as 0, so 2, 6, -1 becomes "2.6.0".
  const int major = m_getIntAttribute(0, "version_major", -1);
  const int minor = m_getIntAttribute(0, "version_minor", -1);
  const int patch = m_getIntAttribute(0, "version_patch", -1);
  if (major < 0) return std::nullopt;
  return QStringLiteral("%1.%2.%3").arg(major).arg(qMax(minor, 0)).arg(qMax(patch, 0));
}

}  // namespace velmora
