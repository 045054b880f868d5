#include "ui/widgets/dialog_frame.h"

#include "ui/theme/theme.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

QVBoxLayout* DialogFrame::begin(QDialog* dialog, const QString& title) {
  dialog->setWindowTitle(title);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(22, 18, 22, 14);
  column->setSpacing(12);
  auto* heading = new QLabel(title);
  heading->setObjectName(QStringLiteral("dialogHeading"));
  heading->setWordWrap(true);
  theme::setTextSize(heading, 18);
  theme::setBold(heading);
  column->addWidget(heading);
  return column;
}

QPushButton* DialogFrame::addButtons(QDialog* dialog, QVBoxLayout* column, const QString& mainText,
                                     const QString& cancelText, Main main) {
  auto* buttons = new QDialogButtonBox;
  if (!cancelText.isEmpty()) {
    buttons->addButton(cancelText, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  }
  QPushButton* mainButton = buttons->addButton(
      mainText, main == Main::closes ? QDialogButtonBox::AcceptRole : QDialogButtonBox::ActionRole);
  theme::setStyleProperty(mainButton, "kind", QStringLiteral("filled"));
  mainButton->setDefault(true);
  if (main == Main::closes) QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  column->addWidget(buttons);
  return mainButton;
}

}  // namespace velmora
