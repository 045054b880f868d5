/*
 * Lets the user describe a cable list that is already read into rows, then matches it against the
 * I/O points and stores the cable numbers found. A change of header row runs showHeader, which
 * reads the header cells and refills both column boxes; a column is guessed until the user picks
 * one. assign() copies what the match needs, runs it on a worker thread and comes back to the UI
 * thread to store, report and close. m_matching is touched only on the UI thread and lets one
 * match run at a time.
 */
#include "ui/screens/io_check/cable_dialog.h"

#include "core/store/settings_service.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QtConcurrentRun>

#include <limits>

namespace velmora {

// The rows sit behind a shared pointer so that a running match keeps them alive even if the dialog
// is destroyed first.
CableDialog::CableDialog(PackedRows rows, const QString& fileName, SettingsService* settings, QWidget* parent)
    : QDialog(parent),
      m_rows(std::make_shared<const PackedRows>(std::move(rows))),
      m_settings(settings),
      m_checks(new FieldChecks(this)),
      m_headerField(new QLineEdit(QString::number(CableMatcher::kDefaultHeaderRow))),
      m_cableBox(new QComboBox),
      m_remarkBox(new QComboBox),
      m_pattern(new QLineEdit(CableMatcher::defaultPattern())),
      m_overwrite(new QCheckBox(tr("Overwrite cable numbers already filled in"))) {
  QVBoxLayout* column = DialogFrame::begin(this, tr("Assign cable list"));
  column->setSpacing(10);
  auto* file = new QLabel(tr("File: %1").arg(fileName));
  file->setObjectName(QStringLiteral("fileName"));
  file->setWordWrap(true);
  column->addWidget(file);

  auto* headerRow = new QHBoxLayout;
  headerRow->addWidget(new QLabel(tr("Header row (line):")));
  m_headerField->setObjectName(QStringLiteral("headerRow"));
  m_headerField->setFixedWidth(theme::px(70));
  headerRow->addWidget(m_checks->add(m_headerField, [](const QString& text) {
    return FieldRules::isWholeNumber(text, 1, std::numeric_limits<int>::max());
  }));
  headerRow->addStretch();
  column->addLayout(headerRow);

  column->addWidget(DialogFrame::caption(tr("Cable designation column")));
  m_cableBox->setObjectName(QStringLiteral("cableColumn"));
  column->addWidget(m_cableBox);
  column->addWidget(DialogFrame::caption(tr("Remark column (↔ I/O label)")));
  m_remarkBox->setObjectName(QStringLiteral("remarkColumn"));
  column->addWidget(m_remarkBox);
  column->addWidget(DialogFrame::caption(tr("Cable number pattern (regex)")));
  m_pattern->setObjectName(QStringLiteral("pattern"));
  theme::setMono(m_pattern);
  column->addWidget(m_checks->add(m_pattern, [](const QString& text) {
    const QRegularExpression pattern(CableMatcher::patternOrDefault(text));
    return pattern.isValid() ? FieldVerdict::fine() : FieldVerdict::error(pattern.errorString());
  }));
  m_overwrite->setObjectName(QStringLiteral("overwrite"));
  column->addWidget(m_overwrite);
  column->addStretch();
  // The button leaves the dialog open because the match ends later; assign() closes it through
  // accept().
  m_assign = DialogFrame::addButtons(this, tr("Assign"), tr("Cancel"), DialogFrame::Main::staysOpen);
  m_checks->guard(m_assign);
  m_assign->setObjectName(QStringLiteral("assign"));
  connect(m_assign, &QPushButton::clicked, this, &CableDialog::assign);

  // Columns picked under one header mean nothing under another, so both go back to guesses. Typing
  // "8" reads row 8 as the header; an empty field or "0" changes nothing.
  connect(m_headerField, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool whole = false;
    const int number = text.trimmed().toInt(&whole);
    if (!whole || number <= 0) return;  // the field says why; the last header row stays
    m_headerRow = number;
    m_cableColumn.reset();
    m_remarkColumn.reset();
    showHeader();
  });
  // activated comes only from the user, so a box filled by fillColumns does not turn a guess into
  // a choice.
  connect(m_cableBox, &QComboBox::activated, this, [this](int at) { m_cableColumn = at; });
  connect(m_remarkBox, &QComboBox::activated, this, [this](int at) { m_remarkColumn = at; });
  setFixedWidth(theme::px(430));
  showHeader();
}

int CableDialog::cableColumn() const {
  return m_cableColumn.value_or(CableMatcher::guessCableColumn(m_header));
}

int CableDialog::remarkColumn() const {
  return m_remarkColumn.value_or(CableMatcher::guessRemarkColumn(m_header));
}

// The header has to be read before the columns are asked for, since both guesses are made from
// m_header.
void CableDialog::showHeader() {
  m_header = CableMatcher::headerRow(*m_rows, m_headerRow);
  fillColumns(m_cableBox, cableColumn());
  fillColumns(m_remarkBox, remarkColumn());
}

void CableDialog::fillColumns(QComboBox* box, std::optional<int> chosen) {
  const QSignalBlocker quiet(box);
  box->clear();
  for (int c = 0; c < m_header.size(); ++c) box->addItem(CableMatcher::columnChoice(c, m_header[c]));
  // A position outside the header shows no choice.
  box->setCurrentIndex(chosen && *chosen < m_header.size() ? *chosen : -1);
}

void CableDialog::assign() {
  const QString pattern = CableMatcher::patternOrDefault(m_pattern->text());
  if (m_matching || !QRegularExpression(pattern).isValid()) return;  // an invalid pattern: its field says why
  m_matching = true;
  // This copy also makes the address test below work: while it holds the data, an edit of the list
  // has to detach to a new block, and the old address cannot be reused.
  const QList<IoPoint> points = m_settings->ioPoints();  // shares the list's data while it is unchanged
  QtConcurrent::run([rows = m_rows, points, remark = remarkColumn(), cable = cableColumn(),
                     first = m_headerRow, overwrite = m_overwrite->isChecked(), pattern] {
    return CableMatcher::match(*rows, points, remark, cable, first, overwrite, pattern);
  }).then(this, [this, points](const CableResult& result) {
    // Cleared before the test, or the repeated assign() would return at once. The repeat reads the
    // fields again, so it uses what they hold by then.
    m_matching = false;
    // The positions are those of the list the match saw; a list changed meanwhile is matched again.
    if (m_settings->ioPoints().items().constData() != points.constData()) return assign();
    QMap<int, QString> cables;
    // A position that comes twice keeps the last cable.
    for (const CableAssignment& a : result.assignments) cables.insert(int(a.index), a.cable);
    if (!cables.isEmpty()) m_settings->assignCable(cables);
    Q_EMIT assigned(result);
    accept();
  });
}

}  // namespace velmora
