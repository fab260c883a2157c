#pragma once

#include "console/colours.h"

namespace numerology::testing {

// Lines that several screens' tests look for, as the user sees them.
inline constexpr const char* kSummaryRule =
    "***************************************************************************";
inline constexpr const char* kFirstWarning = "   У ВАС В ЭНЕРГЕТИЧЕСКОМ КОДЕ 3 ШЕСТЕРКИ !! ВАМ НЕОБХОДИМО";
inline constexpr const char* kSecondWarning = "   МНОГО РАБОТАТЬ НАД СОБОЙ. ЧИТАЙТЕ РЕКОМОЕНДАЦИИ ВАМ.";
inline constexpr const char* kGraphQuestion =
    "      Построить график достигаемого Вами рейтинга предназначения ? (y/n)";
inline constexpr const char* kNewCalculationQuestion = "     НОВЫЙ  РАСЧЕТ ? (y/n)";
// An input with an empty prompt text shows only this, then what is typed.
inline constexpr const char* kPrompt = "?";

}  // namespace numerology::testing
