/*
 * Judges cell sizes and reads the terminal's answers. A size worked out from the window and one
 * reported by the terminal both pass through isPlausibleCell before they are returned. The report
 * readers check the final byte first, then split what precedes it with parameters.
 */
#include "console/terminal/terminal_reports.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace numerology {

namespace {

// The numbers of a report between its first character and its final byte.
std::vector<int> parameters(std::string_view text) {
  std::vector<int> numbers;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    // Stays -1 when the field is empty, starts with no number or overflows, so later fields keep
    // their places: "6;;8" gives 6, -1, 8.
    int number = -1;
    std::from_chars(text.data(), text.data() + end, number);
    numbers.push_back(number);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return numbers;
}

}  // namespace

bool isPlausibleCell(CellSize cell) {
  return cell.width >= kSmallestCell.width && cell.width <= kLargestCell.width && cell.height >= kSmallestCell.height &&
         cell.height <= kLargestCell.height;
}

std::optional<CellSize> cellOfWindow(int pixelWidth, int pixelHeight, int columns, int rows) {
  if (pixelWidth <= 0 || pixelHeight <= 0 || columns <= 0 || rows <= 0) return std::nullopt;
  // Whole pixels only: 805 pixels over 80 columns give a width of 10.
  const CellSize cell{pixelWidth / columns, pixelHeight / rows};
  if (!isPlausibleCell(cell)) return std::nullopt;
  return cell;
}

bool isDeviceAttributes(std::string_view report) {
  return report.size() >= 2 && report.front() == '?' && report.back() == 'c';
}

bool announcesSixel(std::string_view report) {
  if (!isDeviceAttributes(report)) return false;
  const std::vector<int> numbers = parameters(report.substr(1, report.size() - 2));
  // The first number names the terminal's class; the attributes follow it.
  for (std::size_t at = 1; at < numbers.size(); ++at) {
    if (numbers[at] == 4) return true;
  }
  return false;
}

std::optional<CellSize> cellSizeIn(std::string_view report) {
  if (report.empty() || report.back() != 't') return std::nullopt;
  const std::vector<int> numbers = parameters(report.substr(0, report.size() - 1));
  if (numbers.size() != 3 || numbers[0] != 6) return std::nullopt;
  // Height comes before width in the report, so "6;16;8t" becomes width 8, height 16.
  const CellSize cell{numbers[2], numbers[1]};
  if (!isPlausibleCell(cell)) return std::nullopt;
  return cell;
}

}  // namespace numerology
