// velmora-plcsim --tags FILE [--address 127.0.0.1] [--port 44818]
// Answers EtherNet/IP discovery and session requests as the controller of a tag file, so that the
// connection and discovery screens can be tried on one machine. Prints one line when ready.

#include "sim/plcsim/eip_responder.h"
#include "sim/tag_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Ends with 2 for wrong arguments and with 1 when the tag file cannot be loaded or the port cannot
// be bound; otherwise the event loop decides the result.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("velmora-plcsim"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Simulated Logix controller for EtherNet/IP discovery"));
  parser.addHelpOption();
  const QCommandLineOption tags(QStringLiteral("tags"), QStringLiteral("Tag file (JSON)."),
                                QStringLiteral("FILE"));
  const QCommandLineOption address(QStringLiteral("address"), QStringLiteral("Address to answer on."),
                                   QStringLiteral("ADDR"), QStringLiteral("127.0.0.1"));
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("UDP and TCP port (0: any free one)."),
                                QStringLiteral("PORT"), QStringLiteral("44818"));
  parser.addOptions({tags, address, port});
  // Handles --help and unknown options itself and then ends the process.
  parser.process(app);

  if (!parser.isSet(tags)) {
    std::fprintf(stderr, "velmora-plcsim: --tags FILE is required\n");
    return 2;
  }
  // Takes a literal address only: a host name is not resolved and leaves the address null, which
  // is refused below.
  const QHostAddress host(parser.value(address));
  bool portOk = false;
  const uint portNumber = parser.value(port).toUInt(&portOk);
  // The range must be checked before the cast to 16 bits, which would turn 65536 into 0 and so ask
  // for any free port.
  if (host.isNull() || host.protocol() != QAbstractSocket::IPv4Protocol || !portOk || portNumber > 65535) {
    std::fprintf(stderr, "velmora-plcsim: --address needs an IPv4 address and --port a number up to 65535\n");
    return 2;
  }

  velmora::sim::TagFile file;
  try {
    file = velmora::sim::TagFile::load(parser.value(tags).toStdString());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora-plcsim: %s\n", e.what());
    return 1;
  }

  velmora::sim::EipResponder responder(file.identity);
  QString error;
  if (!responder.listen(host, quint16(portNumber), &error)) {
    std::fprintf(stderr, "velmora-plcsim: cannot listen on %s\n", qPrintable(error));
    return 1;
  }
  // Prints the port from the responder, since with --port 0 the number is known only after
  // binding.
  std::printf("velmora-plcsim ready on %s:%u as \"%s\" (%zu tags)\n", qPrintable(host.toString()),
              unsigned(responder.port()), file.identity.name.c_str(), file.tags.size());
  // Output to a pipe is buffered, so without the flush a program waiting for this line would not
  // see it while the event loop runs.
  std::fflush(stdout);
  return app.exec();
}
