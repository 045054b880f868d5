#pragma once

#include "core/io_check/io_list_rules.h"

#include <QWidget>

#include <array>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace velmora {

class FilterStore;
class PersistentFilterField;

// What stands above the I/O list: the search field, the kind drop-down, the "Marked" chip, the
// toggles of the column filter row and of the sort by status, the column filter row itself, and
// the summary line with its status chips. The search text and the seven column filters are
// remembered in the filter store under "ios.search", "ios.aks", … and start from what is stored.
class IoFilterBar : public QWidget {
  Q_OBJECT
 public:
  IoFilterBar(FilterStore* filters, QWidget* parent = nullptr);

  // The filter as the controls say now.
  const io_check::IoFilter& filter() const { return m_filter; }
  // "{shown} / {total}" and the four chips.
  void setSummary(qsizetype shown, const io_check::IoSummary& summary);

  PersistentFilterField* searchField() const { return m_search; }
  PersistentFilterField* columnField(io_check::IoColumn column) const {
    return m_columns[std::size_t(column)];
  }
  QComboBox* kindBox() const { return m_kind; }
  QToolButton* markedChip() const { return m_marked; }
  QToolButton* columnsToggle() const { return m_columnsToggle; }
  QToolButton* sortToggle() const { return m_sort; }
  QWidget* columnRow() const { return m_columnRow; }
  QLabel* shownLabel() const { return m_shown; }
  QLabel* chip(IoCheckStatus status) const { return m_chips[std::size_t(status)]; }

 Q_SIGNALS:
  void filterChanged();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void apply(const io_check::IoFilter& filter);

  io_check::IoFilter m_filter;
  QLabel* m_searchLabel;
  PersistentFilterField* m_search;
  QComboBox* m_kind;
  QToolButton* m_marked;
  QToolButton* m_columnsToggle;
  QToolButton* m_sort;
  QWidget* m_columnRow;
  std::array<PersistentFilterField*, io_check::kColumnCount> m_columns{};
  QLabel* m_shown;
  std::array<QLabel*, 4> m_chips{};  // by IoCheckStatus
};

// The colour of a status chip of the summary line.
QColor summaryChipColour(IoCheckStatus status);

}  // namespace velmora
