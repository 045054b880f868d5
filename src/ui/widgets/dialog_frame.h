#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace velmora {

// The common look of the program's dialogs: the title as a bold heading over the content, and a
// button row with "Cancel" and a filled main button.
class DialogFrame {
 public:
  // Sets the window title and gives the dialog's column, already holding the heading. The dialog
  // grows when its content needs more room.
  static QVBoxLayout* begin(QDialog* dialog, const QString& title);
  enum class Main { closes, staysOpen };
  // Adds the button row: "Cancel" (when cancelText is not empty) and the main button. A main
  // button that closes accepts the dialog; one that stays open only emits clicked().
  static QPushButton* addButtons(QDialog* dialog, QVBoxLayout* column, const QString& mainText,
                                 const QString& cancelText, Main main = Main::closes);
};

}  // namespace velmora
