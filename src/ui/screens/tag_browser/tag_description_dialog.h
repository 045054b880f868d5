#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace velmora {

// Edits the local description of one tag; the controller keeps no comments that could be read.
class TagDescriptionDialog : public QDialog {
  Q_OBJECT
 public:
  TagDescriptionDialog(const QString& path, const QString& description, QWidget* parent = nullptr);

  QString path() const { return m_path; }
  QPlainTextEdit* field() const { return m_field; }
  QString description() const;

 private:
  QString m_path;
  QPlainTextEdit* m_field;
};

}  // namespace velmora
