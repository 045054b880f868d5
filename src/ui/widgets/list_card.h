#pragma once

#include "ui/widgets/tap_row.h"

#include <QColor>
#include <QString>

#include <functional>

class QHBoxLayout;
class QToolButton;

namespace velmora {

// A card of a list screen: the record's icon or badge, its name in bold over a dim line of
// details, and at the end the card's buttons, or a chevron where a tap only opens the record. The
// name ends in "…" where it does not fit; a record without a name shows "(unnamed)". The labels
// are named "cardName" and "cardDetails".
class ListCard : public TapRow {
  Q_OBJECT
 public:
  ListCard(QWidget* leading, const QString& name, const QString& details, QWidget* parent = nullptr);

  // A flat icon button at the end of the card, after those added before; `clicked` runs on a click.
  QToolButton* addButton(const QString& icon, const QColor& colour, const char* name, const QString& toolTip,
                         const std::function<void()>& clicked);
  void addChevron();

 private:
  QHBoxLayout* m_line;
};

}  // namespace velmora
