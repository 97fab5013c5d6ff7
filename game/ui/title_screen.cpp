/*
 * Runs the title scene from start-up to the start of a level. StartUp brings the widgets in line
 * with the saved state, awaits the first scenery, lifts the scene cover and, a second later, lets
 * presses through. Handlers that change a setting or a slot write it to GameManager first and
 * redraw from there, while ShowPanel swaps the visible panel. Scenery loads queue up through
 * sceneryLoad_ and share curDiff, two handles and isBusy, so a load under way also holds back the
 * guarded buttons.
 */
#include "game/ui/title_screen.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/assets/asset_system.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

#include "game/audio/audio_manager.h"
#include "game/flow/loader_timeout.h"
#include "game/flow/scene_cover.h"
#include "game/state/game_manager.h"
#include "game/state/translations.h"
#include "game/ui/levelselect_buttons.h"
#include "game/ui/link_opener.h"
#include "game/ui/parental_gate.h"
#include "game/ui/title_texts.h"
#include "game/widgets/translatable.h"

namespace game {
namespace {

// References the scene left unset are skipped, so callers need no check of their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// A delete confirmation stays active while hidden, so that its tick and cross
// stream in with the slots panel rather than when it is first asked for.
void ShowConfirmation(const engine::Ref<engine::GameObject>& popup, bool on) {
  engine::CanvasGroup* group = popup ? popup->GetComponent<engine::CanvasGroup>() : nullptr;
  // A popup without a canvas group is switched on and off as a whole object instead; an unset
  // popup takes the same path and is ignored there.
  if (!group) return SetActive(popup, on);
  group->SetAlpha(on ? 1.0f : 0.0f);
  group->SetInteractable(on);
  group->SetBlocksInput(on);
}

void ButtonSound() {
  if (AudioManager* audio = AudioManager::current.Get()) audio->PlayButtonSound();
}

// Integer division turns a level into its difficulty: with 12 levels to each, level 27 would give
// 2.
int DifficultyOfLastLevel() {
  return GameManager::LastLevelPlayed() / GameManager::LevelsPerDifficulty();
}

}  // namespace

void TitleScreen::OnCreate() { current = *this; }

std::span<const TitleScreen::PanelRow> TitleScreen::Panels() {
  // The row order is also the index into firstSelected, so a row moved here must be moved there as
  // well.
  static constexpr std::array<PanelRow, 5> kPanels{{
      {TitlePanel::Menu, "Menu", &TitleScreen::menuGroup},
      {TitlePanel::Saveslots, "Saveslots", &TitleScreen::saveslotsGroup},
      {TitlePanel::Levelselect, "Levelselect", &TitleScreen::levelselectGroup},
      {TitlePanel::Settings, "Settings", &TitleScreen::settingsGroup},
      {TitlePanel::Calm, "Calm", &TitleScreen::calmGroup},
  }};
  return kPanels;
}

// The search result is dereferenced without a check, so a new TitlePanel value needs its row in
// Panels() too.
const TitleScreen::PanelRow& TitleScreen::PanelOf(TitlePanel panel) {
  const std::span<const PanelRow> rows = Panels();
  // The browser build's standard library has no range algorithms yet.
  return *std::find_if(rows.begin(), rows.end(),
                       [panel](const PanelRow& row) { return row.panel == panel; });
}

std::size_t TitleScreen::FooterIndex(int language) { return LanguageIndex(language); }

void TitleScreen::Bind(engine::Button& button, std::function<void()> action) {
  connections_.emplace_back(button.onClick.Subscribe(std::move(action)));
}

void TitleScreen::OnStart() { StartSequence(StartUp()); }

engine::Sequence TitleScreen::StartUp() {
  for (const auto& popup : popupsAreYouSure) ShowConfirmation(popup, false);
  RefreshLoadGameButtons();
  ShowPanel(menuGroup);
  const bool hasSlot = GameManager::CurrentSaveSlot() >= 0;
  ShowPlayCaption(!hasSlot);
  ShowSlotMarkers();
  SetActive(soundOff, GameManager::SoundVolume() < 0.1f);
  SetActive(musicOff, GameManager::MusicVolume() < 0.1f);
  ShowCalmTicks();
  const int language = GameManager::Language();
  if (languageTxt) languageTxt->SetText(LanguageOwnName(language));
  ShowFooter(FooterIndex(language));
  // The cover stays up until this load ends, whether it succeeded or not. Without a chosen slot
  // the scenery is that of difficulty 0.
  co_await LoadAssets(hasSlot ? DifficultyOfLastLevel() : 0);
  HideSceneCover();
  startedUp_ = true;
  StartSequence(SetCanInteractDelayed());
}

engine::Sequence TitleScreen::SetCanInteractDelayed() {
  co_await GameManager::waitFor1s;
  canInteract = true;
  // The menu music comes once the title takes presses: in the browser its
  // megabyte then follows the title's pictures instead of holding them up. A
  // story started over the title meanwhile has music of its own.
  AudioManager* audio = AudioManager::current.Get();
  if (audio && !GameManager::transitionGameActive) audio->PlayMusicMenu();
}

// Goes through all rows, so that opening one panel closes the others: the match gets full alpha
// and takes input, the rest turn transparent and take none. No object is deactivated here;
// OpenPanel tells the open panel by the alpha set in this loop.
void TitleScreen::ShowPanel(const engine::Ref<engine::CanvasGroup>& panel) {
  const std::span<const PanelRow> rows = Panels();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const engine::Ref<engine::CanvasGroup>& group = this->*rows[i].group;
    if (!group) continue;
    const bool shown = group == panel;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetBlocksInput(shown);
    group->SetInteractable(shown);
    if (engine::Button* first = firstSelected[i].Get(); shown && first)
      engine::EventSystem::Of(GetWorld()).SetSelected(first);
  }
}

const char* TitleScreen::OpenPanel() const {
  for (const PanelRow& row : Panels()) {
    const engine::Ref<engine::CanvasGroup>& group = this->*row.group;
    if (group && group->Alpha() > 0.0f) return row.name;
  }
  return "none";
}

void TitleScreen::ShowFooter(std::size_t index) {
  for (std::size_t i = 0; i < footers.size(); ++i) SetActive(footers[i], i == index);
}

void TitleScreen::ShowPlayCaption(bool play) {
  SetActive(playTxt, play);
  SetActive(continueTxt, !play);
}

void TitleScreen::ShowSlotMarkers() {
  const int currentSlot = GameManager::CurrentSaveSlot();
  // When no slot is chosen the current slot is negative and matches no index, so no marker shows.
  for (std::size_t i = 0; i < indicatorsIsSelected.size(); ++i)
    SetActive(indicatorsIsSelected[i], static_cast<int>(i) == currentSlot);
}

// Nothing here watches the slots, so whatever changes them has to call this again, as
// DeleteSaveslot does.
void TitleScreen::RefreshLoadGameButtons() {
  const bool inUse = GameManager::HasNonEmptySaveslots();
  for (const auto& button : loadGameButtons) {
    if (button) button->SetInteractable(inUse);
  }
}

// Redraws the slots panel from GameManager's state. It has to run after a slot is chosen or
// deleted and after a language switch, since the markers, colours and texts are not updated by
// anything else here.
void TitleScreen::SetSaveslots() {
  const bool hasSlot = GameManager::CurrentSaveSlot() >= 0;
  if (loadGameTxt)
    loadGameTxt->SetText(Translations::GetStringValue(hasSlot ? "Load game" : "Select saveslot"));
  ShowSlotMarkers();
  const std::vector<LevelData>& slots = GameManager::SaveSlots();
  // Ends at the shorter of the two counts, so a short save list leaves the remaining cards as they
  // were.
  for (std::size_t i = 0; i < kSlotCount && i < slots.size(); ++i) {
    const LevelData& slot = slots[i];
    SetActive(deleteButtons[i], !slot.isEmpty);
    const bool complete = !slot.isEmpty && SummariseSlot(slot).Complete();
    SetActive(sparkles[i], complete);
    if (SlotPicture* picture = slotPictures[i].Get())
      picture->Show(slot.isEmpty ? -1 : FurthestDifficulty(slot));
    engine::TextWidget* text = slotTxts[i].Get();
    if (!text) continue;
    text->SetText(SlotSummaryText(slot));
    if (complete) {
      text->SetColor(colorWhite);
      text->SetGradient(goldGradient);
      text->SetOutlineColor(colorBlue);
    } else {
      const bool inPlay = static_cast<int>(i) == GameManager::CurrentSaveSlot();
      // The card may still carry the gold of a complete game that has since been deleted, so the
      // gradient is taken off before the plain colours go on.
      text->ClearGradient();
      text->SetOutlineColor(inPlay ? colorBlue : engine::Color::Clear());
      text->SetColor(inPlay ? colorWhite : colorBlue);
    }
  }
}

void TitleScreen::GoToSaveslots() {
  if (isBusy || !canInteract) return;
  SetSaveslots();
  ButtonSound();
  ShowPanel(saveslotsGroup);
}

void TitleScreen::SelectSaveslot(int slot) {
  if (isAskingToDeleteSaveslot) return;
  // The tap's button sound is the level select's, which it opens: two in one
  // frame would sound as one twice as loud.
  GameManager::SetCurrentSaveSlot(slot);
  ShowPlayCaption(false);
  // The slots panel is redrawn although the level select opens next: that step is refused while
  // busy, and the panel left in view then already marks the new choice.
  SetSaveslots();
  GoToLevelSelect();
}

void TitleScreen::AskToDeleteSaveslot(int slot) {
  // The slot indexes the popups, so only 0 to 2 pass. The flag then holds off a second request
  // until CancelDeleteSaveslot clears it.
  if (isAskingToDeleteSaveslot || slot < 0 || slot >= static_cast<int>(kSlotCount)) return;
  isAskingToDeleteSaveslot = true;
  saveslotToDelete = slot;
  ShowConfirmation(popupsAreYouSure[static_cast<std::size_t>(slot)], true);
}

// Closes the confirmation for both answers, as DeleteSaveslot ends it through here too.
// saveslotToDelete keeps its last value afterwards, so it is the flag, not the index, that tells
// whether a confirmation is open.
void TitleScreen::CancelDeleteSaveslot() {
  if (saveslotToDelete >= 0)
    ShowConfirmation(popupsAreYouSure[static_cast<std::size_t>(saveslotToDelete)], false);
  isAskingToDeleteSaveslot = false;
}

void TitleScreen::DeleteSaveslot() {
  if (!isAskingToDeleteSaveslot) return;
  ButtonSound();
  // Deleted before the redraws below, which read the slots as GameManager then holds them.
  GameManager::DeleteSaveSlot(saveslotToDelete);
  CancelDeleteSaveslot();
  ShowPlayCaption(true);
  SetSaveslots();
  RefreshLoadGameButtons();
}

void TitleScreen::GoToLevelSelect() {
  if (isBusy || !canInteract) return;
  // With no slot chosen the press leads to the slots panel, which plays the button sound itself;
  // returning here keeps it from sounding twice.
  if (GameManager::CurrentSaveSlot() < 0) {
    GoToSaveslots();
    return;
  }
  ButtonSound();
  // The grid is filled before its panel shows, and opens on the difficulty last played.
  if (LevelselectButtons* grid = LevelselectButtons::current.Get())
    grid->SetButtons(DifficultyOfLastLevel());
  ShowPanel(levelselectGroup);
}

void TitleScreen::GoToMenu() {
  if (isBusy || !canInteract || isAskingToDeleteSaveslot) return;
  ButtonSound();
  RefreshLoadGameButtons();
  ShowPanel(menuGroup);
}

void TitleScreen::GoToSettings() {
  ButtonSound();
  ShowPanel(settingsGroup);
}

// Switches between silent and full, with no memory of a volume in between: 0.4 becomes 0, and the
// next press makes it 1.
void TitleScreen::HandleMusic() {
  GameManager::SetMusicVolume(GameManager::MusicVolume() > 0.0f ? 0.0f : 1.0f);
  if (AudioManager* audio = AudioManager::current.Get()) audio->HandleMusicVolume();
  ButtonSound();
  SetActive(musicOff, GameManager::MusicVolume() < 0.1f);
}

// Works as HandleMusic does, on the sound volume. The button sound is asked for after the new
// volume has been handed over.
void TitleScreen::HandleSound() {
  GameManager::SetSoundVolume(GameManager::SoundVolume() > 0.0f ? 0.0f : 1.0f);
  if (AudioManager* audio = AudioManager::current.Get()) audio->HandleSoundVolume();
  ButtonSound();
  SetActive(soundOff, GameManager::SoundVolume() < 0.1f);
}

void TitleScreen::HandleLanguage() {
  ButtonSound();
  const int language = NextLanguage(GameManager::Language());
  GameManager::SetLanguage(language);
  if (languageTxt) languageTxt->SetText(LanguageOwnName(language));
  ShowFooter(FooterIndex(language));
  // SetSaveslots below looks its words up through Translations, so the language has to be switched
  // before it.
  Translations::SetLanguage(language);
  // The story's and the loading screens' words follow the title's.
  TranslateAll(GetWorld());
  // The summaries are built, not translated by key.
  SetSaveslots();
}

void TitleScreen::OpenPage(const WebPage& page) {
  // Checked before the gate is shown, so a page that would not open never puts its question to the
  // player.
  if (!websiteBase || !IsWithinSite(page.url, *websiteBase)) {
    engine::Log::Warning("A link outside the maker's site is not opened.");
    return;
  }
  ButtonSound();
  // The gate answers later, when the caller's page may be gone, so the action carries its own copy
  // of the page and the site. It does not capture this screen.
  const auto open = [request = LinkRequest{page, WebViewColors{}, *websiteBase}] {
    if (LinkOpener* opener = LinkOpener::Current()) opener->Open(request);
  };
  // With no gate set the page does not open at all.
  if (ParentalGate* gate = parentalGate.Get()) gate->Open(open);
}

void TitleScreen::ShowPrivacyPolicy() {
  if (websiteBase) OpenPage(PrivacyPolicyPage(*websiteBase, GameManager::Language()));
}

void TitleScreen::ShowTermsOfUse() {
  if (websiteBase) OpenPage(TermsOfUsePage(*websiteBase, GameManager::Language()));
}

void TitleScreen::GoToWebsite() {
  if (websiteBase) OpenPage(WebsitePage(*websiteBase, GameManager::Language()));
}

void TitleScreen::GoToCalmSettings() {
  ButtonSound();
  // The answer may come after this screen has gone, so the action holds a reference it can test
  // instead of a bare pointer.
  engine::Ref<TitleScreen> self = *this;
  if (ParentalGate* gate = parentalGate.Get())
    gate->Open([self] {
      if (self) self->ShowCalmSettings();
    });
}

void TitleScreen::ShowCalmSettings() {
  ShowCalmTicks();
  ShowPanel(calmGroup);
}

// Reads the stored settings, so a handler must change the setting before calling this.
void TitleScreen::ShowCalmTicks() {
  SetActive(hideClockOn, GameManager::HideClock());
  SetActive(calmMotionOn, GameManager::CalmMotion());
}

void TitleScreen::HandleHideClock() {
  ButtonSound();
  GameManager::SetHideClock(!GameManager::HideClock());
  ShowCalmTicks();
}

void TitleScreen::HandleCalmMotion() {
  ButtonSound();
  GameManager::SetCalmMotion(!GameManager::CalmMotion());
  ShowCalmTicks();
}

void TitleScreen::GoToLevel(int _level) {
  if (isBusy || !canInteract) return;
  const LevelselectButtons* grid = LevelselectButtons::current.Get();
  const int dif = grid ? grid->difficulty : 0;
  // Tested before isBusy is set: a refusal after that would leave the guarded buttons locked.
  if (_level < 0 || _level >= kLevelButtonCount || dif < 0 || dif >= kDifficultyCount) return;
  // Not cleared again in this method, so a second press cannot start another level.
  isBusy = true;
  // Turns the button's index into a level number over all difficulties: with 12 levels to each,
  // button 3 at difficulty 2 gives 3 + 12 * 2 = 27.
  GameManager::level = _level + GameManager::LevelsPerDifficulty() * dif;
  GameManager::SetLastLevelPlayed(GameManager::level);
  GameManager::difficulty = GameManager::GetDifficultyFromLevel();
  GoToGameLevel(GameManager::level);
  if (AudioManager* audio = AudioManager::current.Get()) {
    audio->PlayButtonSound();
    audio->PlayMusicBrackenfold(true);
  }
}

void TitleScreen::QuitGame() {
  engine::Log::Dev("Quit Game");
  engine::Application::Quit();
}

engine::SequenceHandle TitleScreen::LoadAssets(int _dif) {
  // Taken before sceneryLoad_ is overwritten, so each new load waits for the one asked for just
  // before it. Awaiting the newest handle therefore waits for the whole queue.
  const engine::SequenceHandle previous = sceneryLoad_;
  sceneryLoad_ = StartSequence(LoadAssetsAfter(previous, _dif));
  return sceneryLoad_;
}

engine::Sequence TitleScreen::LoadAssetsAfter(engine::SequenceHandle previous, int dif) {
  // Two loads at once would each release the other's scenery.
  co_await previous;
  co_await LoadScenery(dif);
}

// The two handles take turns. With difficulty 1 in the first handle, a change to 3 loads into the
// second, and only when that has succeeded is the first released, which frees it for the next
// change. On failure the new handle is released instead and curDiff goes back to 1, so 3 can be
// asked for again.
engine::Sequence TitleScreen::LoadScenery(int dif) {
  // Compared when the load's turn comes, not when it was asked for, so a repeat queued behind the
  // same difficulty ends here without touching isBusy.
  if (dif == curDiff) co_return;
  const engine::Ref<LoaderTimeout> timeout = LoaderTimeout::current;
  // The title is where a time-out sends the player: once its own scenery has
  // timed out, it shows without any for the rest of the run rather than time out
  // again, and again, on the way home.
  const engine::Scene* scene = Owner().GetScene();
  if (timeout && scene && timeout->HasTimedOutIn(scene->Name())) co_return;
  const int previousDiff = curDiff;
  curDiff = dif;
  isBusy = true;
  if (timeout) timeout->StartTimeout(*this);
  // An index outside m_environments yields an empty reference, and the loading block is then
  // skipped.
  const bool known = dif >= 0 && dif < static_cast<int>(m_environments.size());
  const engine::AssetRef ref =
      known ? m_environments[static_cast<std::size_t>(dif)] : engine::AssetRef();
  const bool firstFree = !environmentHandle1.IsValid();
  const bool secondFree = !environmentHandle2.IsValid();
  if (ref.IsValid() && (firstFree || secondFree)) {
    engine::LoadHandle<engine::GameObject>& fresh =
        firstFree ? environmentHandle1 : environmentHandle2;
    engine::LoadHandle<engine::GameObject>& old =
        firstFree ? environmentHandle2 : environmentHandle1;
    fresh = Own(GetWorld().Assets().Instantiate(ref, Owner()));
    // The wait and the status check use this copy, so a change to the member in the meantime does
    // not turn them to another handle.
    const engine::LoadHandle<engine::GameObject> pending = fresh;
    co_await pending;
    if (pending.Status() == engine::LoadStatus::Succeeded) {
      // On the first load both handles are free, so there is no old scenery to release.
      if (old.IsValid()) old.Release();
    } else {
      // Without the new scenery the old one stays, and so does its difficulty.
      engine::Log::Warning("The scenery of difficulty " + std::to_string(dif) +
                           " could not be loaded; the one before stays.");
      if (fresh.IsValid()) fresh.Release();
      curDiff = previousDiff;
    }
  }
  // Where there is a timeout, isBusy is cleared only if it is still armed. If it is not, the flag
  // stays set and the guarded buttons go on refusing presses.
  if (!timeout) {
    isBusy = false;
  } else if (timeout->IsArmed()) {
    timeout->StopTimeout();
    isBusy = false;
  }
}

}  // namespace game
