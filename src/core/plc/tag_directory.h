#pragma once

#include "core/plc/tag_listing.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

namespace velmora {

class EipService;

// The connected controller's tag listing, read once per connection in the background, for the
// tag fields of the dialogs: the names to complete (tags, structure members, array elements)
// and whether a typed tag exists. Empty while no controller is connected or its listing is still
// being read; a listing that cannot be read leaves it empty, so nothing is ever called missing
// on a guess.
class TagDirectory : public QObject {
  Q_OBJECT
 public:
  explicit TagDirectory(EipService* eip, QObject* parent = nullptr);

  // A listing is in.
  bool loaded() const { return m_loaded; }
  // Every name a tag field may hold, sorted without regard to case.
  const QStringList& names() const { return m_names; }
  // Whether the controller has the tag (any index, member or bit the listing allows); none while
  // no listing is in.
  std::optional<bool> knows(const QString& address) const;
  // The atomic type the controller gives the tag; none while no listing is in, for a tag it does
  // not have, and for a structure.
  std::optional<DataType> typeOf(const QString& address) const;

  // Most names offered: a controller with more is completed by its first ones.
  static constexpr int kMaxNames = 100000;
  // Structure templates read per connection.
  static constexpr int kMaxTemplates = 256;

 Q_SIGNALS:
  // The listing came in or was dropped.
  void changed();

 private:
  void follow();
  void load();
  void readTemplates(const QList<TagInfo>& tags);
  void finishWhenComplete();
  void addNames(const TagInfo& tag, const QString& path, int depth);

  EipService* m_eip;
  int m_generation = 0;
  bool m_loading = false;
  bool m_loaded = false;
  int m_pendingTemplates = 0;
  QList<TagInfo> m_tags;
  QHash<int, std::optional<QList<TagInfo>>> m_templates;
  QStringList m_names;
};

}  // namespace velmora
