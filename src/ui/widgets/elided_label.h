#pragma once

#include <QLabel>

namespace velmora {

// One line of text that never widens its layout: what does not fit ends in "…", and the whole
// text is then the tool tip. Use it for names the user chooses (screens, tags, titles).
class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

  void setFullText(const QString& text);
  QString fullText() const { return m_full; }
  bool elided() const { return text() != m_full; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void elide();

  QString m_full;
};

}  // namespace velmora
