/*
 * Attaches checks to a dialog's fields, shows each verdict on a line under its field and disables
 * the save button while one blocks. The add functions wrap a field in a box with its reason line
 * and store a check; edits and new tag listings lead to recheck(), which runs the checks and
 * updates lines and button. Tag fields also get a completion list, and a type choice can follow
 * the type of the tag typed beside it. Call addTag() for a tag field before addTypeOf(), which
 * relies on its completer and its recheck connections.
 */
#include "ui/widgets/field_checks.h"

#include "core/plc/tag_attributes.h"
#include "core/plc/tag_directory.h"
#include "ui/theme/theme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A press beside the open completion list: Qt's popup would eat it to close itself, so the first
// click on Save did nothing. The list is closed and the press goes on to the widget under it.
class PassClickThrough : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true keeps the press from the popup; false lets it through as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* popup = static_cast<QWidget*>(watched);
    const auto* press = static_cast<QMouseEvent*>(event);
    const QPoint global = press->globalPosition().toPoint();
    // An open popup also receives presses outside its own area, so the position decides: inside
    // means a choice from the list.
    if (popup->rect().contains(popup->mapFromGlobal(global))) return false;
    // Hidden before the lookup, or widgetAt() could find the popup itself.
    popup->hide();
    if (QWidget* target = QApplication::widgetAt(global); target && target != popup) {
      // The press is rebuilt because its local position must be in the target's coordinates.
      // sendEvent() delivers it before returning, so a local event is enough.
      QMouseEvent again(QEvent::MouseButtonPress, target->mapFromGlobal(press->globalPosition()),
                        press->globalPosition(), press->button(), press->buttons(), press->modifiers());
      QApplication::sendEvent(target, &again);
    }
    return true;
  }
};

// The type a choice's entry stands for: its data, else its text.
QString entryType(const QComboBox* choice, int index) {
  const QVariant data = choice->itemData(index);
  return data.isValid() ? data.toString() : choice->itemText(index);
}

}  // namespace

void completeTags(QLineEdit* field, const TagDirectory* tags) {
  auto* model = new QStringListModel(tags->names(), field);
  auto* completer = new QCompleter(model, field);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setFilterMode(Qt::MatchContains);
  completer->setMaxVisibleItems(12);
  field->setCompleter(completer);
  // Qt runs the filter installed last first, so this one sees the press before the completer's own
  // filter closes the list.
  completer->popup()->installEventFilter(new PassClickThrough(completer));
  QObject::connect(tags, &TagDirectory::changed, field,
                   [model, tags] { model->setStringList(tags->names()); });
  // Opened by the typing itself, so closed only after it.
  QObject::connect(field, &QLineEdit::textEdited, completer, [completer, tags](const QString& text) {
    // Once the text is a known tag, there is nothing left to complete.
    if (tags->knows(text) != true) return;
    QTimer::singleShot(0, completer, [completer] { completer->popup()->hide(); });
  });
  // A chosen entry is the whole tag, not an addition to what was typed.
  QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), field,
                   [field](const QString& tag) {
                     // Deferred so that it has the last word after the completer's own insertion;
                     // the comparison avoids a second textChanged.
                     QTimer::singleShot(0, field, [field, tag] {
                       if (field->text() != tag) field->setText(tag);
                     });
                   });
}

FieldChecks::FieldChecks(QWidget* dialog) : QObject(dialog), m_dialog(dialog) {}

// The field moves into the returned box, which the caller must place in the dialog. Set the
// field's object name before this call, as the line's name is built from it: "speed" gives
// "speedReason".
QWidget* FieldChecks::addEntry(QWidget* field, std::function<FieldVerdict()> check) {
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
  recheck();
  return box;
}

QWidget* FieldChecks::add(QLineEdit* field, FieldCheck check) {
  connect(field, &QLineEdit::textChanged, this, &FieldChecks::recheck);
  return addEntry(field, [field, check = std::move(check)] { return check(field->text()); });
}

QWidget* FieldChecks::addTag(QLineEdit* field, const TagDirectory* tags, bool required) {
  completeTags(field, tags);
  connect(tags, &TagDirectory::changed, this, &FieldChecks::recheck);
  return add(field, [tags, required](const QString& text) {
    // The order picks the reason shown: emptiness first, with blanks alone counting as empty, then
    // a malformed name, and only then a look at the controller's list.
    if (text.trimmed().isEmpty()) return required ? FieldRules::required(text) : FieldVerdict::fine();
    if (const std::optional<QString> problem = tagNameProblem(text)) return FieldVerdict::error(*problem);
    if (tags->knows(text) == false) return FieldVerdict::warning(tr("Not in the controller's tag list"));
    return FieldVerdict::fine();
  });
}

QWidget* FieldChecks::addTypeOf(QComboBox* choice, QLineEdit* tagField, const TagDirectory* tags,
                                TypeCovers covers) {
  // Without a rule from the caller, an entry covers a type only when its name is the same: "INT"
  // covers INT but not DINT.
  if (!covers) covers = [](const QString& entry, DataType type) { return entry == enumName(type); };
  // Shared by two lambdas that outlive this call. activated() comes only from the user, so the
  // setCurrentIndex() in `follow` does not set it.
  auto chosenByUser = std::make_shared<bool>(false);
  connect(choice, &QComboBox::activated, this, [chosenByUser] { *chosenByUser = true; });
  const auto follow = [choice, tagField, tags, chosenByUser, covers] {
    if (*chosenByUser) return;
    const std::optional<DataType> type = tags->typeOf(tagField->text());
    // An entry that already covers the type stays, even if an earlier one would too. With an
    // unknown type, or no covering entry, the choice is left alone.
    if (!type || covers(entryType(choice, choice->currentIndex()), *type)) return;
    for (int i = 0; i < choice->count(); ++i) {
      if (!covers(entryType(choice, i), *type)) continue;
      choice->setCurrentIndex(i);
      return;
    }
  };
  // textEdited is not emitted by setText(), so filling the dialog from code leaves the stored
  // choice as it is.
  connect(tagField, &QLineEdit::textEdited, this, follow);
  // Picking from the list may end in setText(), which textEdited misses. The zero timer queues
  // `follow` behind the one completeTags() started for the same signal, so it reads the finished
  // tag.
  if (QCompleter* completer = tagField->completer())
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [follow, this] { QTimer::singleShot(0, this, follow); });
  // The tag field's edits and a new listing recheck already (addTag).
  connect(choice, &QComboBox::currentIndexChanged, this, &FieldChecks::recheck);
  return addEntry(choice, [choice, tagField, tags, covers] {
    const std::optional<DataType> type = tags->typeOf(tagField->text());
    if (!type || covers(entryType(choice, choice->currentIndex()), *type)) return FieldVerdict::fine();
    const QString tag = tagField->text().trimmed();
    // The article goes by how the name is spoken: "an INT", "an SINT", "a DINT".
    static const QStringList spokenWithVowel{QStringLiteral("INT"), QStringLiteral("SINT"),
                                             QStringLiteral("LINT"), QStringLiteral("LREAL")};
    return FieldVerdict::warning(spokenWithVowel.contains(enumName(*type))
                                     ? tr("%1 is an %2 on the controller").arg(tag, enumName(*type))
                                     : tr("%1 is a %2 on the controller").arg(tag, enumName(*type)));
  });
}

void FieldChecks::guard(QAbstractButton* save) {
  m_save = save;
  recheck();
}

// Runs every check, not just that of the edited field, because a check may read another field, as
// the type check reads the tag.
void FieldChecks::recheck() {
  for (Entry& entry : m_entries) {
    // Asks whether the field would show once the dialog does, so it works before the dialog opens.
    // A hidden field counts as fine: the user could not correct it.
    const bool shown = entry.field->isVisibleTo(m_dialog);
    const FieldVerdict verdict = shown ? entry.check() : FieldVerdict::fine();
    entry.blocking = verdict.blocking;
    entry.line->setText(verdict.text);
    theme::setTone(entry.line, verdict.blocking ? QStringLiteral("error") : QStringLiteral("warning"));
    entry.line->setVisible(!verdict.isFine());
  }
  // There is no button until guard() is called; guard() rechecks so that the button starts in the
  // right state.
  if (m_save) m_save->setEnabled(allFine());
}

// Reads the flags left by the last recheck() and runs no check itself; with no entries it is true.
bool FieldChecks::allFine() const {
  return std::none_of(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return entry.blocking; });
}

// Gives the line as the last recheck() left it, and an empty string for a field that was not
// added.
QString FieldChecks::reason(const QWidget* field) const {
  for (const Entry& entry : m_entries)
    if (entry.field == field) return entry.line->text();
  return {};
}

}  // namespace velmora
