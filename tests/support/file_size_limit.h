#pragma once

// Makes this process's writes fail like those to a full disk, without needing a read-only folder
// (which the root user would write to anyway).

#include <sys/resource.h>

#include <csignal>

namespace velmora::testing {

// The soft limit on the size of files this process writes; writing beyond it fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { lift(); }
  void lift() { setrlimit(RLIMIT_FSIZE, &m_old); }

 private:
  rlimit m_old{};
};

}  // namespace velmora::testing
