#include "tests/phases/graph_picture.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "tests/phases/expected_screens.h"

namespace numerology::testing {

namespace {

constexpr int kLeft = 50;
constexpr int kRight = 550;
constexpr int kTop = 40;
constexpr int kBottom = 310;

// The frame spans these text rows; beside it only the labels, in columns 1-4.
constexpr int kBandTop = 32;
constexpr int kBandBottom = 319;
constexpr int kFirstColumnRightOfLabels = 32;

constexpr int kFaultsShown = 20;

// Pixel `index` of a line, counted from its start point, has the pattern's
// bit 15 - index mod 16.
bool dashAt(unsigned pattern, int index) { return ((pattern >> (15U - static_cast<unsigned>(index % 16))) & 1U) != 0; }

bool insideFrame(int x, int y) { return x >= kLeft && x <= kRight && y >= kTop && y <= kBottom; }

// One decade's segment as an ideal straight line, with the colour it must show.
struct Segment {
  int decade;
  double x1, y1, x2, y2;
  int colour;

  bool xMajor() const { return std::abs(x2 - x1) >= std::abs(y2 - y1); }
  // Along the major axis: the minor coordinate of the ideal line.
  double minorAt(double major) const {
    if (xMajor()) return y1 + (y2 - y1) * (major - x1) / (x2 - x1);
    return x1 + (x2 - x1) * (major - y1) / (y2 - y1);
  }
  double majorFrom() const { return xMajor() ? std::min(x1, x2) : std::min(y1, y2); }
  double majorTo() const { return xMajor() ? std::max(x1, x2) : std::max(y1, y2); }
  // A pixel less than one pixel off the ideal line across its major axis.
  bool near(int x, int y) const {
    const double major = xMajor() ? x : y;
    const double minor = xMajor() ? y : x;
    return major >= majorFrom() && major <= majorTo() && std::abs(minor - minorAt(major)) < 1;
  }
};

std::vector<Segment> segmentsOf(const DecadeLevels& levels) {
  std::vector<Segment> segments;
  // Decade 1 starts on the base line; at level 0 it is white, so unseen.
  segments.push_back(
      {1, kLeft, kBottom, kLeft + 50, static_cast<double>(kBottom - levels[0]), levels[0] != 0 ? kLightRed : kWhite});
  for (int decade = 2; decade <= 10; ++decade) {
    const int from = levels[static_cast<std::size_t>(decade - 2)];
    const int to = levels[static_cast<std::size_t>(decade - 1)];
    segments.push_back({decade, 50.0 * decade, static_cast<double>(kBottom - from), 50.0 * decade + 50,
                        static_cast<double>(kBottom - to), from <= to ? kLightRed : kBlue});
  }
  return segments;
}

class FaultList {
 public:
  template <typename... Parts>
  void add(const Parts&... parts) {
    if (count_++ < kFaultsShown) {
      (text_ << ... << parts);
      text_ << '\n';
    }
  }
  std::string text() const {
    std::string all = text_.str();
    if (count_ > kFaultsShown) all += "... and " + std::to_string(count_ - kFaultsShown) + " more\n";
    return all;
  }

 private:
  std::ostringstream text_;
  int count_ = 0;
};

void checkOutsideFrame(const Screen& screen, FaultList& faults) {
  for (int y = kBandTop; y <= kBandBottom; ++y) {
    for (int x = kFirstColumnRightOfLabels; x < kScreenWidth; ++x) {
      if (!insideFrame(x, y) && screen.pixel(x, y) != 0) {
        faults.add("(", x, ",", y, ") outside the frame has colour ", static_cast<int>(screen.pixel(x, y)));
      }
    }
  }
}

void checkInsideFrame(const Screen& screen, const std::vector<Segment>& segments, FaultList& faults) {
  for (int y = kTop; y <= kBottom; ++y) {
    for (int x = kLeft; x <= kRight; ++x) {
      const int colour = screen.pixel(x, y);
      const int grid = gridColourAt(x, y);
      if (grid != -1) {
        if (colour != grid) faults.add("grid dash at (", x, ",", y, ") has colour ", colour, ", not ", grid);
        continue;
      }
      if (colour == kWhite) continue;
      bool explained = false;
      for (const Segment& segment : segments) explained = explained || (segment.near(x, y) && segment.colour == colour);
      if (!explained) faults.add("(", x, ",", y, ") has colour ", colour, " and lies on no segment of that colour");
    }
  }
}

// Each step along a visible segment leaves a pixel on one of the two nearest
// places across it (a grid dash or a later segment may have taken it).
void checkSegmentsDrawn(const Screen& screen, const std::vector<Segment>& segments, FaultList& faults) {
  for (const Segment& segment : segments) {
    if (segment.colour == kWhite) continue;
    const auto first = static_cast<int>(segment.majorFrom());
    const auto last = static_cast<int>(segment.majorTo());
    for (int major = first; major <= last; ++major) {
      const double minor = segment.minorAt(major);
      bool drawn = false;
      for (const double place : {std::floor(minor), std::ceil(minor)}) {
        const int x = segment.xMajor() ? major : static_cast<int>(place);
        const int y = segment.xMajor() ? static_cast<int>(place) : major;
        drawn = drawn || screen.pixel(x, y) != kWhite;
      }
      if (!drawn) {
        faults.add("decade ", segment.decade, " leaves no pixel at ", segment.xMajor() ? "x " : "y ", major);
      }
    }
  }
}

}  // namespace

DecadeLevels levelsOf(const std::array<int, 7>& lifeDigits) {
  DecadeLevels levels{};
  for (std::size_t decade = 0; decade < 7; ++decade) levels[decade] = 30 * lifeDigits[decade];
  for (std::size_t decade = 7; decade < 10; ++decade) levels[decade] = levels[decade - 7];
  return levels;
}

int gridColourAt(int x, int y) {
  int colour = -1;
  // The horizontal lines run from x = 50; the yellow one lies half-way
  // between the digits 4 and 5.
  const bool yellow = y == 175;
  const bool horizontal = yellow || (y <= 280 && y >= kTop && (kBottom - y) % 30 == 0);
  if (horizontal && x >= kLeft && x <= kRight && dashAt(yellow ? 0xCCCC : 0xC0C0, x - kLeft)) {
    colour = yellow ? kYellow : kLightGreen;
  }
  // The vertical lines run down from y = 40 and come last.
  const bool vertical = x >= 75 && x <= 525 && (x - kLeft) % 25 == 0;
  const bool decadeEnd = (x - kLeft) % 50 == 0;
  if (vertical && y >= kTop && y <= kBottom && dashAt(decadeEnd ? 0xCCCC : 0xC000, y - kTop)) colour = kLightGreen;
  return colour;
}

std::string graphFaults(const Screen& screen, const DecadeLevels& levels) {
  const std::vector<Segment> segments = segmentsOf(levels);
  FaultList faults;
  checkOutsideFrame(screen, faults);
  checkInsideFrame(screen, segments, faults);
  checkSegmentsDrawn(screen, segments, faults);
  return faults.text();
}

}  // namespace numerology::testing
