#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
class QRadioButton;

namespace velmora {

// "Print range": the current page, pages typed as a list ("1,3,5-8") or all pages. "Print" closes
// the dialog only when the choice names at least one page of the document.
class PrintRangeDialog : public QDialog {
  Q_OBJECT
 public:
  PrintRangeDialog(int currentPage, int pageCount, QWidget* parent = nullptr);

  // The chosen pages, counted from 1, in order, each once; empty when a typed list names none.
  QList<int> pages() const;

 private:
  void print();

  int m_currentPage;
  int m_pageCount;
  QRadioButton* m_current;
  QRadioButton* m_selected;
  QRadioButton* m_all;
  QLineEdit* m_field;
};

}  // namespace velmora
