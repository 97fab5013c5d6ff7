#pragma once
// The controller of the title scene, the app's home. For now it holds the main
// menu: the game's title, the Play button, which starts level 1 through the
// Starter story, the version and the footer of the current language. The scene's
// start hides the scene cover, and the guarded buttons answer from 1 s after it.

#include <array>

#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"

namespace game {

class TitleScreen final : public engine::Component {
 public:
  static inline engine::Ref<TitleScreen> current;
  static constexpr std::size_t kLanguageCount = 5;

  // The footer index of a language: 0 English, 1 Dutch, 2 French, 3 German,
  // 4 Spanish; English for any other.
  [[nodiscard]] static std::size_t FooterIndex(int language);

  // Makes slot 1 current when no slot is, then starts the first level through its
  // story. Ignored while busy or in the first second.
  void Play();

  // Designer data, set by the title scene.
  engine::Ref<engine::Button> playButton;
  std::array<engine::Ref<engine::GameObject>, kLanguageCount> footers;

  bool isBusy = false;
  bool canInteract = false;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // A member sequence, started on this title screen only.
  engine::Sequence SetCanInteractDelayed();
  void ShowFooter(std::size_t index);

  engine::ScopedConnection playConnection_;
};

}  // namespace game
