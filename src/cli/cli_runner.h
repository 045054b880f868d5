#pragma once

#include <QList>
#include <QTextStream>
#include <optional>

#include "cli/cli_args.h"

namespace velmora {

class EipService;
struct TagInfo;

namespace cli {

// Runs one command of velmora-cli on the calling thread's event loop: results go to `out`, errors
// to `err`. Gives the process's exit code: 0 done, 1 the library or controller failed, 2 a wrong
// command line.
class CliRunner {
 public:
  CliRunner(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

  int run(const CliArgs& args);

 private:
  int version();
  int discover(const CliArgs& args);
  // Connects for the controller commands; false (with the error printed) when that fails.
  bool connect(EipService& eip, const CliArgs& args);
  int read(EipService& eip, const CliArgs& args);
  int write(EipService& eip, const CliArgs& args);
  int identity(EipService& eip);
  int poll(EipService& eip, const CliArgs& args);
  // One tag or member a line: name, type (a structure with its template id) and dimensions.
  int list(const EipService& eip, const std::optional<QList<TagInfo>>& tags, const char* fallback);
  int failure(const EipService& eip, const QString& fallback);
  int usage(const QString& message);

  QTextStream& m_out;
  QTextStream& m_err;
};

}  // namespace cli
}  // namespace velmora
