#pragma once

#include <QList>
#include <QTextStream>
#include <optional>

#include "cli/cli_args.h"
#include "core/model/data_type.h"
#include "core/plc/tag_listing.h"

#include <QHash>

namespace velmora {

class EipService;
struct TagInfo;

namespace cli {

// Runs one command of velmora-cli on the calling thread's event loop: results go to `out`, errors
// to `err`. Gives the process's exit code: 0 done, 1 the library or controller failed, 2 a wrong
// command line or a tag name, value or type refused, 3 a value written whose read-back failed.
class CliRunner {
 public:
  static constexpr int kReadBackFailed = 3;
  CliRunner(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

  int run(const CliArgs& args);

 private:
  int version();
  int discover(const CliArgs& args);
  // Connects for the controller commands; false (with the error printed) when that fails.
  bool connect(EipService& eip, const CliArgs& args);
  // A tag's type for a read, write or poll: the one given, else the controller's listing's.
  struct TypeChoice {
    TagType type;            // empty: read by its size
    QString refusal;         // why the tag is not read or written with this type
    bool learned = true;     // false when neither the given type nor the listing tells the type
    bool confirmed = false;  // the listing names the tag with this type
  };
  TypeChoice typeFor(EipService& eip, const QString& tag, std::optional<DataType> given);
  // The listing's entry for the tag; the listing and the structures are asked once per run.
  std::optional<TagInfo> listed(EipService& eip, const QString& tag);
  int read(EipService& eip, const CliArgs& args);
  int write(EipService& eip, const CliArgs& args);
  int identity(EipService& eip);
  int poll(EipService& eip, const CliArgs& args);
  // One tag or member a line: name, type (a structure with its template id) and dimensions.
  int list(const EipService& eip, const std::optional<QList<TagInfo>>& tags, const char* fallback);
  int failure(const EipService& eip, const QString& fallback);
  // A wrong command line: the message and the usage.
  int usage(const QString& message);
  // A tag name, value or type refused before anything was written.
  int refuse(const QString& message);
  static QString unknownType(const QString& tag, const QString& remedy);

  QTextStream& m_out;
  QTextStream& m_err;
  bool m_listingAsked = false;
  std::optional<QList<TagInfo>> m_listing;
  QHash<int, std::optional<QList<TagInfo>>> m_templates;
};

}  // namespace cli
}  // namespace velmora
