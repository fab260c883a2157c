#include "card/card_pictures.h"

#include "card/square_screen.h"

namespace numerology {

namespace {

constexpr CardPicture kPictures[] = {
    {"title_screen.png", [](const ReadingCard& card) { return card.titleScreen.screen; }},
    {"summary_screen.png", [](const ReadingCard& card) { return card.summaryScreen.screen; }},
    {"life_graph.png", [](const ReadingCard& card) { return card.lifeGraph.screen; }},
    {"final_report.png", [](const ReadingCard& card) { return card.finalReport.screen; }},
    {"grid.png", [](const ReadingCard& card) { return squareScreen(card.state, card.summaryScreen.screen); }},
};

}  // namespace

std::span<const CardPicture> cardPictures() { return kPictures; }

}  // namespace numerology
