/*
 * Checks that the title screen gives the same clean start whatever came before: leftover text and
 * colours, filled values, music or a refused confirmation. Most tests dirty the session first, run
 * the title phase alone and then look at the session.
 */
#include <gtest/gtest.h>

#include "tests/phases/flow_session.h"

namespace numerology::testing {
namespace {

TEST(TitleScreen, ShowsTheBannerOnWhiteAndLeavesTheNamePromptInLightRedBelowIt) {
  FlowSession session;
  // Text, a text colour and a changed palette entry are left behind, each of which would spoil the
  // title if it survived.
  session.console.setTextColor(4);
  session.console.printLine("a screen left over from before");
  session.console.setPaletteEntry(3, 0);

  EXPECT_EQ(session.run(titleScreen), returns(RunPhase::DataEntry));
  EXPECT_EQ(session.run(dataEntry), kWaitsForKey);
  session.expectTitleAtNamePrompt();
}

TEST(TitleScreen, ResetsEveryValueOfTheRun) {
  FlowSession session;
  session.fillEveryValue();

  session.run(titleScreen);
  session.expectEveryValueReset();
}

TEST(TitleScreen, SilencesTheMusicAndSwitchesItsEventOff) {
  FlowSession session;
  Console& console = session.console;
  setMusicEvent(session.program, 2, graphQuestionStep);
  console.enableMusicEvent();
  console.playMusic("mb L4 CDEFGAB");

  session.run(titleScreen);
  EXPECT_TRUE(session.player.idle());

  // Whether re-enabled or not, the event has no registration left to raise.
  console.enableMusicEvent();
  console.playMusic("mb L4 CDE");
  // The delay gives the new notes time to play. A registration that survived the title would show
  // here as an exception.
  EXPECT_NO_THROW(console.delaySeconds(5));
}

TEST(TitleScreen, IsTheSameOnASecondPassAfterTheConfirmationN) {
  FlowSession session;
  // The "n" refuses the entered data, so the loop comes back to the title by itself.
  session.typeLines({"Ivan", "1", "5", "0", "7", "1", "9", "8", "5", "n"});

  EXPECT_EQ(session.runProgram(), std::nullopt);
  session.expectTitleAtNamePrompt();
  session.expectEveryValueReset();
}

}  // namespace
}  // namespace numerology::testing
