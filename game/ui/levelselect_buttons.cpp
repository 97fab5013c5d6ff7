/*
 * Fills the level grid from the stored stars and keeps the arrow keys on open levels. OnEnable
 * gathers the children into parallel vectors, where one index means the same button in each.
 * SetButtons then starts Refresh, which may wait for the scenery before it recolours the tabs and
 * calls ShowLevels. ShowLevels leaves the last open button in buttonToSelect, and both the
 * selection and SetNavigation read it, so they have to come after.
 */
#include "game/ui/levelselect_buttons.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"

#include "game/audio/audio_manager.h"
#include "game/state/game_manager.h"
#include "game/ui/level_result.h"
#include "game/ui/title_screen.h"

namespace game {
namespace {

// Gives an empty reference for a null object as well as for a missing component, so callers need
// no check of their own.
template <typename T>
engine::Ref<T> ComponentOf(engine::GameObject* object) {
  T* found = object ? object->GetComponent<T>() : nullptr;
  return found ? engine::Ref<T>(*found) : engine::Ref<T>();
}

engine::Ref<engine::GameObject> RefOf(engine::GameObject* object) {
  return object ? engine::Ref<engine::GameObject>(*object) : engine::Ref<engine::GameObject>();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// Relies on the open levels being 0 to lastOpen without a gap. With six a row and lastOpen 7,
// button 1 leads down to 7, but button 2 would reach the closed 8 and goes to the first tab
// instead. Button 7 leads up to 1 and left to 6, and has nothing to its right.
LevelNeighbours NeighboursOf(int index, int lastOpen, int perRow) {
  LevelNeighbours n;
  if (index >= perRow) n.up = index - perRow;
  const bool lastRow = index + perRow >= kLevelButtonCount;
  n.down = !lastRow && index + perRow <= lastOpen ? index + perRow : LevelNeighbours::kToFirstTab;
  const bool rowStart = index % perRow == 0;
  const bool rowEnd = index % perRow == perRow - 1;
  if (!rowStart && index <= lastOpen) n.left = index - 1;
  if (!rowEnd && index < lastOpen) n.right = index + 1;
  return n;
}

void LevelselectButtons::OnCreate() { current = *this; }

void LevelselectButtons::OnEnable() {
  // The panel's object stays enabled for the life of the scene, so this runs once.
  if (collected_) return;
  collected_ = true;
  engine::GameObject& owner = Owner();
  for (int i = 0; i < kLevelButtonCount; ++i) {
    engine::GameObject* level = owner.GetChild(static_cast<std::size_t>(i));
    engine::GameObject* stars = level ? level->GetChild(2) : nullptr;
    // Each vector gets an entry even when the child is missing, which keeps the indices in step.
    buttons.push_back(ComponentOf<engine::Button>(level));
    buttonImgs.push_back(ComponentOf<engine::Image>(level));
    levelTexts.push_back(ComponentOf<engine::TextWidget>(level ? level->GetChild(0) : nullptr));
    locks.push_back(RefOf(level ? level->GetChild(1) : nullptr));
    stars1.push_back(RefOf(stars ? stars->GetChild(0) : nullptr));
    stars2.push_back(RefOf(stars ? stars->GetChild(1) : nullptr));
    stars3.push_back(RefOf(stars ? stars->GetChild(2) : nullptr));
  }
  if (owner.ChildCount() < static_cast<std::size_t>(kLevelButtonCount))
    engine::Log::Warning("The level grid has fewer than twelve level buttons.");
}

void LevelselectButtons::SetLevelsPerRow(int perRow) {
  // A row length below 1 must not get through, because NeighboursOf takes the remainder by it.
  if (perRow < 1 || perRow == levelsPerRow_) return;
  levelsPerRow_ = perRow;
  SetNavigation();
}

void LevelselectButtons::SetButtons(int dif) {
  if (isBusy) return;
  // Set before the sequence starts and cleared near its end, so two refreshes cannot interleave
  // while one waits for the scenery.
  isBusy = true;
  StartSequence(Refresh(dif));
}

engine::Sequence LevelselectButtons::Refresh(int dif) {
  // The only point where the refresh can pause: until the load is done the grid still shows the
  // previous difficulty.
  if (!isSetup && titlescreen) co_await titlescreen->LoadAssets(dif);
  difficulty = dif;
  if (indicatorDifficulty) indicatorDifficulty->SetText(DifficultyCaption(dif));
  for (const auto& tab : indicatorButtons) {
    if (tab) tab->SetColor(indicatorColorOff);
  }
  if (dif >= 0 && dif < kDifficultyCount && indicatorButtons[static_cast<std::size_t>(dif)])
    indicatorButtons[static_cast<std::size_t>(dif)]->SetColor(indicatorColorOn);
  ShowLevels(dif);
  // The first refresh comes from setting up and not from a press, so it makes no sound.
  if (isSetup) {
    isSetup = false;
  } else if (AudioManager* audio = AudioManager::current.Get()) {
    audio->PlayButtonSound();
  }
  isBusy = false;
  // With no open level the index is still -1 and must not reach the vector.
  if (buttonToSelect >= 0 && buttons[static_cast<std::size_t>(buttonToSelect)])
    engine::EventSystem::Of(GetWorld())
        .SetSelected(buttons[static_cast<std::size_t>(buttonToSelect)].Get());
  SetNavigation();
}

void LevelselectButtons::ShowLevels(int dif) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SetActive(stars1[i], false);
    SetActive(stars2[i], false);
    SetActive(stars3[i], false);
  }
  buttonToSelect = -1;
  // Clamped to 0 to 4, the entries of the five-colour arrays.
  const std::size_t colour = static_cast<std::size_t>(dif < 0 ? 0 : dif > 4 ? 4 : dif);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttonImgs[i]) buttonImgs[i]->SetColor(buttonColors[colour]);
    // Levels are numbered across all difficulties: button 3 of difficulty 2 is level 3 + 12 * 2 =
    // 27. A stored -1 means locked, while 0 is open but not yet won.
    const int stars = GameManager::GetStars(static_cast<int>(i) + kLevelButtonCount * dif);
    const bool open = stars != -1;
    if (levelTexts[i]) {
      levelTexts[i]->Owner().SetActive(open);
      levelTexts[i]->SetColor(numberColors[colour]);
      levelTexts[i]->SetText(std::to_string(i + 1));
    }
    SetActive(locks[i], !open);
    if (buttons[i]) buttons[i]->SetInteractable(open);
    if (!open) continue;
    // Counts the open levels from -1, which gives the index of the last one as long as they follow
    // each other from the first button: five open levels end at 4.
    ++buttonToSelect;
    // Each display stands for a whole count, so at most one is on, and none for 0 stars.
    SetActive(stars1[i], stars == 1);
    SetActive(stars2[i], stars == 2);
    SetActive(stars3[i], stars == 3);
  }
}

void LevelselectButtons::SetNavigation() {
  const auto at = [&](int index) -> engine::Ref<engine::Button> {
    if (index == LevelNeighbours::kToFirstTab) return btnDifStarter;
    // kNoNeighbour ends here too and becomes an empty reference.
    if (index < 0 || index >= static_cast<int>(buttons.size())) return {};
    return buttons[static_cast<std::size_t>(index)];
  };
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    const LevelNeighbours n = NeighboursOf(static_cast<int>(i), buttonToSelect, levelsPerRow_);
    buttons[i]->SetNavigation({at(n.up), at(n.down), at(n.left), at(n.right)});
  }
}

}  // namespace game
