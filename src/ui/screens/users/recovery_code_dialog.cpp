#include "ui/screens/users/recovery_code_dialog.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

RecoveryCodeDialog::RecoveryCodeDialog(const QString& name, const QString& code, QWidget* parent)
    : QDialog(parent), m_code(new QLabel(code)), m_copy(new QToolButton) {
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setMinimumWidth(460);
  QVBoxLayout* layout = DialogFrame::begin(this, tr("Recovery code — %1").arg(name));
  auto* text = new QLabel(
      tr("Your recovery code is shown below. Save it — it will NOT be shown again. With this code the "
         "user can reset their password."));
  text->setWordWrap(true);
  theme::setTone(text, QStringLiteral("dim"));
  layout->addWidget(text);

  auto* panel = new QFrame;
  panel->setProperty("panel", "dark");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(20, 14, 10, 14);
  // The style sheet gives every widget its family and size, so they are set there; the letter
  // spacing, which style sheets cannot express, comes from the widget's font.
  QFont spaced = m_code->font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, theme::px(6));
  m_code->setFont(spaced);
  m_code->setObjectName(QStringLiteral("recoveryCode"));
  theme::setTextSize(m_code, 28);
  theme::setBold(m_code);
  theme::setMono(m_code);
  m_code->setStyleSheet(QStringLiteral("color: %1;").arg(theme::kCyanAccent.name()));
  m_code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  row->addWidget(m_code, 1);
  m_copy->setIcon(Icons::icon(QStringLiteral("content_copy"), theme::kPrimary));
  m_copy->setToolTip(tr("Copy"));
  connect(m_copy, &QToolButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(m_code->text()); });
  row->addWidget(m_copy, 0, Qt::AlignVCenter);
  layout->addWidget(panel);

  DialogFrame::addButtons(this, QStringLiteral("OK"), QString());
}

QString RecoveryCodeDialog::code() const {
  return m_code->text();
}

void RecoveryCodeDialog::reject() {
  // Esc and closing the window would lose the code unseen; only "OK" closes.
}

}  // namespace velmora
