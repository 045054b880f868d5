/*
 * Fetches tag listings and structure templates from a controller through the tag library, with one
 * short-lived handle per buffer. The browse functions build the attributes, readWholeBufferOnce
 * does the transfer, and the parsers of the listing module turn the bytes into TagInfo records.
 * The isoBrowse pair passes the same work to runWithLibrary and returns its future.
 */
#include "core/plc/tag_listing_ops.h"

#include "core/plc/lib_plctag.h"
#include "core/plc/tag_attributes.h"

namespace velmora {

std::optional<QByteArray> readWholeBufferOnce(const LibPlcTag& lib,
                                              const std::optional<QByteArray>& attributes) {
  if (!attributes) return std::nullopt;
  const int32_t handle = lib.create(*attributes, plc_timeout::kListing);
  // A negative handle is an error code, so there is nothing to destroy.
  if (handle < 0) return std::nullopt;
  // Declared outside the read so that a failed read or size query still reaches destroy() below
  // and returns none.
  std::optional<QByteArray> buffer;
  if (lib.read(handle, plc_timeout::kListing) == 0) {
    const int32_t size = lib.getSize(handle);
    if (size >= 0) {
      QByteArray bytes(size, Qt::Uninitialized);
      for (int32_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(lib.getUint8(handle, i));
      buffer = std::move(bytes);
    }
  }
  lib.destroy(handle);
  return buffer;
}

std::optional<QList<TagInfo>> browseTagsOnce(const LibPlcTag& lib, const PlcConfig& target) {
  // "Program:Main.@tags" is cut to "Program:Main". Capturing by reference works because
  // collectTags calls the reader before it returns.
  return collectTags([&lib, &target](const QString& listing) {
    // collectTags names "@tags" or "{program}.@tags"; the attributes want the program alone.
    const QString program = listing == u"@tags" ? QString() : listing.chopped(int(qstrlen(".@tags")));
    return readWholeBufferOnce(lib, listingAttributes(target, program));
  });
}

std::optional<QList<TagInfo>> browseUdtOnce(const LibPlcTag& lib, const PlcConfig& target, int templateId) {
  const auto buffer = readWholeBufferOnce(lib, udtAttributes(target, templateId));
  if (!buffer) return std::nullopt;
  return parseUdtTemplate(*buffer);
}

QFuture<PlcOutcome<std::optional<QList<TagInfo>>>> isoBrowse(const PlcConfig& target) {
  // `target` is captured by value, since the work may outlast the caller's object.
  return runWithLibrary([target](const LibPlcTag& lib) { return browseTagsOnce(lib, target); });
}

QFuture<PlcOutcome<std::optional<QList<TagInfo>>>> isoBrowseUdt(const PlcConfig& target, int templateId) {
  return runWithLibrary(
      [target, templateId](const LibPlcTag& lib) { return browseUdtOnce(lib, target, templateId); });
}

}  // namespace velmora
