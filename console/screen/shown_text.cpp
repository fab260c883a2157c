/*
 * Turns the recorded text of a screen row into characters that can be read elsewhere, with Russian
 * words in Cyrillic letters only. shownRow collects the row cell by cell, then hands the whole of
 * it to spellRussianWords, which judges each run of letters as one word.
 */
#include "console/screen/shown_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "console/screen/font.h"

namespace numerology {

namespace {

// Each Latin letter that looks like a Russian one, and that Russian letter.
constexpr std::array<std::pair<char32_t, char32_t>, 18> kLookAlikes{{
    {U'A', U'А'},
    {U'B', U'В'},
    {U'C', U'С'},
    {U'E', U'Е'},
    {U'H', U'Н'},
    {U'K', U'К'},
    {U'M', U'М'},
    {U'O', U'О'},
    {U'P', U'Р'},
    {U'T', U'Т'},
    {U'X', U'Х'},
    {U'a', U'а'},
    {U'c', U'с'},
    {U'e', U'е'},
    {U'o', U'о'},
    {U'p', U'р'},
    {U'x', U'х'},
    {U'y', U'у'},
}};

bool isLatinLetter(char32_t character) {
  return (character >= U'A' && character <= U'Z') || (character >= U'a' && character <= U'z');
}

bool isCyrillic(char32_t character) { return character >= 0x400 && character <= 0x4FF; }

bool isLetter(char32_t character) { return isLatinLetter(character) || isCyrillic(character); }

// Points into the constant table, or is null when the letter has no Russian twin.
const std::pair<char32_t, char32_t>* lookAlike(char32_t latin) {
  const auto* found =
      std::find_if(kLookAlikes.begin(), kLookAlikes.end(), [latin](const auto& pair) { return pair.first == latin; });
  return found == kLookAlikes.end() ? nullptr : found;
}

// A letter that a Russian word may be spelt with.
bool spellsRussian(char32_t letter) { return isCyrillic(letter) || lookAlike(letter) != nullptr; }

char32_t inCyrillic(char32_t letter) {
  const auto* pair = lookAlike(letter);
  return pair == nullptr ? letter : pair->second;
}

}  // namespace

std::u32string spellRussianWords(std::u32string_view text) {
  std::u32string spelt(text);
  for (auto start = spelt.begin(); start != spelt.end();) {
    if (!isLetter(*start)) {
      ++start;
      continue;
    }
    // The run holds at least the letter at start, so the loop moves on.
    const auto end = std::find_if_not(start, spelt.end(), isLetter);
    // A Latin M before Cyrillic letters is replaced; a Latin N there has no twin, so the whole
    // word stays as it was.
    if (std::any_of(start, end, isCyrillic) && std::all_of(start, end, spellsRussian)) {
      // One character replaces one, so the length and the iterators hold.
      std::transform(start, end, start, inCyrillic);
    }
    start = end;
  }
  return spelt;
}

std::u32string shownRow(const Screen& screen, int row) {
  std::u32string text;
  for (int column = 1; column <= kTextColumns; ++column) {
    const TextCell& cell = screen.cell(row, column);
    // kDrawnOver is no letter, so it splits a word and each side is judged alone.
    text += cell.drawnOver ? kDrawnOver : drawnCharacter(cell.character);
  }
  return spellRussianWords(text);
}

}  // namespace numerology
