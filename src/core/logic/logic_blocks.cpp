/*
 * Splits block types into outputs and inputs, names them for display and carries out changes to a
 * network's blocks. The split made by isOutputType decides where a type may be dropped, where
 * addBlock puts it and what the dialog offers. Reading, changing and removing go through
 * findBlock, which turns a branch and block number into a pointer or null, so a wrong address
 * changes nothing. Adding clamps its numbers instead and creates what is missing.
 */
#include "core/logic/logic_blocks.h"

#include "core/model/ids.h"

#include <QCoreApplication>

#include <algorithm>

namespace velmora::logic {

bool isOutputType(LogicBlockType type) {
  return type == LogicBlockType::coil || type == LogicBlockType::coilSet || type == LogicBlockType::coilReset;
}

QList<LogicBlockType> typesOfClass(bool output) {
  QList<LogicBlockType> types;
  for (LogicBlockType type : enumValues<LogicBlockType>())
    if (isOutputType(type) == output) types.append(type);
  return types;
}

QString blockSymbol(LogicBlockType type) {
  switch (type) {
    case LogicBlockType::contactNO:
      return QStringLiteral("-| |-");
    case LogicBlockType::contactNC:
      return QStringLiteral("-|/|-");
    case LogicBlockType::coil:
      return QStringLiteral("-( )-");
    case LogicBlockType::coilSet:
      return QStringLiteral("-(S)-");
    case LogicBlockType::coilReset:
      return QStringLiteral("-(R)-");
    case LogicBlockType::ton:
      return QStringLiteral("TON");
    case LogicBlockType::tof:
      return QStringLiteral("TOF");
    case LogicBlockType::ctu:
      return QStringLiteral("CTU");
  }
  // Reached only by a value outside the enumeration. Without a default case, a compiler can warn
  // when a new type is not handled above.
  return {};
}

QString blockLabel(LogicBlockType type) {
  const char* label = nullptr;
  switch (type) {
    case LogicBlockType::contactNO:
      label = QT_TRANSLATE_NOOP("velmora::LogicBlocks", "NO contact");
      break;
    case LogicBlockType::contactNC:
      label = QT_TRANSLATE_NOOP("velmora::LogicBlocks", "NC contact");
      break;
    case LogicBlockType::coil:
      label = QT_TRANSLATE_NOOP("velmora::LogicBlocks", "Coil");
      break;
    case LogicBlockType::coilSet:
      label = QT_TRANSLATE_NOOP("velmora::LogicBlocks", "Set coil");
      break;
    case LogicBlockType::coilReset:
      label = QT_TRANSLATE_NOOP("velmora::LogicBlocks", "Reset coil");
      break;
    case LogicBlockType::ton:
      label = QT_TRANSLATE_NOOP("velmora::LogicBlocks", "On-delay timer");
      break;
    case LogicBlockType::tof:
      label = QT_TRANSLATE_NOOP("velmora::LogicBlocks", "Off-delay timer");
      break;
    case LogicBlockType::ctu:
      label = QT_TRANSLATE_NOOP("velmora::LogicBlocks", "Up counter");
      break;
  }
  // QT_TRANSLATE_NOOP only marks the text for extraction; the lookup happens here, so the context
  // must be spelled the same in both places.
  return label ? QCoreApplication::translate("velmora::LogicBlocks", label) : QString();
}

bool zoneAccepts(int zone, LogicBlockType type) {
  // Both sides must agree: a coil on zone -1 gives true == true, a timer on zone 0 gives false ==
  // false, and a timer on zone -1 is refused.
  return isOutputType(type) == (zone == kOutputBranch);
}

LogicNetwork newNetwork() {
  return LogicNetwork(newId(QStringLiteral("nw_")));
}

void addBlock(LogicPage& page, int network, int branch, LogicBlockType type) {
  if (page.networks.isEmpty()) page.networks.append(newNetwork());
  // The append above guarantees at least one network, which clamp needs for a valid upper bound.
  // With two networks, 5 becomes 1 and -1 becomes 0.
  LogicNetwork& target = page.networks[std::clamp(network, 0, int(page.networks.size()) - 1)];
  const QString id = newId(QStringLiteral("b_"));
  if (isOutputType(type)) {
    // The new block is complete before it is assigned, so the old tag can still be read here. The
    // old parameter is dropped.
    target.output = {id, type, target.output.tag, {}};
    return;
  }
  if (target.branches.isEmpty()) target.branches.append(LogicBranch{});
  target.branches[std::clamp(branch, 0, int(target.branches.size()) - 1)].blocks.append({id, type, {}, {}});
}

namespace {

// The block at (branch, block) of a network, const or not; null when it does not exist.
template <typename Network>
auto findBlock(Network& network, int branch, int block) -> decltype(&network.output) {
  // The return type follows the constness of the network, so blockAt gets a const pointer and
  // changeBlock a writable one. The pointer leads into the network itself and holds only until its
  // lists change.
  if (branch == kOutputBranch) return block == 0 ? &network.output : nullptr;
  if (branch < 0 || branch >= network.branches.size()) return nullptr;
  auto& blocks = network.branches[branch].blocks;
  return block >= 0 && block < blocks.size() ? &blocks[block] : nullptr;
}

}  // namespace

std::optional<LogicBlock> blockAt(const LogicNetwork& network, int branch, int block) {
  const LogicBlock* found = findBlock(network, branch, block);
  return found ? std::optional<LogicBlock>(*found) : std::nullopt;
}

bool changeBlock(LogicNetwork& network, int branch, int block, LogicBlockType type, const QString& tag,
                 const QString& param) {
  LogicBlock* found = findBlock(network, branch, block);
  if (!found) return false;
  found->type = type;
  found->tag = tag.trimmed();
  found->param = param.trimmed();
  return true;
}

bool removeBlock(LogicNetwork& network, int branch, int block) {
  // The output must be ruled out first: findBlock would find it, and -1 is no index into branches.
  if (branch == kOutputBranch || !findBlock(network, branch, block)) return false;
  QList<LogicBlock>& blocks = network.branches[branch].blocks;
  blocks.removeAt(block);
  // Later branches move down by one index here. The last branch stays even when empty, so the
  // network keeps a row for new inputs.
  if (blocks.isEmpty() && network.branches.size() > 1) network.branches.removeAt(branch);
  return true;
}

QList<LogicBlockType> dialogTypes(int branch, LogicBlockType current) {
  QList<LogicBlockType> types = typesOfClass(branch == kOutputBranch);
  if (!types.contains(current)) types.prepend(current);
  return types;
}

}  // namespace velmora::logic
