/*
 * Holds the tag tree as nodes owned by their parents, with a hash from serial to node beside it.
 * setTags builds the top level, and setExpanded makes the children of a node when it is first
 * opened, arrays directly and structures through an asynchronous load. Loads and reads set a flag
 * on the node, count as pending, and finish in a continuation that looks the node up by serial, so
 * an answer for a replaced tree finds nothing. The view and the row delegate see all this through
 * the roles of data().
 */
#include "ui/screens/tag_browser/tag_tree_model.h"

#include "core/graphs/graph_recording.h"
#include "core/model/number_text.h"
#include "ui/widgets/read_failure.h"

#include <QFont>

namespace velmora {

bool isRealType(const TagType& type) {
  return type == DataType::real || type == DataType::longReal;
}

// The order matters: REAL has its own text form and must be tested before isRealType, which
// accepts LREAL too. What remains is printed as an integer if the value holds one, otherwise as a
// double; the value's own alternative decides there, not the tag type.
QString formatTagValue(const PlcValue& value, const TagType& type) {
  if (type == DataType::boolean)
    return plcValueToDouble(value) != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  if (type == DataType::real) return realText(plcValueToDouble(value));
  if (isRealType(type)) return decimalText(plcValueToDouble(value));
  if (const auto* integer = std::get_if<qint64>(&value)) return QString::number(*integer);
  return QString::number(std::get<double>(value));
}

QString tagSubtitle(const TagInfo& tag) {
  QString text = tag.typeName() + tag.dimsLabel();
  if (tag.elementSize > 0) text += QStringLiteral("  ·  %1 B").arg(tag.elementSize);
  if (tag.instanceId > 0) text += QStringLiteral("  ·  #%1").arg(tag.instanceId);
  return text;
}

QString tagIconName(const TagInfo& tag) {
  // Arrays are tested first, so an array of structures shows the array icon.
  if (isArrayNode(tag)) return QStringLiteral("data_array");
  if (tag.isStructure()) return QStringLiteral("dataset");
  const TagType type = tag.dataType();
  if (type == DataType::boolean) return QStringLiteral("toggle_on");
  if (isRealType(type)) return QStringLiteral("show_chart");
  if (type.name() == u"STRING") return QStringLiteral("text_fields");
  return QStringLiteral("numbers");
}

// Model indexes carry a raw pointer to a node. That works because each node is allocated on its
// own and keeps its address when the children vector grows or the node moves to another parent.
struct TagTreeModel::Node {
  enum class Note { none, arrayHead, noMembers };

  TagInfo info;
  QString path;
  int depth = -1;  // the invisible root is -1
  Note note = Note::none;
  Node* parent = nullptr;
  int row = 0;
  quint64 serial = 0;
  std::vector<std::unique_ptr<Node>> children;
  // Tells a node that was never opened from one already filled, so closing and reopening does not
  // load again.
  bool childrenMade = false;
  bool loadingMembers = false;
  bool expanded = false;
  bool reading = false;
  std::optional<PlcValue> value;
  std::optional<QString> failure;  // why the last read gave no value

  bool expandable() const { return note == Note::none && (isArrayNode(info) || isStructureNode(info)); }
};

TagTreeModel::TagTreeModel(MemberLoader loadMembers, ValueReader readValues, DescriptionLookup description,
                           QObject* parent)
    : QAbstractItemModel(parent),
      m_loadMembers(std::move(loadMembers)),
      m_readValues(std::move(readValues)),
      m_description(std::move(description)),
      m_root(std::make_unique<Node>()) {}

// Defined here because destroying the unique_ptr to Node needs the complete type, which the header
// only declares.
TagTreeModel::~TagTreeModel() = default;

void TagTreeModel::setTags(const QList<TagInfo>& tags) {
  beginResetModel();
  // The hash holds raw pointers, so it is emptied before the old nodes are destroyed. The serial
  // counter is not restarted: a late answer for serial 7 can then never hit a new node.
  m_nodes.clear();
  m_root = std::make_unique<Node>();
  m_root->childrenMade = true;
  m_root->children.reserve(tags.size());
  for (const TagInfo& tag : tags) addChild(m_root.get(), tag, tag.name);
  endResetModel();
}

void TagTreeModel::setAddable(bool addable) {
  if (addable == m_addable) return;
  m_addable = addable;
  // An empty list has no first or last row to name, so the signal is left out.
  if (!m_root->children.empty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 1), {AddableRole});
}

TagTreeModel::Node* TagTreeModel::addChild(Node* parent, const TagInfo& info, const QString& path) {
  auto node = std::make_unique<Node>();
  node->info = info;
  node->path = path;
  node->depth = parent->depth + 1;
  node->parent = parent;
  // The row is the child's position in the vector, taken before the push; index building relies on
  // it, so children may only be appended.
  node->row = int(parent->children.size());
  node->serial = m_nextSerial++;
  m_nodes.insert(node->serial, node.get());
  parent->children.push_back(std::move(node));
  return parent->children.back().get();
}

void TagTreeModel::forget(Node* node) {
  for (const auto& child : node->children) forget(child.get());
  m_nodes.remove(node->serial);
}

TagTreeModel::Node* TagTreeModel::nodeAt(const QModelIndex& index) const {
  return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
}

// The root has no index of its own: Qt stands for it with an invalid one, and nodeAt maps that
// back.
QModelIndex TagTreeModel::indexOf(const Node* node, int column) const {
  if (!node || node == m_root.get()) return {};
  return createIndex(node->row, column, const_cast<Node*>(node));
}

std::optional<TagInfo> TagTreeModel::tagAt(const QModelIndex& index) const {
  const Node* node = nodeAt(index);
  if (node == m_root.get() || node->note != Node::Note::none) return std::nullopt;
  return node->info;
}

QString TagTreeModel::pathAt(const QModelIndex& index) const {
  return tagAt(index) ? nodeAt(index)->path : QString();
}

std::optional<PlcValue> TagTreeModel::valueAt(const QModelIndex& index) const {
  return index.isValid() ? nodeAt(index)->value : std::nullopt;
}

// Searches only rows that have been made, so a member of a structure never opened is not found.
QModelIndex TagTreeModel::indexOfPath(const QString& path) const {
  std::function<const Node*(const Node*)> find = [&](const Node* node) -> const Node* {
    for (const auto& child : node->children) {
      if (child->note == Node::Note::none && child->path == path) return child.get();
      // Descends only where the child's path begins the one sought. For "Motor.Speed" both "Mot"
      // and "Motor" qualify; a miss below the first returns null and the loop goes on to the next.
      if (path.startsWith(child->path))
        if (const Node* hit = find(child.get())) return hit;
    }
    return nullptr;
  };
  return indexOf(find(m_root.get()));
}

// Expects a node without children, since the staged rows are numbered from 0 and keep those
// numbers.
void TagTreeModel::setChildren(Node* node, const std::function<void(Node*)>& fill) {
  // Built aside first: the view must learn the row count before the rows exist.
  Node staging;
  staging.depth = node->depth;
  fill(&staging);
  node->childrenMade = true;
  // No rows means no insert call, whose last row would be -1. The node already counts as filled by
  // then.
  if (staging.children.empty()) return;
  beginInsertRows(indexOf(node), 0, int(staging.children.size()) - 1);
  for (auto& child : staging.children) {
    // Until here the child points at the local staging node, which is gone once this method
    // returns.
    child->parent = node;
    node->children.push_back(std::move(child));
  }
  endInsertRows();
}

// Ignores the root, leaves and repeated calls. Closing only clears the flag; the children stay
// with their values and show again on reopening.
void TagTreeModel::setExpanded(const QModelIndex& index, bool expanded) {
  Node* node = nodeAt(index);
  if (node == m_root.get() || !node->expandable() || node->expanded == expanded) return;
  node->expanded = expanded;
  rowChanged(node);
  if (!expanded || node->childrenMade || node->loadingMembers) return;
  if (isArrayNode(node->info)) {
    setChildren(node, [this, node](Node* staging) {
      if (node->info.arrayLength() > kMaxArrayElementsShown) {
        // A cut-off array starts with a note row carrying the array's info, from which data()
        // takes the full length. The elements then begin at row 1 instead of 0.
        Node* head = addChild(staging, node->info, node->path);
        head->note = Node::Note::arrayHead;
      }
      for (const TagInfo& element : arrayElements(node->info, node->path))
        addChild(staging, element, element.name);
    });
  } else {
    loadMembers(node);
  }
}

void TagTreeModel::loadMembers(Node* node) {
  // Set before the request, so closing and reopening the node while it loads does not start a
  // second one.
  node->loadingMembers = true;
  rowChanged(node);
  ++m_pending;
  // The continuation keeps the serial and not the pointer, because setTags may destroy the node
  // before the answer comes. Passing this as context runs it in the model's thread.
  const quint64 serial = node->serial;
  m_loadMembers(node->info.templateId())
      .then(this, [this, serial](const std::optional<QList<TagInfo>>& members) {
        if (Node* target = m_nodes.value(serial)) {
          target->loadingMembers = false;
          setChildren(target, [&](Node* staging) {
            // A failed load and an empty member list end alike, in a single note row. That row
            // counts as made children, so reopening the node does not ask again.
            if (!members || members->isEmpty()) {
              addChild(staging, {}, {})->note = Node::Note::noMembers;
              return;
            }
            for (const TagInfo& member : *members)
              addChild(staging, member, target->path + '.' + member.name);
          });
          rowChanged(target);
        }
        // Outside the check on purpose: the load was counted when it began and must be counted off
        // even if its node is gone.
        finishOperation();
      });
}

void TagTreeModel::readValue(const QModelIndex& index) {
  read({nodeAt(index)});
}

void TagTreeModel::readAll(const QModelIndex& index) {
  QList<Node*> leaves;
  collectLeaves(nodeAt(index), leaves);
  read(leaves);
}

void TagTreeModel::collectLeaves(Node* node, QList<Node*>& leaves) const {
  // The root reads every shown top-level tag (and the opened structures under it).
  if (node != m_root.get() && (!node->expandable() || !node->expanded)) return;
  for (const auto& child : node->children) {
    if (child->note != Node::Note::none) continue;
    // A closed structure or array is neither read nor entered, so a batch covers only what is open
    // in the tree.
    if (!child->expandable())
      leaves.append(child.get());
    else if (child->expanded)
      collectLeaves(child.get(), leaves);
  }
}

void TagTreeModel::read(const QList<Node*>& leaves) {
  QList<quint64> serials;
  QList<PlcTagRef> tags;
  for (Node* node : leaves) {
    // Also drops what a direct readValue call may pass in: the root, notes and expandable nodes.
    if (node == m_root.get() || node->note != Node::Note::none || node->expandable() || node->reading)
      continue;
    node->reading = true;
    rowChanged(node);
    // The two lists grow together, so the answer pairs serials[i] with tags[i].
    serials.append(node->serial);
    tags.append({node->path, node->info.dataType()});
  }
  // Nothing left to read starts no operation, and so operationFinished is not emitted either.
  if (tags.isEmpty()) return;
  ++m_pending;
  m_readValues(tags).then(this, [this, serials, tags](const PlcReadings& readings) {
    for (qsizetype i = 0; i < serials.size(); ++i) {
      Node* target = m_nodes.value(serials[i]);
      if (!target) continue;
      const PlcReading reading = readings.reading(tags[i]);
      target->reading = false;
      target->value = reading.value;
      // Value and failure are replaced together, so a row holds one or the other and a failed read
      // clears the earlier value.
      target->failure = target->value ? std::nullopt : std::optional(reading.failure);
      rowChanged(target);
    }
    finishOperation();
  });
}

void TagTreeModel::finishOperation() {
  // Counted down before the signal, so a slot that asks pendingOperations() no longer sees this
  // one.
  --m_pending;
  Q_EMIT operationFinished();
}

void TagTreeModel::descriptionChanged(const QString& path) {
  const QModelIndex row = indexOfPath(path);
  if (row.isValid()) Q_EMIT dataChanged(row, row, {DescriptionRole});
}

// Covers both columns: values and failures show in column 0, buttons and the ring in column 1.
void TagTreeModel::rowChanged(const Node* node) {
  Q_EMIT dataChanged(indexOf(node, 0), indexOf(node, 1));
}

QModelIndex TagTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const Node* node = nodeAt(parent);
  if (row < 0 || row >= int(node->children.size()) || column < 0 || column > 1) return {};
  return createIndex(row, column, node->children[row].get());
}

QModelIndex TagTreeModel::parent(const QModelIndex& child) const {
  return child.isValid() ? indexOf(nodeAt(child)->parent) : QModelIndex();
}

int TagTreeModel::rowCount(const QModelIndex& parent) const {
  // By Qt's convention only column 0 has children; without this the rows would appear below column
  // 1 as well.
  if (parent.column() > 0) return 0;
  return int(nodeAt(parent)->children.size());
}

int TagTreeModel::columnCount(const QModelIndex&) const {
  return 2;
}

bool TagTreeModel::hasChildren(const QModelIndex& parent) const {
  if (parent.column() > 0) return false;
  const Node* node = nodeAt(parent);
  // An unopened node answers from its type, not from its rows, so the view can offer to open it
  // before any child exists.
  return node == m_root.get() ? !node->children.empty() : node->expandable();
}

QVariant TagTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Node* node = nodeAt(index);
  const bool isNote = node->note != Node::Note::none;
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() != 0) return {};
      if (node->note == Node::Note::arrayHead)
        return tr("Array %1 → showing the first %2")
            .arg(node->info.arrayLength())
            .arg(kMaxArrayElementsShown);
      if (node->note == Node::Note::noMembers) return tr("No members readable.");
      return node->info.name;  // members their own name; top-level tags and elements the full path
    case PathRole:
      return isNote ? QVariant() : QVariant(node->path);
    case SubtitleRole:
      return isNote ? QVariant() : QVariant(tagSubtitle(node->info));
    case ValueTextRole:
      return node->value ? QVariant(formatTagValue(*node->value, node->info.dataType())) : QVariant();
    case ReadFailureRole:
      return node->failure ? QVariant(*node->failure) : QVariant();
    case Qt::ToolTipRole:
      // The tip is tied to column 0, where the shortened failure text is drawn.
      return node->failure && index.column() == 0 ? QVariant(read_failure::tip(node->path, *node->failure))
                                                  : QVariant();
    case DescriptionRole:
      return isNote || !m_description ? QVariant() : QVariant(m_description(node->path));
    case IconNameRole:
      return isNote ? QVariant() : QVariant(tagIconName(node->info));
    case IsNoteRole:
      return isNote;
    case ExpandableRole:
      return node->expandable();
    case ExpandedRole:
      return node->expanded;
    case LoadingRole:
      return node->loadingMembers;
    case ReadingRole:
      return node->reading;
    case AddableRole:
      return m_addable && !isNote;
    default:
      return {};
  }
}

Qt::ItemFlags TagTreeModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace velmora
