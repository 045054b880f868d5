/*
 * Fills a scaffold screen with a centred icon and a dim line of text, and takes its title from a
 * callback so that it can follow the language.
 */
#include "ui/frame/not_yet_screen.h"

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

NotYetScreen::NotYetScreen(AppContext* ctx, std::function<QString()> title, QWidget* parent)
    : ScaffoldShell(ctx, parent), m_screenTitle(std::move(title)), m_message(new QLabel) {
  auto* column = new QVBoxLayout;
  column->addStretch();
  auto* icon = new IconLabel(QStringLiteral("construction"), theme::kAmber, 56);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  m_message->setAlignment(Qt::AlignCenter);
  m_message->setWordWrap(true);
  theme::setTextSize(m_message, 16);
  theme::setTone(m_message, QStringLiteral("dim"));
  column->addWidget(m_message);
  column->addStretch();
  bodyLayout()->addLayout(column);
  // Comes last because it writes to the label and calls the stored title callback; until then the
  // label is empty.
  retranslate();
}

QString NotYetScreen::message() const {
  return m_message->text();
}

void NotYetScreen::retranslate() {
  setTitle(m_screenTitle());
  m_message->setText(tr("This screen is not part of this build yet."));
}

}  // namespace velmora
