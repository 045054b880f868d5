/*
 * Joins a card that reads or writes a single controller tag with a grid of tiles that change only
 * on screen. The tag field, the type choice and the link state decide whether the card's buttons
 * are enabled, and tagRef() turns the two inputs into the reference that both read() and write()
 * use. Reads answer asynchronously and are logged with their result; writes are parsed first and
 * then handed to the shared write helper. The widgets must exist before retranslate() runs,
 * because it fills in their texts and ends by refreshing the buttons.
 */
#include "ui/screens/simulation/simulation_screen.h"

#include "core/audit/action_logger.h"
#include "core/audit/audit_entries.h"
#include "core/auth/auth_service.h"
#include "core/panels/panel_rules.h"
#include "core/plc/eip_service.h"
#include "ui/cards/panel_parts.h"
#include "ui/frame/controller_write.h"
#include "ui/screens/simulation/dummy_tile.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/centred_column.h"
#include "ui/widgets/spacing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr double kColumnWidth = 1000;
constexpr int kTileGap = 12;
constexpr int kRealDecimals = 3;

// The read value's text, also in the audit entry.
QString valueText(const PlcValue& value, bool real) {
  return panels::readingText(value, real, kRealDecimals);
}

}  // namespace

SimulationScreen::SimulationScreen(AppContext* ctx, QWidget* parent) : ScaffoldShell(ctx, parent) {
  auto* body = new CentredColumn(kColumnWidth, 12);
  QVBoxLayout* column = body->column();
  column->addWidget(buildTestCard());
  m_note = new QLabel;
  m_note->setObjectName(QStringLiteral("note"));
  m_note->setWordWrap(true);
  theme::setTone(m_note, QStringLiteral("dim"));
  column->addWidget(m_note);
  m_grid = new QGridLayout;
  m_grid->setSpacing(kTileGap);
  // The tiles are created without a parent and get one through the grid, once layoutDummies() has
  // placed them.
  for (const HvacSymbol& dummy : panels::simulationDummies()) m_dummies.append(new DummyTile(dummy));
  column->addLayout(m_grid);
  column->addStretch();
  bodyLayout()->addWidget(body);
  layoutDummies();
  // The link can drop or come back while the screen is open, so the buttons and the hint follow
  // it.
  connect(ctx->eip, &EipService::linkChanged, this, &SimulationScreen::refreshControls);
  retranslate();
}

QWidget* SimulationScreen::buildTestCard() {
  QVBoxLayout* layout = nullptr;
  QFrame* card = makeCard(layout);
  card->setObjectName(QStringLiteral("testCard"));
  m_heading = new QLabel;
  theme::setTextSize(m_heading, 16);
  theme::setBold(m_heading);
  layout->addWidget(m_heading);

  auto* target = new QHBoxLayout;
  target->setSpacing(spacing::kCardGap);
  m_tagLabel = new QLabel;
  target->addWidget(m_tagLabel);
  m_tag = new QLineEdit;
  m_tag->setObjectName(QStringLiteral("tagField"));
  theme::setMono(m_tag);
  target->addWidget(m_tag, 1);
  m_typeLabel = new QLabel;
  target->addWidget(m_typeLabel);
  m_type = new QComboBox;
  m_type->setObjectName(QStringLiteral("typeChoice"));
  // The enum value travels as an int in the item data, so tagRef() can cast it back without
  // parsing the shown name.
  m_type->addItem(enumName(DataType::doubleInt), QVariant::fromValue(int(DataType::doubleInt)));
  m_type->addItem(enumName(DataType::real), QVariant::fromValue(int(DataType::real)));
  target->addWidget(m_type);
  layout->addLayout(target);

  auto* values = new QHBoxLayout;
  values->setSpacing(spacing::kCardGap);
  m_read = new QPushButton;
  m_read->setObjectName(QStringLiteral("readButton"));
  m_read->setIcon(Icons::icon(QStringLiteral("download"), theme::kPrimary));
  values->addWidget(m_read);
  m_value = new QLabel;
  m_value->setObjectName(QStringLiteral("value"));
  theme::setBold(m_value);
  values->addWidget(m_value);
  values->addStretch();
  m_field = panel_parts::valueField(QStringLiteral("valueField"), 130);
  values->addWidget(m_field);
  m_write = new QPushButton;
  m_write->setObjectName(QStringLiteral("writeButton"));
  m_write->setIcon(Icons::icon(QStringLiteral("send"), theme::kPrimary));
  values->addWidget(m_write);
  layout->addLayout(values);
  m_refusal = panel_parts::note(QStringLiteral("refusal"), QStringLiteral("error"));
  layout->addWidget(m_refusal, 0, Qt::AlignRight);
  m_connectFirst = panel_parts::note(QStringLiteral("connectFirst"), QStringLiteral("warning"));
  layout->addWidget(m_connectFirst);

  connect(m_tag, &QLineEdit::textChanged, this, &SimulationScreen::refreshControls);
  connect(m_read, &QPushButton::clicked, this, &SimulationScreen::read);
  connect(m_write, &QPushButton::clicked, this, &SimulationScreen::write);
  connect(m_field, &QLineEdit::returnPressed, this, [this] {
    // Return in the value field does not go through the button, so its enabled state is checked
    // here to keep both ways of writing under the same condition.
    if (m_write->isEnabled()) write();
  });
  // textEdited fires for the user's typing and not for setText(), so a refusal stays until the
  // user changes the rejected text.
  connect(m_field, &QLineEdit::textEdited, this, [this] { panel_parts::setNote(m_refusal, {}); });
  return card;
}

void SimulationScreen::retranslate() {
  setTitle(QStringLiteral("Simulation"));  // the same in both languages
  m_heading->setText(tr("Test variable"));
  m_tagLabel->setText(tr("Tag Name"));
  m_typeLabel->setText(tr("Type"));
  m_read->setText(tr("Read"));
  m_field->setPlaceholderText(tr("Value"));
  m_write->setText(tr("Write"));
  m_note->setText(tr("Switch dummy symbols safely — nothing is written to a real PLC."));
  // The connect hint is a translated text that is set in refreshControls(), so a language change
  // has to run that too.
  refreshControls();
}

void SimulationScreen::refreshControls() {
  const bool connected = context()->eip->connected();
  // Spaces alone do not count as a name. tagRef() trims in the same way, so an enabled button goes
  // with a non-empty tag name.
  const bool ready = connected && !m_tag->text().trimmed().isEmpty();
  m_read->setEnabled(ready);
  m_write->setEnabled(ready);
  panel_parts::setNote(m_connectFirst,
                       connected ? QString() : tr("Connect first (set IP & slot under Connection)."));
}

PlcTagRef SimulationScreen::tagRef() const {
  return {m_tag->text().trimmed(), DataType(m_type->currentData().toInt())};
}

void SimulationScreen::read() {
  const PlcTagRef tag = tagRef();
  // read() is public and can be called without the button, so it repeats the conditions that
  // enable the button.
  if (tag.name.isEmpty() || !context()->eip->connected()) return;
  const bool real = tag.type == DataType::real;
  // The user is taken before the request leaves. The audit entry then names whoever asked, even if
  // somebody else has logged in when the answer arrives.
  const std::optional<AppUser> user = context()->auth->currentUser();
  context()
      ->eip->readBatch({tag}, PlcRoute::oneShot)
      .then(this, [this, tag, real, user](const PlcReadings& readings) {
        const PlcReading reading = readings.reading(tag);
        const bool answered = reading.value.has_value();
        panel_parts::showReading(m_value, tag.name, reading, [real](const PlcValue& v) {
          return QStringLiteral("= %1").arg(valueText(v, real));
        });
        // A read without an answer is logged as well, with no value in its detail.
        context()->actionLog->log(
            user, audit::kSimRead,
            audit::simReadDetail(tag,
                                 answered ? std::optional(valueText(*reading.value, real)) : std::nullopt));
      });
}

void SimulationScreen::write() {
  const PlcTagRef tag = tagRef();
  AppContext* ctx = context();
  if (tag.name.isEmpty() || !ctx->eip->connected()) return;
  // The text is parsed for the chosen type, so the same input can be accepted for one type and
  // refused for the other. The dereference relies on the type choice offering just the two types
  // added in buildTestCard().
  const WriteValue::Result value = WriteValue::fromText(m_field->text(), *tag.type.known());
  // A refused text never reaches the controller: the reason appears under the field, the failure
  // is logged and the method ends.
  if (!value) {
    panel_parts::setNote(m_refusal, value.refusal);
    ctx->actionLog->log(ctx->auth->currentUser(), audit::kSimWriteFailed);
    return;
  }
  // Clears a refusal left by an earlier attempt, since this text was accepted.
  panel_parts::setNote(m_refusal, {});
  ControllerWrite::send(ctx, tag, *value.value,
                        {audit::kSimWrite, audit::simWriteDetail(tag.name, panels::plainNumber(*value.value)),
                         audit::kSimWriteFailed});
}

void SimulationScreen::resizeEvent(QResizeEvent* event) {
  ScaffoldShell::resizeEvent(event);
  layoutDummies();
}

void SimulationScreen::layoutDummies() {
  // The width of the whole window decides, not that of this widget: 701 gives three columns, 700
  // gives two.
  const int columns = window()->width() >= kWideFrom ? 3 : 2;
  // Resize events come in quick succession, so the grid is rebuilt only when the column count
  // changes. The count starts at 0, so the first call from the constructor does place the tiles.
  if (columns == m_columns) return;
  m_columns = columns;
  for (DummyTile* tile : m_dummies) m_grid->removeWidget(tile);
  // Tiles fill the grid row by row. Index 4 lands in row 1, column 1 with three columns, and in
  // row 2, column 0 with two.
  for (int i = 0; i < m_dummies.size(); ++i) m_grid->addWidget(m_dummies[i], i / columns, i % columns);
}

}  // namespace velmora
