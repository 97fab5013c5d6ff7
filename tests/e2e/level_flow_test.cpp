// The way from one level to the next through the real executable: from the title
// into level 1, its win popup and save, the next level built in place, a
// difficulty's end through the next one's story, and the popups' hold on the game.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/state/save_file.h"
#include "game/ui/level_result.h"
#include "tests/support/audio_match.h"
#include "tests/support/puzzle_driver.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::Pointer;
using testing_support::PuzzleDriver;

// The title takes Play from 1 s after it is shown, which follows the logo's 3 s
// (frame 90 or so). Play leads to the save slots, slot 1 to the level select, and
// Starter level 1 to its story, which allows a skip 2.5 s after it starts: two taps
// and the skip button. The level is built, uncovered and answering to the finger
// about 100 frames after the skip. Every wait is generous.
constexpr int kPressPlayFrame = 200;
constexpr int kSkipFrame = kPressPlayFrame + 90;
constexpr int kLevelOneReadyFrame = kSkipFrame + 160;

std::string PlayLevelOneFromTheTitle() {
  const auto at = [](int frame, const char* what) {
    return std::to_string(frame) + " press " + what + "\n";
  };
  return at(kPressPlayFrame, "Titlescreen/Menu/Play") +
         at(kPressPlayFrame + 2, "Titlescreen/Saveslots/Slot1") +
         at(kPressPlayFrame + 4, "Titlescreen/Levelselect/Scroll/Content/Grid/Level1") +
         at(kSkipFrame, "TransitionGame/Skip/Catcher") +
         at(kSkipFrame + 10, "TransitionGame/Skip/Catcher") +
         at(kSkipFrame + 25, "TransitionGame/Skip/Button");
}
// The win popup is up 1.5 s after the last piece, its stars 1 s later.
constexpr int kWinSettles = 90;
// The popup hides in 0.5 s while the board is rebuilt.
constexpr int kNextLevelSettles = 45;

const json* Widget(const json& dump, const std::string& path) {
  for (const json& widget : dump["widgets"]) {
    if (widget["path"] == path) return &widget;
  }
  return nullptr;
}

// A widget's screen box: x, y, width, height.
struct Box {
  float x, y, w, h;
};
Box BoxOf(const json& widget) {
  const json& r = widget["screen"];
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}
bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Inside(const Box& box, const json& screen) {
  return box.x >= 0.0f && box.y >= 0.0f && box.x + box.w <= screen[0].get<float>() &&
         box.y + box.h <= screen[1].get<float>();
}

// The runs of this scope start on a device set to `locale`: a first start takes
// its language.
class DeviceLocale {
 public:
  explicit DeviceLocale(const char* locale) {
    if (const char* was = std::getenv("LC_ALL")) was_ = was;
    setenv("LC_ALL", locale, 1);
  }
  ~DeviceLocale() {
    if (was_.empty()) {
      unsetenv("LC_ALL");
    } else {
      setenv("LC_ALL", was_.c_str(), 1);
    }
  }
  DeviceLocale(const DeviceLocale&) = delete;
  DeviceLocale& operator=(const DeviceLocale&) = delete;

 private:
  std::string was_;
};

// A finger's tap at a widget's centre, as a child taps, without `press`'s checks.
std::string TapAt(const json& widget) {
  std::ostringstream at;
  at << widget["screen"][0].get<float>() + widget["screen"][2].get<float>() / 2 << " "
     << widget["screen"][1].get<float>() + widget["screen"][3].get<float>() / 2;
  return "touch-down " + at.str();
}

// The stars slot 0 of the save file in `dataDir` holds for `level`.
int SavedStars(const fs::path& dataDir, int level) {
  std::ifstream in(dataDir / "Brackenfold.gz", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const auto text = game::SaveFile::Inflate(bytes, error);
  EXPECT_TRUE(text) << error;
  const json record = json::parse(text.value_or("{}"), nullptr, false);
  return record["slots"][0]["starsCollected"][level].get<int>();
}

json ReadDump(const std::string& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, false);
}

void Win(PuzzleDriver& driver, int level) {
  std::string why;
  ASSERT_TRUE(driver.Play(testing_support::ShippedSolution(level), why)) << why << "\nscript:\n"
                                                                         << driver.Script();
}

TEST(LevelFlowTest, FromTheTitleLevelOneIsWonWithThreeStarsAndLevelTwoFollowsInPlace) {
  PuzzleDriver driver({PlayLevelOneFromTheTitle(), kLevelOneReadyFrame}, Pointer::Touch);
  const json start = driver.Run();
  ASSERT_EQ(start["scene"], "Brackenfold");
  ASSERT_TRUE(start["ready"].get<bool>());
  ASSERT_EQ(start["level"], 0);

  Win(driver, 0);
  driver.Wait(kWinSettles);
  const json won = driver.Run();
  EXPECT_TRUE(won["ui"]["winPopup"]["shown"].get<bool>());
  EXPECT_EQ(won["ui"]["winPopup"]["stars"], 3);
  EXPECT_EQ(won["ui"]["winPopup"]["moves"], std::to_string(won["ui"]["moves"].get<int>()));
  EXPECT_GT(won["ui"]["moves"].get<int>(), 0);
  EXPECT_EQ(won["save"]["stars"], 3);
  EXPECT_EQ(SavedStars(driver.DataDir(), 0), 3);
  EXPECT_EQ(SavedStars(driver.DataDir(), 1), 0) << "level 2 is opened";

  driver.Add("press GameUI/Win/Panel/Buttons/Next", kNextLevelSettles);
  const json next = driver.Run();
  EXPECT_EQ(next["scene"], "Brackenfold");
  EXPECT_EQ(next["level"], 1);
  ASSERT_TRUE(next["ready"].get<bool>());
  EXPECT_FALSE(next["ui"]["winPopup"]["shown"].get<bool>());
  EXPECT_EQ(next["ui"]["seconds"], 0);
  EXPECT_EQ(next["ui"]["moves"], 0);
  const json* caption = Widget(next, "GameUI/Top/Level/Number");
  ASSERT_TRUE(caption);
  EXPECT_EQ((*caption)["text"], "2");

  Win(driver, 1);
  driver.Wait(kWinSettles);
  const json second = driver.Run();
  ASSERT_TRUE(second["ui"]["winPopup"]["shown"].get<bool>());
  const int seconds = second["ui"]["seconds"].get<int>();
  const int expected = game::StarsForWin(1, 0, seconds);
  EXPECT_EQ(second["ui"]["winPopup"]["stars"], expected) << seconds << " s";
  EXPECT_EQ(second["save"]["stars"], expected);
  EXPECT_EQ(SavedStars(driver.DataDir(), 1), expected);
}

// Next after a difficulty's last level: the cover closes in 0.5 s, the story fades
// in over 0.5 s, and taps count 1.5 s after that. The skip button's press fades to
// the next level in 1 s; its scene is in some 60 frames after the first tap, under
// the story's 1 s fade-out, and uncovered and ready by 160. Every wait is generous.
constexpr int kStoryShowsAfterNext = 45;
constexpr int kSkipAfterNext = 90;
constexpr int kLevelInAfterSkip = 75;
constexpr int kNextDifficultyReadyAfterSkip = 160;
// How long the next level is heard for before the run ends.
constexpr double kListenSeconds = 2.0;
constexpr int kFramesPerSecond = 30;

// Where in `piece` the stretch of the run recorded from `at` seconds on is heard, if
// the piece began between `earliest` and `at` seconds into the run.
testing_support::Match FindInPiece(const std::vector<float>& run, const std::vector<float>& piece,
                                   double at, double earliest) {
  constexpr double kStretchSeconds = 0.3;
  return testing_support::BestMatch(piece, testing_support::Stretch(run, at, kStretchSeconds), 0.0,
                                    at - earliest);
}

TEST(LevelFlowTest, AfterLevelTwelveTheJuniorStoryLeadsToLevelThirteenWithJuniorMusic) {
  testing_support::TempFolder sound("level-flow-junior");
  const std::string wav = (sound / "run.wav").string();
  const std::string storyDump = (sound / "story.json").string();
  const std::string fadeOutDump = (sound / "fade-out.json").string();
  PuzzleDriver driver(11, Pointer::Touch, {"--slot", "0", "--audio-out", wav});
  Win(driver, 11);
  driver.Wait(kWinSettles);
  const json won = driver.Run();
  ASSERT_TRUE(won["ui"]["winPopup"]["shown"].get<bool>());
  const int stars = won["ui"]["winPopup"]["stars"].get<int>();
  EXPECT_GE(stars, 1);

  const int next = driver.Frame();
  driver.Add("press GameUI/Win/Panel/Buttons/Next", kStoryShowsAfterNext);
  driver.Add("state " + storyDump, kSkipAfterNext - kStoryShowsAfterNext);
  driver.Add("press TransitionGame/Skip/Catcher", 10);
  driver.Add("press TransitionGame/Skip/Catcher", 15);
  driver.Add("press TransitionGame/Skip/Button", kLevelInAfterSkip - 25);
  // Level 13 is in while the story still fades out over it.
  driver.Add("state " + fadeOutDump, kNextDifficultyReadyAfterSkip - kLevelInAfterSkip);
  const int ready = driver.Frame();
  driver.Wait(static_cast<int>(kListenSeconds * kFramesPerSecond));
  const json landed = driver.Run();

  const json story = ReadDump(storyDump)["overlays"]["story"];
  EXPECT_TRUE(story["showing"].get<bool>());
  EXPECT_EQ(story["difficulty"], 1) << "the Junior story";
  const json fadingOut = ReadDump(fadeOutDump);
  EXPECT_EQ(fadingOut["level"], 12);
  EXPECT_TRUE(fadingOut["overlays"]["story"]["fading"].get<bool>());
  EXPECT_FALSE(fadingOut["ui"]["timerRunning"].get<bool>()) << "the clock ran under the story";

  EXPECT_EQ(landed["scene"], "Brackenfold");
  EXPECT_EQ(landed["level"], 12);
  EXPECT_TRUE(landed["ready"].get<bool>());
  EXPECT_FALSE(landed["overlays"]["story"]["showing"].get<bool>());
  EXPECT_EQ(landed["save"]["stars"], 0) << "level 13 is open";
  EXPECT_EQ(SavedStars(driver.DataDir(), 11), stars);
  EXPECT_EQ(SavedStars(driver.DataDir(), 12), 0);

  // What sounds in level 13 is the Junior piece, begun once Next was pressed: each
  // stretch heard is found in it, all at the one start, and the Starter piece is
  // not what plays. The level's ambience under the music keeps a match below 1.
  const std::vector<float> run = testing_support::DecodeForMatching(wav);
  const std::string music = BRACKENFOLD_SOURCE_DIR "/assets/audio/music/";
  const std::vector<float> junior = testing_support::DecodeForMatching(music + "Game1.ogg");
  const std::vector<float> starter = testing_support::DecodeForMatching(music + "Game0.ogg");
  const double nextSeconds = static_cast<double>(next) / kFramesPerSecond;
  std::vector<double> starts;
  for (const double after : {0.2, 1.0, 1.6}) {
    SCOPED_TRACE(std::to_string(after) + " s into level 13");
    const double at = static_cast<double>(ready) / kFramesPerSecond + after;
    const testing_support::Match heard = FindInPiece(run, junior, at, nextSeconds);
    EXPECT_GT(heard.correlation, 0.8) << "the Junior piece is not what plays";
    EXPECT_LT(FindInPiece(run, starter, at, 0.0).correlation, heard.correlation - 0.2);
    starts.push_back(at - heard.seconds);
  }
  EXPECT_NEAR(starts[1], starts[0], 0.05);
  EXPECT_NEAR(starts[2], starts[0], 0.05);
}

TEST(LevelFlowTest, ALevelRunWithoutASlotRecordsNothingAndSaysSoOnce) {
  PuzzleDriver driver(0, Pointer::Touch);
  Win(driver, 0);
  driver.Wait(kWinSettles);
  const json won = driver.Run();
  EXPECT_TRUE(won["ui"]["winPopup"]["shown"].get<bool>());
  EXPECT_TRUE(won["save"].is_null()) << "no slot is current";
  EXPECT_EQ(SavedStars(driver.DataDir(), 0), 0) << "the slot is as new";
  EXPECT_EQ(SavedStars(driver.DataDir(), 1), -1);
  const std::string errors = driver.LastErrors();
  const std::string line = "its wins are not recorded";
  const auto first = errors.find(line);
  EXPECT_NE(first, std::string::npos) << errors;
  EXPECT_EQ(errors.find(line, first + 1), std::string::npos) << "said once";
}

TEST(LevelFlowTest, TheClockStartsOnceTheBoardIsReadyAndUncovered) {
  // The animals' template comes 8 s late, so the board is built at about frame 255;
  // a clock that ran from the start would show 8 s by frame 300.
  PuzzleDriver driver(0, Pointer::Touch, {"--dev-delay-asset", "Puzzle/Skunk=8"});
  driver.Wait(260);
  const json built = driver.Run();
  ASSERT_TRUE(built["ready"].get<bool>());
  ASSERT_FALSE(built["overlays"]["loading"]["showing"].get<bool>());
  EXPECT_LE(built["ui"]["seconds"].get<int>(), 1) << "the loading time was counted";
}

TEST(LevelFlowTest, ADoubleTapOnNextAdvancesOneLevel) {
  PuzzleDriver driver(0, Pointer::Touch, {"--slot", "0"});
  Win(driver, 0);
  driver.Wait(kWinSettles);
  const json won = driver.Run();
  const json* next = Widget(won, "GameUI/Win/Panel/Buttons/Next");
  ASSERT_TRUE(next);
  // Two quick taps, well inside the popup's half-second hide.
  driver.Add(TapAt(*next), 2);
  driver.Add("touch-up", 3);
  driver.Add(TapAt(*next), 2);
  driver.Add("touch-up", kNextLevelSettles + 30);
  const json after = driver.Run();
  EXPECT_EQ(after["level"], 1);
  EXPECT_TRUE(after["ready"].get<bool>());
}

TEST(LevelFlowTest, TheSettingsPopupHoldsTheBoardAndTheClock) {
  PuzzleDriver driver(0, Pointer::Touch, {"--slot", "0"});
  driver.Add("press GameUI/Top/Pause", 30);
  const json open = driver.Run();
  ASSERT_TRUE(open["ui"]["settingsPopup"].get<bool>());
  ASSERT_FALSE(open["ui"]["canInteract"].get<bool>());
  // A drag from the first piece to the middle of the board while the popup is open.
  const json& cell = open["pieces"][0]["cells"][0];
  const json& tile = open["tiles"][open["tiles"].size() / 2];
  std::ostringstream from, to;
  from << cell["screen"][0] << " " << cell["screen"][1];
  to << tile["screen"][0] << " " << tile["screen"][1];
  driver.Add("touch-down " + from.str(), 3);
  driver.Add("touch-move " + to.str(), 3);
  driver.Add("touch-up", 90);
  const json held = driver.Run();
  EXPECT_EQ(held["pieces"], open["pieces"]) << "a piece moved under the popup";
  EXPECT_EQ(held["ui"]["moves"], 0);
  EXPECT_EQ(held["ui"]["seconds"], open["ui"]["seconds"]) << "the clock ran under the popup";

  driver.Add("press GameUI/Settings/Panel/Close", 90);
  const json closed = driver.Run();
  EXPECT_FALSE(closed["ui"]["settingsPopup"].get<bool>());
  EXPECT_EQ(closed["pieces"], open["pieces"]) << "the tap on close reached the board";
  EXPECT_GT(closed["ui"]["seconds"].get<int>(), open["ui"]["seconds"].get<int>());
}

TEST(LevelFlowTest, TheTopButtonsWordsKeepApartAndOnTheScreenInEveryLongLanguage) {
  for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
    const DeviceLocale device(locale);
    for (const char* size : {"1280x720", "2400x1080", "768x1024"}) {
      SCOPED_TRACE(std::string(locale) + " at " + size);
      PuzzleDriver driver(0, Pointer::Touch, {"--size", size});
      driver.Wait(30);
      const json dump = driver.Run();
      const json* restart = Widget(dump, "GameUI/Top/Restart/Text");
      const json* settings = Widget(dump, "GameUI/Top/Pause/Text");
      ASSERT_TRUE(restart && settings);
      EXPECT_NE((*restart)["text"], "Restart") << "the device's language is shown";
      const Box left = BoxOf(*restart);
      const Box right = BoxOf(*settings);
      EXPECT_TRUE(Inside(left, dump["screen"]));
      EXPECT_TRUE(Inside(right, dump["screen"]));
      EXPECT_GT(right.x, left.x + left.w) << "a gap between the two words";
      EXPECT_FALSE(Overlap(left, BoxOf(*Widget(dump, "GameUI/Top/Timer"))));
    }
  }
}

TEST(LevelFlowTest, TheFrenchCompletionLineHasRoomBetweenTheFiguresAndTheButtons) {
  const DeviceLocale device("fr_FR.UTF-8");
  PuzzleDriver driver(0, Pointer::Touch);
  driver.Wait(30);
  Win(driver, 0);
  driver.Wait(kWinSettles);
  const json won = driver.Run();
  ASSERT_TRUE(won["ui"]["winPopup"]["shown"].get<bool>());
  const json* completed = Widget(won, "GameUI/Win/Panel/Completed");
  ASSERT_TRUE(completed);
  EXPECT_NE((*completed)["text"].get<std::string>().find("Bravo"), std::string::npos);
  const Box line = BoxOf(*completed);
  for (const char* neighbour :
       {"GameUI/Win/Panel/Time", "GameUI/Win/Panel/TimeLabel", "GameUI/Win/Panel/Moves",
        "GameUI/Win/Panel/Buttons/Menu", "GameUI/Win/Panel/Buttons/Next"}) {
    const json* other = Widget(won, neighbour);
    ASSERT_TRUE(other) << neighbour;
    EXPECT_FALSE(Overlap(line, BoxOf(*other))) << neighbour;
  }
}

}  // namespace
