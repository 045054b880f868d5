#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;

namespace velmora {

// "Go to page": a page number, from 1 to the document's page count.
class PageDialog : public QDialog {
  Q_OBJECT
 public:
  PageDialog(int currentPage, int pageCount, QWidget* parent = nullptr);
  QLineEdit* field() const { return m_field; }
  // The page typed, when it exists in the document.
  std::optional<int> page() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* m_field;
  int m_pageCount;
};

// "Search in I/Os": a text taken from the plan, to be looked up in the I/O list.
class IoSearchDialog : public QDialog {
  Q_OBJECT
 public:
  IoSearchDialog(const QString& proposal, QWidget* parent = nullptr);
  QLineEdit* field() const { return m_field; }
  QString text() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* m_field;
};

}  // namespace velmora
