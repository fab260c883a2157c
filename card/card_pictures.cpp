#include "card/card_pictures.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "card/square_screen.h"
#include "console/screen/screen_png.h"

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

[[noreturn]] void failWriting(const std::filesystem::path& picture, int reason) {
  throw std::runtime_error("cannot write " + picture.string() + ": " + std::strerror(reason) +
                           "; no picture was replaced");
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

// The pictures written so far under their temporary names. Those that were
// not put in place are removed, however the writing ends.
class PendingPictures {
 public:
  PendingPictures() = default;
  PendingPictures(const PendingPictures&) = delete;
  PendingPictures& operator=(const PendingPictures&) = delete;

  ~PendingPictures() {
    std::error_code ignored;  // a file that cannot be removed is left; nothing better can be done
    for (const Pending& pending : pending_) std::filesystem::remove(pending.temporary, ignored);
  }

  void write(const std::filesystem::path& picture, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary;
    const int file = openTemporaryBeside(picture, temporary);
    if (file < 0) failWriting(picture, errno);
    pending_.push_back({temporary, picture});
    const bool written = writeAll(file, bytes);
    const int reason = errno;
    // close reports what a file system that writes late could not store.
    if (::close(file) != 0 && written) failWriting(picture, errno);
    if (!written) failWriting(picture, reason);
  }

  // Each temporary file takes the place of its picture, in one step.
  void putInPlace() {
    while (!pending_.empty()) {
      const Pending& pending = pending_.front();
      std::error_code error;
      std::filesystem::rename(pending.temporary, pending.picture, error);
      if (error) throw std::runtime_error("cannot put " + pending.picture.string() + " in place: " + error.message());
      pending_.erase(pending_.begin());
    }
  }

 private:
  struct Pending {
    std::filesystem::path temporary;
    std::filesystem::path picture;
  };
  std::vector<Pending> pending_;
};

}  // namespace

std::span<const CardPicture> cardPictures() { return kPictures; }

void writeCardPictures(const ReadingCard& card, const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) throw std::runtime_error("cannot make the directory " + directory + ": " + error.message());
  // Each picture is drawn and compressed on a thread of its own: they do not
  // depend on each other, and the slowest one alone is then waited for.
  std::vector<std::future<std::vector<std::uint8_t>>> encoded;
  for (const CardPicture& picture : kPictures) {
    encoded.push_back(
        std::async(std::launch::async, [&card, &picture] { return encodeScreenPng(picture.draw(card)); }));
  }
  PendingPictures pending;
  for (std::size_t at = 0; at < encoded.size(); ++at) {
    pending.write(std::filesystem::path(directory) / kPictures[at].fileName, encoded[at].get());
  }
  pending.putInPlace();
}

}  // namespace numerology
