#include "tests/robustness/random_script.h"

#include <random>
#include <string>
#include <string_view>

namespace numerology::testing {

namespace {

// Numbers as people mistype them, and as no date holds them.
constexpr std::u32string_view kOddNumbers[] = {U"1e39",  U"-1e39", U"1e-50", U".",           U"-",    U"e5", U"1d3",
                                               U"  +7x", U"",      U"-0",    U"3.",          U".5",   U"-1", U"15",
                                               U"10",    U"1E+2",  U"2d-1",  U"99999999999", U"0x10", U"1,5"};

// Answers to the yes/no questions, recognised and not.
constexpr std::u32string_view kAnswers[] = {U"y",   U"n", U"Y",  U"N",     U"yes", U" y",
                                            U"y,x", U"",  U"n,", U"\"y\"", U"y ",  U"да"};

class ScriptWriter {
 public:
  ScriptWriter(std::uint64_t seed, const std::vector<BirthDate>& threeSixesDates)
      : engine_(seed), threeSixesDates_(threeSixesDates) {}

  KeyScript write() {
    // A few runs are typed slowly, a line now and then; the rest ahead.
    slowTyping_ = chance(10);
    // The first segment is a calculation, so that most runs get past the
    // entry; noise, ends and more calculations follow.
    const std::size_t segments = 1 + below(6);
    for (std::size_t i = 0; i < segments; ++i) segment(i == 0);
    return script_;
  }

 private:
  std::size_t below(std::size_t count) { return static_cast<std::size_t>(engine_() % count); }
  bool chance(std::size_t percent) { return below(100) < percent; }
  int between(int lowest, int highest) {
    return lowest + static_cast<int>(below(static_cast<std::size_t>(highest - lowest) + 1));
  }
  template <typename T, std::size_t N>
  const T& oneOf(const T (&items)[N]) {
    return items[below(N)];
  }

  void segment(bool first) {
    const std::size_t kind = first ? below(70) : below(100);
    if (kind < 45) {
      calculation(randomDate());
      endQuestions();
    } else if (kind < 70 && !threeSixesDates_.empty()) {
      calculation(threeSixesDates_[below(threeSixesDates_.size())]);
      repeats();
    } else if (kind < 97) {
      noise();
    } else {
      line(U"n");
      line(U"n");
    }
  }

  BirthDate randomDate() {
    // Years from 2000 on bring the notice and its question.
    return BirthDate{between(1, 31), between(1, 12), between(1900, 2099)};
  }

  // The name, the eight digits with now and then a refused one before the
  // right one, the year notice answer where one is asked, the confirmation and
  // the graph question; on "y" the graph's closing entry.
  void calculation(const BirthDate& date) {
    line(name());
    refusedMaybe(U"456789");
    digit(date.day / 10);
    if (date.day / 10 == 3) refusedMaybe(U"23456789");
    digit(date.day % 10);
    if (chance(5)) {
      line(U"0");
      line(U"0");  // month 00: asked again
    }
    refusedMaybe(U"23456789");
    digit(date.month / 10);
    if (date.month / 10 == 1) refusedMaybe(U"3456789");
    digit(date.month % 10);
    yearDigit(date.year / 1000);
    if (date.year >= 2000) line(chance(85) ? U"y" : oneOf(kAnswers));
    yearDigit(date.year / 100 % 10);
    yearDigit(date.year / 10 % 10);
    yearDigit(date.year % 10);
    line(chance(85) ? U"y" : oneOf(kAnswers));
    const bool graph = chance(50);
    line(graph ? U"y" : oneOf(kAnswers));
    if (graph) line(chance(70) ? U"" : noiseLine());
  }

  void digit(int value) { line(std::u32string(1, static_cast<char32_t>('0' + value))); }

  void yearDigit(int value) {
    if (chance(5)) line(U"10");
    digit(value);
  }

  void refusedMaybe(std::u32string_view refused) {
    if (chance(5)) line(std::u32string(1, refused[below(refused.size())]));
  }

  void endQuestions() {
    const std::size_t kind = below(100);
    if (kind < 30) {
      line(U"y");  // a new calculation: the next segment types it
    } else if (kind < 65) {
      line(U"n");
      line(U"y");  // the repeat: its graph question comes next
      line(oneOf(kAnswers));
    } else if (kind < 75) {
      line(U"n");
      line(U"n");
    } else {
      line(oneOf(kAnswers));
    }
  }

  // Declines the graph, then repeats the same calculation again and again.
  // With the answers typed ahead the repeats come faster than the phrase
  // plays, so the phrases pile up until the music-queue event fires.
  void repeats() {
    const std::size_t count = 1 + below(12);
    for (std::size_t i = 0; i < count; ++i) {
      line(U"n");
      line(U"y");
      line(chance(90) ? U"n" : oneOf(kAnswers));
    }
  }

  void noise() {
    const std::size_t lines = 1 + below(10);
    for (std::size_t i = 0; i < lines; ++i) line(noiseLine());
  }

  std::u32string noiseLine() {
    switch (below(8)) {
      case 0: return {static_cast<char32_t>(U'0' + below(10))};
      case 1: return std::u32string(oneOf(kOddNumbers));
      case 2: return std::u32string(oneOf(kAnswers));
      case 3: return characters(1 + below(20), U' ', U'~');
      case 4: return characters(1 + below(20), U'\u0410', U'\u044F');
      case 5: return functionKeys(1 + below(10));
      case 6: return characters(200 + below(200), U' ', U'~');
      default: return mixed(1 + below(40));
    }
  }

  std::u32string name() {
    switch (below(6)) {
      case 0: return U"";
      case 1: return characters(1 + below(12), U'\u0410', U'\u044F');  // ignored: an empty name
      case 2: return characters(240 + below(60), U'A', U'z');
      default: return characters(1 + below(30), U'A', U'z');
    }
  }

  std::u32string characters(std::size_t count, char32_t lowest, char32_t highest) {
    std::u32string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char32_t>(lowest + below(highest - lowest + 1));
    return text;
  }

  // Keys that type nothing: control characters, C1 controls, the private-use
  // code points some systems give function keys, an emoji.
  std::u32string functionKeys(std::size_t count) {
    constexpr char32_t kKeys[] = {U'\u0001', U'\t',     U'\u001B',     U'\u007F', U'\u0085', U'\uF704',
                                  U'\uF728', U'\uE000', U'\U0001F600', U'\u00E9', U'\u0000'};
    std::u32string text;
    for (std::size_t i = 0; i < count; ++i) text += oneOf(kKeys);
    return text;
  }

  std::u32string mixed(std::size_t count) {
    std::u32string text;
    for (std::size_t i = 0; i < count; ++i) {
      switch (below(4)) {
        case 0: text += characters(1, U' ', U'~'); break;
        case 1: text += characters(1, U'\u0400', U'\u04FF'); break;
        case 2: text += functionKeys(1); break;
        default: text += characters(1, U'0', U'9'); break;
      }
    }
    return text;
  }

  // The line's keys, then Enter. Some lines get a typo put right with
  // Backspace or Left; a few get editing keys that change what they say.
  void line(std::u32string_view text) {
    pauseMaybe();
    const bool typoFixed = chance(8);
    const bool edited = chance(4);
    const std::size_t typoAt = below(text.size() + 1);
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (typoFixed && i == typoAt) {
        key(Key{Key::Kind::Character, static_cast<char32_t>(U'a' + below(26))});
        key(Key{chance(50) ? Key::Kind::Backspace : Key::Kind::Left, 0});
      }
      if (edited && chance(20)) key(Key{oneOf(kEditingKeys), 0});
      if (i < text.size()) key(Key{Key::Kind::Character, text[i]});
    }
    key(Key{Key::Kind::Enter, 0});
  }

  void pauseMaybe() {
    if (slowTyping_) arrival_ += 0.5 + static_cast<double>(below(30)) / 10;
    if (chance(3)) arrival_ += static_cast<double>(below(300)) / 10;
  }

  void key(const Key& key) { script_.push_back({key, arrival_}); }

  static constexpr Key::Kind kEditingKeys[] = {Key::Kind::Backspace, Key::Kind::Left, Key::Kind::Escape};

  std::mt19937_64 engine_;
  const std::vector<BirthDate>& threeSixesDates_;
  KeyScript script_;
  double arrival_ = 0;
  bool slowTyping_ = false;
};

}  // namespace

KeyScript randomScript(std::uint64_t seed, const std::vector<BirthDate>& threeSixesDates) {
  return ScriptWriter(seed, threeSixesDates).write();
}

}  // namespace numerology::testing
