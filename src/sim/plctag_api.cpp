/*
 * Implements libplctag's C functions on top of the simulated controller. plc_tag_create parses the
 * attribute string, picks the controller, builds a Handle and files it under a new id; the other
 * calls look the handle up by that id and pass the work on to it. One Library object holds the
 * shared state, guarded by its mutex. The mutex is held only for looking up or changing that
 * state, while the handles do their work outside it.
 */
#include "sim/plctag_api.h"

#include "sim/listing.h"
#include "sim/plctag_status.h"
#include "sim/sim_handle.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>

using namespace velmora::sim;

namespace {

constexpr int kVersionMajor = 2;
constexpr int kVersionMinor = 6;
constexpr int kVersionPatch = 0;

// The process-wide state: the controller of the tag file named by VELMORA_PLCSIM_TAGS, the session
// to it and the open handles. A different file named later is loaded for the handles created
// after that; handles already open keep their controller and session.
struct Library {
  std::mutex mutex;
  std::shared_ptr<Controller> controller;
  std::shared_ptr<Session> session;
  // Set only after a successful load, so a file that failed is tried again at the next create.
  std::string loadedPath;
  std::string reportedPath;  // the file whose load failure was last reported
  std::unordered_map<int32_t, std::shared_ptr<Handle>> handles;
  int32_t nextId = 1;
  AutoSync autoSync;  // last, so its thread ends before the handles go
};

// Built at the first call; C++ makes this initialization happen once even when several threads
// arrive together.
Library& library() {
  static Library lib;
  return lib;
}

// The caller must hold lib.mutex, as this may replace the controller and the session. While the
// variable is empty or names the loaded file, the present controller stays in use. A failed load
// gives null for this create.
std::shared_ptr<Controller> currentController(Library& lib) {
  const char* env = std::getenv("VELMORA_PLCSIM_TAGS");
  const std::string path = env ? env : "";
  if (path.empty() || path == lib.loadedPath) {
    if (!lib.controller && lib.reportedPath != path) {
      std::fprintf(stderr, "plctag-sim: VELMORA_PLCSIM_TAGS names no tag file\n");
      lib.reportedPath = path;
    }
    return lib.controller;
  }
  try {
    const TagFile file = TagFile::load(path);
    try {
      lib.controller = std::make_shared<Controller>(file);
      lib.session = std::make_shared<Session>(lib.controller->latencyMs());
    } catch (const std::exception& e) {
      // Errors from building the controller or session get the path put in front, so that the
      // message names the file.
      throw std::runtime_error(path + ": " + e.what());
    }
    lib.loadedPath = path;
    return lib.controller;
  } catch (const std::exception& e) {
    // Each create repeats a failed load, but the message is printed only when the path differs
    // from the one last reported.
    if (lib.reportedPath != path) std::fprintf(stderr, "plctag-sim: %s\n", e.what());
    lib.reportedPath = path;
    return nullptr;
  }
}

// Returns a shared copy, so the handle stays alive for the caller even if another thread destroys
// the tag after the lock is released.
std::shared_ptr<Handle> find(int32_t id) {
  Library& lib = library();
  std::lock_guard lock(lib.mutex);
  auto it = lib.handles.find(id);
  return it == lib.handles.end() ? nullptr : it->second;
}

// Accepts digits only, so a sign or a space is refused. Nine digits give at most 999999999, which
// fits an int, so stoi cannot overflow.
std::optional<int> parseCount(const std::string& text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(text);
}

std::string trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

struct Attributes {
  std::string name;
  int elemCount = 1;
  int autoSyncMs = 0;
};

// "protocol=ab_eip&gateway=…&path=…&plc=logix&name=…[&elem_count=N][&auto_sync_read_ms=N]";
// other keys are accepted and ignored, like libplctag's debug and cache settings.
std::optional<Attributes> parseAttributes(const char* text) {
  // Splits the text at each '&' and then checks the required keys. Keys are stored trimmed and in
  // lower case, and a key given twice keeps its last value. Nullopt means a null text, a part
  // without '=', a missing required key or a bad number.
  if (!text) return std::nullopt;
  std::map<std::string, std::string> pairs;
  std::string all(text);
  std::size_t pos = 0;
  // `end` is at most the size, so after the last part pos becomes size + 1 and the loop stops.
  // Empty parts, as in "a=1&&b=2", are skipped.
  while (pos <= all.size()) {
    const auto end = std::min(all.find('&', pos), all.size());
    const std::string pair = all.substr(pos, end - pos);
    pos = end + 1;
    if (trimmed(pair).empty()) continue;
    // Only the first '=' separates, so a value may contain more of them.
    const auto eq = pair.find('=');
    if (eq == std::string::npos) return std::nullopt;
    pairs[lowerCase(trimmed(pair.substr(0, eq)))] = trimmed(pair.substr(eq + 1));
  }
  const std::string protocol = lowerCase(pairs["protocol"]);
  // `cpu` counts only when `plc` is absent; an empty `plc` does not fall back to it. Reading a
  // missing key with [] gives an empty string, which the checks below refuse.
  const std::string plc = lowerCase(pairs.count("plc") ? pairs["plc"] : pairs["cpu"]);
  const bool logix =
      plc == "logix" || plc == "controllogix" || plc == "compactlogix" || plc == "lgx" || plc == "clgx";
  if ((protocol != "ab_eip" && protocol != "ab-eip") || !logix || pairs["gateway"].empty() ||
      pairs["name"].empty())
    return std::nullopt;
  Attributes attributes;
  attributes.name = pairs["name"];
  if (pairs.count("elem_count")) {
    auto count = parseCount(pairs["elem_count"]);
    // At least one element is needed, whereas an auto_sync_read_ms of 0 is accepted below and
    // means no automatic reads.
    if (!count || *count < 1) return std::nullopt;
    attributes.elemCount = *count;
  }
  if (pairs.count("auto_sync_read_ms")) {
    auto ms = parseCount(pairs["auto_sync_read_ms"]);
    if (!ms) return std::nullopt;
    attributes.autoSyncMs = *ms;
  }
  return attributes;
}

bool endsWithListing(const std::string& name) {
  const std::string lower = lowerCase(name);
  // A program must stand before the dot: "Program:Main.@tags" matches, but ".@tags" alone, with 6
  // characters, does not.
  return lower == "@tags" || (lower.size() > 6 && lower.compare(lower.size() - 6, 6, ".@tags") == 0);
}

// Builds the handle for the name: a listing, a template or a tag element, whose create ends with
// why the controller has no such tag, if it has none. A status for attributes that ask for nothing
// the controller could answer.
std::variant<std::shared_ptr<Handle>, int> openHandle(const std::shared_ptr<Controller>& controller,
                                                      const std::shared_ptr<Session>& session,
                                                      const Attributes& a) {
  // The special names are tested first and only what remains is resolved as a tag. A missing tag,
  // program or template still yields a handle, which carries the failure as its create status;
  // only a malformed template id gives a plain status.
  const std::string& name = a.name;
  const auto handle = [&](std::optional<Element> element, Handle::Listing listing, int createStatus,
                          std::size_t bytes) {
    return std::make_shared<Handle>(controller, session, element, a.elemCount, std::move(listing),
                                    a.autoSyncMs, createStatus, bytes);
  };
  if (endsWithListing(name)) {
    // Removes the 6 characters of ".@tags": "Program:Main.@tags" leaves "Program:Main", and plain
    // "@tags" leaves an empty scope, the controller's.
    const std::string program = name.size() > 5 ? name.substr(0, name.size() - 6) : std::string();
    // The listing function holds a bare pointer, which relies on the handle keeping the controller
    // it is given alongside.
    Controller* c = controller.get();
    // The listing is built here just to learn whether the program exists; the function given to
    // the handle builds it again when called.
    const int created = !c->listsTags()              ? status::kNotAllowed
                        : symbolListing(*c, program) ? status::kOk
                                                     : status::kNotFound;
    return handle(
        std::nullopt, [c, program] { return symbolListing(*c, program); }, created, Session::kPacketBytes);
  }
  if (lowerCase(name.substr(0, 5)) == "@udt/") {
    auto id = parseCount(name.substr(5));
    if (!id) return status::kBadParam;
    Controller* c = controller.get();
    const int created = templateBuffer(*c, *id) ? status::kOk : status::kNotFound;
    return handle(
        std::nullopt, [c, id] { return templateBuffer(*c, *id); }, created, Session::kPacketBytes);
  }
  // A read or write request names the tag and carries or brings its data.
  auto element = controller->resolve(name);
  // The request size grows with the name and the data: a name of 7 characters with 40 bytes of
  // data counts 10 + 7 + 40 = 57.
  const std::size_t bytes = 10 + name.size() + (element ? element->bytesFor(a.elemCount) : 0);
  // The order matters: the later tests use the element, so a missing one must be caught first, and
  // a tag set to fail on create reports that before its bounds are looked at. A single bit cannot
  // be opened with more than one element.
  int created = status::kOk;
  if (!element)
    created = status::kNotFound;
  else if (element->tag->failsOn(Fail::Create))
    created = status::kCreate;
  else if (a.elemCount > element->available || (element->bit >= 0 && a.elemCount > 1))
    created = status::kOutOfBounds;
  // A handle whose create failed gets no element.
  if (created != status::kOk) element.reset();
  return handle(element, nullptr, created, bytes);
}

// The same error value stands for an unknown id and is handed to the handle for its own failures.
template <typename T>
T getValue(int32_t id, int offset, T error) {
  auto handle = find(id);
  return handle ? handle->get<T>(offset, error) : error;
}

template <typename T>
int setValue(int32_t id, int offset, T value) {
  auto handle = find(id);
  return handle ? handle->set<T>(offset, value) : status::kNotFound;
}

}  // namespace

extern "C" {

// Returns a positive id or a negative status. Attributes that cannot be used, or no controller,
// fail at once without a handle. With a time-out of 0 or less the id comes back even for a tag
// that does not exist, and plc_tag_status then gives the reason.
int32_t plc_tag_create(const char* attrib_str, int timeout) {
  auto attributes = parseAttributes(attrib_str);
  if (!attributes) return status::kBadParam;
  Library& lib = library();
  std::shared_ptr<Controller> controller;
  std::shared_ptr<Session> session;
  {
    // Controller and session are taken under one lock so that they belong together, even if
    // another thread loads a different file right after.
    std::lock_guard lock(lib.mutex);
    controller = currentController(lib);
    session = lib.session;
  }
  if (!controller) return status::kBadConfig;
  auto opened = openHandle(controller, session, *attributes);
  if (auto* error = std::get_if<int>(&opened)) return *error;
  auto handle = std::get<std::shared_ptr<Handle>>(std::move(opened));
  int32_t id = 0;
  {
    std::lock_guard lock(lib.mutex);
    id = lib.nextId++;
    lib.handles.emplace(id, handle);
    // The first automatic read is due one full interval from now, not at once.
    if (attributes->autoSyncMs > 0)
      lib.autoSync.add(handle, Handle::Clock::now() + std::chrono::milliseconds(attributes->autoSyncMs));
  }
  // With a time-out of 0 the create goes on in the background; its status tells when it is done.
  if (timeout <= 0) return id;
  const int created = handle->awaitCreated(timeout);
  if (created == status::kOk) return id;
  // The caller gets a status instead of the id and could not free the handle, so it is removed
  // here. The mutex must be free at this point, as plc_tag_destroy locks it itself.
  plc_tag_destroy(id);
  return created;
}

// The entry leaves the map under the lock, so of two calls for one id just one gets the handle and
// the other gets kNotFound. The handle's own destroy() runs after the lock is released, so it does
// not hold up calls for other tags.
int plc_tag_destroy(int32_t tag) {
  Library& lib = library();
  std::shared_ptr<Handle> handle;
  {
    std::lock_guard lock(lib.mutex);
    auto it = lib.handles.find(tag);
    if (it == lib.handles.end()) return status::kNotFound;
    handle = std::move(it->second);
    lib.handles.erase(it);
  }
  handle->destroy();
  return status::kOk;
}

int plc_tag_read(int32_t tag, int timeout) {
  auto handle = find(tag);
  return handle ? handle->read(timeout) : status::kNotFound;
}

int plc_tag_write(int32_t tag, int timeout) {
  auto handle = find(tag);
  return handle ? handle->write(timeout) : status::kNotFound;
}

int plc_tag_abort(int32_t tag) {
  auto handle = find(tag);
  return handle ? handle->abort() : status::kNotFound;
}

int plc_tag_status(int32_t tag) {
  auto handle = find(tag);
  if (handle) return handle->status();
  // A negative value is taken as the status of a failed create and returned unchanged, so a caller
  // can pass on whatever plc_tag_create gave it.
  return tag < 0 ? tag : status::kNotFound;
}

int plc_tag_get_size(int32_t tag) {
  auto handle = find(tag);
  return handle ? handle->size() : status::kNotFound;
}

// Tag 0 stands for the library itself, which cannot clash with a handle because ids start at 1. A
// null name is treated as empty and, like an unknown one, gives the default.
int plc_tag_get_int_attribute(int32_t tag, const char* attrib_name, int default_value) {
  const std::string name = attrib_name ? attrib_name : "";
  if (tag == 0) {
    if (name == "version_major") return kVersionMajor;
    if (name == "version_minor") return kVersionMinor;
    if (name == "version_patch") return kVersionPatch;
    // The simulator's own: round trips to its controllers so far, for tests that count them.
    if (name == "sim_round_trips") return static_cast<int>(Session::roundTrips());
    return default_value;
  }
  auto handle = find(tag);
  if (!handle) return default_value;
  if (name == "size") return handle->size();
  if (name == "elem_size") return handle->elementSize();
  if (name == "elem_count") return handle->elementCount();
  if (name == "auto_sync_read_ms") return handle->autoSyncMs();
  return default_value;
}

// The texts are string literals, so the pointer stays valid and the caller must not free it.
const char* plc_tag_decode_error(int err) {
  static const std::map<int, const char*> names = {
      {1, "PLCTAG_STATUS_PENDING"},      {0, "PLCTAG_STATUS_OK"},
      {-1, "PLCTAG_ERR_ABORT"},          {-2, "PLCTAG_ERR_BAD_CONFIG"},
      {-3, "PLCTAG_ERR_BAD_CONNECTION"}, {-4, "PLCTAG_ERR_BAD_DATA"},
      {-5, "PLCTAG_ERR_BAD_DEVICE"},     {-6, "PLCTAG_ERR_BAD_GATEWAY"},
      {-7, "PLCTAG_ERR_BAD_PARAM"},      {-8, "PLCTAG_ERR_BAD_REPLY"},
      {-9, "PLCTAG_ERR_BAD_STATUS"},     {-10, "PLCTAG_ERR_CLOSE"},
      {-11, "PLCTAG_ERR_CREATE"},        {-12, "PLCTAG_ERR_DUPLICATE"},
      {-13, "PLCTAG_ERR_ENCODE"},        {-14, "PLCTAG_ERR_MUTEX_DESTROY"},
      {-15, "PLCTAG_ERR_MUTEX_INIT"},    {-16, "PLCTAG_ERR_MUTEX_LOCK"},
      {-17, "PLCTAG_ERR_MUTEX_UNLOCK"},  {-18, "PLCTAG_ERR_NOT_ALLOWED"},
      {-19, "PLCTAG_ERR_NOT_FOUND"},     {-20, "PLCTAG_ERR_NOT_IMPLEMENTED"},
      {-21, "PLCTAG_ERR_NO_DATA"},       {-22, "PLCTAG_ERR_NO_MATCH"},
      {-23, "PLCTAG_ERR_NO_MEM"},        {-24, "PLCTAG_ERR_NO_RESOURCES"},
      {-25, "PLCTAG_ERR_NULL_PTR"},      {-26, "PLCTAG_ERR_OPEN"},
      {-27, "PLCTAG_ERR_OUT_OF_BOUNDS"}, {-28, "PLCTAG_ERR_READ"},
      {-29, "PLCTAG_ERR_REMOTE_ERR"},    {-30, "PLCTAG_ERR_THREAD_CREATE"},
      {-31, "PLCTAG_ERR_THREAD_JOIN"},   {-32, "PLCTAG_ERR_TIMEOUT"},
      {-33, "PLCTAG_ERR_TOO_LARGE"},     {-34, "PLCTAG_ERR_TOO_SMALL"},
      {-35, "PLCTAG_ERR_UNSUPPORTED"},   {-36, "PLCTAG_ERR_WINSOCK"},
      {-37, "PLCTAG_ERR_WRITE"},         {-38, "PLCTAG_ERR_PARTIAL"},
      {-39, "PLCTAG_ERR_BUSY"},
  };
  auto it = names.find(err);
  return it == names.end() ? "Unknown error." : it->second;
}

// INT32_MIN signals an error but is also a possible tag value; plc_tag_status can help to tell
// them apart. The other getters use a value of their type in the same way.
int32_t plc_tag_get_int32(int32_t tag, int offset) {
  return getValue<int32_t>(tag, offset, INT32_MIN);
}
int plc_tag_set_int32(int32_t tag, int offset, int32_t val) {
  // The type of val selects the template and with it the width written, 4 bytes here.
  return setValue(tag, offset, val);
}
int64_t plc_tag_get_int64(int32_t tag, int offset) {
  return getValue<int64_t>(tag, offset, INT64_MIN);
}
int plc_tag_set_int64(int32_t tag, int offset, int64_t val) {
  return setValue(tag, offset, val);
}
double plc_tag_get_float64(int32_t tag, int offset) {
  // DBL_MIN is the smallest positive normal double, about 2.2e-308, not the most negative one;
  // FLT_MIN below is its float counterpart.
  return getValue<double>(tag, offset, DBL_MIN);
}
int plc_tag_set_float64(int32_t tag, int offset, double val) {
  return setValue(tag, offset, val);
}
float plc_tag_get_float32(int32_t tag, int offset) {
  return getValue<float>(tag, offset, FLT_MIN);
}
int plc_tag_set_float32(int32_t tag, int offset, float val) {
  return setValue(tag, offset, val);
}
uint8_t plc_tag_get_uint8(int32_t tag, int offset) {
  // The error value 255 is also what a byte with all bits set reads as.
  return getValue<uint8_t>(tag, offset, UINT8_MAX);
}
int plc_tag_set_uint8(int32_t tag, int offset, uint8_t val) {
  return setValue(tag, offset, val);
}
uint16_t plc_tag_get_uint16(int32_t tag, int offset) {
  return getValue<uint16_t>(tag, offset, UINT16_MAX);
}
int plc_tag_set_int16(int32_t tag, int offset, int16_t val) {
  // Stores a signed 16-bit value; read back with plc_tag_get_uint16, -1 appears as 65535, which is
  // also that getter's error value.
  return setValue(tag, offset, val);
}
uint32_t plc_tag_get_uint32(int32_t tag, int offset) {
  return getValue<uint32_t>(tag, offset, UINT32_MAX);
}
}
