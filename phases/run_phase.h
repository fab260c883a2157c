/*
 * Names the phases runLoop dispatches on; each phase function returns the next.
 */
#pragma once

namespace numerology {

enum class RunPhase { TitleScreen, DataEntry, Calculation, SummaryScreen, LifeGraph, FinalReport, EndDialogue };

}  // namespace numerology
