#include "console/screen/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/input/input_reading.h"

namespace numerology {
namespace {

struct FormatCase {
  float value;
  std::string text;
};

TEST(FormatNumberTest, SignPlaceDigitsAndOneBlank) {
  const std::vector<FormatCase> cases = {
      // value, text printed
      {5, " 5 "},
      {-3, "-3 "},
      {0, " 0 "},
      {-0.0F, " 0 "},
      {10, " 10 "},
      {100, " 100 "},
      {36, " 36 "},
      {17281604.0F, " 17281604 "},
      {16777216, " 16777216 "},
      {0.5F, " .5 "},
      {-0.25F, "-.25 "},
      {3.5F, " 3.5 "},
      {-12.125F, "-12.125 "},
      {0.1F, " .1 "},
      {1e-6F, " .000001 "},
      {1e10F, " 10000000000 "},
      // Whole numbers beyond 2^24 show every digit of the value stored, not
      // the shortest digits that would read back as it.
      {16777218.0F, " 16777218 "},
      {-123456789.0F, "-123456792 "},  // the float nearest to -123456789
      {0x1.fffffep63F, " 18446742974197923840 "},
      {0x1p64F, " 18446744073709551616 "},
      {0x1p87F, " 154742504910672534362390528 "},
      {std::numeric_limits<float>::max(), " 340282346638528859811704183484516925440 "},
      {-std::numeric_limits<float>::max(), "-340282346638528859811704183484516925440 "},
      {readNumber("1e39"), " 340282346638528859811704183484516925440 "},  // saturates at the largest float
      {0x1p-149F, " ." + std::string(44, '0') + "1 "},
      // A power of two lies nearer to the float below it than to the one above:
      // its nearest 8-digit decimal, 1.2621774e-29, reads back as the one
      // below, the next 8-digit decimal up as the power itself.
      {0x1p-96F, " ." + std::string(28, '0') + "12621775 "},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(FormatNumberTest, NonFiniteValuesKeepTheSignPlace) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const std::vector<FormatCase> cases = {
      // value, text printed
      {kInfinity, " inf "},
      {-kInfinity, "-inf "},
      {std::numeric_limits<float>::quiet_NaN(), " nan "},
      {-std::numeric_limits<float>::quiet_NaN(), " nan "},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

// The printed digits are the shortest that read back as the same float.
TEST(FormatNumberTest, PrintedNumberReadsBackAsTheSameFloat) {
  const std::vector<float> values = {
      0.1F,
      1.0F / 3.0F,
      -2.0F / 3.0F,
      16777215,
      0x1.fffffep-1F,
      1.17549435e-38F,
      3e-45F,
      123456.789F,
      -9.87654e20F,
      std::nextafter(1.0F, 2.0F),
      std::nextafter(100.0F, 0.0F),
      0x1p-96F,
      -123456789.0F,
      std::numeric_limits<float>::max(),
  };
  for (const float value : values) {
    const std::string text = formatNumber(value);
    EXPECT_EQ(text.find('e'), std::string::npos) << text;
    EXPECT_EQ(readNumber(text), value) << text;
  }
}

}  // namespace
}  // namespace numerology
