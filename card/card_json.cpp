/*
 * Writes a finished calculation as one JSON object by appending text, without building a tree
 * first. Small helpers turn numbers, arrays and the square into JSON text, and JsonObject joins
 * those pieces under their keys in the order they are added. readingJson fixes that order and
 * works out the square once, so that the grid, its line counts and the meanings all describe the
 * same one.
 */
#include "card/card_json.h"

#include <charconv>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "card/meanings_json.h"
#include "card/pythagoras_square.h"

namespace numerology {

namespace {

// The shortest text that reads back as the same float: whole values have no
// point, and JSON reads every form that to_chars writes for a finite value.
std::string jsonNumber(float value) {
  // The shortest form of a finite float, sign and exponent included, fits well within 32
  // characters. to_chars writes no terminating zero, so the string is built from both ends: 7
  // gives "7" and 0.5 gives "0.5".
  char text[32];
  char* const end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, end};
}

// Elements 1 to last of an array that the program numbers from 1.
std::string jsonNumbers(std::span<const float> values) {
  std::string array = "[";
  // Index 0 is left out, so values of 0, 12, 3 give "[12, 3]". A span with one element or none
  // gives "[]".
  for (std::size_t at = 1; at < values.size(); ++at) {
    if (at > 1) array += ", ";
    array += jsonNumber(values[at]);
  }
  return array + "]";
}

// Unlike jsonNumbers it includes index 0. A length above 1 means that something already follows
// the bracket, so a comma is due.
std::string jsonArray(std::span<const int> values) {
  std::string array = "[";
  for (const int value : values) array += (array.size() > 1 ? ", " : "") + std::to_string(value);
  return array + "]";
}

// The rows of the square, each an array of its cells' texts.
std::string jsonGrid(const PythagorasSquare& square) {
  std::string grid = "[";
  for (const auto& row : square.cells) {
    // The same length test separates the rows. A cell without text is still written, as an empty
    // JSON string, so each row keeps all its columns.
    grid += grid.size() > 1 ? ", [" : "[";
    for (std::size_t column = 0; column < row.size(); ++column)
      grid += (column > 0 ? ", " : "") + jsonString(row[column]);
    grid += "]";
  }
  return grid + "]";
}

// The keys are fixed words with nothing to escape, so they are written directly, without
// jsonString.
std::string jsonGridLines(const PythagorasSquare& square) {
  return "{\"rows\": " + jsonArray(square.rowCounts) + ", \"columns\": " + jsonArray(square.columnCounts) +
         ", \"diagonals\": " + jsonArray(square.diagonalCounts) + "}";
}

// Collects members in the order of the calls and does not look for repeated keys. The first add
// also writes the opening brace, so text() gives a whole object only after at least one member.
class JsonObject {
 public:
  void add(std::string_view key, const std::string& value) {
    // The value is inserted as it is and must already be JSON; only the key is quoted here. The
    // explicit std::string is needed because two character pointers cannot be added.
    text_ += (text_.empty() ? "{\n" : ",\n") + std::string("  ") + jsonString(key) + ": " + value;
  }
  void addNumbers(std::initializer_list<std::pair<std::string_view, float>> fields) {
    for (const auto& [key, value] : fields) add(key, jsonNumber(value));
  }
  std::string text() const { return text_ + "\n}\n"; }

 private:
  std::string text_;
};

}  // namespace

// Only reads the state, through references, so the calculation must be complete before the call.
std::string readingJson(const ProgramState& state) {
  const BirthData& birth = state.birth;
  const WorkingNumbers& working = state.working;
  const LifeCode& life = state.life;
  const Balance& balance = state.balance;
  JsonObject json;
  // The name is free text and may hold quotes or backslashes, so it goes through jsonString.
  json.add("name", jsonString(birth.name));
  json.addNumbers({{"dayDigit1", birth.dayDigit1},
                   {"dayDigit2", birth.dayDigit2},
                   {"monthDigit1", birth.monthDigit1},
                   {"monthDigit2", birth.monthDigit2},
                   {"yearDigit1", birth.yearDigit1},
                   {"yearDigit2", birth.yearDigit2},
                   {"yearDigit3", birth.yearDigit3},
                   {"yearDigit4", birth.yearDigit4}});
  json.addNumbers({{"firstWorking", working.firstWorking},
                   {"firstTens", working.firstTens},
                   {"firstUnits", working.firstUnits},
                   {"secondWorking", working.secondWorking},
                   {"secondTens", working.secondTens},
                   {"secondUnits", working.secondUnits},
                   {"thirdWorking", working.thirdWorking},
                   {"thirdTens", working.thirdTens},
                   {"thirdUnits", working.thirdUnits},
                   {"fourthWorking", working.fourthWorking},
                   {"fourthTens", working.fourthTens},
                   {"fourthUnits", working.fourthUnits},
                   {"birthNumber", state.birthNumber}});
  json.add("energyCount", jsonNumbers(state.energy.energyCount));
  json.addNumbers({{"incarnationNumber", state.incarnationNumber}});
  // Derived from the energy counts here and not stored in the state; the three members that follow
  // share it.
  const PythagorasSquare square = pythagorasSquare(state.energy);
  json.add("grid", jsonGrid(square));
  json.add("gridLines", jsonGridLines(square));
  json.add("meanings", meaningsJson(square));
  json.addNumbers(
      {{"dayMonthNumber", life.dayMonthNumber}, {"yearNumber", life.yearNumber}, {"lifeProduct", life.lifeProduct}});
  json.add("lifeDigit", jsonNumbers(life.lifeDigit));
  json.add("decadeLevel", jsonNumbers(state.decadeLevel));
  json.addNumbers({{"willSum", balance.willSum},
                   {"soulSum", balance.soulSum},
                   {"mindSum", balance.mindSum},
                   {"willPercent", balance.willPercent},
                   {"soulPercent", balance.soulPercent},
                   {"mindPercent", balance.mindPercent}});
  return json.text();
}

}  // namespace numerology
