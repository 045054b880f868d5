#pragma once

#include <QTextStream>

#include "cli/cli_args.h"

namespace velmora {

class EipService;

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
  int failure(const EipService& eip, const QString& fallback);
  int usage(const QString& message);

  QTextStream& m_out;
  QTextStream& m_err;
};

}  // namespace cli
}  // namespace velmora
