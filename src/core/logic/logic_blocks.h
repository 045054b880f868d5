#pragma once

// The blocks of a logic network and the rules for changing a network: which types belong to which
// class, where a dragged type may be dropped, and how blocks are added, changed and removed.

#include "core/model/documents.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::logic {

// The output of a network is addressed as branch -1, block 0; its drop zone is zone -1.
constexpr int kOutputBranch = -1;

// Coils (plain, set, reset) are outputs; contacts, timers and the counter are inputs.
bool isOutputType(LogicBlockType type);
// The types of one class in enumeration order.
QList<LogicBlockType> typesOfClass(bool output);
// "-| |-", "TON", … as the cells, palette and dialogs show them.
QString blockSymbol(LogicBlockType type);
// "NO contact", "On-delay timer", … in the user's language.
QString blockLabel(LogicBlockType type);

// Zone -1 (the output) takes output types only; a branch zone takes input types only.
bool zoneAccepts(int zone, LogicBlockType type);

// A new network "nw_{microseconds}": one empty branch and a coil with an empty tag.
LogicNetwork newNetwork();

// Adds a block of the type to the page: to the given network (clamped; a first network is made
// when the page has none). An output type replaces the network's output and keeps its tag; an
// input type is appended to the given branch (clamped; an empty branch is made when the network
// has none). The new block has the id "b_{microseconds}".
void addBlock(LogicPage& page, int network, int branch, LogicBlockType type);

// The block at (branch, block), or branch -1 and block 0 for the output; none when that block
// does not exist.
std::optional<LogicBlock> blockAt(const LogicNetwork& network, int branch, int block);
// Sets type, tag and parameter of that block; false when it does not exist.
bool changeBlock(LogicNetwork& network, int branch, int block, LogicBlockType type, const QString& tag,
                 const QString& param);
// Removes an input block; a branch left empty goes too while the network has another branch.
// False when there is no such input block (the output cannot be removed).
bool removeBlock(LogicNetwork& network, int branch, int block);

// The types the block dialog offers for a block: those of its class (output types for the
// output, input types otherwise). A block whose type lies outside its class, as an import can
// give, finds its own type first, so that saving without a new choice keeps it.
QList<LogicBlockType> dialogTypes(int branch, LogicBlockType current);

}  // namespace velmora::logic
