#pragma once

// One open tag of the stand-in libplctag: its buffer, its status and the operation in flight.
//
// Like libplctag, a handle serves one operation at a time: a read or write while another one
// (or an automatic read) is in flight answers PLCTAG_ERR_BUSY, and plc_tag_status answers
// PLCTAG_STATUS_PENDING meanwhile. An operation takes the tag file's latency plus the tag's stall
// and completes when that time has passed: the caller waits for it (up to its time-out) or, with
// a time-out of 0, finds it done on a later call. Every member is thread-safe.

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

class Handle {
 public:
  using Clock = std::chrono::steady_clock;
  using Listing = std::function<std::optional<std::vector<std::uint8_t>>()>;

  // A tag element (count elements from it) or a listing buffer.
  Handle(std::shared_ptr<Controller> controller, std::optional<Element> element, int count, Listing listing,
         std::vector<std::uint8_t> data, int autoSyncMs);

  int read(int timeoutMs);
  int write(int timeoutMs);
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
  struct Op {
    bool write = false;
    Clock::time_point due;
    std::uint64_t seq = 0;
  };

  int start(bool write, int timeoutMs);
  void settle(Clock::time_point now);
  int perform(bool write);
  Clock::duration delay() const;

  const std::shared_ptr<Controller> m_controller;
  const std::optional<Element> m_element;
  const int m_count;
  const Listing m_listing;
  const int m_autoSyncMs;

  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::vector<std::uint8_t> m_data;
  int m_status = 0;
  std::optional<Op> m_op;
  std::uint64_t m_seq = 0;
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
