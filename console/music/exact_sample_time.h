#pragma once

#include <cstdint>

namespace numerology {

// A point on the player's clock, kept to a fraction of a sample. Entry lengths
// are seldom whole samples (1/18 s is 2666 2/3 of them), so the player adds
// them exactly and rounds each boundary once: every onset and every sounding
// part then lands on the sample that the lengths say.
class ExactSampleTime {
 public:
  explicit ExactSampleTime(std::int64_t samples = 0) : whole_(samples) {}

  // This time moved on by numerator / denominator samples; both are positive
  // and the denominator is small (a tempo times a note division).
  ExactSampleTime plus(std::int64_t numerator, std::int64_t denominator) const;
  // The nearest whole sample; a half rounds up.
  std::int64_t rounded() const;

 private:
  std::int64_t whole_ = 0;
  std::int64_t numerator_ = 0;  // 0 <= numerator_ < denominator_
  std::int64_t denominator_ = 1;
};

}  // namespace numerology
