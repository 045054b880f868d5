/*
 * Builds its rows from one local table of kind, icon and text, so a new kind needs just one more
 * entry there. A tap stores the row's kind and accepts the dialog. A dismissed sheet leaves the
 * default kind in place, so callers should read the choice only after acceptance.
 */
#include "ui/screens/tag_browser/tag_add_as_dialog.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/tap_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

TagAddAsDialog::TagAddAsDialog(const QString& path, QWidget* parent) : QDialog(parent) {
  QVBoxLayout* column = DialogFrame::begin(this, tr("Add as…"));
  auto* pathLabel = new QLabel(path);
  pathLabel->setObjectName(QStringLiteral("tagPath"));
  pathLabel->setWordWrap(true);
  theme::setMono(pathLabel);
  theme::setTone(pathLabel, QStringLiteral("dim"));
  column->addWidget(pathLabel);

  const struct {
    TagRecordKind kind;
    const char* icon;
    QString text;
  } rows[] = {
      {TagRecordKind::modeTag, "swap_horiz", tr("Hand / Auto switch")},
      {TagRecordKind::analog, "show_chart", tr("Analog signal")},
      {TagRecordKind::hvac, "hvac", tr("HVAC component")},
      {TagRecordKind::savedVariable, "bookmark", tr("Saved variable")},
      {TagRecordKind::io, "input", QStringLiteral("I/Os")},
  };
  for (const auto& row : rows) {
    auto* tap = new TapRow;
    auto* line = new QHBoxLayout(tap);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(14);
    line->addWidget(new IconLabel(QString::fromLatin1(row.icon), theme::kPrimary, 22));
    auto* text = new QLabel(row.text);
    theme::setTextSize(text, 15);
    line->addWidget(text, 1);
    // The handler outlives the local table, so it captures a copy of the kind and not the row
    // reference.
    const TagRecordKind kind = row.kind;
    connect(tap, &TapRow::clicked, this, [this, kind] {
      // Stored before accept(), because handlers of accepted() read the choice at once.
      m_chosen = kind;
      accept();
    });
    column->addWidget(tap);
    m_choices.append(tap);
  }
  setMinimumWidth(theme::px(420));
}

void TagAddAsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A sheet rises from the bottom edge of the window.
  if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr) {
    const QRect area = window->geometry();
    // For a window at (100, 50) of 1000 x 800, center().x() is 599 and bottom() is 849, so a sheet
    // of 420 x 300 moves to (389, 549).
    move(area.center().x() - width() / 2, area.bottom() - height());
  }
}

}  // namespace velmora
