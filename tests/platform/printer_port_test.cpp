#include "platform/printer_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/shared_directory.h"
#include "tests/support/temp_dir.h"

namespace nimbo::platform {
namespace {

namespace fs = std::filesystem;

// A bound on every wait below, so that a fault shows as a failure rather than a hang.
constexpr int kTries = 10000;

void Nap() {
  const timespec pause{.tv_sec = 0, .tv_nsec = 1'000'000};
  nanosleep(&pause, nullptr);
}

// Larger than a pipe buffer, with every byte value in it.
std::string LargeStream() {
  std::string stream(400 * 1024, '\0');
  for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<char>(i * 7 % 256);
  return stream;
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The statuses of a printout after each of its steps.
struct Outcome {
  std::uint8_t started;
  std::uint8_t pumped;
  std::uint8_t finished;
};

// Pumps until all is sent or a failure, then ends the stream and waits for the destination.
Outcome Drive(PrinterJob& job, std::uint8_t started) {
  for (int i = 0; i < kTries && job.Pump() == kPrinterReady && !job.Drained(); ++i) Nap();
  const std::uint8_t pumped = job.Status();
  job.Finish();
  for (int i = 0; i < kTries && !job.Finished(); ++i) Nap();
  return {started, pumped, job.Status()};
}

Outcome PrintOut(std::string_view stream) {
  PrinterJob job;
  const std::uint8_t started = job.Start();
  job.Queue(stream);
  return Drive(job, started);
}

// Every test names its destination; NIMBO_LPT1 is read when the port opens.
class PrinterPort : public ::testing::Test {
 protected:
  ~PrinterPort() override {
    ShowPrinterCommandOutput(false);
    UseDestination(nullptr);
  }

  static void UseDestination(const char* value) {
    if (value == nullptr) {
      unsetenv("NIMBO_LPT1");
    } else {
      setenv("NIMBO_LPT1", value, 1);
    }
    OpenPrinterPort();
  }

  testing::TempDir dir_;
};

TEST_F(PrinterPort, PrintoutsAppendToTheExistingFile) {
  struct Case {
    const char* destination;
    const char* existing;
  };
  const Case cases[] = {{nullptr, "lpt1.prn"}, {"", "Lpt1.Prn"}, {"drucker.txt", "drucker.txt"}};
  for (const Case& c : cases) {
    testing::TempDir dir;
    dir.Write(c.existing, "alt\r\n");
    UseDestination(c.destination);
    EXPECT_EQ(PrintOut("eins\r\n").finished, kPrinterReady) << c.existing;
    EXPECT_EQ(PrintOut("zwei\f").finished, kPrinterReady) << c.existing;
    EXPECT_EQ(dir.Read(c.existing), "alt\r\neins\r\nzwei\f") << c.existing;
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{c.existing}) << c.existing;
  }
}

// A file that is not the user's to replace takes no printout: LPT1.PRN without write bits, or
// the file that a stranger's link leads to in a directory like /tmp.
TEST_F(PrinterPort, AFileThatIsNotTheUsersTakesNoPrintout) {
  const auto in_shared = [](const char* target, uid_t owner) {
    return [=] { return chmod(".", 01777) == 0 && testing::PlantLink(target, "LPT1.PRN", owner); };
  };
  struct Case {
    const char* what;
    std::function<bool()> plant;
    std::uint8_t started;
  };
  const Case cases[] = {
      {"without write bits",
       [] { return chmod("opfer", 0444) == 0 && link("opfer", "LPT1.PRN") == 0; },
       kPrinterAccessDenied},
      {"a stranger's link", in_shared("opfer", testing::kStranger), kPrinterAccessDenied},
      {"a stranger's link to a new file", in_shared("neu", testing::kStranger),
       kPrinterAccessDenied},
      {"the user's own link", in_shared("opfer", geteuid()), kPrinterReady},
  };
  UseDestination(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    dir.Write("opfer", "alt\r\n");
    if (!c.plant()) GTEST_SKIP() << "only root can plant a link that belongs to another user";
    const Outcome outcome = PrintOut("eins\r\n");
    EXPECT_EQ(outcome.started, c.started);
    EXPECT_EQ(outcome.finished, c.started);
    EXPECT_EQ(dir.Read("opfer"), c.started == kPrinterReady ? "alt\r\neins\r\n" : "alt\r\n");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"LPT1.PRN", "opfer"}));
  }
}

TEST_F(PrinterPort, NothingIsCreatedBeforeAPrintoutStarts) {
  UseDestination(nullptr);
  {
    PrinterJob never_started;
    never_started.Queue("weg");
    EXPECT_EQ(never_started.Pump(), kPrinterReady);
  }
  EXPECT_TRUE(fs::is_empty(dir_.path()));
  PrinterJob job;
  job.Queue("da");
  EXPECT_TRUE(fs::is_empty(dir_.path()));
  ASSERT_EQ(job.Start(), kPrinterReady);
  EXPECT_TRUE(job.Drained());
  job.Finish();
  EXPECT_TRUE(job.Finished());
  EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"LPT1.PRN"});
  EXPECT_EQ(dir_.Read("LPT1.PRN"), "da");
}

TEST_F(PrinterPort, ACommandGetsExactlyTheStream) {
  UseDestination("|cat >empfangen.prn");
  const std::string stream = LargeStream();
  PrinterJob job;
  job.Queue(stream.substr(0, 1000));
  const std::uint8_t started = job.Start();
  job.Queue(stream.substr(1000));
  const Outcome outcome = Drive(job, started);
  EXPECT_EQ(outcome.finished, kPrinterReady);
  EXPECT_TRUE(dir_.Read("empfangen.prn") == stream);
}

TEST_F(PrinterPort, AFailingDestinationGivesItsStatusWhereItFails) {
  struct Case {
    const char* destination;
    std::uint8_t started, pumped, finished;
  };
  const std::uint8_t ok = kPrinterReady, paper = kPrinterNoPaper, off = kPrinterNotConnected;
  const Case cases[] = {
      {"ohne-leser.fifo", off, off, off},       {"fehlt/drucker.prn", off, off, off},
      {"/dev/full", ok, paper, paper},          {"|head -c 100 >/dev/null", ok, off, off},
      {"|cat >/dev/null; exit 3", ok, ok, off}, {"|cat >/dev/null", ok, ok, ok},
  };
  ASSERT_EQ(mkfifo("ohne-leser.fifo", 0600), 0);
  for (const Case& c : cases) {
    UseDestination(c.destination);
    const Outcome outcome = PrintOut(LargeStream());
    EXPECT_EQ(outcome.started, c.started) << c.destination;
    EXPECT_EQ(outcome.pumped, c.pumped) << c.destination;
    EXPECT_EQ(outcome.finished, c.finished) << c.destination;
  }
}

// The stream fits into the pipe: only what the command reads is taken, the job waits while a
// command still has a part of it to read, and one that ends with a part unread has not printed
// it, whatever its exit code.
TEST_F(PrinterPort, ACommandHasTakenOnlyWhatItRead) {
  const std::string stream = "eins\r\nzwei\r\n";
  struct Case {
    const char* destination;
    std::uint64_t taken;
    bool running;
    std::uint8_t finished;
  };
  const Case cases[] = {
      {"|read -r zeile; echo >gelesen; sleep 30", 6, true, kPrinterReady},
      {"|read -r zeile; echo >gelesen", 6, false, kPrinterNotConnected},
      // Ends only once the stream is in its pipe, which the test tells it by a file.
      {"|until [ -e los ]; do sleep 0.01; done; echo >gelesen", 0, false, kPrinterNotConnected},
      {"|read -r a; read -r b; echo >gelesen", stream.size(), false, kPrinterReady},
  };
  for (const Case& c : cases) {
    UseDestination(c.destination);
    PrinterJob job;
    job.Queue(stream);
    ASSERT_EQ(job.Start(), kPrinterReady) << c.destination;
    EXPECT_TRUE(job.Drained()) << c.destination;
    dir_.Write("los", "");
    testing::WaitForFile("gelesen");
    EXPECT_EQ(job.Taken(), c.taken) << c.destination;
    job.Finish();
    if (c.running) {
      EXPECT_FALSE(job.Finished()) << c.destination;
    } else {
      for (int i = 0; i < kTries && !job.Finished(); ++i) Nap();
      EXPECT_EQ(job.Status(), c.finished) << c.destination;
    }
    fs::remove("gelesen");
    fs::remove("los");
  }
}

// What a child process gives as its exit code; -1 when it died by a signal. For what must not
// touch the test process: its limits, its children.
int ExitCodeInChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PrinterPort, AFileAtItsSizeLimitRunsOutOfPaperKeepingWhatWasPrinted) {
  dir_.Write("LPT1.PRN", "alt\r\n");
  UseDestination(nullptr);
  const std::string stream = LargeStream();
  constexpr rlim_t kLimit = 4096;
  const int code = ExitCodeInChild([&] {
    const rlimit limit{kLimit, kLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    PrinterJob job;
    job.Queue(stream.substr(0, 1000));
    const std::uint8_t started = job.Start();
    job.Queue(stream.substr(1000));
    const std::uint8_t pumped = job.Pump();
    return started == kPrinterReady ? pumped : 1;
  });
  EXPECT_EQ(code, kPrinterNoPaper);
  EXPECT_TRUE(dir_.Read("LPT1.PRN") == "alt\r\n" + stream.substr(0, kLimit - 5));
}

// Orphans of the command come to the child that runs the job, so that it sees every process the
// command started end.
int AllDescendantsEnded() {
  for (int i = 0; i < kTries; ++i) {
    const pid_t reaped = waitpid(-1, nullptr, WNOHANG);
    if (reaped < 0) return errno == ECHILD ? 0 : 3;
    if (reaped == 0) Nap();
  }
  return 4;
}

// The command writes its process id to "bereit" once its trap is in place. Each way the check
// fails has an exit code of its own.
int AbortAStalledCommand(bool by_destructor) {
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  pid_t shell = 0;
  {
    PrinterJob job;
    job.Queue(LargeStream());
    if (job.Start() != kPrinterReady) return 1;
    shell = std::atoi(testing::WaitForFile("bereit").c_str());
    if (shell <= 0 || job.Pump() != kPrinterReady || job.Drained()) return 2;
    if (!by_destructor) job.Abort();
    if (!by_destructor && !(job.Drained() && job.Finished())) return 5;
  }
  if (waitpid(shell, nullptr, WNOHANG) != -1) return 6;
  return AllDescendantsEnded();
}

TEST_F(PrinterPort, ACommandThatStopsReadingNeitherBlocksNorOutlivesTheJob) {
  const char* const commands[] = {"|echo $$ >bereit; sleep 30",
                                  "|trap '' TERM; echo $$ >bereit; sleep 30 & wait"};
  for (const char* command : commands) {
    for (const bool by_destructor : {false, true}) {
      UseDestination(command);
      EXPECT_EQ(ExitCodeInChild([&] { return AbortAStalledCommand(by_destructor); }), 0)
          << command << (by_destructor ? " destroyed" : " aborted");
      fs::remove("bereit");
    }
  }
}

// Standard output and error of the test go to a file while the command runs.
void PrintOutCapturingOutput(std::string_view stream) {
  std::fflush(stdout);
  std::fflush(stderr);
  const int saved_out = dup(STDOUT_FILENO);
  const int saved_err = dup(STDERR_FILENO);
  const int file = open("ausgabe.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, STDOUT_FILENO);
  dup2(file, STDERR_FILENO);
  close(file);
  PrintOut(stream);
  dup2(saved_out, STDOUT_FILENO);
  dup2(saved_err, STDERR_FILENO);
  close(saved_out);
  close(saved_err);
}

TEST_F(PrinterPort, ACommandsOutputIsShownOnlyWhenAsked) {
  UseDestination("|cat; echo Fehler >&2");
  for (const bool shown : {false, true}) {
    ShowPrinterCommandOutput(shown);
    PrintOutCapturingOutput("Seite\r\n");
    EXPECT_EQ(dir_.Read("ausgabe.txt"), shown ? "Seite\r\nFehler\n" : "") << shown;
  }
}

}  // namespace
}  // namespace nimbo::platform
