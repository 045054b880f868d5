/*
 * Lets the user edit the type, tag and preset of one logic block. The constructor copies the
 * block's values into the fields and leaves the block itself alone; the edited values are read
 * back through type(), tag() and param(). Removal is reported through the dialog's result code.
 */
#include "ui/screens/logic/logic_block_dialog.h"

#include "core/logic/logic_blocks.h"
#include "ui/screens/logic/logic_parts.h"
#include "ui/theme/theme.h"
#include "ui/widgets/dialog_frame.h"
#include "ui/widgets/field_checks.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kBlockDialogWidth = 340;

// The tag field of the dialog (tag names are typed as the controller knows them).
QLineEdit* makeTagField(const QString& tag) {
  auto* field = new QLineEdit(tag);
  field->setObjectName(QStringLiteral("tagField"));
  theme::setMono(field);
  return field;
}

}  // namespace

LogicBlockDialog::LogicBlockDialog(const LogicBlock& block, int branch, const TagDirectory* tags,
                                   QWidget* parent)
    : QDialog(parent),
      m_type(new QComboBox),
      m_tag(makeTagField(block.tag)),
      m_param(new QLineEdit(block.param)) {
  QVBoxLayout* column = DialogFrame::begin(this, tr("Block"));
  m_type->setObjectName(QStringLiteral("typeBox"));
  // The types on offer depend on the branch and on the block's present type. Each item carries its
  // enum value as an int, which type() turns back.
  for (LogicBlockType type : logic::dialogTypes(branch, block.type))
    m_type->addItem(QStringLiteral("%1  %2").arg(logic::blockSymbol(type), logic::blockLabel(type)),
                    int(type));
  // Relies on dialogTypes() offering the present type; findData() would otherwise return -1 and
  // leave nothing selected.
  m_type->setCurrentIndex(m_type->findData(int(block.type)));
  column->addWidget(DialogFrame::caption(tr("Type")));
  column->addWidget(m_type);
  column->addWidget(DialogFrame::caption(tr("Variable / tag")));
  // A documented block may name a tag of another controller: completion and a warning only.
  column->addWidget((new FieldChecks(this))->addTag(m_tag, tags, false));
  m_param->setObjectName(QStringLiteral("paramField"));
  column->addWidget(DialogFrame::caption(tr("Preset (e.g. T#5s)")));
  column->addWidget(m_param);

  DialogFrame::addButtons(this, tr("Save"), tr("Cancel"));
  // A block in the output branch can be changed but not removed, so it gets no such button.
  if (branch != logic::kOutputBranch) {
    m_remove = new QPushButton(tr("Remove"));
    m_remove->setObjectName(QStringLiteral("removeButton"));
    DialogFrame::addSideButton(this, m_remove);
    theme::setStyleProperty(m_remove, "kind", QStringLiteral("danger"));
    connect(m_remove, &QPushButton::clicked, this, [this] { done(kRemoved); });
  }
  // Wider only where the German button texts would not fit side by side.
  setFixedWidth(std::max(theme::px(kBlockDialogWidth), minimumSizeHint().width()));
}

LogicBlockType LogicBlockDialog::type() const {
  return LogicBlockType(m_type->currentData().toInt());
}

QString LogicBlockDialog::tag() const {
  return m_tag->text();
}

QString LogicBlockDialog::param() const {
  return m_param->text();
}

}  // namespace velmora
