#pragma once

// One open tag of the stand-in libplctag: its buffer, its status and the operation in flight, and
// the session the handles of one controller share.
//
// Like libplctag, a handle serves one operation at a time: a read or write while another one
// (or an automatic read) is in flight answers PLCTAG_ERR_BUSY, and plc_tag_status answers
// PLCTAG_STATUS_PENDING meanwhile. Creating a handle is an operation too: the controller is asked
// for the tag, and a tag it does not have fails the handle with that status. An operation ends
// when its answer comes back over the session (plus the tag's stall for reads and writes): the
// caller waits for it (up to its time-out) or, with a time-out of 0, finds it done on a later call.
// Every member is thread-safe.

#include "sim/controller.h"
#include "sim/plctag_status.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace velmora::sim {

// The one connection to a controller that its handles share, as libplctag keeps one session per
// controller: requests go out one round trip at a time, and the requests queued while a round
// trip is under way leave together in the next one, as many as fit its packet (libplctag packs
// them into one multiple-service request). A round trip takes the tag file's latencyMs.
class Session {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kPacketBytes = 4000;  // a Logix connection's payload
  static constexpr int kMostRequests = 200;          // libplctag's most requests in one packet

  explicit Session(int roundTripMs) : m_roundTrip(std::chrono::milliseconds(roundTripMs)) {}

  // When the answer to a request of this many bytes, queued now, comes back: with the round trip
  // that has not left yet when there is room in it, else with a new one that leaves at once when
  // the connection is idle and after the last one otherwise.
  Clock::time_point answerAt(Clock::time_point now, std::size_t bytes);
  // Round trips of every session of the process so far.
  static std::uint64_t roundTrips();

 private:
  const Clock::duration m_roundTrip;
  std::mutex m_mutex;
  bool m_any = false;
  Clock::time_point m_leaves;  // of the last round trip planned
  std::size_t m_bytes = 0;     // in it
  int m_requests = 0;
};

class Handle {
 public:
  using Clock = std::chrono::steady_clock;
  using Listing = std::function<std::optional<std::vector<std::uint8_t>>()>;

  // A tag element (count elements from it) or a listing buffer, being created over the session: the
  // create ends with `createStatus` (PLCTAG_STATUS_OK, or why the controller has no such tag).
  // `requestBytes` is what one of its requests and answers takes of a packet.
  Handle(std::shared_ptr<Controller> controller, std::shared_ptr<Session> session,
         std::optional<Element> element, int count, Listing listing, int autoSyncMs, int createStatus,
         std::size_t requestBytes);

  // Waits up to the time-out for the create to end; gives its status (PLCTAG_ERR_TIMEOUT when it
  // did not end in time, which fails the handle).
  int awaitCreated(int timeoutMs);
  int read(int timeoutMs);
  int write(int timeoutMs);
  // Ends the operation in flight at once; the handle can start another one.
  int abort();
  int status();
  int size();
  int elementSize() const { return m_element ? m_element->bytesFor(1) : 1; }
  int elementCount() const { return m_count; }
  int autoSyncMs() const { return m_autoSyncMs; }
  // Ends the operation in flight; a caller waiting for it gets PLCTAG_ERR_ABORT.
  void destroy();

  // Little-endian access at a byte offset. Past the end the getter gives `error` and the setter
  // PLCTAG_ERR_OUT_OF_BOUNDS, leaving the buffer; either way the status tells.
  template <typename T>
  T get(int offset, T error);
  template <typename T>
  int set(int offset, T value);

  // Starts the automatic read when it is due. Returns when to call again, or nullopt once the
  // handle is destroyed.
  std::optional<Clock::time_point> autoTick(Clock::time_point now);

 private:
  enum class Kind { create, read, write };
  struct Op {
    Kind kind = Kind::read;
    Clock::time_point due;
    std::uint64_t seq = 0;
  };

  int start(Kind kind, int timeoutMs);
  // Waits for the operation `seq` until the deadline; aborts it then.
  int await(std::unique_lock<std::mutex>& lock, std::uint64_t seq, Clock::time_point deadline);
  void settle(Clock::time_point now);
  int perform(Kind kind);
  // When an operation started now ends.
  Clock::time_point dueFrom(Clock::time_point now, Kind kind) const;

  const std::shared_ptr<Controller> m_controller;
  const std::shared_ptr<Session> m_session;
  const std::optional<Element> m_element;
  const int m_count;
  const Listing m_listing;
  const int m_autoSyncMs;
  const int m_createStatus;
  const std::size_t m_requestBytes;

  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::vector<std::uint8_t> m_data;
  int m_status = 0;
  std::optional<Op> m_op;
  std::uint64_t m_seq = 0;
  int m_failed = 0;  // the status of a create that failed: every later operation gives it
  bool m_destroyed = false;
  Clock::time_point m_nextAutoRead;
};

// Runs the automatic reads of every handle created with auto_sync_read_ms, on one thread.
class AutoSync {
 public:
  AutoSync() = default;
  ~AutoSync();
  AutoSync(const AutoSync&) = delete;
  AutoSync& operator=(const AutoSync&) = delete;

  void add(const std::shared_ptr<Handle>& handle, Handle::Clock::time_point first);

 private:
  void run();

  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_stop = false;
  std::multimap<Handle::Clock::time_point, std::weak_ptr<Handle>> m_queue;
  std::thread m_thread;
};

template <typename T>
T Handle::get(int offset, T error) {
  std::lock_guard lock(m_mutex);
  settle(Clock::now());
  if (offset < 0 || offset + static_cast<int>(sizeof(T)) > static_cast<int>(m_data.size())) {
    m_status = status::kOutOfBounds;
    return error;
  }
  std::uint64_t raw = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) raw |= std::uint64_t{m_data[offset + i]} << (8 * i);
  T value;
  std::memcpy(&value, &raw, sizeof(T));  // little-endian host
  m_status = status::kOk;
  return value;
}

template <typename T>
int Handle::set(int offset, T value) {
  std::lock_guard lock(m_mutex);
  settle(Clock::now());
  if (offset < 0 || offset + static_cast<int>(sizeof(T)) > static_cast<int>(m_data.size())) {
    m_status = status::kOutOfBounds;
    return m_status;
  }
  std::uint64_t raw = 0;
  std::memcpy(&raw, &value, sizeof(T));
  for (std::size_t i = 0; i < sizeof(T); ++i) m_data[offset + i] = static_cast<std::uint8_t>(raw >> (8 * i));
  m_status = status::kOk;
  return status::kOk;
}

}  // namespace velmora::sim
