#include "console/input/input_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace numerology {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

struct NumberCase {
  std::string line;
  float value;
};

// Compares bit for bit in effect: the same float, and the same sign for zeros.
void expectSameFloat(float actual, float expected, const std::string& line) {
  EXPECT_EQ(actual, expected) << '"' << line << '"';
  EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << '"' << line << '"';
}

TEST(ReadNumberTest, ReadsTheLeadingNumberOfTheLine) {
  const std::vector<NumberCase> cases = {
      // line, value read
      {"", 0},       {"5", 5},      {"  5", 5},    {"-1", -1},      {"+7", 7},      {"  +7x", 7},   {"3.5", 3.5F},
      {".5", 0.5F},  {"5.", 5},     {"007", 7},    {"12abc", 12},   {"1,5", 1},     {"1 5", 1},     {"1.2.3", 1.2F},
      {"1e3", 1000}, {"1E3", 1000}, {"1d3", 1000}, {"1D-2", 0.01F}, {"2.5e+1", 25}, {"1e3x", 1000}, {"-0", -0.0F},
  };
  for (const NumberCase& c : cases) expectSameFloat(readNumber(c.line), c.value, c.line);
}

TEST(ReadNumberTest, LineWithoutDigitsOrWithABareExponentGivesZero) {
  const std::vector<NumberCase> cases = {
      // line, value read
      {".", 0},   {"-", 0},  {"+", 0},   {"+.e", 0}, {"e5", 0},  {"-e5", 0},   {"x5", 0},
      {"- 5", 0}, {"1e", 0}, {"1e+", 0}, {"1e-", 0}, {"5.D", 0}, {"12dog", 0}, {"1ex", 0},
  };
  for (const NumberCase& c : cases) expectSameFloat(readNumber(c.line), c.value, c.line);
}

TEST(ReadNumberTest, RoundsTheDecimalOnceToTheNearestFloat) {
  const std::vector<NumberCase> cases = {
      // line, value read
      {"0.1", 0.1F},
      {"16777217", 16777216.0F},  // halfway between two floats: ties to even
      {"16777219", 16777220.0F},
      // Just above halfway between 1 and the next float. Rounding to double
      // first would land on the exact halfway point and tie down to 1.
      {"1.0000000596046447753906251", 0x1.000002p0F},
      {"1.0000000596046447753906249", 1.0F},
      {"123456789012345678901234567890", 1.23456789e29F},
      {"3.4028235e38", kLargest},
      {"1e-45", 0x1p-149F},  // the smallest denormal
      {"1e-40", 1e-40F},
      {"-1.5e-42", -1.5e-42F},
  };
  for (const NumberCase& c : cases) expectSameFloat(readNumber(c.line), c.value, c.line);
}

TEST(ReadNumberTest, OutOfRangeSaturatesOrVanishes) {
  const std::string manyNines(5000, '9');
  const std::string manyZeros(2000, '0');
  const std::vector<NumberCase> cases = {
      // line, value read
      {"1e39", kLargest},
      {"-1e39", -kLargest},
      {"3.5e38", kLargest},  // rounds past the largest float
      {"1e-50", 0},
      {"-1e-50", -0.0F},
      {"1e-46", 0},  // nearer to 0 than to the smallest denormal
      {"1e" + manyNines, kLargest},
      {"-1e" + manyNines, -kLargest},
      {"1e-" + manyNines, 0},
      {"0e" + manyNines, 0},
      {manyNines, kLargest},
      {"0." + manyZeros + "1e2001", 1},
      {manyNines + "e-4990", 1e10F},
      {"1" + manyZeros + "e-2000", 1},
  };
  for (const NumberCase& c : cases) {
    expectSameFloat(readNumber(c.line), c.value, c.line.substr(0, 40));
  }
}

struct TextCase {
  std::string line;
  std::string text;
};

TEST(ReadTextTest, SkipsLeadingBlanksAndStopsAtCommaOrQuote) {
  const std::vector<TextCase> cases = {
      // line, text read
      {"", ""},           {"   ", ""},      {"y", "y"},           {"  y", "y"},           {"y, more", "y"},
      {"y ", "y "},       {"y  ,z", "y  "}, {",y", ""},           {"\"a, b\" c", "a, b"}, {"  \"a, b\" c", "a, b"},
      {"\"a, b", "a, b"}, {"\"\"", ""},     {"a\"b\"", "a\"b\""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(readText(c.line), c.text) << '"' << c.line << '"';
}

}  // namespace
}  // namespace numerology
