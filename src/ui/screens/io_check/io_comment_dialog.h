#pragma once

#include "core/model/plant.h"

#include <QDialog>

class QPlainTextEdit;

namespace velmora {

// The comment of one I/O point: a field of up to four lines under the point's name, filled with
// its comment and focused; Save gives the trimmed text.
class IoCommentDialog : public QDialog {
  Q_OBJECT
 public:
  explicit IoCommentDialog(const IoPoint& point, QWidget* parent = nullptr);

  QString pointId() const { return m_id; }
  QString comment() const;
  QPlainTextEdit* field() const { return m_field; }

 private:
  QString m_id;
  QPlainTextEdit* m_field;
};

}  // namespace velmora
