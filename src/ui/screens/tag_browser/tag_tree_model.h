#pragma once

#include <QAbstractItemModel>
#include <QFuture>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/plc/plc_value.h"
#include "core/plc/tag_listing.h"

namespace velmora {

// "TRUE"/"FALSE" for BOOL, the digits the value has for REAL and LREAL, a plain number otherwise.
QString formatTagValue(const PlcValue& value, const TagType& type);
// REAL, and the 64-bit LREAL the program cannot read yet: both show and are kept as reals.
bool isRealType(const TagType& type);
// "{type}{dims}", then "  ·  {size} B" and "  ·  #{instance}" where known.
QString tagSubtitle(const TagInfo& tag);
// The Material icon of a row: array and structure nodes, then leaves by their type.
QString tagIconName(const TagInfo& tag);

// The controller's tags as a tree: the loaded (filtered) list at the top, structures opening into
// their members, arrays into their first elements. Members are loaded and values read through the
// callbacks; the answers find their node again by its serial, so a reset in between drops them.
// Column 0 shows the tag, column 1 is left to the row's action buttons.
class TagTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Role {
    PathRole = Qt::UserRole + 1,
    SubtitleRole,
    DescriptionRole,  // the local description, empty when none
    IconNameRole,
    IsNoteRole,  // an information line, not a tag
    ExpandableRole,
    ExpandedRole,
    LoadingRole,  // members are being loaded
    ReadingRole,  // a value is being read
    AddableRole,
    ValueTextRole,    // the value read, as formatTagValue gives it; empty before a read
    ReadFailureRole,  // why the last read gave no value (a text, maybe empty); none otherwise
  };

  using MemberLoader = std::function<QFuture<std::optional<QList<TagInfo>>>(int templateId)>;
  // Reads the tags together; each that gave no value has its reason in the failures.
  using ValueReader = std::function<QFuture<PlcReadings>(const QList<PlcTagRef>& tags)>;
  using DescriptionLookup = std::function<QString(const QString& path)>;

  TagTreeModel(MemberLoader loadMembers, ValueReader readValues, DescriptionLookup description,
               QObject* parent = nullptr);
  ~TagTreeModel() override;

  // Replaces the top level; every node state starts afresh.
  void setTags(const QList<TagInfo>& tags);
  // Whether rows offer "Add as…".
  void setAddable(bool addable);

  std::optional<TagInfo> tagAt(const QModelIndex& index) const;
  QString pathAt(const QModelIndex& index) const;
  std::optional<PlcValue> valueAt(const QModelIndex& index) const;
  // Finds the row of a shown tag by its path.
  QModelIndex indexOfPath(const QString& path) const;

  // Opening a node the first time makes its children: an array's elements at once, a structure's
  // members once they are loaded.
  void setExpanded(const QModelIndex& index, bool expanded);
  // Reads the value of a leaf; a read that gives none keeps why, and no value from before.
  void readValue(const QModelIndex& index);
  // Reads every leaf below an opened node, through its opened children at any depth, in one batch;
  // the root (an invalid index) reads the shown top-level tags.
  void readAll(const QModelIndex& index);
  // Member loads and value reads still running.
  int pendingOperations() const { return m_pending; }
  // Repaints the row of the tag after its description changed.
  void descriptionChanged(const QString& path);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 Q_SIGNALS:
  // A member load or a value read has ended.
  void operationFinished();

 private:
  struct Node;

  Node* nodeAt(const QModelIndex& index) const;
  QModelIndex indexOf(const Node* node, int column = 0) const;
  Node* addChild(Node* parent, const TagInfo& info, const QString& path);
  void forget(Node* node);
  void setChildren(Node* node, const std::function<void(Node*)>& fill);
  void loadMembers(Node* node);
  // The leaves below an opened node that can be read, through its opened children.
  void collectLeaves(Node* node, QList<Node*>& leaves) const;
  // Reads the leaves in one batch; those already being read are left out.
  void read(const QList<Node*>& leaves);
  void rowChanged(const Node* node);
  void finishOperation();

  MemberLoader m_loadMembers;
  ValueReader m_readValues;
  DescriptionLookup m_description;
  std::unique_ptr<Node> m_root;
  QHash<quint64, Node*> m_nodes;  // every live node by serial
  quint64 m_nextSerial = 1;
  bool m_addable = false;
  int m_pending = 0;
};

}  // namespace velmora
