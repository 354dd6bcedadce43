// The results of the batch commands and the help texts on a standard output that fails: a full
// disk makes the command fail with the reason, a reader that has gone ends it by SIGPIPE.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/shell/run_nimbo.h"
#include "tests/support/temp_dir.h"

namespace nimbo::shell {
namespace {

const char* const kClock = "NIMBO_JETZT=22.12.2026 15:00:00";
const char* const kNoSpace =
    "Konnte die Ausgabe nicht schreiben: Kein Platz auf dem Datentr\xC3\xA4ger.\n";

// Every kind of output that a command writes on standard output.
const std::vector<std::vector<std::string>> kOutputs = {
    {"datum", "1.1.2000"},
    {"kalender", "--von", "1.1.1996", "--bis", "31.12.1996"},
    {"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--einspaltig", "--cp437"},
    {"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--speichern", "NEU.AGK"},
    {"wetter", "--tage", "5", "--jahreszeit", "1", "--seed", "1"},
    {"wetter", "--tage", "5", "--jahreszeit", "1", "--seed", "1", "--format", "csv"},
    {"wetter", "--tage", "5", "--jahreszeit", "6", "--seed", "1", "--format", "json"},
    {"wetter", "--tage", "5", "--jahreszeit", "1", "--seed", "1", "--format", "markdown"},
    {"zeige", "W.AGW"},
    {"zeige", "W.AGW", "--format", "csv"},
    {"zeige", "K.AGK"},
    {"--help"},
    {"/?"},
    {"datum", "--help"},
    {"zeige", "--help"},
};

std::string Words(const std::vector<std::string>& args) {
  std::string words;
  for (const std::string& arg : args) words += " " + arg;
  return words;
}

// A working directory with the files that the commands show.
class StandardOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(
        Nimbo({"wetter", "--tage", "4", "--jahreszeit", "2", "--seed", "3", "--speichern", "W.AGW"})
            .exit_code,
        0);
    ASSERT_EQ(Nimbo({"kalender", "--von", "1.1.1996", "--bis", "3.1.1996", "--speichern", "K.AGK"})
                  .exit_code,
              0);
  }

  static testing::ProcessResult Run(const std::vector<std::string>& args, int out_fd) {
    return testing::RunProcessWithOutput(NIMBO_BINARY, args, {kClock}, out_fd);
  }

  testing::TempDir dir_;
};

TEST_F(StandardOutput, AFullDiskFailsTheCommandWithTheReason) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  for (const auto& args : kOutputs) {
    const auto run = Run(args, full);
    EXPECT_EQ(run.exit_code, 2) << Words(args);
    EXPECT_EQ(run.err, kNoSpace) << Words(args);
  }
  close(full);
}

// Whether SIGPIPE comes ignored from the caller or not, the command dies of it, without a word.
TEST_F(StandardOutput, AReaderThatHasGoneEndsTheCommandBySigpipe) {
  for (const bool ignored : {false, true}) {
    signal(SIGPIPE, ignored ? SIG_IGN : SIG_DFL);
    for (const auto& args : kOutputs) {
      int ends[2];
      ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
      close(ends[0]);
      const auto run = Run(args, ends[1]);
      close(ends[1]);
      EXPECT_EQ(run.signal, SIGPIPE) << Words(args) << (ignored ? " ignored" : "");
      EXPECT_EQ(run.err, "") << Words(args) << (ignored ? " ignored" : "");
    }
  }
  signal(SIGPIPE, SIG_DFL);
}

// A calendar far longer than a pipe holds, in a shell pipeline as a script would have it.
TEST_F(StandardOutput, HeadEndsALongCalendarAtOnceAndSilently) {
  const std::string script =
      "(\"$0\" kalender --von 1.1.1600 --bis 31.12.1643; echo $? >STATUS) | head -1";
  const auto run = testing::RunProcess("/bin/sh", {"-c", script, NIMBO_BINARY}, {kClock});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out.rfind("   1.1.1600  Sa ", 0), 0u) << run.out;
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(dir_.Read("STATUS"), "141\n");
}

// The file comes before the output: whole, as without a failing output.
TEST_F(StandardOutput, AFileSavedByTheSameCommandIsWhole) {
  const std::vector<std::vector<std::string>> saves = {
      {"wetter", "--tage", "30", "--jahreszeit", "1", "--seed", "5", "--speichern", "X.AGW"},
      {"kalender", "--von", "1.1.1996", "--bis", "31.12.1997", "--speichern", "X.AGK"}};
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  for (const auto& args : saves) {
    const std::string& file = args.back();
    ASSERT_EQ(Nimbo(args).exit_code, 0) << file;
    const std::string whole = dir_.Read(file);
    dir_.Write(file, "alt");
    EXPECT_EQ(Run(args, full).exit_code, 2) << file;
    EXPECT_EQ(dir_.Read(file), whole) << file;
  }
  close(full);
}

}  // namespace
}  // namespace nimbo::shell
