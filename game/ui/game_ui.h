#pragma once
// The interface of the puzzle screen: UIBase with the start-up timing, the
// buttons (settings, sound, music, menu, restart, next level), the end of a level
// and the win popup's two button groups, and the change of level. A level with a
// next one in the same difficulty is followed in place: ShuffleBoard rebuilds the
// board while the popup hides. It is the puzzle's input gate while it lives.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"

#include "game/puzzle/interaction_gate.h"
#include "game/ui/ui_base.h"

namespace game {

class Brackenfold;

class GameUI final : public UIBase, public InteractionGate {
 public:
  static inline engine::Ref<GameUI> current;
  // The loading picture of every scene change from the puzzle.
  static constexpr int kLoadingPicture = 0;
  // The title scene as the puzzle names it; scene lookup ignores case.
  static constexpr const char* kMenuScene = "TitleScreen";

  [[nodiscard]] bool IsShowingSettingsPopup() const override { return isShowingSettingsPopup; }
  [[nodiscard]] bool CanInteract() const override { return canInteract; }

  // Opening is taken only while input is allowed, closing only while it is held back.
  void HandleSettingsPopup(bool show);
  void HandleSound();
  void HandleMusic();
  void UndefinedInputType();
  void Move();
  void ShowWinPopup();
  void RemoveGameButtons(bool playerHasWon);
  void GoToMenu();
  void RestartLevel();
  // One accepted tap advances one level: repeats are ignored until it is done.
  void NextLevel();

  // Set by the scene builder.
  engine::Ref<engine::GameObject> buttons;
  engine::Ref<engine::GameObject> endOfGameButtons;
  engine::Ref<engine::Button> nextLevelButton;
  engine::Ref<engine::Button> pauseButton, restartButton, closeButton, soundButton, musicButton;
  std::vector<engine::Ref<engine::Button>> menuButtons;

  bool canUseButtons = false;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Sequence SetCanUseButtonsDelayed();
  engine::Sequence DelayedStart();
  engine::Sequence NextLevelInPlace();
  engine::Sequence HideWinPopup();
  void LoadScene(const std::string& scene);
  // After the last level of a difficulty: that difficulty's story leads on into
  // the next one.
  void StartStoryTransition();
  void ConnectButtons();
  void ConnectController(Brackenfold& controller);

  std::vector<engine::ScopedConnection> connections_;
};

}  // namespace game
