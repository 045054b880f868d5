#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

// The common look and manners of the program's dialogs: the title as a bold heading, the content
// under it in a column that scrolls when the screen is too low for it, and a button row with
// "Cancel" and a filled main button that always stays in view. A dialog never opens taller than
// its screen. Escape, "Cancel" and closing the window ask "Discard changes?" when a field was
// changed since the dialog was shown; a dialog may close itself with reject() without asking.
class DialogFrame {
 public:
  // Sets the window title and gives the dialog's content column, under the heading. The dialog
  // grows when its content needs more room, up to the height of its screen.
  static QVBoxLayout* begin(QDialog* dialog, const QString& title);
  enum class Main { closes, staysOpen };
  // Adds the button row under the content: "Cancel" (when cancelText is not empty) and the main
  // button. A main button that closes accepts the dialog; one that stays open only emits clicked().
  static QPushButton* addButtons(QDialog* dialog, const QString& mainText, const QString& cancelText,
                                 Main main = Main::closes);
  // The small dim caption over a field.
  static QLabel* caption(const QString& text);
  // A caption over a place for its field in `parent`; the field (or the field with its checks) goes
  // into the box that comes back.
  static QVBoxLayout* fieldBox(QBoxLayout* parent, const QString& caption);
  // Puts a button at the left end of the button row (a "Delete" apart from Cancel and Save).
  static void addSideButton(QDialog* dialog, QPushButton* button);
  // Whether a field of the dialog differs from what it showed when it was opened.
  static bool changed(const QDialog* dialog);
  // Closes the dialog as "Cancel" does: at once when nothing changed, else after asking.
  static void leave(QDialog* dialog);
};

}  // namespace velmora
