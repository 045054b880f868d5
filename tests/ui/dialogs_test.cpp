// What every dialog shares: Tab goes the way the eye reads, the dialog fits a low screen with its
// buttons in view, Escape and Cancel ask before typed work is thrown away, and a tag the
// controller lists gives the dialog its type.

#include "core/plc/tag_directory.h"
#include "panel_fixture.h"
#include "support/await.h"
#include "support/discard.h"
#include "ui/screens/analog/analog_dialog.h"
#include "ui/screens/faults/fault_dialog.h"
#include "ui/screens/hmi/hmi_element_dialog.h"
#include "ui/screens/hvac/hvac_dialog.h"
#include "ui/screens/io_check/io_comment_dialog.h"
#include "ui/screens/io_check/io_edit_dialog.h"
#include "ui/screens/logic/logic_block_dialog.h"
#include "ui/screens/logic/logic_page_dialog.h"
#include "ui/screens/modes/mode_dialog.h"
#include "ui/screens/plans/mark_toolbar.h"
#include "ui/screens/plans/plan_dialogs.h"
#include "ui/screens/plans/print_range_dialog.h"
#include "ui/screens/saved_vars/saved_var_dialog.h"
#include "ui/screens/schemas/schema_component_dialog.h"
#include "ui/screens/users/add_user_dialog.h"
#include "ui/screens/users/change_password_dialog.h"
#include "ui/widgets/name_dialog.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

using namespace velmora;
using velmora::testing::answerDiscard;
using velmora::testing::discardQuestion;

namespace {

// Signs in as admin on top of the panel fixture, so that the dialogs are built with a language and
// a user in place. Tests that need the controller's tags call loadListing() before they build a
// dialog; the others work without a link.
class DialogsTest : public velmora::testing::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    app().window();  // with the language's texts
    app().signIn(QStringLiteral("admin"));
  }

  // Connects and waits until the tag directory holds the controller's listing. Completion lists
  // and default types come from that listing, so typing a tag before it has loaded would test
  // nothing.
  void loadListing() {
    connectLink();
    WAIT_TRUE(ctx()->tags->loaded());
  }

  // Shows the dialog and takes ownership of it; the dialogs are made without a parent, so the
  // returned pointer is what deletes them. Callers may measure geometry straight afterwards.
  std::unique_ptr<QDialog> shown(QDialog* dialog) {
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Layout requests are posted events. Delivering them and pausing briefly lets positions and
    // sizes settle before a test compares them.
    QCoreApplication::sendPostedEvents();
    QTest::qWait(20);
    return std::unique_ptr<QDialog>(dialog);
  }

  // A field's message label is found by name: "typeChoice" leads to "typeChoiceReason". The result
  // is empty both when the label is hidden and when there is no such label.
  static QString reasonUnder(const QWidget* dialog, const QString& field) {
    const auto* line = dialog->findChild<QLabel*>(field + QStringLiteral("Reason"));
    return line && line->isVisibleTo(dialog->window()) ? line->text() : QString();
  }
};

// The name labels failures through SCOPED_TRACE. A factory is kept instead of a dialog, so each
// test gets a fresh one built with its own context.
struct NamedDialog {
  const char* name;
  std::function<QDialog*(AppContext*)> make;
};

// The table behind the tab order and low screen tests; a new dialog is covered by them once it has
// an entry here. The gauge form is captured by value because the lambdas run after this function
// has returned.
std::vector<NamedDialog> everyDialog() {
  hmi::ElementForm gauge;
  gauge.kind = HmiWidgetKind::gauge;
  gauge.dataType = DataType::real;
  return {
      {"analog", [](AppContext* ctx) { return new AnalogDialog(AnalogTag{}, ctx); }},
      {"savedVariable", [](AppContext* ctx) { return new SavedVarDialog(SavedVariable{}, ctx); }},
      {"mode", [](AppContext* ctx) { return new ModeDialog(ModeTag{}, ctx); }},
      {"hvac", [](AppContext* ctx) { return new HvacDialog(HvacSymbol{}, ctx); }},
      {"ioPoint", [](AppContext* ctx) { return new IoEditDialog(std::nullopt, ctx->tags); }},
      {"hmiElement", [gauge](AppContext* ctx) { return new HmiElementDialog(gauge, true, ctx->tags); }},
      {"schemaComponent",
       [](AppContext* ctx) { return new SchemaComponentDialog(SchemaComponent{}, ctx->tags); }},
      {"fault", [](AppContext* ctx) { return new FaultDialog(std::nullopt, ctx->tags); }},
      {"logicBlock", [](AppContext* ctx) { return new LogicBlockDialog(LogicBlock{}, 0, ctx->tags); }},
      {"logicPage", [](AppContext*) { return new LogicPageDialog(std::nullopt); }},
      {"ioComment",
       [](AppContext*) { return new IoCommentDialog(IoPoint(QStringLiteral("io_1"), IoKind::digitalIn)); }},
      {"name",
       [](AppContext*) { return new NameDialog(QStringLiteral("Rename"), QStringLiteral("Name"), {}); }},
      {"addUser", [](AppContext*) { return new AddUserDialog; }},
      {"changePassword", [](AppContext*) { return new ChangePasswordDialog(QStringLiteral("admin")); }},
      {"goToPage", [](AppContext*) { return new PageDialog(1, 12); }},
      {"ioSearch", [](AppContext*) { return new IoSearchDialog(QStringLiteral("-X1:4")); }},
      {"markText", [](AppContext*) { return new MarkTextDialog; }},
      {"printRange",
       [](AppContext*) {
         auto* dialog = new PrintRangeDialog(2, 5);
         // With the page field shown, which Tab visits between its choice and the next.
         dialog->findChild<QAbstractButton*>(QStringLiteral("selectedPagesChoice"))->setChecked(true);
         return dialog;
       }},
  };
}

// The widgets Tab stops at, in the order Tab visits them.
QList<QWidget*> tabStops(QDialog* dialog) {
  QList<QWidget*> stops;
  // The focus chain is a ring that also holds hidden and disabled widgets. The walk starts behind
  // the dialog and ends when it comes round to it again.
  for (QWidget* widget = dialog->nextInFocusChain(); widget != dialog; widget = widget->nextInFocusChain()) {
    // A widget with a focus proxy hands its focus to another widget; counting both would list one
    // stop twice.
    if (widget->isVisibleTo(dialog) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
        !widget->focusProxy())
      stops.append(widget);
  }
  return stops;
}

// Fields sit in different nested containers, so their own positions cannot be compared. Mapping to
// the dialog gives them a common origin; the widget must be a descendant of the dialog.
QRect placeOf(const QWidget* widget, const QDialog* dialog) {
  return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
}

QString describe(const QWidget* widget) {
  return QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                       QString::fromLatin1(widget->metaObject()->className()));
}

}  // namespace

TEST_F(DialogsTest, TabFollowsTheEyeTopToBottomAndLeftToRight) {
  for (const NamedDialog& entry : everyDialog()) {
    SCOPED_TRACE(entry.name);
    const std::unique_ptr<QDialog> dialog = shown(entry.make(ctx()));
    const QList<QWidget*> stops = tabStops(dialog.get());
    // With fewer than two stops the loop below would compare nothing and pass.
    ASSERT_GE(stops.size(), 2);
    for (qsizetype i = 1; i < stops.size(); ++i) {
      const QRect before = placeOf(stops[i - 1], dialog.get());
      const QRect after = placeOf(stops[i], dialog.get());
      // Two widgets share a line when their vertical extents overlap, so fields of different
      // height in one row still count as neighbours. With one spanning 10 to 39 and the next 12 to
      // 35, both comparisons hold and the left edges decide. If the next starts at 50, it is on a
      // later line and passes because 50 >= 39; one spanning 0 to 8 lies above and fails.
      const bool sameLine = after.top() < before.bottom() && before.top() < after.bottom();
      const bool follows = sameLine ? after.left() >= before.left() : after.top() >= before.bottom();
      EXPECT_TRUE(follows) << describe(stops[i]).toStdString() << " comes after "
                           << describe(stops[i - 1]).toStdString();
    }
  }
}

TEST_F(DialogsTest, EveryDialogFitsALowScreenWithItsButtonsInView) {
  // The test screen is taller than a small laptop's: a dialog is held to what 1024×600 leaves.
  constexpr int kLaptopRoom = 540;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const NamedDialog& entry : everyDialog()) {
    SCOPED_TRACE(entry.name);
    QDialog* made = entry.make(ctx());
    // The limit is set before the dialog is shown, so its very first layout already has to cope
    // with it. 540 leaves 60 of the 600 pixels for what surrounds the dialog.
    made->setMaximumHeight(kLaptopRoom);
    const std::unique_ptr<QDialog> dialog = shown(made);
    QTest::qWait(20);
    EXPECT_LE(dialog->height(), kLaptopRoom);
    // frameGeometry() includes the window's title bar and border, which height() leaves out.
    EXPECT_LE(dialog->frameGeometry().height(), screen.height());
    auto* main = dialog->findChild<QPushButton*>(QStringLiteral("mainButton"));
    ASSERT_TRUE(main);
    // The whole rectangle must lie inside the dialog; a button cut off at the edge fails too.
    EXPECT_TRUE(dialog->rect().contains(placeOf(main, dialog.get())));
    // What does not fit scrolls: the last field can be reached.
    const auto* content = dialog->findChild<QScrollArea*>(QStringLiteral("dialogContent"));
    ASSERT_TRUE(content);
    // The scroll bar's maximum is the height that does not fit, so adding the viewport gives the
    // height that can be reached. A viewport of 400 over content of 700 has a maximum of 300, and
    // 400 + 300 covers it. When everything fits the maximum is 0 and the viewport alone must be
    // tall enough.
    EXPECT_GE(content->viewport()->height() + content->verticalScrollBar()->maximum(),
              content->widget()->minimumSizeHint().height());
  }
}

TEST_F(DialogsTest, EscapeAndCancelAskBeforeTypedWorkIsThrownAway) {
  {  // nothing typed: Escape closes at once
    const std::unique_ptr<QDialog> dialog = shown(new AnalogDialog(AnalogTag{}, ctx()));
    // The key goes to the field, as it does for a user. A line edit does not consume Escape, so it
    // travels up to the dialog.
    QTest::keyClick(static_cast<AnalogDialog*>(dialog.get())->labelField(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(discardQuestion(dialog.get()));
  }
  const std::unique_ptr<QDialog> owner = shown(new AnalogDialog(AnalogTag{}, ctx()));
  auto* dialog = static_cast<AnalogDialog*>(owner.get());
  QTest::keyClicks(dialog->labelField(), "Vorlauf");
  QTest::keyClick(dialog->labelField(), Qt::Key_Escape);
  // The second argument is the answer: false keeps the dialog and its text, true throws them away.
  // The assertion also fails when no question was asked.
  ASSERT_TRUE(answerDiscard(dialog, false));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->labelField()->text(), "Vorlauf");

  // Having declined once must not silence the question: Cancel on the same unsaved text asks
  // again.
  dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
  ASSERT_TRUE(answerDiscard(dialog, false));
  EXPECT_TRUE(dialog->isVisible());
  // Typed back to what it was: nothing to lose.
  dialog->labelField()->clear();
  // The comparison is with the values the dialog opened with, so a field that was edited and then
  // restored does not count as a change.
  QTest::keyClick(dialog->labelField(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());

  // A second dialog with a different field edited shows that the check is not tied to the label.
  // Discarding must end as Rejected, so that a caller does not take it for a save.
  const std::unique_ptr<QDialog> other = shown(new AnalogDialog(AnalogTag{}, ctx()));
  QTest::keyClicks(static_cast<AnalogDialog*>(other.get())->unitField(), "bar");
  other->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
  ASSERT_TRUE(answerDiscard(other.get(), true));
  EXPECT_FALSE(other->isVisible());
  EXPECT_EQ(other->result(), QDialog::Rejected);
}

TEST_F(DialogsTest, TheCompletionListClosesOnAnExactTagAndEscapeClosesOnlyTheList) {
  loadListing();
  const std::unique_ptr<QDialog> owner = shown(new AnalogDialog(AnalogTag{}, ctx()));
  auto* dialog = static_cast<AnalogDialog*>(owner.get());
  QLineEdit* tag = dialog->tagField();
  tag->setFocus();
  QTest::keyClicks(tag, "Mod");
  QAbstractItemView* list = tag->completer()->popup();
  WAIT_TRUE(list->isVisible());
  // An open popup receives the keys, so Escape is sent to the list and not to the field. It may
  // close only the list: the typed text is unsaved work, yet no question may appear.
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible());
  EXPECT_FALSE(discardQuestion(dialog));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(tag->text(), "Mod");

  QTest::keyClicks(tag, "e");  // "Mode" is a tag, though "ModeReal" would still match
  // The pause gives a list that opens late the time to show itself before its absence is checked.
  QTest::qWait(20);
  EXPECT_FALSE(list->isVisible());

  // A chosen entry is the whole tag.
  tag->setText(QStringLiteral("Real"));
  // A line edit drives its completer from user edits and not from setText(), so the prefix is set
  // and the list opened by hand.
  tag->completer()->setCompletionPrefix(QStringLiteral("Real"));
  tag->completer()->complete();
  WAIT_TRUE(list->isVisible());
  // Row 0 belongs to the completion model, which holds only the matches. "Real" finds "ModeReal"
  // although it is not how the tag begins, and choosing it replaces the typed text instead of
  // appending to it.
  list->setCurrentIndex(tag->completer()->completionModel()->index(0, 0));
  QTest::keyClick(list, Qt::Key_Return);
  WAIT_TRUE(tag->text() == "ModeReal");
}

TEST_F(DialogsTest, AClickBesideTheOpenListReachesTheButton) {
  loadListing();
  const std::unique_ptr<QDialog> owner = shown(new AnalogDialog(AnalogTag{}, ctx()));
  auto* dialog = static_cast<AnalogDialog*>(owner.get());
  bool saved = false;
  QObject::connect(dialog, &QDialog::accepted, [&saved] { saved = true; });
  dialog->tagField()->setFocus();
  QTest::keyClicks(dialog->tagField(), "Te");
  QAbstractItemView* list = dialog->tagField()->completer()->popup();
  WAIT_TRUE(list->isVisible());
  QPushButton* save = dialog->saveButton();
  const QPoint global = save->mapToGlobal(save->rect().center());
  // The open popup gets mouse presses that land outside it, so this one is delivered to the list
  // with a position over the Save button. The list has to close and pass the press on; otherwise
  // the first click would only dismiss it.
  QMouseEvent press(QEvent::MouseButtonPress, list->mapFromGlobal(QPointF(global)), QPointF(global),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list, &press);
  EXPECT_FALSE(list->isVisible());
  EXPECT_TRUE(save->isDown());
  // The release completes the click that the forwarded press began, and the accepted signal shows
  // that one click was enough.
  QTest::mouseRelease(save, Qt::LeftButton);
  EXPECT_TRUE(saved);
}

TEST_F(DialogsTest, TheControllersTypeOfATagIsTheDefaultAndAnotherChoiceIsWarned) {
  loadListing();
  // typeBox is the object name of the type's combo box, which is "typeChoice" in some dialogs and
  // "dataTypeBox" in others.
  struct Case {
    const char* name;
    std::function<QDialog*(AppContext*)> make;
    const char* tag;
    const char* typeBox;
    QString expected;  // the type's name the choice takes
  };
  // The expected type depends on the dialog as well as the tag: "Count" becomes DINT in the analog
  // dialog but INT in the HVAC dialog.
  const std::vector<Case> cases = {
      {"savedVariable", [](AppContext* c) { return new SavedVarDialog(SavedVariable{}, c); }, "Level",
       "typeChoice", "INT"},
      {"mode", [](AppContext* c) { return new ModeDialog(ModeTag{}, c); }, "Small", "typeChoice", "SINT"},
      {"analog", [](AppContext* c) { return new AnalogDialog(AnalogTag{}, c); }, "Count", "typeChoice",
       "DINT"},
      {"hvac", [](AppContext* c) { return new HvacDialog(HvacSymbol{}, c); }, "Count", "typeChoice", "INT"},
      {"ioPoint", [](AppContext* c) { return new IoEditDialog(std::nullopt, c->tags); }, "Temp",
       "dataTypeBox", "REAL"},
      {"hmiElement", [](AppContext* c) { return new HmiElementDialog(hmi::ElementForm{}, true, c->tags); },
       "Level", "dataTypeBox", "INT"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    const std::unique_ptr<QDialog> dialog = shown(entry.make(ctx()));
    auto* tag = dialog->findChild<QLineEdit*>(QStringLiteral("tagField"));
    auto* type = dialog->findChild<QComboBox*>(QString::fromLatin1(entry.typeBox));
    ASSERT_TRUE(tag && type);
    QTest::keyClicks(tag, entry.tag);
    // Some boxes keep the type in the item's data and others only in its text; the data is
    // preferred where an item has it.
    const auto chosen = [type] {
      return type->currentData().isValid() ? type->currentData().toString() : type->currentText();
    };
    EXPECT_EQ(chosen(), entry.expected);
    EXPECT_EQ(reasonUnder(dialog.get(), type->objectName()), "");

    // The user's own choice stays, with a warning.
    const int other = type->currentIndex() == 0 ? 1 : 0;
    type->setCurrentIndex(other);
    // setCurrentIndex() does not emit activated, which Qt reserves for a choice made by the user.
    // Emitting it by hand makes the dialog treat the change as deliberate.
    Q_EMIT type->activated(other);
    EXPECT_TRUE(reasonUnder(dialog.get(), type->objectName())
                    .startsWith(QStringLiteral("%1 ist auf der Steuerung ein ").arg(entry.tag)))
        << reasonUnder(dialog.get(), type->objectName()).toStdString();
    tag->clear();
    // "Flag" is typed after the user has chosen a type, so the default that a tag normally brings
    // must no longer move the box.
    QTest::keyClicks(tag, "Flag");
    EXPECT_EQ(type->currentIndex(), other);
  }
}
