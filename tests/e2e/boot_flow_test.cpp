// The start-up path through the real executable: the logo covers the boot, the
// title scene follows, and a load that takes too long tells the player in red and
// takes them home.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Play answers from a second after the title scene starts (about frame 92); it
// leads to the save slots, slot 1 to the level select, and Starter level 1 starts
// at frame 135.
constexpr const char* kPressPlay =
    "130 press Titlescreen/Menu/Play\n"
    "132 press Titlescreen/Saveslots/Slot1\n"
    "134 press Titlescreen/Levelselect/Scroll/Content/Grid/Level1\n";
// Starter level 1 starts with the Starter story; skipping is allowed from about
// frame 210: two taps reveal the skip button, and the level's scene is in by about
// frame 280.
constexpr const char* kPressPlayAndSkip =
    "130 press Titlescreen/Menu/Play\n"
    "132 press Titlescreen/Saveslots/Slot1\n"
    "134 press Titlescreen/Levelselect/Scroll/Content/Grid/Level1\n"
    "219 press TransitionGame/Skip/Catcher\n"
    "229 press TransitionGame/Skip/Catcher\n"
    "244 press TransitionGame/Skip/Button\n";

// Googletest builds a new fixture object for each test, so folder_ lives as long as one test. Runs
// within one test share its data folder, so a second run starts on whatever save the first one
// left there.
class BootFlowTest : public testing::Test {
 protected:
  // The exit status of a headless run with its save in the test's folder.
  int Run(const std::string& arguments) { return RunIn("", arguments); }
  // The same on a device set to `locale` (a first start takes its language).
  int RunIn(const std::string& locale, const std::string& arguments) {
    // The locale goes in front as a shell assignment, so it holds for this one command:
    // "LC_ALL=de_DE.UTF-8 timeout 120 ...". With an empty locale the run inherits the test's own
    // environment. timeout ends a run that hangs after 120 s with a status of its own, so it shows
    // up as a failed check instead of blocking the suite. stderr.txt is rewritten by each run and
    // holds the latest run's messages.
    const std::string command = (locale.empty() ? "" : "LC_ALL=" + locale + " ") + "timeout 120 " +
                                std::string(BRACKENFOLD_APP_PATH) + " --headless " + arguments +
                                " --data-dir " + (folder_ / "data").string() + " >/dev/null 2>" +
                                (folder_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. Real exit
    // codes lie between 0 and 255, so -1, for a command that did not end by a normal exit, can
    // match no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Path(const std::string& name) const { return folder_ / name; }
  std::string Script(const std::string& text) {
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before its path is handed out. The name is fixed, so a second call replaces
    // the first script: call it as part of the run that uses it.
    std::ofstream(folder_ / "script.txt") << text;
    return (folder_ / "script.txt").string();
  }
  nlohmann::json Dump(const std::string& name) const {
    std::ifstream in(folder_ / name);
    // With exceptions off, a missing or broken dump parses to a discarded value. Looking up a key
    // in that value then throws, which fails the test at the first field it reads.
    return nlohmann::json::parse(in, nullptr, false);
  }

  testing_support::TempFolder folder_{"brackenfold-boot-flow"};
};

TEST_F(BootFlowTest, TheLogoCoversTheBootAndTheTitleSceneTakesOver) {
  const std::string early = Path("s30.json").string();
  // Script() writes its file while the argument string is being built, so it is there before the
  // shell starts. One run gives two dumps: the script's state command writes one at frame 30, and
  // --state-out writes the one for the end.
  ASSERT_EQ(Run("--frames 150 --script " + Script("30 state " + early + "\n") + " --state-out " +
                Path("s.json").string()),
            0);
  const nlohmann::json atThirty = Dump("s30.json");
  EXPECT_EQ(atThirty["scene"], "Init");
  EXPECT_EQ(atThirty["overlays"]["loading"]["showing"], true);
  EXPECT_EQ(atThirty["overlays"]["loading"]["screen"], "logo");
  EXPECT_EQ(atThirty["overlays"]["loading"]["opacity"], 1.0);

  const nlohmann::json end = Dump("s.json");
  EXPECT_EQ(end["scene"], "Titlescreen");
  EXPECT_EQ(end["overlays"]["loading"]["showing"], false);
  EXPECT_EQ(end["overlays"]["loading"]["fading"], false);
  EXPECT_EQ(end["overlays"]["uiCamera"]["found"], true);
  EXPECT_EQ(end["overlays"]["uiCamera"]["canvasSize"][0], 1920.0);
  // Without this flag the loop would pass silently if the Play button were missing from the dump.
  bool playShown = false;
  for (const nlohmann::json& widget : end["widgets"]) {
    if (widget["path"] != "Titlescreen/Menu/Play") continue;
    playShown = true;
    EXPECT_EQ(widget["interactable"], true);
    EXPECT_GT(widget["opacity"].get<double>(), 0.99);
  }
  EXPECT_TRUE(playShown);
}

TEST_F(BootFlowTest, TheLoadingScreenCatchesTheFingerThatPressesAgain) {
  // Status 3 is the expected result here: a script command that cannot be carried out ends the run
  // with it. The second press comes ten frames after the first, when the story already lies over
  // the level grid.
  EXPECT_EQ(Run("--frames 200 --script " +
                Script(std::string(kPressPlay) +
                       "144 press Titlescreen/Levelselect/Scroll/Content/Grid/Level1\n")),
            3);
  std::ifstream in(Path("stderr.txt"));
  const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The closing quote is left out of the searched text on purpose of matching: a widget anywhere
  // below TransitionGame may be the one that covers the grid.
  EXPECT_NE(err.find("covered by \"TransitionGame"), std::string::npos) << err;
}

TEST_F(BootFlowTest, ALevelGivenOnTheCommandLineSkipsTheLogo) {
  // Thirty frames are one second, far less than the 90 or so that the normal start needs to reach
  // the title, so a ready level here cannot have come by way of the logo.
  ASSERT_EQ(Run("--level 3 --frames 30 --state-out " + Path("s.json").string()), 0);
  const nlohmann::json end = Dump("s.json");
  EXPECT_EQ(end["scene"], "Brackenfold");
  EXPECT_EQ(end["ready"], true);
  EXPECT_EQ(end["overlays"]["loading"]["showing"], false);
  EXPECT_NE(end["overlays"]["loading"]["screen"], "logo");
}

TEST_F(BootFlowTest, PlayShowsTheStarterStoryTwoTapsAndSkipLandInLevelOne) {
  const std::string story = Path("story.json").string();
  const std::string early = Path("early.json").string();
  const std::string revealed = Path("revealed.json").string();
  // The dumps sit between the steps of the skip: 204 is before skipping is allowed at about 210,
  // 226 follows the tap at 219, and 239 follows the tap at 229 but precedes the button press at
  // 244. The state lines are appended after the presses, so the test counts on the frame number,
  // not the place in the script, to decide when a command runs.
  ASSERT_EQ(Run("--frames 344 --script " +
                Script(std::string(kPressPlayAndSkip) + "204 state " + early + "\n" + "226 state " +
                       story + "\n" + "239 state " + revealed + "\n") +
                " --state-out " + Path("s.json").string()),
            0);
  const nlohmann::json before = Dump("early.json")["overlays"]["story"];
  EXPECT_EQ(before["showing"], true);
  EXPECT_EQ(before["difficulty"], 0);
  EXPECT_EQ(before["readyToSkip"], false) << "not yet 1 s into the story";
  const nlohmann::json oneTap = Dump("story.json")["overlays"]["story"];
  EXPECT_EQ(oneTap["skipClicks"], 1);
  EXPECT_EQ(oneTap["skipButtonVisible"], false);
  const nlohmann::json twoTaps = Dump("revealed.json")["overlays"]["story"];
  EXPECT_EQ(twoTaps["skipButtonVisible"], true);
  // The story itself must be the cover at this point; a loading screen over it would take the
  // press on the skip button.
  EXPECT_EQ(Dump("revealed.json")["overlays"]["loading"]["showing"], false);

  const nlohmann::json end = Dump("s.json");
  EXPECT_EQ(end["scene"], "Brackenfold");
  // Levels are counted from 0, so Starter level 1 is level 0.
  EXPECT_EQ(end["level"], 0);
  EXPECT_EQ(end["ready"], true);
  EXPECT_EQ(end["overlays"]["story"]["showing"], false);
  EXPECT_EQ(end["overlays"]["story"]["fading"], false);
  EXPECT_EQ(end["overlays"]["loading"]["showing"], false);
}

// The text a widget of the dump shows, or "(not shown)".
std::string ShownText(const nlohmann::json& dump, const std::string& path) {
  // The first widget with this path decides. The fallback text makes an absent widget show up as a
  // readable mismatch in the caller's EXPECT_EQ.
  for (const nlohmann::json& widget : dump["widgets"])
    if (widget["path"] == path) return widget["text"];
  return "(not shown)";
}

TEST_F(BootFlowTest, OnAGermanDeviceTheLogoAndTheStorySpeakGermanFromTheFirstFrame) {
  // The German table's "Loading" and "Skip".
  constexpr const char* kLoading = "L\u00e4dt...";
  constexpr const char* kSkip = "\u00dcberspringen";
  const std::string logo = Path("logo.json").string();
  ASSERT_EQ(RunIn("de_DE.UTF-8", "--frames 2 --script " + Script("1 state " + logo + "\n")), 0);
  EXPECT_EQ(ShownText(Dump("logo.json"), "LoadingScreen/LoadingIcon"), kLoading);

  const std::string waiting = Path("waiting.json").string();
  const std::string revealed = Path("revealed.json").string();
  // --story 0 goes straight to the story, so no title presses are needed. The data folder is the
  // one from the run above, but the locale is German again, so a remembered language and a freshly
  // chosen one agree.
  ASSERT_EQ(RunIn("de_DE.UTF-8", "--story 0 --frames 126 --script " +
                                     Script("30 state " + waiting +
                                            "\n"
                                            "100 press TransitionGame/Skip/Catcher\n"
                                            "110 press TransitionGame/Skip/Catcher\n"
                                            "125 state " +
                                            revealed + "\n")),
            0);
  EXPECT_EQ(ShownText(Dump("waiting.json"), "TransitionGame/LoadingIcon"), kLoading);
  const nlohmann::json twoTaps = Dump("revealed.json");
  // This has to hold before the text is read: without the revealed button, the next check would
  // only report a wrong text and not the reason.
  ASSERT_EQ(twoTaps["overlays"]["story"]["skipButtonVisible"], true);
  EXPECT_EQ(ShownText(twoTaps, "TransitionGame/Skip/Button/Text"), kSkip);
}

TEST_F(BootFlowTest, AChangeOfLanguageAtTheTitleReachesTheStorysWords) {
  // The detour through the settings puts everything 12 frames behind kPressPlay: Play at 142
  // instead of 130, the level at 146 instead of 134. Skipping therefore opens at about 222 instead
  // of 210, and the taps at 235 and 245 come after that.
  const std::string starting = Path("starting.json").string();
  const std::string revealed = Path("revealed.json").string();
  // From English the language button goes to Dutch first.
  ASSERT_EQ(RunIn("en_US.UTF-8", "--frames 256 --script " +
                                     Script("130 press Titlescreen/Menu/Settings\n"
                                            "133 press Titlescreen/Settings/Language\n"
                                            "136 press Titlescreen/Settings/Back\n"
                                            "142 press Titlescreen/Menu/Play\n"
                                            "144 press Titlescreen/Saveslots/Slot1\n"
                                            "146 press Titlescreen/Levelselect/Scroll/Content/"
                                            "Grid/Level1\n"
                                            "160 state " +
                                            starting +
                                            "\n"
                                            "235 press TransitionGame/Skip/Catcher\n"
                                            "245 press TransitionGame/Skip/Catcher\n"
                                            "255 state " +
                                            revealed + "\n")),
            0);
  // The Dutch table's "Loading" and "Skip".
  EXPECT_EQ(ShownText(Dump("starting.json"), "TransitionGame/LoadingIcon"), "Laden...");
  const nlohmann::json twoTaps = Dump("revealed.json");
  ASSERT_EQ(twoTaps["overlays"]["story"]["skipButtonVisible"], true);
  EXPECT_EQ(ShownText(twoTaps, "TransitionGame/Skip/Button/Text"), "Overslaan");
}

TEST_F(BootFlowTest, StoryOptionStartsADifficultysStoryAndItsFirstLevelFollows) {
  const std::string story = Path("story.json").string();
  // Nothing is pressed, so the story has to run to its end and start the level by itself; the 620
  // frames leave about 20 seconds for both.
  ASSERT_EQ(Run("--story 1 --frames 620 --script " + Script("100 state " + story + "\n") +
                " --state-out " + Path("s.json").string()),
            0);
  const nlohmann::json during = Dump("story.json");
  EXPECT_EQ(during["scene"], "Titlescreen");
  EXPECT_EQ(during["overlays"]["story"]["showing"], true);
  EXPECT_EQ(during["overlays"]["story"]["difficulty"], 1);
  const nlohmann::json end = Dump("s.json");
  EXPECT_EQ(end["scene"], "Brackenfold");
  // Level numbers run on through the difficulties: story 0 leads to level 0, story 1 to level 12.
  EXPECT_EQ(end["level"], 12);
  EXPECT_EQ(end["ready"], true);

  // These two checks call the parser directly and start no run. 5 is the first value above the
  // range, and a story and a level cannot be asked for together.
  EXPECT_NE(app::ParseOptions({"--story", "5"}).error.find("0 to 4"), std::string::npos);
  EXPECT_NE(app::ParseOptions({"--story", "1", "--level", "3"}).error.find("one of them"),
            std::string::npos);
}

TEST_F(BootFlowTest, ALateAssetDuringALevelStartShowsTheRedBannerAndEndsAtHome) {
  // The level's scene is in by frame 275; its load time-out fires ten seconds on.
  const std::string atTimeout = Path("timeout.json").string();
  // The delay of 20 outlasts the ten-second time-out. At 30 frames a second that time-out falls at
  // about 275 + 300 = 575, so the dump at 600 catches the banner, and the end at 660 comes after
  // the return to the title.
  ASSERT_EQ(Run("--frames 660 --dev-delay-asset Puzzle/Skunk=20 --script " +
                Script(std::string(kPressPlayAndSkip) + "600 state " + atTimeout + "\n") +
                " --state-out " + Path("s.json").string()),
            0);
  const nlohmann::json banner = Dump("timeout.json");
  EXPECT_EQ(banner["overlays"]["message"]["visible"], true);
  EXPECT_EQ(banner["overlays"]["message"]["kind"], "error");
  EXPECT_EQ(banner["overlays"]["message"]["text"],
            "Oops! This is taking too long.\nLet's try again.");
  const nlohmann::json end = Dump("s.json");
  EXPECT_EQ(end["scene"], "Titlescreen") << "the scene that answers to Home";
  EXPECT_EQ(end["ready"], false);

  // A failing asset is no time-out: the level is still set up, and nothing is said.
  ASSERT_EQ(Run("--level 0 --frames 330 --dev-fail-asset Puzzle/Skunk --state-out " +
                Path("s.json").string()),
            0);
  // The first run wrote s.json as well; the scene tells the two apart, since that one ended on the
  // title.
  EXPECT_EQ(Dump("s.json")["scene"], "Brackenfold");
  // 330 frames are eleven seconds, long enough for a ten-second time-out armed at the start to
  // have shown its banner.
  EXPECT_EQ(Dump("s.json")["overlays"]["message"]["visible"], false);
}

TEST_F(BootFlowTest, ALateLogoOrAFailedLoadingPictureGivesWayToTheDefaultScreen) {
  // A logo that never comes: ten seconds on, the boot goes on behind the default
  // screen, and the title answers.
  const std::string covered = Path("covered.json").string();
  // The status also proves that the title answers: a press at frame 400 that found its button
  // covered would end the run with 3.
  ASSERT_EQ(Run("--frames 410 --dev-delay-asset Screens/Logo=3600 --script " +
                Script("200 state " + Path("early.json").string() + "\n304 state " + covered +
                       "\n400 press Titlescreen/Menu/Play\n")),
            0);
  // A normal start is on the title by about frame 92, so still being in Init at 200 shows that the
  // boot really waits for the logo.
  EXPECT_EQ(Dump("early.json")["scene"], "Init");
  EXPECT_EQ(Dump("early.json")["overlays"]["loading"]["showing"], true);
  const nlohmann::json atTitle = Dump("covered.json");
  EXPECT_EQ(atTitle["scene"], "Titlescreen");
  EXPECT_EQ(atTitle["overlays"]["loading"]["screen"], "default");
  EXPECT_EQ(atTitle["overlays"]["loading"]["opacity"], 1.0);
  const auto shows = [](const nlohmann::json& dump, const std::string& path) {
    return std::any_of(dump["widgets"].begin(), dump["widgets"].end(),
                       [&](const nlohmann::json& widget) { return widget["path"] == path; });
  };
  EXPECT_TRUE(shows(atTitle, "LoadingScreen/DefaultScreen"));

  // A loading picture that fails: the default screen covers the switch, and the
  // dump says so.
  const std::string fading = Path("fading.json").string();
  // The restart is pressed at 40 and the dump taken at 56, while the loading screen is still up;
  // the run ends soon after, at 60.
  ASSERT_EQ(Run("--level 0 --frames 60 --dev-fail-asset Screens/Loading/0 --script " +
                Script("40 press GameUI/Top/Restart\n56 state " + fading + "\n")),
            0);
  const nlohmann::json restart = Dump("fading.json");
  EXPECT_EQ(restart["overlays"]["loading"]["showing"], true);
  EXPECT_EQ(restart["overlays"]["loading"]["screen"], "default");
  EXPECT_EQ(restart["overlays"]["loading"]["picture"], -1);
  EXPECT_TRUE(shows(restart, "LoadingScreen/DefaultScreen"));
}

TEST_F(BootFlowTest, WhenTheTitlesOwnSceneryTimesOutTheTitleShowsWithoutItOnce) {
  // The title arms the time-out for its scenery at about frame 91; it fires ten
  // seconds on and goes "Home", which is the title again.
  const std::string banner = Path("banner.json").string();
  const std::string later = Path("later.json").string();
  // The time-out fires at about 91 + 300 = 391, so 450 shows its banner. Had the returning title
  // armed another one, that would fire some 300 frames later, at about 700, and its banner would
  // be due in the dump at 750.
  ASSERT_EQ(Run("--frames 900 --dev-delay-asset Puzzle/Starter/Scenery=12 --script " +
                Script("450 state " + banner + "\n750 state " + later +
                       "\n880 press Titlescreen/Menu/Play\n") +
                " --state-out " + Path("s.json").string()),
            0);
  const nlohmann::json first = Dump("banner.json");
  EXPECT_EQ(first["overlays"]["message"]["visible"], true);
  EXPECT_EQ(first["overlays"]["message"]["kind"], "error");
  EXPECT_EQ(Dump("later.json")["overlays"]["message"]["visible"], false) << "no second banner";
  const nlohmann::json end = Dump("s.json");
  EXPECT_EQ(end["scene"], "Titlescreen");
  EXPECT_EQ(end["overlays"]["loading"]["showing"], false);
  EXPECT_EQ(end["title"]["scenery"], -1);
  EXPECT_EQ(end["title"]["busy"], false);
  // The press on Play at 880 has opened the save slots, so the title works without its scenery.
  EXPECT_EQ(end["title"]["panel"], "Saveslots");
}

}  // namespace

// The RMS level, in dBFS, of the 16-bit stereo WAV's seconds [from, to).
double LevelOf(const fs::path& wav, double from, double to) {
  std::ifstream in(wav, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::size_t kHeader = 44;
  constexpr int kRate = 48000;
  // A stereo frame is two 16-bit samples, 4 bytes. The cast drops any part of a frame before the
  // multiplication, so the offset stays on a frame boundary: second 4.0 starts at 44 + 192000 * 4
  // = 768044.
  const auto first = kHeader + static_cast<std::size_t>(from * kRate) * 4;
  // The end is capped at the file's size, so a recording that is too short, or missing, gives a
  // smaller or empty range and no read past the end.
  const auto last = std::min(bytes.size(), kHeader + static_cast<std::size_t>(to * kRate) * 4);
  double sum = 0.0;
  std::size_t count = 0;
  for (std::size_t at = first; at + 1 < last; at += 2, ++count) {
    // The bytes are made unsigned first, or a low byte of 0x80 and above would be sign-extended
    // and spoil the high one. FF FF joins to 65535, which as a 16-bit value is -1.
    const auto low = static_cast<unsigned char>(bytes[at]);
    const auto high = static_cast<unsigned char>(bytes[at + 1]);
    const double sample = static_cast<std::int16_t>(low | (high << 8)) / 32768.0;
    sum += sample * sample;
  }
  // Ten times the logarithm of the mean square equals twenty times that of the RMS. The tiny
  // addend keeps the logarithm finite: pure silence gives -180, the same as an empty range.
  return count ? 10.0 * std::log10(sum / static_cast<double>(count) + 1e-18) : -180.0;
}

TEST_F(BootFlowTest, TheBootIsQuietTheTitlePlaysItsMusicAndItGoesOnIntoTheLevel) {
  ASSERT_EQ(Run("--frames 300 --script " + Script(kPressPlay) + " --audio-out " +
                Path("run.wav").string()),
            0);
  // The windows follow the script at 30 frames a second: 0 to 2.5 s is frames 0 to 75, before the
  // title; 4 to 5 s is around the press on Play at 130; 8 to 10 s is frames 240 to 300, well after
  // the level start at 135. A missing recording would also read as silent here, but it fails the
  // two checks below.
  EXPECT_LT(LevelOf(Path("run.wav"), 0.0, 2.5), -90.0) << "the logo is silent";
  EXPECT_GT(LevelOf(Path("run.wav"), 4.0, 5.0), -40.0) << "the menu music";
  EXPECT_GT(LevelOf(Path("run.wav"), 8.0, 10.0), -40.0) << "the first difficulty's music";
}
