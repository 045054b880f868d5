#include "sim/sim_handle.h"

#include <algorithm>

namespace velmora::sim {

Handle::Handle(std::shared_ptr<Controller> controller, std::optional<Element> element, int count,
               Listing listing, std::vector<std::uint8_t> data, int autoSyncMs)
    : m_controller(std::move(controller)),
      m_element(element),
      m_count(count),
      m_listing(std::move(listing)),
      m_autoSyncMs(autoSyncMs),
      m_data(std::move(data)),
      m_nextAutoRead(Clock::now() + std::chrono::milliseconds(autoSyncMs)) {}

Handle::Clock::duration Handle::delay() const {
  const int stall = m_element ? m_element->tag->stallMs : 0;
  return std::chrono::milliseconds(m_controller->latencyMs() + stall);
}

int Handle::read(int timeoutMs) {
  return start(false, timeoutMs);
}
int Handle::write(int timeoutMs) {
  return start(true, timeoutMs);
}

int Handle::start(bool write, int timeoutMs) {
  std::unique_lock lock(m_mutex);
  const auto begin = Clock::now();
  settle(begin);
  if (m_destroyed) return status::kNotFound;
  if (m_op) return status::kBusy;
  if (write && !m_element) return status::kNotAllowed;
  const std::uint64_t seq = ++m_seq;
  m_op = Op{write, begin + delay(), seq};
  settle(begin);
  if (timeoutMs <= 0) return m_op ? status::kPending : m_status;
  const auto deadline = begin + std::chrono::milliseconds(timeoutMs);
  while (true) {
    if (m_destroyed) return status::kAbort;
    if (!m_op || m_op->seq != seq) return m_status;
    const auto now = Clock::now();
    if (now >= deadline) {
      // libplctag aborts an operation that outlives its time-out.
      m_op.reset();
      m_status = status::kTimeout;
      return m_status;
    }
    m_cv.wait_until(lock, std::min(m_op->due, deadline));
    settle(Clock::now());
  }
}

void Handle::settle(Clock::time_point now) {
  if (!m_op || now < m_op->due) return;
  m_status = perform(m_op->write);
  m_op.reset();
  m_cv.notify_all();
}

int Handle::perform(bool write) {
  if (!m_element) {
    auto listing = m_listing();
    if (!listing) return status::kNotFound;
    m_data = std::move(*listing);
    return status::kOk;
  }
  const Tag& tag = *m_element->tag;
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
  return m_op ? status::kPending : m_status;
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
  if (m_destroyed) return std::nullopt;
  if (!m_op && now >= m_nextAutoRead) {
    m_op = Op{false, now + delay(), ++m_seq};
    const auto period = std::chrono::milliseconds(m_autoSyncMs);
    m_nextAutoRead += period;
    if (m_nextAutoRead <= now) m_nextAutoRead = now + period;
    settle(now);
  }
  return m_op ? std::min(m_op->due, m_nextAutoRead) : m_nextAutoRead;
}

AutoSync::~AutoSync() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_cv.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void AutoSync::add(const std::shared_ptr<Handle>& handle, Handle::Clock::time_point first) {
  std::lock_guard lock(m_mutex);
  m_queue.emplace(first, handle);
  if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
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
      if (auto handle = weak.lock())
        if (auto next = handle->autoTick(now)) again.emplace_back(*next, std::move(weak));
    }
    lock.lock();
    for (auto& [when, weak] : again) m_queue.emplace(when, std::move(weak));
  }
}

}  // namespace velmora::sim
