/*
 * Lays out a fixed filter field above a scrolling, centred column and calls the subclass's
 * refresh() when the filter, the sign-in or the controller link changes. The record list's signal
 * is not connected here; the subclass does that, as PolledCardScreen does.
 */
#include "ui/cards/panel_screen.h"

#include "core/auth/auth_service.h"
#include "core/plc/eip_service.h"
#include "ui/widgets/centred_column.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/persistent_filter_field.h"
#include "ui/widgets/spacing.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr double kColumnWidth = 900;

}  // namespace

PanelScreen::PanelScreen(AppContext* ctx, const QString& filterKey, QWidget* parent)
    : ScaffoldShell(ctx, parent),
      m_filter(new PersistentFilterField(ctx->filters, filterKey,
                                         [this](const QString& text) { setFilterText(text); })),
      m_scroller(new CentredColumn(kColumnWidth, spacing::kGap)),
      m_cards(new QVBoxLayout),
      m_empty(new EmptyState) {
  // The filter row sits outside the scroller, so it stays in place while the cards move.
  auto* filterRow = new QVBoxLayout;
  filterRow->setContentsMargins(spacing::kListScreenPadding.left(), spacing::kListScreenPadding.top(),
                                spacing::kListScreenPadding.right(), 0);
  filterRow->addWidget(m_filter);
  bodyLayout()->addLayout(filterRow);
  m_cards->setSpacing(spacing::kGap);
  m_scroller->column()->addLayout(m_cards);
  m_scroller->column()->addWidget(m_empty);
  m_scroller->column()->addStretch();
  bodyLayout()->addWidget(m_scroller, 1);
  // Taken over without setFilterText(), because refresh() is still pure virtual while this
  // constructor runs; the subclass has to make the first call.
  m_filterText = m_filter->text();
  connect(ctx->auth, &AuthService::changed, this, [this] { refresh(); });
  connect(ctx->eip, &EipService::linkChanged, this, [this] { refresh(); });
}

void PanelScreen::setFilterText(const QString& text) {
  m_filterText = text;
  refresh();
}

// Switches the note alone and leaves the cards as they are, so the caller passes whether the list
// itself is empty, not whether the filter hides everything.
void PanelScreen::setNoEntries(bool none) {
  m_empty->setVisible(none);
}

bool PanelScreen::programmer() const {
  return context()->auth->isProgrammer();
}

bool PanelScreen::connected() const {
  return context()->eip->connected();
}

// Does not call refresh(), unlike CardListScreen, so texts on the cards are left to the subclass.
void PanelScreen::retranslate() {
  m_empty->setText(tr("No entries yet."));
}

}  // namespace velmora
