#pragma once

#include "ui/frame/scaffold_shell.h"

#include <functional>

class QLabel;

namespace velmora {

// Stands in for a screen that this build does not contain yet, so the tile still leads somewhere
// and says so plainly.
class NotYetScreen : public ScaffoldShell {
  Q_OBJECT
 public:
  // The title is asked for again on each change of language.
  NotYetScreen(AppContext* ctx, std::function<QString()> title, QWidget* parent = nullptr);
  QString message() const;

 protected:
  void retranslate() override;

 private:
  std::function<QString()> m_screenTitle;
  QLabel* m_message;
};

}  // namespace velmora
