#include "card/card_pictures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "card/square_screen.h"
#include "console/screen/screen_png.h"
#include "console/screen/visible_text.h"

namespace numerology {

namespace {

constexpr CardPicture kPictures[] = {
    {"title_screen.png", [](const ReadingCard& card) { return card.titleScreen.screen; }},
    {"summary_screen.png", [](const ReadingCard& card) { return card.summaryScreen.screen; }},
    {"life_graph.png", [](const ReadingCard& card) { return card.lifeGraph.screen; }},
    {"final_report.png", [](const ReadingCard& card) { return card.finalReport.screen; }},
    {"grid.png", [](const ReadingCard& card) { return squareScreen(card.state, card.summaryScreen.screen); }},
};

// Tries this many names for a temporary file before giving up; each one is
// taken only by a run that died before it could remove it.
constexpr int kTemporaryNames = 100;

constexpr std::string_view kNoneReplaced = "; no picture was replaced";

std::string shown(const std::filesystem::path& path) { return visibleText(path.string()); }

[[noreturn]] void failWriting(const std::filesystem::path& picture, int reason) {
  throw std::runtime_error("cannot write " + shown(picture) + ": " + std::strerror(reason) +
                           std::string(kNoneReplaced));
}

[[noreturn]] void refuseReplacing(const std::filesystem::path& picture, std::string_view why) {
  throw std::runtime_error("cannot replace " + shown(picture) + ": " + std::string(why) + std::string(kNoneReplaced));
}

// A new file beside the picture, hidden, named after it and this process:
// ".grid.png.1234-0" for grid.png. Made as any new file is, with the mode
// 0666 less the umask; never one that is there already.
int openTemporaryBeside(const std::filesystem::path& picture, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
    temporary = picture.parent_path() /
                ("." + picture.filename().string() + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt));
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0 || errno != EEXIST) return file;
  }
  errno = EEXIST;
  return -1;
}

bool writeAll(int file, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(file, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// SIGINT, SIGTERM and SIGHUP held back from the first temporary file to the
// last rename. One that comes while the pictures are written ends the
// writing, with the temporary files removed, and then the card, by the
// signal, once it is let through again; one that comes during the renames
// waits until all five pictures are in place. A signal that was blocked
// already stays the caller's business.
class HeldQuitSignals {
 public:
  HeldQuitSignals() {
    ::pthread_sigmask(SIG_BLOCK, nullptr, &before_);
    ::sigemptyset(&held_);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      if (::sigismember(&before_, signal) == 0) ::sigaddset(&held_, signal);
    }
    ::pthread_sigmask(SIG_BLOCK, &held_, nullptr);
  }
  ~HeldQuitSignals() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HeldQuitSignals(const HeldQuitSignals&) = delete;
  HeldQuitSignals& operator=(const HeldQuitSignals&) = delete;

  // Gives up the writing when one of the signals has come.
  void stopWhenAsked() const {
    sigset_t pending;
    ::sigpending(&pending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      if (::sigismember(&held_, signal) == 1 && ::sigismember(&pending, signal) == 1) {
        throw std::runtime_error("stopped by a signal" + std::string(kNoneReplaced));
      }
    }
  }

 private:
  sigset_t before_{};
  sigset_t held_{};
};

// The new pictures under their temporary names, and then in place. Until all
// of them are, the pictures they replace are kept under temporary names of
// their own and put back when one cannot be replaced; whatever the writing
// left over is removed, however it ends.
class PendingPictures {
 public:
  PendingPictures() = default;
  PendingPictures(const PendingPictures&) = delete;
  PendingPictures& operator=(const PendingPictures&) = delete;

  ~PendingPictures() {
    std::error_code ignored;  // a file that cannot be removed is left; nothing better can be done
    for (const Pending& pending : pending_) {
      if (!pending.placed) std::filesystem::remove(pending.temporary, ignored);
      // An earlier picture that could not be put back stays where the message said.
      if (pending.earlier && (done_ || !pending.earlierAside)) std::filesystem::remove(*pending.earlier, ignored);
    }
  }

  void write(const std::filesystem::path& picture, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary;
    const int file = openTemporaryBeside(picture, temporary);
    if (file < 0) failWriting(picture, errno);
    pending_.push_back({picture, temporary, std::nullopt});
    const bool written = writeAll(file, bytes);
    const int reason = errno;
    // close reports what a file system that writes late could not store.
    if (::close(file) != 0 && written) failWriting(picture, errno);
    if (!written) failWriting(picture, reason);
  }

  // Makes sure that every picture already there can be replaced, and takes a
  // name for it to wait under, so that no rename fails for a reason known now.
  void prepareReplacing(const std::filesystem::path& directory) {
    struct stat folder {};
    if (::stat(directory.c_str(), &folder) != 0) failWriting(directory, errno);
    for (Pending& pending : pending_) {
      struct stat target {};
      if (::lstat(pending.picture.c_str(), &target) != 0) {
        if (errno == ENOENT) continue;
        failWriting(pending.picture, errno);
      }
      if (S_ISDIR(target.st_mode)) refuseReplacing(pending.picture, "it is a directory");
      if (!mayReplaceIn(folder, target)) {
        refuseReplacing(pending.picture,
                        "it belongs to another user, in a directory where only a file's owner may replace it");
      }
      std::filesystem::path earlier;
      const int file = openTemporaryBeside(pending.picture, earlier);
      if (file < 0) failWriting(pending.picture, errno);
      ::close(file);
      pending.earlier = earlier;
    }
  }

  // Each new picture takes the place of its file; when one cannot, those put
  // in place already give theirs back.
  void putInPlace() {
    for (Pending& pending : pending_) {
      if (pending.earlier && ::rename(pending.picture.c_str(), pending.earlier->c_str()) != 0) fail(pending, errno);
      pending.earlierAside = pending.earlier.has_value();
      if (::rename(pending.temporary.c_str(), pending.picture.c_str()) != 0) fail(pending, errno);
      pending.placed = true;
    }
    done_ = true;
  }

 private:
  struct Pending {
    std::filesystem::path picture;
    std::filesystem::path temporary;
    std::optional<std::filesystem::path> earlier;  // the name the picture there waits under
    bool earlierAside = false;                     // the earlier picture is under that name now
    bool placed = false;                           // the new picture is under its own name
  };

  // Root and the directory's owner may replace anyone's file; in a sticky
  // directory, such as /tmp, nobody else may but the file's owner.
  static bool mayReplaceIn(const struct stat& folder, const struct stat& target) {
    const uid_t us = ::geteuid();
    return (folder.st_mode & S_ISVTX) == 0 || us == 0 || folder.st_uid == us || target.st_uid == us;
  }

  // The picture back as it was: the earlier one under its name, or none.
  static bool putBack(Pending& pending) {
    if (pending.earlierAside) {
      if (::rename(pending.earlier->c_str(), pending.picture.c_str()) != 0) return false;
      pending.earlierAside = false;
    } else if (pending.placed && ::unlink(pending.picture.c_str()) != 0) {
      return false;
    }
    pending.placed = false;
    return true;
  }

  // What a picture that could not be put back is left as.
  static std::string leftOver(const Pending& pending) {
    if (pending.earlierAside) return "the earlier " + shown(pending.picture) + " is kept as " + shown(*pending.earlier);
    return "the new " + shown(pending.picture) + " stays";
  }

  [[noreturn]] void fail(const Pending& failed, int reason) {
    std::string outcome;
    for (Pending& pending : pending_) {
      if (!putBack(pending)) outcome += "; " + leftOver(pending);
    }
    if (outcome.empty()) outcome = kNoneReplaced;
    throw std::runtime_error("cannot put " + shown(failed.picture) + " in place: " + std::strerror(reason) + outcome);
  }

  std::vector<Pending> pending_;
  bool done_ = false;
};

}  // namespace

std::span<const CardPicture> cardPictures() { return kPictures; }

void writeCardPictures(const ReadingCard& card, const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) throw std::runtime_error("cannot make the directory " + visibleText(directory) + ": " + error.message());
  // Declared in this order so that the temporary files are gone before a
  // held signal can end the card.
  const HeldQuitSignals signals;
  PendingPictures pending;
  for (const CardPicture& picture : kPictures) {
    signals.stopWhenAsked();
    pending.write(std::filesystem::path(directory) / picture.fileName, encodeScreenPng(picture.draw(card)));
  }
  pending.prepareReplacing(directory);
  signals.stopWhenAsked();
  pending.putInPlace();
}

}  // namespace numerology
