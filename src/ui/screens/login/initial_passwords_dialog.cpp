/*
 * Lists accounts with their initial passwords in a grid, one row per account with name, password
 * and copy button. Everything is built in the constructor from the list passed in; the dialog has
 * no fields and does not change the accounts.
 */
#include "ui/screens/login/initial_passwords_dialog.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

InitialPasswordsDialog::InitialPasswordsDialog(const QList<InitialPassword>& passwords, QWidget* parent)
    : QDialog(parent) {
  setMinimumWidth(440);
  QVBoxLayout* layout = DialogFrame::begin(this, tr("Initial passwords"));
  auto* text = new QLabel(
      tr("Velmora has created these accounts with the passwords below. They are shown only this once: "
         "note them, sign in and change them under Settings → User Management."));
  text->setWordWrap(true);
  layout->addWidget(text);

  auto* panel = new QFrame;
  panel->setProperty("panel", "dark");
  auto* grid = new QGridLayout(panel);
  int row = 0;
  for (const InitialPassword& entry : passwords) {
    auto* name = new QLabel(entry.name);
    theme::setTone(name, QStringLiteral("dim"));
    auto* password = new QLabel(entry.password);
    // The account name makes each label's object name distinct, so a password can be found by its
    // account.
    password->setObjectName(QStringLiteral("password_") + entry.name);
    theme::setMono(password);
    theme::setTextSize(password, 18);
    theme::setBold(password);
    // Lets the password be selected by mouse as well as copied with the button.
    password->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* copy = new QToolButton;
    copy->setIcon(Icons::icon(QStringLiteral("content_copy")));
    copy->setToolTip(tr("Copy"));
    // The handler gets its own copy, because the list is only a reference that may be gone by the
    // time the button is clicked.
    const QString secret = entry.password;
    connect(copy, &QToolButton::clicked, this, [secret] { QGuiApplication::clipboard()->setText(secret); });
    grid->addWidget(name, row, 0);
    grid->addWidget(password, row, 1);
    grid->addWidget(copy, row, 2);
    // Moves on only after all three cells are placed, so they share one row.
    ++row;
  }
  layout->addWidget(panel);

  DialogFrame::addButtons(this, QStringLiteral("OK"), QString());
}

}  // namespace velmora
