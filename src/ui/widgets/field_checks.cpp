#include "ui/widgets/field_checks.h"

#include "core/plc/tag_attributes.h"
#include "core/plc/tag_directory.h"
#include "ui/theme/theme.h"

#include <QAbstractButton>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QVBoxLayout>

namespace velmora {

FieldChecks::FieldChecks(QWidget* dialog) : QObject(dialog), m_dialog(dialog) {}

QWidget* FieldChecks::add(QLineEdit* field, FieldCheck check) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(field);
  auto* line = new QLabel;
  line->setObjectName(field->objectName() + QStringLiteral("Reason"));
  line->setWordWrap(true);
  theme::setTextSize(line, 12);
  line->hide();
  column->addWidget(line);
  m_entries.append({field, line, std::move(check)});
  connect(field, &QLineEdit::textChanged, this, &FieldChecks::recheck);
  recheck();
  return box;
}

QWidget* FieldChecks::addTag(QLineEdit* field, const TagDirectory* tags, bool required) {
  auto* model = new QStringListModel(tags->names(), field);
  auto* completer = new QCompleter(model, field);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setFilterMode(Qt::MatchContains);
  completer->setMaxVisibleItems(12);
  field->setCompleter(completer);
  connect(tags, &TagDirectory::changed, field, [this, model, tags] {
    model->setStringList(tags->names());
    recheck();
  });
  return add(field, [tags, required](const QString& text) {
    if (text.trimmed().isEmpty()) return required ? FieldRules::required(text) : FieldVerdict::fine();
    if (const std::optional<QString> problem = tagNameProblem(text)) return FieldVerdict::error(*problem);
    if (tags->knows(text) == false) return FieldVerdict::warning(tr("Not in the controller's tag list"));
    return FieldVerdict::fine();
  });
}

void FieldChecks::guard(QAbstractButton* save) {
  m_save = save;
  recheck();
}

void FieldChecks::recheck() {
  for (Entry& entry : m_entries) {
    const bool shown = entry.field->isVisibleTo(m_dialog);
    const FieldVerdict verdict = shown ? entry.check(entry.field->text()) : FieldVerdict::fine();
    entry.blocking = verdict.blocking;
    entry.line->setText(verdict.text);
    theme::setTone(entry.line, verdict.blocking ? QStringLiteral("error") : QStringLiteral("warning"));
    entry.line->setVisible(!verdict.isFine());
  }
  if (m_save) m_save->setEnabled(allFine());
}

bool FieldChecks::allFine() const {
  return std::none_of(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return entry.blocking; });
}

QString FieldChecks::reason(const QLineEdit* field) const {
  for (const Entry& entry : m_entries)
    if (entry.field == field) return entry.line->text();
  return {};
}

}  // namespace velmora
