#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace numerology::testing {

// One tmux pane on a tmux server of its own (a private socket), so that a
// test neither sees nor touches any other tmux. The server ends with this.
class TmuxPane {
 public:
  // Starts the pane, columns by rows, running the shell command line.
  TmuxPane(int columns, int rows, const std::string& command);
  ~TmuxPane();

  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // The text typed as it is, one key a character.
  void type(std::string_view text);
  // Keys by their tmux names: Enter, Escape, BSpace, Left.
  void press(const std::string& key);
  void typeLine(std::string_view text);

  // The rows of the pane, trailing blanks dropped; with their colours as
  // select-graphic-rendition sequences.
  std::vector<std::string> rows() const;
  std::vector<std::string> rowsWithColours() const;
  // Waits until the rows pass the test, up to a generous limit; false when they never did.
  bool waitFor(const std::function<bool(const std::vector<std::string>&)>& test) const;

  void resize(int columns, int rows);
  // A tmux format of the pane, such as #{alternate_on}.
  std::string format(const std::string& name) const;

 private:
  std::string tmux(const std::string& arguments) const;

  std::string socket_;
};

}  // namespace numerology::testing
