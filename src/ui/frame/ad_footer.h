#pragma once

#include <QWidget>

namespace velmora {

class KeyValueStore;

// The footer strip under every screen with the maker's banner. The maker's web address is the
// installation setting "maker_url" of the key/value store; while it is empty the banner opens nothing.
class AdFooter : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kUrlKey = "maker_url";

  explicit AdFooter(KeyValueStore* store, QWidget* parent = nullptr);
  QString url() const;
  QString addressLine() const;
  QSize sizeHint() const override;

 Q_SIGNALS:
  // Emitted with the address the banner opens (nothing is emitted while no address is set).
  void opened(const QString& url);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  KeyValueStore* m_store;
};

}  // namespace velmora
