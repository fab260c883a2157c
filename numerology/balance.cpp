#include <cstddef>

#include "numerology/calculations.h"
#include "numerology/float_store.h"

namespace numerology {
namespace {

float groupSum(const EnergyCode& energy, std::size_t first, std::size_t second, std::size_t third) {
  return storeFloat(energy.energyCount[first] + energy.energyCount[second] + energy.energyCount[third]);
}

// The share is cut down, never rounded up. Without any counted code digit
// there is nothing to share, and every group gets 0 %.
float percentOf(float sum, float incarnation) {
  if (incarnation == 0) {
    return 0;
  }
  const float quotient = sum / incarnation;
  const float percent = 100 * quotient;
  return storeWholePart(percent);
}

}  // namespace

void computeBalance(ProgramState& state) {
  Balance& balance = state.balance;
  balance.willSum = groupSum(state.energy, 1, 4, 7);
  balance.soulSum = groupSum(state.energy, 2, 5, 8);
  balance.mindSum = groupSum(state.energy, 3, 6, 9);
  balance.willPercent = percentOf(balance.willSum, state.incarnationNumber);
  balance.soulPercent = percentOf(balance.soulSum, state.incarnationNumber);
  balance.mindPercent = percentOf(balance.mindSum, state.incarnationNumber);
}

}  // namespace numerology
