#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "card/card_arguments.h"
#include "card/card_pictures.h"
#include "card/card_text.h"
#include "card/meanings_json.h"
#include "card/pythagoras_square.h"
#include "card/reading_card.h"
#include "console/screen/screen_png.h"

// The card of a reading, for the page's script: the same text and pictures
// as numerology-card makes, from the same code. Strings come in as UTF-8
// with their lengths, since a name from a link may hold any character, NUL
// too. What comes out is one block from malloc, which the caller frees: its
// length in four bytes (little-endian, as wasm's memory is), then the bytes.

namespace numerology {

namespace {

std::string_view passedText(const char* bytes, std::size_t length) { return {bytes, length}; }

std::uint8_t* handedOut(std::span<const std::uint8_t> bytes) {
  const auto length = static_cast<std::uint32_t>(bytes.size());
  auto* block = static_cast<std::uint8_t*>(std::malloc(sizeof length + bytes.size()));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &length, sizeof length);
  if (!bytes.empty()) std::memcpy(block + sizeof length, bytes.data(), bytes.size());
  return block;
}

std::uint8_t* handedOut(std::string_view characters) {
  return handedOut(std::span(reinterpret_cast<const std::uint8_t*>(characters.data()), characters.size()));
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

std::uint8_t* entryLinesBlock(std::string_view name, std::string_view date) {
  if (readingRefusal(name, date) != ReadingRefusal::None) return nullptr;
  return handedOut(joinedLines(entryLines(name, parseBirthDate(date))));
}

std::uint8_t* meaningsBlock(std::string_view name, std::string_view date) {
  if (readingRefusal(name, date) != ReadingRefusal::None) return nullptr;
  return handedOut(meaningsJson(pythagorasSquare(runReading(name, parseBirthDate(date)).state.energy)));
}

// form 0 is the text; 1 to the number of pictures, a picture in the card's order.
std::uint8_t* cardForm(std::string_view name, std::string_view date, int form) {
  const std::span<const CardPicture> pictures = cardPictures();
  if (form < 0 || static_cast<std::size_t>(form) > pictures.size()) return nullptr;
  if (readingRefusal(name, date) != ReadingRefusal::None) return nullptr;
  const ReadingCard card = runReading(name, parseBirthDate(date));
  if (form == 0) return handedOut(readingText(card));
  return handedOut(encodeScreenPng(pictures[static_cast<std::size_t>(form) - 1].draw(card)));
}

}  // namespace

}  // namespace numerology

extern "C" {

// Why the reading would be refused: 0 not at all, 1 the name, 2 the date, 3 a
// date not written DD.MM.YYYY.
EMSCRIPTEN_KEEPALIVE int numerologyCardRefusal(const char* name, std::size_t nameLength, const char* date,
                                               std::size_t dateLength) {
  using numerology::passedText;
  return static_cast<int>(numerology::readingRefusal(passedText(name, nameLength), passedText(date, dateLength)));
}

// The lines typed from the title screen to the summary's graph question, each
// ended by "\n"; null when the reading would be refused or memory ran out.
EMSCRIPTEN_KEEPALIVE std::uint8_t* numerologyCardEntryLines(const char* name, std::size_t nameLength, const char* date,
                                                            std::size_t dateLength) {
  using numerology::passedText;
  try {
    return numerology::entryLinesBlock(passedText(name, nameLength), passedText(date, dateLength));
  } catch (const std::exception&) {
    return nullptr;
  }
}

EMSCRIPTEN_KEEPALIVE int numerologyCardPictureCount() { return static_cast<int>(numerology::cardPictures().size()); }

// The file name of the picture at index (from 0), or null past the last.
EMSCRIPTEN_KEEPALIVE std::uint8_t* numerologyCardPictureName(int index) {
  const auto pictures = numerology::cardPictures();
  if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) return nullptr;
  return numerology::handedOut(pictures[static_cast<std::size_t>(index)].fileName);
}

// The reading's text (form 0) or a picture's PNG file (form 1 and on, the
// picture at index form - 1); null when the reading would be refused, the
// form is unknown or memory ran out.
EMSCRIPTEN_KEEPALIVE std::uint8_t* numerologyCardForm(const char* name, std::size_t nameLength, const char* date,
                                                      std::size_t dateLength, int form) {
  using numerology::passedText;
  try {
    return numerology::cardForm(passedText(name, nameLength), passedText(date, dateLength), form);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// What the counts of the reading's square tend to say, as JSON: the
// "meanings" of numerology-card --json. Null as numerologyCardForm.
EMSCRIPTEN_KEEPALIVE std::uint8_t* numerologyCardMeanings(const char* name, std::size_t nameLength, const char* date,
                                                          std::size_t dateLength) {
  using numerology::passedText;
  try {
    return numerology::meaningsBlock(passedText(name, nameLength), passedText(date, dateLength));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // extern "C"
