/*
 * Builds the controls above the I/O list and turns what they say into one filter value. Each
 * control's handler copies the current filter, changes its own part and hands the copy to apply(),
 * which stores it and emits filterChanged() if something differs. The search and column texts
 * start from the filter store, while kind, mark and sort start from the filter's defaults. Nothing
 * is counted here: the owner listens for filterChanged() and passes the numbers back through
 * setSummary(). Texts that depend on the language are set in retranslate(), which also ends the
 * constructor.
 */
#include "ui/screens/io_check/io_filter_bar.h"

#include "core/store/filter_store.h"
#include "ui/theme/theme.h"
#include "ui/widgets/chip_button.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/spacing.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

using io_check::IoColumn;

// The column filters' names per IoColumn, English source texts ("AKS" and "Kabel" in every language).
constexpr std::array<const char*, io_check::kColumnCount> kColumnNames{
    "AKS",
    QT_TRANSLATE_NOOP("velmora::IoFilterBar", "Label"),
    QT_TRANSLATE_NOOP("velmora::IoFilterBar", "Tag Name"),
    QT_TRANSLATE_NOOP("velmora::IoFilterBar", "Terminal"),
    "Kabel",
    QT_TRANSLATE_NOOP("velmora::IoFilterBar", "Unit"),
    QT_TRANSLATE_NOOP("velmora::IoFilterBar", "Comment"),
};

// The #AARRGGBB form keeps the alpha in a style sheet; the plain colour name would drop it and
// make the tinted backgrounds opaque.
QString rgba(const QColor& colour) {
  return colour.name(QColor::HexArgb);
}

}  // namespace

QColor summaryChipColour(IoCheckStatus status) {
  switch (status) {
    case IoCheckStatus::checked:
      return theme::kGreenAccent;
    case IoCheckStatus::open:
      return theme::kAmber;
    case IoCheckStatus::notPresent:
      return theme::kMarkOff;
    case IoCheckStatus::problem:
      return theme::kRedAccent;
  }
  // Reached by a value outside the enum. The switch has no default, so a compiler can still warn
  // when a new status has no case.
  return theme::kMarkOff;
}

IoFilterBar::IoFilterBar(FilterStore* filters, QWidget* parent)
    : QWidget(parent),
      m_searchLabel(new QLabel(QStringLiteral("Filter"))),
      m_kind(new QComboBox),
      m_marked(chipButton(QStringLiteral("markedChip"))),
      m_columnsToggle(chipButton(QStringLiteral("columnFiltersToggle"))),
      m_sort(chipButton(QStringLiteral("sortByStatusToggle"))),
      m_columnRow(new QWidget),
      m_shown(new QLabel) {
  // The fields start from the stored texts, so the first rows shown are already the filtered ones.
  m_filter.search = filters->get(QString::fromLatin1(io_check::kSearchKey));
  // The same index c serves the filter, the store key and m_columns, so the IoColumn values must
  // run from 0 without gaps.
  for (int c = 0; c < io_check::kColumnCount; ++c)
    m_filter.columns[c] = filters->get(io_check::filterKey(IoColumn(c)));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* row = new QHBoxLayout;
  row->setSpacing(spacing::kGap);
  row->addWidget(m_searchLabel);
  // The handler works on a copy, because apply() compares the new filter with m_filter; changing
  // m_filter directly would make the two equal and suppress the signal.
  m_search = new PersistentFilterField(filters, QString::fromLatin1(io_check::kSearchKey),
                                       [this](const QString& text) {
                                         io_check::IoFilter filter = m_filter;
                                         filter.search = text;
                                         apply(filter);
                                       });
  m_search->setObjectName(QStringLiteral("searchField"));
  row->addWidget(m_search, 1);
  m_kind->setObjectName(QStringLiteral("kindFilter"));
  row->addWidget(m_kind);
  row->addWidget(m_marked);
  row->addWidget(m_columnsToggle);
  row->addWidget(m_sort);
  column->addLayout(row);

  auto* columns = new QHBoxLayout(m_columnRow);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(spacing::kGap);
  for (int c = 0; c < io_check::kColumnCount; ++c) {
    auto* field =
        new PersistentFilterField(filters, io_check::filterKey(IoColumn(c)), [this, c](const QString& text) {
          io_check::IoFilter filter = m_filter;
          filter.columns[c] = text;
          apply(filter);
        });
    field->setObjectName(io_check::filterKey(IoColumn(c)));
    m_columns[c] = field;
    columns->addWidget(field, 1);
  }
  column->addWidget(m_columnRow);
  // A remembered column filter opens the row at the start, so the user can see why rows are
  // missing. The toggle is connected further down, which is why the visibility is set by hand
  // here.
  m_columnsToggle->setChecked(m_filter.anyColumnFilter());
  m_columnRow->setVisible(m_columnsToggle->isChecked());

  auto* summary = new QHBoxLayout;
  summary->setSpacing(spacing::kGap);
  m_shown->setObjectName(QStringLiteral("shownCount"));
  theme::setTextSize(m_shown, 11);
  m_shown->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(theme::kTextHint)));
  summary->addWidget(m_shown);
  for (IoCheckStatus status : io_check::kSummaryOrder) {
    auto* chip = new QLabel;
    chip->setObjectName(QStringLiteral("chip_") + enumName(status));
    theme::setTextSize(chip, 11);
    const QColor colour = summaryChipColour(status);
    // The first arg() fills %1 to %3 in one pass, the next two fill %4 and %5. Background and
    // border scale the colour's own alpha: an opaque colour gets 0.15 and 0.5, one with alpha 0.6
    // gets 0.09 and 0.3.
    chip->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3;"
                                       " border-radius: %4px; padding: 1px %5px; }")
                            .arg(rgba(colour), rgba(theme::withAlpha(colour, colour.alphaF() * 0.15)),
                                 rgba(theme::withAlpha(colour, colour.alphaF() * 0.5)))
                            .arg(theme::px(8))
                            .arg(theme::px(8)));
    // kSummaryOrder decides the place on screen, the enum value the place in the array. The order
    // must name all four statuses, or chip() returns null for the one left out.
    m_chips[std::size_t(status)] = chip;
    summary->addWidget(chip);
  }
  summary->addStretch();
  column->addLayout(summary);

  // Row 0 is "All", so the kinds sit one row further down: row 3 means IoKind(2). Row 0 and the -1
  // of an empty box both mean no kind filter. This needs enumValues() to list the kinds in order
  // from 0.
  connect(m_kind, &QComboBox::currentIndexChanged, this, [this](int at) {
    io_check::IoFilter filter = m_filter;
    filter.kind = at <= 0 ? std::nullopt : std::optional(IoKind(at - 1));
    apply(filter);
  });
  connect(m_marked, &QToolButton::toggled, this, [this](bool on) {
    io_check::IoFilter filter = m_filter;
    filter.markedOnly = on;
    apply(filter);
  });
  connect(m_sort, &QToolButton::toggled, this, [this](bool on) {
    io_check::IoFilter filter = m_filter;
    filter.sortByStatus = on;
    apply(filter);
  });
  // Closing the row hides the fields but leaves their texts in the filter, so they go on narrowing
  // the list.
  connect(m_columnsToggle, &QToolButton::toggled, m_columnRow, &QWidget::setVisible);
  retranslate();
}

// Compares part by part: a new member of IoFilter must be added here too, or a change to it alone
// is dropped without a signal. m_filter is replaced before the signal because listeners read
// filter().
void IoFilterBar::apply(const io_check::IoFilter& filter) {
  if (filter.search == m_filter.search && filter.kind == m_filter.kind &&
      filter.markedOnly == m_filter.markedOnly && filter.columns == m_filter.columns &&
      filter.sortByStatus == m_filter.sortByStatus)
    return;
  m_filter = filter;
  Q_EMIT filterChanged();
}

void IoFilterBar::setSummary(qsizetype shown, const io_check::IoSummary& summary) {
  m_shown->setText(summary.shownText(shown));
  for (IoCheckStatus status : io_check::kSummaryOrder)
    m_chips[std::size_t(status)]->setText(summary.chipText(status));
}

void IoFilterBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void IoFilterBar::retranslate() {
  // clear() and the first addItem() move the current index to -1 and then 0; unblocked, each would
  // run the handler and reset the kind filter to "All".
  const QSignalBlocker keep(m_kind);  // the same kind stays chosen
  const int kind = m_kind->currentIndex();
  m_kind->clear();
  m_kind->addItem(tr("All"));
  for (IoKind k : enumValues<IoKind>()) m_kind->addItem(io_check::kindLabel(k));
  // On the first call the box was empty and its index -1, which becomes 0, "All". Later calls put
  // the old row back, which is right because the order of the kinds does not depend on the
  // language.
  m_kind->setCurrentIndex(std::max(kind, 0));
  m_marked->setText(tr("Marked"));
  m_columnsToggle->setText(tr("Column filters"));
  m_sort->setText(tr("Sort by status"));
  for (int c = 0; c < io_check::kColumnCount; ++c) {
    const char* name = kColumnNames[std::size_t(c)];
    const bool fixed = IoColumn(c) == IoColumn::plantId || IoColumn(c) == IoColumn::cable;
    // tr() gets a variable here, which works because QT_TRANSLATE_NOOP marked the literals above
    // under this class's context.
    m_columns[std::size_t(c)]->setPlaceholder(fixed ? QString::fromLatin1(name) : tr(name));
  }
}

}  // namespace velmora
