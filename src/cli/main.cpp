// velmora-cli: reads, writes, lists and polls controller tags, asks for identities and searches
// the network from the command line, through the same controller access as the program.

#include "cli/cli_args.h"
#include "cli/cli_runner.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("velmora-cli"));
  QTextStream out(stdout);
  QTextStream err(stderr);
  velmora::cli::CliArgs args;
  try {
    args = velmora::cli::parseArgs(app.arguments().mid(1));
  } catch (const std::invalid_argument& e) {
    err << "velmora-cli: " << e.what() << "\n" << velmora::cli::usageText();
    return 2;
  }
  velmora::cli::CliRunner runner(out, err);
  const int code = runner.run(args);
  out.flush();
  err.flush();
  return code;
}
