// What a player is told when the progress cannot reach the disk: a notice on the
// message popup, once a run for each problem, in the language on screen, that waits
// for a message already showing, and that fits the banner in every language.

#include "game/flow/save_notices.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text_layouter.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"

#include "game/flow/message_manager.h"
#include "game/state/game_manager.h"
#include "game/state/save_file.h"
#include "game/state/save_file_system.h"
#include "game/state/save_lock.h"
#include "game/state/translations.h"
#include "tests/support/boot_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/platform_limits.h"
#include "tests/support/scripted_save_locks.h"

namespace {

using game::FaultySaveFileSystem;
using game::GameManager;
using game::SaveProblem;

constexpr int kFramesPerSecond = 30;
constexpr const char* kCannotSaveGerman =
    "Dein Fortschritt kann gerade nicht gespeichert werden.\nDeine bisherigen Sterne sind sicher.";
constexpr const char* kCannotSaveFrench =
    "Ta progression ne peut pas être enregistrée pour le moment.\nTes étoiles déjà gagnées sont en "
    "sécurité.";
constexpr const char* kInUseEnglish = "Another Brackenfold is open.\nThis one won't save.";
constexpr const char* kOtherTabSpanish =
    "Brackenfold está abierto en otra pestaña.\nEsta no guardará nada.";

class SaveNoticesTest : public testing_support::BootFixture {
 protected:
  ~SaveNoticesTest() override { GameManager::SetSaveFileSystem(nullptr); }

  game::MessageManager& Messages() { return *game::MessageManager::current; }
  // A start of the game with the saved state as it is now: the save and the
  // translations read again, as the boot reads them.
  void Restart() {
    GameManager::UnloadGame();
    GameManager::LoadGame();
    game::Translations::Init();
  }
  // Runs until the popup is free again after what it shows.
  void StepUntilFree() {
    StepUntil([&] { return !Messages().isBusy; }, 10 * kFramesPerSecond);
  }
};

TEST_F(SaveNoticesTest, AFailedWriteIsToldOnceAsANoticeInTheLanguageOfTheSave) {
  GameManager::SetLanguage(15);
  Restart();
  FaultySaveFileSystem failingWrites(FaultySaveFileSystem::Fault::Write);
  GameManager::SetSaveFileSystem(&failingWrites);
  Step();
  ASSERT_FALSE(Messages().isBusy) << "a good start says nothing";

  GameManager::SetSoundVolume(0.0f);
  Step();
  EXPECT_TRUE(Messages().isBusy);
  EXPECT_EQ(Messages().Text(), kCannotSaveGerman);
  EXPECT_FALSE(Messages().IsError()) << "a notice on green, not the red error banner";
  EXPECT_EQ(GameManager::SoundVolume(), 0.0f) << "the game goes on";

  StepUntilFree();
  GameManager::SetSoundVolume(1.0f);
  Step(2);
  EXPECT_FALSE(Messages().isBusy) << "once a run";
}

TEST_F(SaveNoticesTest, ANoticeThatMeetsAnotherMessageIsShownAfterIt) {
  FaultySaveFileSystem failingWrites(FaultySaveFileSystem::Fault::Write);
  GameManager::SetSaveFileSystem(&failingWrites);
  Messages().ShowMessage("first", true);
  GameManager::SetMusicVolume(0.0f);
  Step(kFramesPerSecond);
  EXPECT_EQ(Messages().Text(), "first");

  StepUntil([&] { return Messages().Text() != "first"; }, 10 * kFramesPerSecond);
  EXPECT_EQ(Messages().Text(),
            "Your progress can't be saved right now.\nYour stars so far are safe.");
  EXPECT_FALSE(Messages().IsError());
}

TEST_F(SaveNoticesTest, ASaveThatCannotBeReadIsToldInTheDeviceLanguage) {
  GameManager::SetLanguage(15);
  ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
  FaultySaveFileSystem failingReads(FaultySaveFileSystem::Fault::Read);
  GameManager::SetSaveFileSystem(&failingReads);
  Restart();
  Step();
  EXPECT_EQ(GameManager::Language(), 14) << "the saved language is not known";
  EXPECT_EQ(Messages().Text(), kCannotSaveFrench);
  StepUntilFree();

  GameManager::SetCurrentSaveSlot(0);  // refused, and told already
  Step(2);
  EXPECT_FALSE(Messages().isBusy);
}

TEST_F(SaveNoticesTest, ASecondCopyIsToldThatItDoesNotSaveUnlessItGetsTheFolderFirst) {
  SKIP_WITHOUT_FILE_LOCKS();
  GameManager::UnloadGame();  // the boot's
  std::optional<game::SaveLock> otherCopy = game::SaveLock::Take(GameManager::SaveLockPath());
  ASSERT_EQ(otherCopy->state(), game::SaveLock::State::Held);
  Restart();
  Step();
  EXPECT_EQ(Messages().Text(), kInUseEnglish);
  StepUntilFree();

  // Told before it shows: a message on screen holds it back, the other copy ends and
  // this one saves, so the notice would no longer be true.
  Messages().ShowMessage("first", false);
  Restart();
  Step();
  otherCopy.reset();
  EXPECT_TRUE(GameManager::SaveGame());
  StepUntilFree();
  Step(2);
  EXPECT_FALSE(Messages().isBusy);
  EXPECT_EQ(Messages().Text(), "first");
}

TEST_F(SaveNoticesTest, ASecondTabOfThePageIsToldItIsOpenInAnotherTab) {
  GameManager::SetLanguage(34);
  testing_support::ScriptedSaveLocks locks(SaveProblem::OpenInOtherTab);
  locks.answer = {game::SaveLock::State::HeldElsewhere, {}};
  Restart();
  Step();
  EXPECT_EQ(Messages().Text(), kOtherTabSpanish);
  EXPECT_FALSE(Messages().IsError());
}

// The browser's database can refuse a save after the game wrote it: the player is
// told once, as for a failed write, however often it happens.
TEST_F(SaveNoticesTest, ASaveLostAfterItsWriteIsToldOnceAsAFailedWrite) {
  const testing_support::LogCapture log;
  GameManager::ReportSaveNotStored("the quota is full");
  EXPECT_TRUE(log.Contains("The save did not reach the storage: the quota is full"));
  Step();
  EXPECT_EQ(Messages().Text(),
            "Your progress can't be saved right now.\nYour stars so far are safe.");
  StepUntilFree();
  GameManager::ReportSaveNotStored("the quota is full");
  Step(2);
  EXPECT_FALSE(Messages().isBusy);
}

// The banner holds two lines of its text, and each notice is two sentences, one a
// line: none may wrap. German is the longest language in most texts, but every one
// is checked.
TEST_F(SaveNoticesTest, EveryNoticeFitsTheBannerInEveryLanguage) {
  engine::GameObject* label = engine::FindWidget(world(), "MessageManager/Banner/Message");
  ASSERT_NE(label, nullptr);
  const auto* text = label->GetComponent<engine::TextWidget>();
  const engine::Rect box = label->GetComponent<engine::RectTransform>()->GetRect();
  engine::TextStyle style;
  style.font = engine::Font::FromFile(BRACKENFOLD_SOURCE_DIR "/assets/fonts/Andika-Regular.ttf");
  ASSERT_NE(style.font, nullptr);
  style.fontSize = text->FontSize();
  style.wrap = text->Wrap();
  style.lineSpacing = text->LineSpacing();
  engine::TextLayouter layouter;
  for (const int language : {9, 10, 14, 15, 34}) {
    game::Translations::SetLanguage(language);
    for (const SaveProblem problem :
         {SaveProblem::CannotSave, SaveProblem::HeldElsewhere, SaveProblem::OpenInOtherTab}) {
      const std::string notice =
          game::Translations::GetStringValue(game::SaveNotices::NoticeKey(problem));
      SCOPED_TRACE(notice);
      ASSERT_NE(notice, game::Translations::kNotFoundText);
      const engine::TextLayoutResult laid =
          layouter.Layout(style, notice, box.width, box.height, 1.0f);
      EXPECT_LE(laid.size.x, box.width);
      EXPECT_LE(laid.size.y, box.height);
      EXPECT_LE(laid.lineCount, 2);
    }
  }
}

}  // namespace
