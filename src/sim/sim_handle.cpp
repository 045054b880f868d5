/*
 * Plays out a tag's create, reads and writes against the clock. An operation gets its due time
 * from the shared session when it starts, and the first call to settle after that time carries it
 * out, on whichever thread that happens. Calls that look at the status or the buffer therefore
 * settle first, under the handle's mutex. A caller with a time-out sleeps until the due time,
 * while AutoSync's single thread ticks the handles that read by themselves.
 */
#include "sim/sim_handle.h"

#include <algorithm>
#include <atomic>

namespace velmora::sim {

namespace {

// Atomic because sessions lock only their own mutex while counting here.
std::atomic<std::uint64_t> g_roundTrips{0};

}  // namespace

Session::Clock::time_point Session::answerAt(Clock::time_point now, std::size_t bytes) {
  std::lock_guard lock(m_mutex);
  // With a 10 ms round trip, a request at 0 leaves at once and is answered at 10. One at 3 finds
  // that trip gone and is planned to leave at 10; one at 5 joins it, and both are answered at 20.
  if (m_any && m_leaves >= now && m_bytes + bytes <= kPacketBytes && m_requests < kMostRequests) {
    m_bytes += bytes;
    ++m_requests;
    return m_leaves + m_roundTrip;
  }
  m_leaves = m_any ? std::max(now, m_leaves + m_roundTrip) : now;
  m_any = true;
  // A request bigger than a packet is not refused: it gets a round trip of its own, which no other
  // request can join.
  m_bytes = bytes;
  m_requests = 1;
  ++g_roundTrips;
  return m_leaves + m_roundTrip;
}

std::uint64_t Session::roundTrips() {
  return g_roundTrips.load();
}

Handle::Handle(std::shared_ptr<Controller> controller, std::shared_ptr<Session> session,
               std::optional<Element> element, int count, Listing listing, int autoSyncMs, int createStatus,
               std::size_t requestBytes)
    : m_controller(std::move(controller)),
      m_session(std::move(session)),
      m_element(element),
      m_count(count),
      m_listing(std::move(listing)),
      m_autoSyncMs(autoSyncMs),
      m_createStatus(createStatus),
      m_requestBytes(requestBytes) {
  const auto now = Clock::now();
  m_op = Op{Kind::create, dueFrom(now, Kind::create), ++m_seq};
  m_nextAutoRead = now + std::chrono::milliseconds(autoSyncMs);
}

Handle::Clock::time_point Handle::dueFrom(Clock::time_point now, Kind kind) const {
  // The tag's stall holds its own answer back, not the session.
  const int stall = m_element && kind != Kind::create ? m_element->tag->stallMs : 0;
  // Asking books room in a round trip, so call this once per operation started, although it is
  // const.
  return m_session->answerAt(now, m_requestBytes) + std::chrono::milliseconds(stall);
}

int Handle::awaitCreated(int timeoutMs) {
  std::unique_lock lock(m_mutex);
  settle(Clock::now());
  // m_failed goes first because buffer accesses overwrite m_status.
  if (!m_op || m_op->kind != Kind::create) return m_failed ? m_failed : m_status;
  return await(lock, m_op->seq, Clock::now() + std::chrono::milliseconds(timeoutMs));
}

int Handle::read(int timeoutMs) {
  return start(Kind::read, timeoutMs);
}
int Handle::write(int timeoutMs) {
  return start(Kind::write, timeoutMs);
}

int Handle::start(Kind kind, int timeoutMs) {
  std::unique_lock lock(m_mutex);
  const auto begin = Clock::now();
  settle(begin);
  if (m_destroyed) return status::kNotFound;
  if (m_failed) return m_failed;
  if (m_op) return status::kBusy;
  // A handle without an element holds a listing, which can be read again but not written.
  if (kind == Kind::write && !m_element) return status::kNotAllowed;
  const std::uint64_t seq = ++m_seq;
  m_op = Op{kind, dueFrom(begin, kind), seq};
  // Without latency or stall the operation is due already, so even a time-out of 0 gets the final
  // status here.
  settle(begin);
  if (timeoutMs <= 0) return m_op ? status::kPending : m_status;
  return await(lock, seq, begin + std::chrono::milliseconds(timeoutMs));
}

int Handle::await(std::unique_lock<std::mutex>& lock, std::uint64_t seq, Clock::time_point deadline) {
  while (true) {
    if (m_destroyed) return status::kAbort;
    // Another thread may settle this operation during the wait, and a new one may have started
    // since; the sequence number tells them apart.
    if (!m_op || m_op->seq != seq) return m_failed ? m_failed : m_status;
    if (Clock::now() >= deadline) {
      // libplctag aborts an operation that outlives its time-out; a create that does so fails the handle.
      if (m_op->kind == Kind::create) m_failed = status::kTimeout;
      // Dropped before perform has run, so a write that times out leaves the controller unchanged.
      m_op.reset();
      m_status = status::kTimeout;
      return m_status;
    }
    m_cv.wait_until(lock, std::min(m_op->due, deadline));
    // Settling before the deadline is tested again lets an answer due exactly at the deadline
    // still count.
    settle(Clock::now());
  }
}

int Handle::abort() {
  std::lock_guard lock(m_mutex);
  // An operation that is already due ends normally; only one still in flight is aborted.
  settle(Clock::now());
  if (m_op) {
    if (m_op->kind == Kind::create) m_failed = status::kAbort;
    m_op.reset();
    m_status = status::kAbort;
    m_cv.notify_all();
  }
  return status::kOk;
}

// The caller must hold m_mutex. Values are taken when this runs, which may be later than the due
// time.
void Handle::settle(Clock::time_point now) {
  if (!m_op || now < m_op->due) return;
  m_status = perform(m_op->kind);
  m_op.reset();
  m_cv.notify_all();
}

int Handle::perform(Kind kind) {
  if (kind == Kind::create) {
    if (m_createStatus != status::kOk) {
      m_failed = m_createStatus;
      return m_createStatus;
    }
    if (m_element) {
      // Creating reads the tag once, as libplctag does to learn its size.
      m_data = m_controller->read(*m_element, m_count, Clock::now());
      // The create still succeeds and the buffer has its right size, but it must not show values
      // that reads would refuse.
      if (m_element->tag->failsOn(Fail::Read)) std::fill(m_data.begin(), m_data.end(), 0);
    }
    return status::kOk;
  }
  if (!m_element) {
    auto listing = m_listing();
    if (!listing) return status::kNotFound;
    m_data = std::move(*listing);
    return status::kOk;
  }
  const Tag& tag = *m_element->tag;
  const bool write = kind == Kind::write;
  // Leaves before touching m_data, so a failed read keeps the buffer's former contents.
  if (tag.failsOn(write ? Fail::Write : Fail::Read)) return status::kRemoteErr;
  if (write)
    m_controller->write(*m_element, m_count, m_data);
  else
    m_data = m_controller->read(*m_element, m_count, Clock::now());
  return status::kOk;
}

int Handle::status() {
  std::lock_guard lock(m_mutex);
  settle(Clock::now());
  if (m_op) return status::kPending;
  return m_failed ? m_failed : m_status;
}

int Handle::size() {
  std::lock_guard lock(m_mutex);
  settle(Clock::now());
  return static_cast<int>(m_data.size());
}

void Handle::destroy() {
  std::lock_guard lock(m_mutex);
  m_destroyed = true;
  m_op.reset();
  m_cv.notify_all();
}

std::optional<Handle::Clock::time_point> Handle::autoTick(Clock::time_point now) {
  std::lock_guard lock(m_mutex);
  settle(now);
  if (m_destroyed || m_failed) return std::nullopt;
  if (!m_op && now >= m_nextAutoRead) {
    m_op = Op{Kind::read, dueFrom(now, Kind::read), ++m_seq};
    const auto period = std::chrono::milliseconds(m_autoSyncMs);
    m_nextAutoRead += period;
    // Reads missed by a late call are skipped, not made up for: with a period of 100, a read due
    // at 1000 but ticked at 1350 is next due at 1450, while one ticked at 1020 stays on the grid
    // at 1100.
    if (m_nextAutoRead <= now) m_nextAutoRead = now + period;
    settle(now);
  }
  return m_op ? std::min(m_op->due, m_nextAutoRead) : m_nextAutoRead;
}

AutoSync::~AutoSync() {
  {
    std::lock_guard lock(m_mutex);
    // Set under the lock, so run cannot miss it between testing the flag and starting to wait.
    m_stop = true;
  }
  m_cv.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void AutoSync::add(const std::shared_ptr<Handle>& handle, Handle::Clock::time_point first) {
  std::lock_guard lock(m_mutex);
  m_queue.emplace(first, handle);
  if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  // The new entry may be due before the one the thread is sleeping for.
  m_cv.notify_all();
}

void AutoSync::run() {
  std::unique_lock lock(m_mutex);
  std::vector<std::weak_ptr<Handle>> due;
  while (!m_stop) {
    if (m_queue.empty()) {
      m_cv.wait(lock);
      continue;
    }
    const auto now = Handle::Clock::now();
    if (m_queue.begin()->first > now) {
      m_cv.wait_until(lock, m_queue.begin()->first);
      continue;
    }
    due.clear();
    while (!m_queue.empty() && m_queue.begin()->first <= now) {
      due.push_back(std::move(m_queue.begin()->second));
      m_queue.erase(m_queue.begin());
    }
    // Handles lock themselves; never hold the queue meanwhile.
    lock.unlock();
    std::vector<std::pair<Handle::Clock::time_point, std::weak_ptr<Handle>>> again;
    for (auto& weak : due) {
      // A handle that is gone, destroyed or failed is not queued again, which is how it leaves the
      // queue.
      if (auto handle = weak.lock())
        if (auto next = handle->autoTick(now)) again.emplace_back(*next, std::move(weak));
    }
    lock.lock();
    for (auto& [when, weak] : again) m_queue.emplace(when, std::move(weak));
  }
}

}  // namespace velmora::sim
