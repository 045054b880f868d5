#include "ui/widgets/dialog_frame.h"

#include "ui/theme/theme.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Grows the dialog when what it shows no longer fits (a message or a result appears), instead of
// letting the layout squeeze its fields. Wrapped texts need their height for the dialog's width,
// which a window's minimum size does not take into account.
class GrowWithContent : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) {
      auto* dialog = static_cast<QWidget*>(watched);
      QTimer::singleShot(0, dialog, [dialog] {
        const QLayout* layout = dialog->layout();
        const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(dialog->width())
                                                       : layout->totalSizeHint().height();
        if (needed > dialog->height()) dialog->resize(dialog->width(), needed);
      });
    }
    return false;
  }
};

}  // namespace

QVBoxLayout* DialogFrame::begin(QDialog* dialog, const QString& title) {
  dialog->setWindowTitle(title);
  dialog->installEventFilter(new GrowWithContent(dialog));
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
  mainButton->setObjectName(QStringLiteral("mainButton"));
  theme::setStyleProperty(mainButton, "kind", QStringLiteral("filled"));
  mainButton->setDefault(true);
  if (main == Main::closes) QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  column->addWidget(buttons);
  return mainButton;
}

}  // namespace velmora
