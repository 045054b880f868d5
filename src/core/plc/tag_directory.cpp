#include "core/plc/tag_directory.h"

#include "core/plc/eip_service.h"
#include "core/plc/tag_type_lookup.h"

#include <QSet>

namespace velmora {

namespace {
// Members of members of …: deeper paths are typed by hand.
constexpr int kMaxDepth = 4;
}  // namespace

TagDirectory::TagDirectory(EipService* eip, QObject* parent) : QObject(parent), m_eip(eip) {
  connect(m_eip, &EipService::linkChanged, this, &TagDirectory::follow);
}

std::optional<bool> TagDirectory::knows(const QString& address) const {
  if (!m_loaded) return std::nullopt;
  const auto members = [this](int templateId) { return m_templates.value(templateId); };
  return lookUpTagType(m_tags, address.trimmed(), members, true).has_value();
}

std::optional<DataType> TagDirectory::typeOf(const QString& address) const {
  if (!m_loaded) return std::nullopt;
  const auto members = [this](int templateId) { return m_templates.value(templateId); };
  const std::optional<TagInfo> tag = lookUpTagType(m_tags, address.trimmed(), members, true);
  if (!tag || tag->isStructure()) return std::nullopt;
  return tag->dataType().known();
}

void TagDirectory::follow() {
  if (m_eip->connected()) {
    if (!m_loading && !m_loaded) load();
    return;
  }
  ++m_generation;  // answers still on their way belong to the old connection
  const bool had = m_loaded;
  m_loading = m_loaded = false;
  m_pendingTemplates = 0;
  m_tags.clear();
  m_templates.clear();
  m_names.clear();
  if (had) Q_EMIT changed();
}

void TagDirectory::load() {
  m_loading = true;
  const int generation = m_generation;
  m_eip->browseTags().then(this, [this, generation](const std::optional<QList<TagInfo>>& tags) {
    if (generation != m_generation) return;
    if (!tags) {
      m_loading = false;  // tried again with the next connection
      return;
    }
    m_tags = *tags;
    // Held while the requests go out: an answer that is there at once runs its continuation right
    // away, and must not complete the directory before the other templates are asked for.
    ++m_pendingTemplates;
    readTemplates(m_tags);
    --m_pendingTemplates;
    finishWhenComplete();
  });
}

// Asks for the templates of the structures among the tags that are not asked for yet.
void TagDirectory::readTemplates(const QList<TagInfo>& tags) {
  for (const TagInfo& tag : tags) {
    if (!tag.isStructure() || m_templates.contains(tag.templateId())) continue;
    if (m_templates.size() >= kMaxTemplates) return;
    const int id = tag.templateId();
    m_templates.insert(id, std::nullopt);
    ++m_pendingTemplates;
    const int generation = m_generation;
    m_eip->browseUdt(id).then(this, [this, generation, id](const std::optional<QList<TagInfo>>& members) {
      if (generation != m_generation) return;
      m_templates.insert(id, members);
      if (members) readTemplates(*members);
      --m_pendingTemplates;  // only now, with the members' own templates asked for
      finishWhenComplete();
    });
  }
}

void TagDirectory::finishWhenComplete() {
  if (m_pendingTemplates > 0) return;
  m_names.clear();
  for (const TagInfo& tag : std::as_const(m_tags)) addNames(tag, tag.name, 0);
  m_names.sort(Qt::CaseInsensitive);
  m_loading = false;
  m_loaded = true;
  Q_EMIT changed();
}

void TagDirectory::addNames(const TagInfo& tag, const QString& path, int depth) {
  if (m_names.size() >= kMaxNames) return;
  m_names.append(path);
  if (depth >= kMaxDepth) return;
  if (isArrayNode(tag)) {
    for (const TagInfo& element : arrayElements(tag, path)) addNames(element, element.name, depth + 1);
    return;
  }
  if (!tag.isStructure()) return;
  const std::optional<QList<TagInfo>> members = m_templates.value(tag.templateId());
  if (!members) return;
  for (const TagInfo& member : *members)
    addNames(member, QStringLiteral("%1.%2").arg(path, member.name), depth + 1);
}

}  // namespace velmora
