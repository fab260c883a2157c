#pragma once

#include <array>
#include <string>

namespace numerology {

// Every number of a run is a single-precision real, rounded to float whenever it
// is stored. Arrays that the program numbers from 1 keep element 0 unused, so
// that index d is the digit d and index k the decade k.

struct BirthData {
  std::string name;
  float dayDigit1 = 0;
  float dayDigit2 = 0;
  float monthDigit1 = 0;
  float monthDigit2 = 0;
  float yearDigit1 = 0;
  float yearDigit2 = 0;
  float yearDigit3 = 0;
  float yearDigit4 = 0;
};

struct WorkingNumbers {
  float firstWorking = 0;
  float firstTens = 0;
  float firstUnits = 0;
  float secondWorking = 0;
  float secondTens = 0;
  float secondUnits = 0;
  float thirdWorking = 0;
  float thirdTens = 0;
  float thirdUnits = 0;
  float fourthWorking = 0;
  float fourthTens = 0;
  float fourthUnits = 0;
};

constexpr int kCodeDigits = 16;

struct EnergyCode {
  // energyMark[d][i]: code digit i (1..16) equals the digit d (1..9).
  std::array<std::array<bool, kCodeDigits + 1>, 10> energyMark{};
  std::array<float, 10> energyCount{};  // 1..9
};

struct LifeCode {
  float dayMonthNumber = 0;
  float yearNumber = 0;
  float lifeProduct = 0;
  std::array<float, 8> lifeDigit{};  // 1..7, 1 the units digit of lifeProduct
};

struct Balance {
  float willSum = 0;
  float soulSum = 0;
  float mindSum = 0;
  float willPercent = 0;
  float soulPercent = 0;
  float mindPercent = 0;
};

struct ProgramState {
  BirthData birth;
  WorkingNumbers working;
  float birthNumber = 0;
  EnergyCode energy;
  float incarnationNumber = 0;
  LifeCode life;
  std::array<float, 11> decadeLevel{};  // 1..10
  Balance balance;
  std::string entryAnswer;
  std::string choiceAnswer;
  std::string repeatAnswer;
};

}  // namespace numerology
