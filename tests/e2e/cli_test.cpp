// velmora-cli as a process: its output, error texts and exit codes against the simulated
// controller (the library through VELMORA_PLCTAG_LIB, velmora-plcsim on 127.0.0.2).

#include "support/plcsim_process.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

using velmora::testing::PlcSimProcess;

namespace {

// Runs the command-line program as a child process for each case and compares its standard output,
// error text and exit code. The tests of CliTest share one simulator process, whose address and
// port onController appends to the arguments; runCli then passes the library path and the tag file
// through the environment. The child loads that library itself, so tag values live in the child
// and a write in one run does not carry over to the next. Across the cases, exit code 0 means
// done, 1 that the operation failed, and 2 that the request was refused or the command line was
// wrong.
const char* const kTags = VELMORA_FIXTURES "/plc/sim_tags.json";

// A code of -1 means there is no usable exit code: the program did not start, did not finish in
// time, or crashed.
struct CliRun {
  int code = -1;
  QString out;
  QString err;
};

// Blocks until the program ends, for at most 30 seconds. On a timeout or a failed start it returns
// the default CliRun, so a test sees code -1 with both texts empty rather than hanging.
CliRun runCli(const QStringList& args, const QString& library = QStringLiteral(VELMORA_PLCTAG_SIM),
              const char* tags = kTags) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VELMORA_PLCTAG_LIB"), library);
  env.insert(QStringLiteral("VELMORA_PLCSIM_TAGS"), QString::fromLatin1(tags));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(VELMORA_CLI), args);
  if (!process.waitForFinished(30000)) {
    process.kill();
    // Waits for the killed process to be gone, so that the QProcess is not destroyed while its
    // child still runs.
    process.waitForFinished();
    return {};
  }
  // exitCode() is only meaningful after a normal exit, so a crash is mapped to -1 and cannot pass
  // for one of the program's own codes.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

class CliTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sim = new PlcSimProcess(QString::fromLatin1(kTags)); }
  static void TearDownTestSuite() {
    delete sim;
    sim = nullptr;
  }
  // Port 0 means the simulator did not come up. The fatal failure here skips the test body and
  // shows the simulator's own errors instead of a row of failed connections.
  void SetUp() override { ASSERT_NE(sim->port(), 0) << sim->errors().toStdString(); }

  // The library's controller has the tags of `tags`; velmora-plcsim only answers the connection test.
  CliRun onController(QStringList args, const char* tags = kTags) {
    args << QStringLiteral("--ip") << sim->address() << QStringLiteral("--port")
         << QString::number(sim->port());
    return runCli(args, QStringLiteral(VELMORA_PLCTAG_SIM), tags);
  }

  static PlcSimProcess* sim;
};

PlcSimProcess* CliTest::sim = nullptr;

}  // namespace

// Counts[2] is read without --type, so its type has to come from the controller's tag listing. The
// last case covers the --type=value spelling and a type name in lower case.
TEST_F(CliTest, ReadPrintsTheValueAloneByType) {
  struct Case {
    QStringList args;
    const char* out;
  } cases[] = {
      {{"read", "Counts[2]"}, "3\n"},
      {{"read", "Level", "--type", "REAL"}, "42.5\n"},
      {{"read", "Neg", "--type", "INT"}, "-2\n"},
      {{"read", "Program:MainProgram.Step", "--type", "INT"}, "3\n"},
      {{"read", "Pump1.Speed", "--type=real"}, "12.5\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = onController(c.args);
    EXPECT_EQ(run.code, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
    EXPECT_EQ(run.out, QString::fromLatin1(c.out)) << c.args.join(' ').toStdString();
  }
}

TEST_F(CliTest, FailedReadExitsOneWithTheErrorText) {
  const CliRun run = onController({"read", "Broken"});
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_EQ(run.err,
            QStringLiteral("read failed: Broken (the controller refused / PLCTAG_ERR_REMOTE_ERR)\n"));
}

TEST_F(CliTest, WriteReadsTheValueBack) {
  CliRun run = onController({"write", "Counts[5]", "41"});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  // The output is the value read back after the write, not the argument repeated: "2,5" below is
  // printed as 2.5.
  EXPECT_EQ(run.out, QStringLiteral("41\n"));
  run = onController({"write", "Tank", "2,5", "--type", "REAL"});
  EXPECT_EQ(run.code, 0) << "a decimal comma, as the dialogs take it";
  EXPECT_EQ(run.out, QStringLiteral("2.5\n"));
  run = onController({"write", "Tank", "2.25", "--type", "REAL"});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, QStringLiteral("2.25\n"));
  run = onController({"write", "Start", "1", "--type", "BOOL"});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, QStringLiteral("1\n"));

  run = onController({"write", "Locked", "3"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err,
            QStringLiteral("write failed: Locked (the controller refused / PLCTAG_ERR_REMOTE_ERR)\n"));
  run = onController({"write", "Counts[5]", "4.5"});
  // 4.5 does not fit the DINT and is refused with 2, whereas the refusal of Locked comes from the
  // controller and gives 1.
  EXPECT_EQ(run.code, 2);
  EXPECT_TRUE(run.err.contains(QStringLiteral("not a whole number")));
}

// The cases sit on the edges of each type. An INT ends at 32767, so 70000 is refused.
// 9007199254740993 is 2^53 + 1, which a double cannot hold, so it comes back intact only if the
// digits are never converted through one. 1e-46 is below the smallest REAL above zero, about
// 1.4e-45, and would be stored as 0; 1e39 is above the largest, about 3.4e38. "1,000" could mean
// one or one thousand, so it is refused for REAL and DINT alike.
TEST_F(CliTest, WritesEachTypeWithinItsRangeAndReadsBackWithTheSameType) {
  struct Case {
    QStringList args;
    int code;
    const char* out;  // the value read back; for a refusal a part of the message
  } cases[] = {
      {{"Start", "1"}, 0, "1\n"},
      {{"Start", "2"}, 2, "outside the range of a BOOL (0 … 1)"},
      {{"Small", "-128"}, 0, "-128\n"},
      {{"Small", "-7"}, 0, "-7\n"},
      {{"Small", "128"}, 2, "128 is outside the range of a SINT (-128 … 127)"},
      {{"Neg", "32767"}, 0, "32767\n"},
      {{"Neg", "70000"}, 2, "70000 is outside the range of an INT"},
      {{"Counts[5]", "2147483647"}, 0, "2147483647\n"},
      {{"Counts[5]", "-2147483648"}, 0, "-2147483648\n"},
      {{"Counts[5]", "2147483648"}, 2, "outside the range of a DINT (-2147483648 … 2147483647)"},
      {{"Counts[5]", "2.5"}, 2, "not a whole number"},
      {{"Counts[5]", "2.5", "--type", "REAL"}, 2, "Counts[5] is a DINT, not a REAL"},
      {{"Counts[5]", "1", "--type", "FOO"}, 2, "unknown type \"FOO\""},
      {{"Big", "9000000001"}, 0, "9000000001\n"},
      {{"Big", "-9223372036854775808"}, 0, "-9223372036854775808\n"},
      {{"Big", "9223372036854775808"}, 2, "outside the range of a LINT"},
      {{"Tank", "7"}, 0, "7.0\n"},
      {{"Tank", "0.1"}, 0, "0.1\n"},  // the float's shortest text, not 0.10000000149011612
      {{"Tank", "1,000"}, 2, "\"1,000\" is ambiguous"},
      {{"Tank", "1e-46"}, 2, "too close to 0 for a REAL"},
      {{"Big", "9007199254740993"}, 0, "9007199254740993\n"},
      {{"Big", "9007199254740993.0"}, 2, "not a whole number in digits"},
      {{"Big", "-9223372036854775809"}, 2, "outside the range of a LINT"},
      {{"Counts[5]", "0.99999999999999999999"}, 2, "not a whole number in digits"},
      {{"Counts[5]", "1,000"}, 2, "ambiguous"},
      {{"Tank", "-2,25"}, 0, "-2.25\n"},
      {{"Tank", "1e39"}, 2, "outside the range of a REAL"},
      {{"Tank", "nan"}, 2, "nan is not a finite number"},
      {{"Precise", "1e300"}, 0, "1e+300\n"},
      {{"Precise", "inf"}, 2, "inf is not a finite number"},
      {{"Pump1", "1"}, 2, "Pump1 is a structure"},
      {{"Title", "5"}, 2, "write refused: Title (the tag holds 88 bytes"},
  };
  for (const Case& c : cases) {
    const CliRun run = onController(QStringList{"write"} + c.args);
    SCOPED_TRACE(c.args.join(' ').toStdString() + " | " + run.err.toStdString());
    EXPECT_EQ(run.code, c.code);
    if (c.code == 0)
      EXPECT_EQ(run.out, QString::fromUtf8(c.out));
    else
      EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.out)));
  }
  // A read shows the listing's type on request, and a SINT reads signed.
  const CliRun typed = onController({"read", "Small", "--show-type"});
  // The loop wrote -128 and then -7 to Small, yet -1 is expected here: each run starts again from
  // the values in the tag file.
  EXPECT_EQ(typed.out, QStringLiteral("-1\tSINT\n"));
}

TEST_F(CliTest, WithoutATagListingNothingIsDecodedByGuessAndNoTypeIsConfirmedThatWasNot) {
  const char* unlisted = VELMORA_FIXTURES "/plc/unlisted_tags.json";
  struct Case {
    QStringList args;
    int code;
    const char* out;  // stdout when done, else a part of stderr
  } cases[] = {
      {{"read", "R"}, 2, "the type of R is unknown"},  // not 1069547520, the bits of 1.5
      {{"read", "R", "--type", "REAL"}, 0, "1.5\n"},
      {{"read", "I", "--type", "DINT"}, 2, "read refused: I (the tag holds 2 bytes; a DINT needs 4)"},
      {{"read", "L", "--type", "DINT"}, 2, "the tag holds 8 bytes; a DINT needs 4"},
      {{"read", "D", "--type", "INT"}, 2, "the tag holds 4 bytes; an INT needs 2"},
      {{"write", "D", "7"}, 2, "give --type"},
      {{"write", "D", "7", "--type", "LINT"}, 2, "write refused: D (the tag holds 4 bytes; a LINT needs 8)"},
      {{"write", "I", "40000", "--type", "DINT"}, 2, "a DINT needs 4"},
      {{"read", "D", "--type", "DINT"}, 0, "5\n"},  // nothing was written
      {{"poll", "R", "--cycles", "1"}, 2, "write R:TYPE"},
      {{"poll", "R:REAL", "--cycles", "1"}, 0, "\tR=1.5\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = onController(c.args, unlisted);
    SCOPED_TRACE(c.args.join(' ').toStdString() + " | " + run.out.toStdString() + run.err.toStdString());
    EXPECT_EQ(run.code, c.code);
    // Only the end is compared, because a poll line begins with a time that differs from run to
    // run.
    if (c.code == 0)
      EXPECT_TRUE(run.out.endsWith(QString::fromUtf8(c.out)));
    else
      EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.out)));
  }
  // Written and read back with the sizes agreeing, but the controller never said R is a DINT.
  const CliRun unconfirmed = onController({"write", "R", "7", "--type", "DINT"}, unlisted);
  // R holds the REAL 1.5, and a REAL and a DINT both take 4 bytes, so the size check cannot tell
  // them apart. The write therefore succeeds with 7 on standard output, and the doubt goes to
  // standard error, where it does not disturb a caller that parses the value.
  EXPECT_EQ(unconfirmed.code, 0);
  EXPECT_EQ(unconfirmed.out, QStringLiteral("7\n"));
  EXPECT_TRUE(unconfirmed.err.contains(QStringLiteral("the controller did not confirm that R is a DINT")))
      << unconfirmed.err.toStdString();
}

TEST_F(CliTest, PollPrintsOneLinePerCycleAndFailsForATagNeverRead) {
  const CliRun run = onController({"poll", "Level:REAL", "Counts[1]", "Program:MainProgram.Step:INT",
                                   "Broken", "--cycles", "3", "--period", "50"});
  // One tag that was not read in any cycle is enough for exit code 1, although the other three
  // were read. The lines are still printed, with "-" in place of the value of Broken.
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, QStringLiteral("not read in any cycle: Broken\n"));
  // Without SkipEmptyParts the newline after the last cycle would count as a fourth, empty line.
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  for (const QString& line : lines)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3} ms\\tLevel=42\\.5\\tCounts\\[1\\]=2\\t"
                                                  "Program:MainProgram\\.Step=3\\tBroken=-$"))
                    .match(line)
                    .hasMatch())
        << line.toStdString();

  EXPECT_EQ(onController({"poll", "Level:REAL", "--cycles", "2", "--period", "0"}).code, 0);
}

TEST_F(CliTest, DiscoverFindsTheSimulatorByHintOnly) {
  // Goes through runCli because onController would add --ip. Broadcast and sweep are switched off,
  // so the hint is the only way to the simulator and other devices on the network cannot change
  // the output.
  const CliRun run = runCli({"discover", "--hint", sim->address(), "--no-broadcast", "--no-sweep", "--port",
                             QString::number(sim->port())});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out,
            QStringLiteral("127.0.0.2\t1769-L33ER/A LOGIX5333ER\tRockwell Automation / Allen-Bradley\t"
                           "33.11\t0x12D687\n"));
}

TEST_F(CliTest, IdentityOfTheConnectedController) {
  const CliRun run = onController({"identity"});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.startsWith(QStringLiteral("name: 1769-L33ER/A LOGIX5333ER\n")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("serial: 0x12D687\n")));
  EXPECT_TRUE(run.out.contains(QStringLiteral("status: 0x0060\n")));
}

TEST_F(CliTest, BrowseListsTagsAndUdtListsMembers) {
  const CliRun browse = onController({"browse"});
  EXPECT_EQ(browse.code, 0) << browse.err.toStdString();
  const QStringList lines = browse.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Whole lines are compared: name, type and dimensions separated by tabs. The last tab stays when
  // there are no dimensions, as for Pump1, whose type number 291 is the argument of the udt
  // command below.
  EXPECT_TRUE(lines.contains(QStringLiteral("Counts\tDINT\t[10]")));
  EXPECT_TRUE(lines.contains(QStringLiteral("M\tDINT\t[2,3]")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Pump1\tUDT 291\t")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Program:Boiler.Setpoint\tREAL\t")));

  const CliRun udt = onController({"udt", "291"});
  EXPECT_EQ(udt.code, 0) << udt.err.toStdString();
  EXPECT_EQ(udt.out, QStringLiteral("Run\tBOOL\t\nSpeed\tREAL\t\nHours\tDINT\t[4]\n"));

  const CliRun unknown = onController({"udt", "4000"});
  // 4000 is a well-formed number without a matching type, so the lookup fails with 1; "abc" is not
  // a number and is refused with 2.
  EXPECT_EQ(unknown.code, 1);
  EXPECT_FALSE(unknown.err.isEmpty());
  EXPECT_EQ(onController({"udt", "abc"}).code, 2);
}

TEST(Cli, VersionNamesTheLoadedLibraryOrWhyItCannotBeLoaded) {
  CliRun run = runCli({"--version"});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  // The path in brackets must contain plctag-sim, which shows that the library named in the
  // environment was loaded and not one installed on the system.
  EXPECT_TRUE(QRegularExpression(
                  QStringLiteral("^velmora-cli \\S+\\nlibplctag \\d+\\.\\d+\\.\\d+ \\(.*plctag-sim.*\\)\\n$"))
                  .match(run.out)
                  .hasMatch())
      << run.out.toStdString();

  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("libplctag.so"));
  run = runCli({"--version"}, missing);
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.err.contains(missing)) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("libplctag must be installed"))) << run.err.toStdString();

  // A read needs the library too; the connection test alone does not.
  PlcSimProcess sim(QString::fromLatin1(kTags));
  // The simulator has to answer here, or the read would already fail at the connection test and
  // say nothing about the library.
  ASSERT_NE(sim.port(), 0);
  run = runCli({"read", "Counts[0]", "--ip", sim.address(), "--port", QString::number(sim.port())}, missing);
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.err.contains(missing)) << run.err.toStdString();
}

TEST(Cli, RefusedTagNamesExitTwoBeforeConnectingAndAreNotRepeatedWhole) {
  const QString tooLong = QStringLiteral("Pump_") + QString(60, u'x');
  // libplctag takes a tag as name=value pairs joined by "&", so a name containing "&" or "=" could
  // add attributes of its own. The long name has 65 characters and is tried both alone and behind
  // a program prefix, where it is the second tag of a poll.
  for (const QStringList& args :
       {QStringList{"read", tooLong}, QStringList{"write", "A&elem_count=2", "1"}, QStringList{"read", "A=1"},
        QStringList{"poll", "Level:REAL", "Program:Main." + tooLong + ":DINT"}}) {
    // Nothing listens on this port: a name that got as far as connecting would fail with 1.
    const CliRun run = runCli(args + QStringList{"--ip", "127.0.0.2", "--port", "9"});
    SCOPED_TRACE(run.err.toStdString());
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("refused"))) << args.join(' ').toStdString();
    EXPECT_FALSE(run.err.contains(tooLong));
  }
}

TEST(Cli, WrongCommandLinesExitTwo) {
  // Covers a missing command, tag or address, blank tag names, an option without its value, and
  // numbers out of range, such as port 70000 where 65535 is the highest. Each must print the usage
  // text as well as exit with 2.
  for (const QStringList& args :
       {QStringList{}, QStringList{"frobnicate"}, QStringList{"read", "Tag"},
        QStringList{"read", "--ip", "127.0.0.2"}, QStringList{"read", "T", "--ip"},
        QStringList{"read", "T", "--ip", "127.0.0.2", "--port", "70000"},
        QStringList{"poll", "--ip", "127.0.0.2"}, QStringList{"read", "", "--ip", "127.0.0.2"},
        QStringList{"write", " ", "1", "--ip", "127.0.0.2"},
        QStringList{"poll", "Level", "", "--ip", "127.0.0.2"}, QStringList{"read", "T", "--ip", "999.1.1.1"},
        QStringList{"read", "T", "--ip", "a b"},
        QStringList{"read", "T", "--ip", "127.0.0.2", "--slot", "256"}}) {
    const CliRun run = runCli(args);
    EXPECT_EQ(run.code, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("usage:"))) << args.join(' ').toStdString();
  }
}
