/*
 * Runs the two tag listings in the background and, in a continuation bound to the service, passes
 * each outcome to report() before handing the list on.
 */
#include "core/plc/eip_service.h"

#include "core/plc/tag_listing_ops.h"

namespace velmora {

QFuture<std::optional<QList<TagInfo>>> EipService::browseTags() {
  if (!m_connected) return QtFuture::makeReadyFuture(std::optional<QList<TagInfo>>{});
  return isoBrowse(m_config).then(this, [this](const PlcOutcome<std::optional<QList<TagInfo>>>& out) {
    // An empty list still counts as success, as only a missing one fails; the library's own error
    // text takes precedence over the general one.
    report(out.value.has_value(),
           out.libraryError.isEmpty() ? QStringLiteral("browse failed") : out.libraryError);
    return out.value;
  });
}

QFuture<std::optional<QList<TagInfo>>> EipService::browseUdt(int templateId) {
  if (!m_connected) return QtFuture::makeReadyFuture(std::optional<QList<TagInfo>>{});
  return isoBrowseUdt(m_config, templateId)
      .then(this, [this](const PlcOutcome<std::optional<QList<TagInfo>>>& out) {
        report(out.value.has_value(),
               out.libraryError.isEmpty() ? QStringLiteral("udt browse failed") : out.libraryError);
        return out.value;
      });
}

}  // namespace velmora
