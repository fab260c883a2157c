#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

// The real numerology-card, with its standard output and its file system in
// the states that a user's shell and disk can leave them in.

namespace numerology {
namespace {

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string errors;
};

// A scratch directory of this process's own, removed with everything in it.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(std::string_view what)
      : path_(std::filesystem::temp_directory_path() /
              ("numerology_card_binary_" + std::to_string(::getpid()) + "_" + std::string(what))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    // Whatever the umask, another user may enter it: some tests run as one.
    using std::filesystem::perms;
    std::filesystem::permissions(
        path_, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program with the arguments; prepare runs in the child just
// before the program starts, to set up its standard output and limits, and
// meanwhile in this process while the program runs. Its standard error is
// kept.
Outcome runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::function<void()>& prepare, const std::function<void(pid_t)>& meanwhile) {
  const ScratchDirectory scratch("errors");
  const std::filesystem::path errorsPath = scratch.path() / "errors";
  const int errorsFile = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (errorsFile < 0) throw std::runtime_error("cannot make " + errorsPath.string());
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(errorsFile, STDERR_FILENO);
    prepare();
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(errorsFile);
  meanwhile(child);
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), fileText(errorsPath)};
}

Outcome runCard(
    const std::vector<std::string>& arguments, const std::function<void()>& prepare = [] {}) {
  return runProgram(NUMEROLOGY_CARD_BINARY, arguments, prepare, [](pid_t) {});
}

std::string joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += " " + argument;
  return text;
}

// The standard output that the child gets, as a shell would give it.
enum class Output { Null, Full, Closed, PipeWithoutReader };

void giveOutput(Output output) {
  switch (output) {
    case Output::Null: ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO); break;
    case Output::Full: ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); break;
    case Output::Closed: ::close(STDOUT_FILENO); break;
    case Output::PipeWithoutReader: {
      // As "| head -0" leaves it, with SIGPIPE ignored: a write fails with EPIPE.
      int ends[2];
      if (::pipe(ends) != 0) ::_exit(126);
      ::close(ends[0]);
      ::dup2(ends[1], STDOUT_FILENO);
      std::signal(SIGPIPE, SIG_IGN);
      break;
    }
  }
}

TEST(CardBinary, OutputThatCannotBeWrittenIsReportedInOneLine) {
  const std::vector<std::string> text{"--name", "Anna", "15.07.1985"};
  const std::vector<std::string> json{"--name", "Anna", "--json", "15.07.1985"};
  // arguments, the standard output, the system's reason ("" when it is written)
  const struct {
    std::vector<std::string> arguments;
    Output output;
    int reason;
  } cases[] = {
      {text, Output::Null, 0},
      {json, Output::Null, 0},
      {{"--help"}, Output::Null, 0},
      {{"--version"}, Output::Null, 0},
      {text, Output::Full, ENOSPC},
      {json, Output::Full, ENOSPC},
      {{"--help"}, Output::Full, ENOSPC},
      {{"--version"}, Output::Full, ENOSPC},
      {text, Output::Closed, EBADF},
      {{"-h"}, Output::Closed, EBADF},
      {json, Output::PipeWithoutReader, EPIPE},
      {{"--version"}, Output::PipeWithoutReader, EPIPE},
  };
  for (const auto& row : cases) {
    const Outcome outcome = runCard(row.arguments, [&] { giveOutput(row.output); });
    const std::string expected =
        row.reason == 0 ? ""
                        : "numerology-card: cannot write the output: " + std::string(std::strerror(row.reason)) + "\n";
    EXPECT_EQ(outcome.status, row.reason == 0 ? 0 : 1) << joined(row.arguments) << " " << outcome.errors;
    EXPECT_EQ(outcome.errors, expected) << joined(row.arguments);
  }
}

TEST(CardBinary, AnOptionWhereAValueShouldBeLeavesNoDirectoryBehind) {
  const ScratchDirectory scratch("option_value");
  const std::filesystem::path directory = scratch.path() / "--json";
  const Outcome outcome =
      runCard({"--png", "--json", "15.07.1985", "--name", "Anna"}, [&] { ::chdir(scratch.path().c_str()); });
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.errors,
            "numerology-card: --png needs a directory, but --json is an option (write --png=--json to mean it)\n");
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

// Every file of a directory, hidden ones included, by name.
std::map<std::string, std::string> directoryFiles(const std::filesystem::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    files.emplace(entry.path().filename(), entry.is_directory() ? "(a directory)" : fileText(entry.path()));
  }
  return files;
}

std::string fileNames(const std::map<std::string, std::string>& files) {
  std::string names;
  for (const auto& [name, text] : files) names += " " + name;
  return names;
}

constexpr uid_t kNobody = 65534;

// Root may write anywhere, so a child of root gives up its rights first.
void runAsAnOrdinaryUser() {
  if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
}

// numerology-card copied where any user may run it: a user that a test
// becomes may not reach the build tree (a clone in a home directory of mode
// 0700, say). The card loads nothing from there, only the system's libraries.
class CardAnyUserMayRun {
 public:
  CardAnyUserMayRun() {
    std::filesystem::copy_file(NUMEROLOGY_CARD_BINARY, program());
    using std::filesystem::perms;
    std::filesystem::permissions(
        program(), perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec);
  }

  std::filesystem::path program() const { return scratch_.path() / "numerology-card"; }

 private:
  ScratchDirectory scratch_{"program"};
};

// A set of pictures made earlier, and a new reading for the same directory
// that cannot be written there.
class PicturesOverAnEarlierSet : public ::testing::Test {
 protected:
  // Writes the earlier set: another name and date, so that every new picture
  // differs from the one it would replace.
  void writeEarlierSet(const std::filesystem::path& directory) {
    ASSERT_EQ(runCard({"--name", "Olga", "--png", directory.string(), "01.06.1961"}).status, 0);
    rememberEarlierSet(directory);
    ASSERT_EQ(earlier_.size(), 5U);
  }

  // What the directory holds now is what must stay.
  void rememberEarlierSet(const std::filesystem::path& directory) { earlier_ = directoryFiles(directory); }

  static Outcome writeNewSet(const std::filesystem::path& directory, const std::function<void()>& prepare) {
    return runCard({"--name", "Anna", "--png", directory.string(), "15.07.1985"}, prepare);
  }

  static Outcome writeNewSetAsAnOrdinaryUser(const std::filesystem::path& directory) {
    const CardAnyUserMayRun card;
    return runProgram(card.program(), {"--name", "Anna", "--png", directory.string(), "15.07.1985"},
                      runAsAnOrdinaryUser, [](pid_t) {});
  }

  void expectEarlierSetKept(const std::filesystem::path& directory) {
    const std::map<std::string, std::string> now = directoryFiles(directory);
    EXPECT_TRUE(now == earlier_) << "the pictures in " << directory << " changed; it holds" << fileNames(now);
  }

 private:
  std::map<std::string, std::string> earlier_;
};

TEST_F(PicturesOverAnEarlierSet, ADirectoryThatCannotBeWrittenKeepsThem) {
  const ScratchDirectory scratch("read_only");
  const std::filesystem::path directory = scratch.path() / "pictures";
  writeEarlierSet(directory);
  using std::filesystem::perms;
  std::filesystem::permissions(directory, perms::owner_read | perms::owner_exec | perms::group_read |
                                              perms::group_exec | perms::others_read | perms::others_exec);
  const Outcome outcome = writeNewSetAsAnOrdinaryUser(directory);
  std::filesystem::permissions(directory, perms::owner_all);
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  EXPECT_EQ(outcome.errors, "numerology-card: cannot write " + (directory / "title_screen.png").string() +
                                ": Permission denied; no picture was replaced\n");
  expectEarlierSetKept(directory);
}

TEST_F(PicturesOverAnEarlierSet, ADirectoryWhereAPictureGoesKeepsThem) {
  const ScratchDirectory scratch("directory_in_the_way");
  const std::filesystem::path directory = scratch.path() / "pictures";
  writeEarlierSet(directory);
  // The third picture: two would be replaced before it if nothing looked first.
  const std::filesystem::path graph = directory / "life_graph.png";
  std::filesystem::remove(graph);
  std::filesystem::create_directory(graph);
  rememberEarlierSet(directory);
  const Outcome outcome = writeNewSet(directory, [] {});
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  EXPECT_EQ(outcome.errors,
            "numerology-card: cannot replace " + graph.string() + ": it is a directory; no picture was replaced\n");
  expectEarlierSetKept(directory);
}

TEST_F(PicturesOverAnEarlierSet, ASharedDirectoryWhereOneIsAnotherUsersKeepsThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the pictures to two users";
  const ScratchDirectory scratch("sticky");
  const std::filesystem::path directory = scratch.path() / "shared";
  std::filesystem::create_directory(directory);
  using std::filesystem::perms;
  std::filesystem::permissions(directory, perms::all | perms::sticky_bit);
  writeEarlierSet(directory);
  // Written by root; then all but the graph are given to the user the card
  // runs as, who may replace those and not the graph, as in /tmp.
  const std::filesystem::path graph = directory / "life_graph.png";
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path() != graph) {
      ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
    }
  }
  const Outcome outcome = writeNewSetAsAnOrdinaryUser(directory);
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  EXPECT_EQ(outcome.errors, "numerology-card: cannot replace " + graph.string() +
                                ": it belongs to another user, in a directory where only a file's owner may replace "
                                "it; no picture was replaced\n");
  expectEarlierSetKept(directory);
}

// This process and its children in a mount namespace of their own, in which
// no mount reaches the system's.
bool inMountNamespaceOfOurOwn() {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A file mounted over itself: a mount point, which no rename may move, though
// nothing about the file says so beforehand.
class FileMountedOverItself {
 public:
  explicit FileMountedOverItself(const std::filesystem::path& file) : file_(file) {
    mounted_ = inMountNamespaceOfOurOwn() && ::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0;
  }
  ~FileMountedOverItself() {
    if (mounted_) ::umount2(file_.c_str(), MNT_DETACH);
  }
  FileMountedOverItself(const FileMountedOverItself&) = delete;
  FileMountedOverItself& operator=(const FileMountedOverItself&) = delete;

  bool mounted() const { return mounted_; }

 private:
  std::filesystem::path file_;
  bool mounted_ = false;
};

TEST_F(PicturesOverAnEarlierSet, APictureThatCannotBeMovedPutsBackThoseReplacedBeforeIt) {
  const ScratchDirectory scratch("rename_fails");
  const std::filesystem::path directory = scratch.path() / "pictures";
  writeEarlierSet(directory);
  const std::filesystem::path graph = directory / "life_graph.png";
  const FileMountedOverItself mountPoint(graph);
  if (!mountPoint.mounted()) GTEST_SKIP() << "this process may not mount a file over itself";
  const Outcome outcome = writeNewSet(directory, [] {});
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  EXPECT_EQ(outcome.errors, "numerology-card: cannot put " + graph.string() +
                                " in place: Device or resource busy; no picture was replaced\n");
  expectEarlierSetKept(directory);
}

TEST_F(PicturesOverAnEarlierSet, APictureLargerThanAFileMayBeKeepsThemAndIsNamed) {
  const ScratchDirectory scratch("file_size");
  const std::filesystem::path directory = scratch.path() / "pictures";
  writeEarlierSet(directory);
  // The title screen, of about 2.2 kB, fits in 4 kB; the summary, of 6 kB,
  // does not.
  const Outcome outcome = writeNewSet(directory, [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  EXPECT_EQ(outcome.errors, "numerology-card: cannot write " + (directory / "summary_screen.png").string() +
                                ": File too large; no picture was replaced\n");
  expectEarlierSetKept(directory);
}

// A small file system of this test's own, seen by this process and its
// children only, and gone with them.
class PrivateTmpfs {
 public:
  explicit PrivateTmpfs(const std::filesystem::path& at) : at_(at) {
    mounted_ = inMountNamespaceOfOurOwn() && ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  ~PrivateTmpfs() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  PrivateTmpfs(const PrivateTmpfs&) = delete;
  PrivateTmpfs& operator=(const PrivateTmpfs&) = delete;

  bool mounted() const { return mounted_; }

  // Leaves room for only this many more bytes.
  bool leaveRoom(unsigned long bytes) const {
    struct statvfs status {};
    if (::statvfs(at_.c_str(), &status) != 0) return false;
    const unsigned long used = (status.f_blocks - status.f_bfree) * status.f_frsize;
    const std::string options = "size=" + std::to_string(used + bytes);
    return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT, options.c_str()) == 0;
  }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
};

TEST_F(PicturesOverAnEarlierSet, AFullDiskKeepsThem) {
  const ScratchDirectory scratch("full_disk");
  const PrivateTmpfs disk(scratch.path());
  if (!disk.mounted()) GTEST_SKIP() << "this process may not mount a file system of its own";
  const std::filesystem::path directory = scratch.path() / "pictures";
  writeEarlierSet(directory);
  // Two pages: not enough for the five new pictures beside the old ones.
  ASSERT_TRUE(disk.leaveRoom(8192));
  const Outcome outcome = writeNewSet(directory, [] {});
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  EXPECT_TRUE(outcome.errors.starts_with("numerology-card: cannot write " + directory.string() + "/"))
      << outcome.errors;
  EXPECT_TRUE(outcome.errors.ends_with(": No space left on device; no picture was replaced\n")) << outcome.errors;
  expectEarlierSetKept(directory);
}

// SIGTERM at moments spread over a whole run and past its end, each run
// writing the set that is not there: every run leaves one set whole, the one
// before it or its own, and no temporary file.
TEST(PicturesUnderSignals, ASigtermAtAnyMomentLeavesOneWholeSetAndNoOtherFile) {
  const ScratchDirectory scratch("sigterm");
  const std::string directory = (scratch.path() / "pictures").string();
  const std::vector<std::string> readings[] = {{"--name", "Olga", "--png", directory, "01.06.1961"},
                                               {"--name", "Anna", "--png", directory, "15.07.1985"}};
  std::map<std::string, std::string> sets[2];
  const auto start = std::chrono::steady_clock::now();
  for (const int reading : {0, 1}) {
    ASSERT_EQ(runCard(readings[reading]).status, 0);
    sets[reading] = directoryFiles(directory);
  }
  const auto wholeRun = (std::chrono::steady_clock::now() - start) / 2;
  constexpr int kRuns = 40;
  constexpr int kRunsPastTheEnd = 8;
  int there = 1;
  for (int run = 0; run < kRuns; ++run) {
    const int next = 1 - there;
    const auto delay = wholeRun * run / (kRuns - kRunsPastTheEnd);
    const Outcome outcome = runProgram(
        NUMEROLOGY_CARD_BINARY, readings[next], [] {},
        [&](pid_t child) {
          std::this_thread::sleep_for(delay);
          ::kill(child, SIGTERM);
        });
    const std::map<std::string, std::string> files = directoryFiles(directory);
    ASSERT_TRUE(files == sets[there] || files == sets[next]) << "run " << run << " left" << fileNames(files);
    EXPECT_TRUE(outcome.status == 128 + SIGTERM || (outcome.status == 0 && files == sets[next]))
        << "run " << run << " ended with " << outcome.status << ": " << outcome.errors;
    if (files == sets[next]) there = next;
  }
}

}  // namespace
}  // namespace numerology
