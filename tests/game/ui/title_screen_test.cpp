// The title scene after the boot: its four panels and their guards, the save
// slots and the settings.

#include "game/ui/title_screen.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/input/keyboard.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"

#include "game/audio/audio_manager.h"
#include "game/flow/loading_screen.h"
#include "game/flow/message_manager.h"
#include "game/flow/scene_cover.h"
#include "game/flow/transition_game.h"
#include "game/puzzle/brackenfold.h"
#include "game/scenes/puzzle_templates.h"
#include "game/state/game_manager.h"
#include "game/state/save_file.h"
#include "game/ui/levelselect_buttons.h"
#include "game/ui/link_opener.h"
#include "game/ui/parental_gate.h"
#include "game/widgets/streamed_textures.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/game/ui/title_fixture.h"
#include "tests/support/boot_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::GameManager;
using game::TitleScreen;
using title_test::TitleScreenTest;

// Plays the booted title by tapping widgets by path or calling TitleScreen's methods directly,
// then reads the open panel, the texts and GameManager's state. The fixture hands over soon after
// the title's start, while canInteract is still false, so the tests of the guards act at once and
// those that need a guarded button call WaitUntilInteractive first. A direct call is followed by
// Step() before the panels are looked at, which gives the change a frame to show. Slots, volumes
// and language live in GameManager, and the tests of saving unload and load it to read the file
// again.
TEST_F(TitleScreenTest, AFirstStartShowsPlayWithTheLoadButtonOffAndPlayLeadsToTheSlots) {
  StepUntilTheLogoIsGone();
  // Holds the test to its premise: the logo is gone but the title takes no presses yet, so the
  // first tap on Play below really meets the guard.
  ASSERT_FALSE(Title().canInteract);
  EXPECT_EQ(OpenPanel(), "Menu");
  ASSERT_NE(Visible("Titlescreen/Menu/Play/PlayText"), nullptr);
  EXPECT_EQ(Visible("Titlescreen/Menu/Play/PlayText")->text, "Play");
  EXPECT_EQ(Visible("Titlescreen/Menu/Play/ContinueText"), nullptr);
  EXPECT_FALSE(Button("Menu/LoadGame").IsInteractable());
  EXPECT_NE(Visible("Titlescreen/Menu/FooterEnglish"), nullptr);
  EXPECT_EQ(Visible("Titlescreen/Menu/FooterFrançais"), nullptr);

  Tap("Menu/Play");
  Step();
  EXPECT_EQ(OpenPanel(), "Menu") << "a press in the first second does nothing";
  WaitUntilInteractive();
  Tap("Menu/Play");
  Step();
  EXPECT_EQ(OpenPanel(), "Saveslots");
  EXPECT_EQ(Text("Saveslots/Title"), "Choose your game") << "the translation of Select saveslot";
  EXPECT_EQ(Visible("Titlescreen/Saveslots/Delete1"), nullptr) << "no slot is in use";
}

TEST_F(TitleScreenTest, GuardedButtonsDoNothingInTheFirstSecondWhileTheOthersAnswer) {
  ASSERT_FALSE(Title().canInteract);
  struct Case {
    const char* what;
    void (TitleScreen::*press)();
  };
  for (const Case& c : {Case{"save slots", &TitleScreen::GoToSaveslots},
                        Case{"level select", &TitleScreen::GoToLevelSelect}}) {
    (Title().*c.press)();
    Step();
    EXPECT_EQ(OpenPanel(), "Menu") << c.what;
  }
  Title().GoToLevel(0);
  EXPECT_EQ(GameManager::level, -1) << "no level starts";
  Title().GoToSettings();
  Step();
  EXPECT_EQ(OpenPanel(), "Settings") << "settings are not guarded";
  // Called with the settings open on purpose: from the menu itself, a refused GoToMenu could not
  // be told from one that worked.
  Title().GoToMenu();
  Step();
  EXPECT_EQ(OpenPanel(), "Settings") << "the menu button is guarded";
}

// The menu music waits for the title to take presses, so that in the browser its
// download comes after what the title shows; a story started over the title
// before then keeps its own music.
TEST_F(TitleScreenTest, TheMenuMusicComesWhenTheTitleTakesPressesUnlessAStoryHasBegun) {
  const game::AudioManager& audio = *game::AudioManager::current;
  EXPECT_EQ(audio.GetMusicState(), game::MusicState::Undefined) << "not while the logo fades";
  WaitUntilInteractive();
  EXPECT_EQ(audio.GetMusicState(), game::MusicState::Menu);
}

TEST_F(TitleScreenTest, AStoryStartedOverTheTitleKeepsItsMusicWhenTheTitleTakesPresses) {
  StepUntil([&] { return Title().IsStartedUp(); });
  // Level 12 is the first of difficulty 1 (12 levels to each, 12 / 12 = 1). The call below is
  // given only the level, so the difficulty is set beside it.
  GameManager::level = 12;
  GameManager::difficulty = 1;
  game::GoToGameLevel(GameManager::level);  // as --story 1 does
  // Waits for canInteract alone, the moment the menu music would start; WaitUntilInteractive would
  // also wait for the title not to be busy.
  StepUntil([&] { return Title().canInteract; });
  EXPECT_NE(game::AudioManager::current->GetMusicState(), game::MusicState::Menu);
  // The story's music need not be there yet: Undefined would satisfy the check above too, so the
  // test goes on until a state is set.
  StepUntil(
      [&] { return game::AudioManager::current->GetMusicState() != game::MusicState::Undefined; });
  EXPECT_EQ(game::AudioManager::current->GetMusicState(), game::MusicState::Brackenfold);
  EXPECT_EQ(game::AudioManager::current->GetDifficultyState(), game::DifficultyState::Junior);
}

TEST_F(TitleScreenTest, AnOpenDeleteConfirmationBlocksSlotsMenuAndASecondConfirmation) {
  // Every read in by the frame after it was asked for, as on a device's disk.
  world().Assets().SetWaitForReads(true);
  WaitUntilInteractive();
  // Choosing a slot puts it in use and leads to the level select, hence the way back after each.
  // Slots 0 and 1 now hold games and 1 is current.
  Title().GoToSaveslots();
  Title().SelectSaveslot(0);
  Title().GoToSaveslots();
  Title().SelectSaveslot(1);
  Title().GoToSaveslots();
  Step();
  ASSERT_EQ(GameManager::CurrentSaveSlot(), 1);

  // Widget names count from 1 and slots from 0: Delete2 and Confirm2 belong to slot 1.
  Tap("Saveslots/Delete2");
  ASSERT_NE(Visible("Titlescreen/Saveslots/Confirm2/Yes"), nullptr);
  for (const char* key : {"Yes", "No"}) {
    const std::string icon = std::string("Titlescreen/Saveslots/Confirm2/") + key + "/Icon";
    EXPECT_TRUE(
        engine::FindWidget(world(), icon)->GetComponent<game::StreamedTextures>()->IsReady())
        << icon << " has its picture the frame the confirmation shows";
  }
  Step();
  // While the confirmation is open, each of the next three calls must leave the current slot, the
  // panel and saveslotToDelete as they were.
  Title().SelectSaveslot(0);
  EXPECT_EQ(GameManager::CurrentSaveSlot(), 1) << "choosing a slot does nothing";
  Title().GoToMenu();
  Step();
  EXPECT_EQ(OpenPanel(), "Saveslots") << "the menu button does nothing";
  Title().AskToDeleteSaveslot(0);
  Step();
  EXPECT_EQ(Visible("Titlescreen/Saveslots/Confirm1/Yes"), nullptr) << "no second confirmation";
  EXPECT_EQ(Title().saveslotToDelete, 1);

  Tap("Saveslots/Confirm2/Yes");
  Step();
  EXPECT_EQ(GameManager::CurrentSaveSlot(), -1) << "the current slot was deleted";
  EXPECT_TRUE(GameManager::SaveSlots()[1].isEmpty);
  EXPECT_FALSE(GameManager::SaveSlots()[0].isEmpty) << "the other slot stays";
  EXPECT_EQ(Visible("Titlescreen/Saveslots/Confirm2/Yes"), nullptr);
  Title().GoToMenu();
  Step();
  ASSERT_EQ(OpenPanel(), "Menu");
  Tap("Menu/Play");
  Step();
  EXPECT_EQ(OpenPanel(), "Saveslots") << "without a current slot Play asks for one";
}

TEST_F(TitleScreenTest, AFullSlotShowsInGoldAndTheOthersSayWhatTheyHold) {
  world().Assets().SetWaitForReads(true);
  // The setters below write to the current slot, so it is switched before each group. Slot 2 is
  // filled last and stays current, which is why Slot3 carries the Selected mark later on.
  GameManager::SetCurrentSaveSlot(0);
  // Three stars on each of the 60 levels make the 180 of 180 that turns the summary gold. The time
  // is set on level 0 alone, and 3725 seconds show as 62:05.
  for (int level = 0; level < GameManager::totalLevels; ++level) GameManager::SetStars(level, 3);
  GameManager::SetTimePlayed(0, 3725);
  GameManager::SetCurrentSaveSlot(2);
  GameManager::SetStars(0, 2);
  GameManager::SetTimePlayed(0, 65);
  GameManager::AddToLevelsPlayed();
  WaitUntilInteractive();
  Title().GoToSaveslots();
  Step();

  const std::string full = Text("Saveslots/Slot1/Summary");
  EXPECT_NE(full.find("<size=60>180/180</size>"), std::string::npos) << full;
  EXPECT_NE(full.find("<size=60>62:05</size>"), std::string::npos) << full;
  const auto* fullText = engine::FindWidget(world(), "Titlescreen/Saveslots/Slot1/Summary")
                             ->GetComponent<engine::TextWidget>();
  EXPECT_TRUE(fullText->HasGradient()) << "gold";
  EXPECT_NE(Visible("Titlescreen/Saveslots/Slot1/Sparkles/Spark1"), nullptr);

  EXPECT_EQ(Text("Saveslots/Slot3/Summary"),
            "Stars\n<size=60>2/180</size>\nLevels played\n<size=60>1</size>\n"
            "Time played\n<size=60>01:05</size>");
  EXPECT_EQ(Text("Saveslots/Slot2/Summary"), "<size=60>Empty</size>");
  EXPECT_EQ(Visible("Titlescreen/Saveslots/Slot3/Sparkles/Spark1"), nullptr);
  EXPECT_NE(Visible("Titlescreen/Saveslots/Slot3/Selected"), nullptr) << "the current slot";
  EXPECT_EQ(Visible("Titlescreen/Saveslots/Slot1/Selected"), nullptr);
  EXPECT_EQ(Title().loadGameTxt->Text(), "Load a game");

  // A child who cannot read finds their game by its place: Wizard's for the full
  // one, Starter's for the one begun, none for the empty one; and each its name.
  constexpr std::array<int, 3> kPictures = {4, -1, 0};
  for (std::size_t i = 0; i < kPictures.size(); ++i) {
    const std::string card = "Saveslots/Slot" + std::to_string(i + 1);
    EXPECT_EQ(Text(card + "/Name"), "Game " + std::to_string(i + 1));
    EXPECT_EQ(Title().slotPictures[i]->Shown(), kPictures[i]) << card;
  }
  StepUntil([&] { return Visible("Titlescreen/Saveslots/Slot1/Picture") != nullptr; });
  EXPECT_NE(Visible("Titlescreen/Saveslots/Slot3/Picture"), nullptr);
  EXPECT_EQ(Visible("Titlescreen/Saveslots/Slot2/Picture"), nullptr);
}

TEST_F(TitleScreenTest, ALastLevelOutsideTheLevelsInTheSaveOpensTheLevelSelectOnStarter) {
  // Edits a copy of the slots, writes it over the save file and loads that, so the bad level comes
  // in the way a damaged file would bring it.
  game::SaveSlots saved = *GameManager::saveslots;
  saved.currentSaveSlot = 0;
  saved.slots[0].isEmpty = false;
  saved.slots[0].lastLevelPlayed = 999;
  // The unnamed stream closes at the end of this statement, so the whole file is written out
  // before LoadGame reads it.
  std::ofstream(GameManager::SavePath(), std::ios::binary | std::ios::trunc)
      << game::SaveFile::Encode(saved);
  testing_support::LogCapture log;
  GameManager::UnloadGame();
  GameManager::LoadGame();
  EXPECT_TRUE(log.Contains("slots[0].lastLevelPlayed 999 is not a level (0 to 59); it is now 0"));
  // Drops the line about the corrected level, so that the last check sees only what is logged from
  // here on.
  log.Clear();

  WaitUntilInteractive();
  Title().GoToLevelSelect();
  StepUntil([&] { return !Grid().isBusy; });
  EXPECT_EQ(OpenPanel(), "Levelselect");
  EXPECT_EQ(Grid().difficulty, 0);
  EXPECT_EQ(Text("Levelselect/Difficulty"), "Starter");
  EXPECT_EQ(Grid().indicatorButtons[0]->GetColor(), Grid().indicatorColorOn);
  EXPECT_TRUE(Button("Levelselect/Scroll/Content/Grid/Level1").IsInteractable());
  // The message is built only when the check fails, so Lines()[0] is never read from an empty
  // list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
}

TEST_F(TitleScreenTest, TheLanguageStepsThroughAllFiveAndEveryTextFollowsAtOnce) {
  StepUntilTheLogoIsGone();
  Title().GoToSettings();
  Step();
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"Nederlands", "FooterNederlands"},
      {"Français", "FooterFrançais"},
      {"Deutsch", "FooterDeutsch"},
      {"Español", "FooterEspañol"},
      {"English", "FooterEnglish"}};
  const std::vector<std::string> settingsTitle = {"Instellingen", "Réglages", "Einstellungen",
                                                  "Ajustes", "Settings"};
  // The title starts in English, 10, and the taps go from there to 9, 14, 15, 34 and back to 10,
  // so the fifth ends where the test began.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Tap("Settings/Language");
    Step();
    EXPECT_EQ(Text("Settings/Language/Text"), steps[i].first);
    EXPECT_EQ(Text("Settings/Title"), settingsTitle[i]) << steps[i].first;
    // ActiveSelf() instead of Visible(): the footers sit in the menu panel, which does not show
    // while the settings are open.
    EXPECT_TRUE(engine::FindWidget(world(), "Titlescreen/Menu/" + steps[i].second)->ActiveSelf());
  }
  EXPECT_EQ(GameManager::Language(), 10);
}

TEST_F(TitleScreenTest, SoundAndMusicSwitchOffAndOnAndTheSaveHoldsThem) {
  StepUntilTheLogoIsGone();
  Title().GoToSettings();
  Step();
  Tap("Settings/Music");
  EXPECT_EQ(GameManager::MusicVolume(), 0.0f);
  EXPECT_TRUE(Title().musicOff->ActiveSelf());
  Tap("Settings/Sound");
  EXPECT_EQ(GameManager::SoundVolume(), 0.0f);
  // Drops the state in memory and reads the file again, so the zeros below come from what the taps
  // saved.
  GameManager::UnloadGame();
  GameManager::LoadGame();
  EXPECT_EQ(GameManager::MusicVolume(), 0.0f) << "written to the save file";
  EXPECT_EQ(GameManager::SoundVolume(), 0.0f);
  Tap("Settings/Music");
  EXPECT_EQ(GameManager::MusicVolume(), 1.0f);
  EXPECT_FALSE(Title().musicOff->ActiveSelf());
}

// With the music off, the mix after the tap is the button sound alone: as loud
// as the clip itself, where two in one frame would be louder.
TEST_F(TitleScreenTest, ATapOnASlotPlaysTheButtonSoundOnce) {
  // The clip must be in by the time the frames run out, however busy the disk.
  world().Assets().SetWaitForReads(true);
  auto button = world().Assets().Load<engine::AudioClip>(game::sounds::kButton.Ref());
  WaitUntilInteractive();
  StepUntil([&] { return button.IsDone(); });
  ASSERT_TRUE(button.Result()) << button.Error();
  Title().GoToSaveslots();
  GameManager::SetMusicVolume(0.0f);
  Step();
  engine::AudioMixer& mixer = engine::AudioSystem::Of(world()).Mixer();
  (void)audio_test::MixFrames(mixer, 48000);  // everything before the tap has ended
  Tap("Saveslots/Slot1");
  ASSERT_EQ(OpenPanel(), "Levelselect");
  const std::vector<float>& clip = button.Result()->Samples();
  // Mixes just as many frames as the clip has, so that heard[i] can be set against clip[i] over
  // the clip's whole length.
  const std::vector<float> heard =
      audio_test::MixFrames(mixer, static_cast<int>(button.Result()->FrameCount()));
  // The sum of heard times clip, divided by the sum of clip squared, gives the gain at which the
  // clip is in the mix. With clip {0.5, -0.5} and two copies heard as {1, -1}, dot is 1 and energy
  // 0.5, a gain of 2; one copy gives 0.5 / 0.5 = 1.
  double dot = 0.0;
  double energy = 0.0;
  for (std::size_t i = 0; i < clip.size(); ++i) {
    dot += static_cast<double>(heard[i]) * clip[i];
    energy += static_cast<double>(clip[i]) * clip[i];
  }
  // A silent clip would make the division below 0 / 0.
  ASSERT_GT(energy, 0.0);
  EXPECT_NEAR(dot / energy, 1.0, 0.05) << "the button clip's gain in the mix";
  // Released last, because clip refers to samples reached through this handle.
  button.Release();
}

TEST_F(TitleScreenTest, ALinkOpensOnlyAfterTheRightAnswerAndOnlyInsideTheSite) {
  StepUntilTheLogoIsGone();
  Title().GoToSettings();
  Step();
  game::RecordingLinkOpener opener;
  // From here on pages go to the recorder, which lets the test count them and read their
  // addresses, titles and colours.
  game::LinkOpener::Install(&opener);
  game::ParentalGate& gate = *Title().parentalGate;
  GameManager::SetLanguage(15);

  Tap("Settings/Privacy");
  ASSERT_TRUE(gate.IsOpen());
  const game::GateQuestion first = gate.Question();
  // One digit that can never be the answer: 7 gives 8, 9 gives 0, and an answer of two digits such
  // as 12 gives 3.
  gate.PressDigit((first.Answer() + 1) % 10);
  gate.Confirm();
  EXPECT_FALSE(gate.IsOpen()) << "a wrong answer closes the gate";
  EXPECT_TRUE(opener.opened.empty()) << "and opens nothing";

  Tap("Settings/Privacy");
  // The question is read after the second tap, so the digits fit what the gate asks now, not the
  // first question. An answer of 12 is pressed as 1, then 2.
  for (char digit : std::to_string(gate.Question().Answer())) gate.PressDigit(digit - '0');
  Tap("Gate/Card/Pad/OK");
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0].page.url, "https://www.nookwell.example/de/datenschutz-bestimmungen");
  EXPECT_EQ(opener.opened[0].page.title, "datenschutz bestimmungen");
  EXPECT_EQ(opener.opened[0].page.backLabel, "Zurück zum Lintwhistle");
  EXPECT_EQ(opener.opened[0].colors, game::WebViewColors{});

  // The entry goes 4, 42, 4, 47, as Backspace takes the last digit. Each key is let go and given a
  // frame before the next, so that each counts as a press of its own.
  Tap("Settings/Terms");
  for (engine::Key key :
       {engine::Key::Digit4, engine::Key::Digit2, engine::Key::Backspace, engine::Key::Digit7}) {
    world().Input().KeyDown(key);
    Step();
    world().Input().KeyUp(key);
    Step();
  }
  EXPECT_EQ(gate.Entered(), "47") << "the keyboard's digits work the pad";
  // Closed here so that IsOpen() after the website tap speaks for that tap alone.
  gate.Close();

  Title().websiteBase.reset();
  Tap("Settings/Website");
  EXPECT_FALSE(gate.IsOpen()) << "without a usable website setting no gate and no link";
  game::LinkOpener::Install(nullptr);
}

// Builds on BootFixture instead of TitleScreenTest, because the screen must be 4 by 3 before the
// title is reached, and the test goes to the scene itself. The size is not part of the world, so
// the default is put back for the tests that follow.
class NarrowTitleScreenTest : public testing_support::BootFixture {
 protected:
  void SetUp() override { engine::Screen::SetSize(1024, 768); }
  void TearDown() override {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    BootFixture::TearDown();
  }
};

TEST_F(NarrowTitleScreenTest, AFourByThreeScreenWidensTheFieldOfView) {
  StepUntilScene("Titlescreen");
  Step(2);
  EXPECT_EQ(TitleScreen::current->mainCam->FieldOfView(), 50.0f);
}

}  // namespace

// The arrows lead through the menu and the settings as they stand, and each panel
// opens with the keys on its first button.
TEST_F(TitleScreenTest, TheArrowsLeadThroughTheMenuAndTheSettingsFromTheirFirstButtons) {
  WaitUntilInteractive();
  const engine::EventSystem& events = engine::EventSystem::Of(world());
  EXPECT_EQ(events.Selected(), &Button("Menu/Play"));
  EXPECT_EQ(Button("Menu/Play").GetNavigation().down.Get(), &Button("Menu/LoadGame"));
  EXPECT_EQ(Button("Menu/LoadGame").GetNavigation().right.Get(), &Button("Menu/Settings"));
  EXPECT_EQ(Button("Menu/Settings").GetNavigation().up.Get(), &Button("Menu/Play"));

  Title().GoToSettings();
  Step();
  EXPECT_EQ(events.Selected(), &Button("Settings/Sound"));
  EXPECT_EQ(Button("Settings/Sound").GetNavigation().right.Get(), &Button("Settings/Music"));
  EXPECT_EQ(Button("Settings/Music").GetNavigation().down.Get(), &Button("Settings/Privacy"));
  // Up from Sound goes to Back rather than nowhere, so the way out of the panel can be reached
  // with the arrows alone.
  EXPECT_EQ(Button("Settings/Sound").GetNavigation().up.Get(), &Button("Settings/Back"));
  EXPECT_EQ(Button("Settings/Calm").GetNavigation().left.Get(), &Button("Settings/Website"));
  EXPECT_EQ(Button("Settings/Website").GetNavigation().up.Get(), &Button("Settings/Sound"));
}
