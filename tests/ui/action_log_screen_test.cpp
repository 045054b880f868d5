// The audit log screen: empty text, rows newest first, and the programmer's clear action.

#include "ui/screens/audit_log/action_log_screen.h"
#include "support/app_fixture.h"
#include "ui/screens/audit_log/action_log_model.h"
#include "ui/widgets/empty_state.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace velmora;
using velmora::testing::AppFixture;

namespace {

// The log is cleared after the sign-in and before the screen is built, so whatever the sign-in
// recorded is gone and the row numbers in the tests count from zero.
ActionLogScreen* openLog(AppFixture& f, const QString& user) {
  f.signIn(user);
  f.window()->show();
  f.ctx()->actionLog->clear();
  auto* screen = new ActionLogScreen(f.ctx());
  f.window()->push(screen);
  return screen;
}

}  // namespace

TEST(ActionLogScreen, ShowsTheEmptyTextThenRowsNewestFirst) {
  AppFixture f;
  ActionLogScreen* screen = openLog(f, QStringLiteral("admin"));
  EXPECT_FALSE(screen->emptyLabel()->isHidden());
  EXPECT_TRUE(screen->view()->isHidden());
  EXPECT_EQ(screen->emptyLabel()->text(), QStringLiteral("Noch keine Einträge."));

  // Logged while the screen is already open: the switch from the empty text to the list must come
  // from the log's change, without opening the screen again.
  const AppUser admin{QStringLiteral("admin"), UserRole::programmer};
  f.ctx()->actionLog->log(admin, QStringLiteral("connect"), QStringLiteral("10.20.1.15:0"));
  // An entry without a user, as after a failed login. Both the name and the role then read "—",
  // and the empty detail has to vanish from the subtitle.
  f.ctx()->actionLog->log(std::nullopt, QStringLiteral("login_failed"), QString());
  EXPECT_TRUE(screen->emptyLabel()->isHidden());
  EXPECT_FALSE(screen->view()->isHidden());

  const ActionLogModel* model = screen->model();
  ASSERT_EQ(model->rowCount(), 2);
  // Row 0 is the entry logged last, so the model's order is the reverse of the calls above.
  EXPECT_EQ(model->index(0).data().toString(), QStringLiteral("login_failed  ·  — (—)"));
  EXPECT_EQ(model->index(1).data().toString(), QStringLiteral("connect  ·  admin (Programmer)"));
  const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
  const QString noDetail = model->index(0).data(ActionLogModel::SubtitleRole).toString();
  EXPECT_TRUE(stamp.match(noDetail).hasMatch()) << noDetail.toStdString();
  // The pattern has no end anchor, so the length closes the gap: 10 characters of date, a blank
  // and 8 of time make 19, which leaves no room for a dangling separator.
  EXPECT_EQ(noDetail.size(), 19);
  EXPECT_TRUE(model->index(1)
                  .data(ActionLogModel::SubtitleRole)
                  .toString()
                  .endsWith(QStringLiteral("  ·  10.20.1.15:0")));
}

TEST(ActionLogScreen, SubtitlePadsEveryFieldToTwoDigits) {
  ActionEntry entry;
  // The single digits show the padding, and the 123 milliseconds must be dropped: 4:05:09.123
  // becomes 04:05:09.
  entry.time = QDateTime(QDate(2025, 3, 1), QTime(4, 5, 9, 123));
  entry.detail = QStringLiteral("Pumpe = 1 → P1.Cmd");
  EXPECT_EQ(actionEntrySubtitle(entry), QStringLiteral("2025-03-01 04:05:09  ·  Pumpe = 1 → P1.Cmd"));
}

TEST(ActionLogScreen, OnlyAProgrammerCanClearTheLog) {
  for (const char* name : {"monteur", "admin"}) {
    SCOPED_TRACE(name);
    AppFixture f;
    ActionLogScreen* screen = openLog(f, QString::fromLatin1(name));
    f.ctx()->actionLog->log(f.ctx()->auth->currentUser(), QStringLiteral("login"));
    const bool programmer = QLatin1String(name) == QLatin1String("admin");
    EXPECT_EQ(screen->clearButton()->isHidden(), !programmer);
    if (!programmer) continue;
    EXPECT_EQ(screen->clearButton()->toolTip(), QStringLiteral("Aufzeichnung löschen"));
    QTest::mouseClick(screen->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(f.ctx()->actionLog->entries().isEmpty());
    // Clearing must also remove the stored key, not just the entries in memory.
    EXPECT_FALSE(f.ctx()->store->contains(QStringLiteral("action_log")));
    EXPECT_EQ(screen->model()->rowCount(), 0);
    EXPECT_FALSE(screen->emptyLabel()->isHidden());
  }
}
