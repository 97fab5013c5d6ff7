#pragma once
// The controller of the title scene, the app's home. It shows one of five panels
// at a time (the main menu, the save slots, the level select, the settings and the
// grown-ups' calm settings behind the parental gate),
// chooses and deletes save slots, switches sound, music and language, opens the
// maker's pages behind the parental gate, swaps the scenery behind the level
// select, and starts a level.
//
// Guards: isBusy (a scenery load or a level start under way) and canInteract
// (from 1 s after the start, when the menu music is asked for) keep the
// save-slot, level-select, menu and level buttons from acting; an open delete confirmation also
// blocks choosing a slot, a second confirmation and the menu button. A refused press does nothing.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/load_handle.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text_style.h"
#include "engine/ui/text_widget.h"

#include "game/state/languages.h"
#include "game/ui/slot_picture.h"
#include "game/ui/web_links.h"

namespace game {

class ParentalGate;

// The title's panels, in the order the open one is looked for.
enum class TitlePanel { Menu, Saveslots, Levelselect, Settings, Calm };

class TitleScreen final : public engine::Component {
 public:
  static inline engine::Ref<TitleScreen> current;
  static constexpr std::size_t kLanguageCount = kLanguages.size();
  static constexpr std::size_t kSlotCount = 3;

  // The footer index of a language: its place in kLanguages, the fallback
  // language's for any other.
  [[nodiscard]] static std::size_t FooterIndex(int language);

  void GoToSaveslots();
  void SelectSaveslot(int slot);
  void AskToDeleteSaveslot(int slot);
  void CancelDeleteSaveslot();
  void DeleteSaveslot();
  void GoToLevelSelect();
  void GoToMenu();
  void GoToSettings();
  void HandleMusic();
  void HandleSound();
  void HandleLanguage();
  // Each asks the parental gate first; only a right answer opens the page.
  void ShowPrivacyPolicy();
  void ShowTermsOfUse();
  void GoToWebsite();
  // The calm settings open behind the parental gate; ShowCalmSettings is what a
  // right answer does.
  void GoToCalmSettings();
  void ShowCalmSettings();
  void HandleHideClock();
  void HandleCalmMotion();
  // `_level` is the button's index within the difficulty the level select shows.
  void GoToLevel(int _level);
  void QuitGame();

  // Swaps the scenery to a difficulty's, the new one in place before the old one
  // goes; finishes at once for the difficulty already loaded. Loads run one after
  // another. The handle is for awaiting it.
  engine::SequenceHandle LoadAssets(int _dif);

  // The start-up is over: the scenery is in and the scene cover taken away.
  [[nodiscard]] bool IsStartedUp() const { return startedUp_; }

  // One row per panel: its object's name and the group that shows it.
  struct PanelRow {
    TitlePanel panel;
    const char* name;
    engine::Ref<engine::CanvasGroup> TitleScreen::*group;
  };
  [[nodiscard]] static std::span<const PanelRow> Panels();
  [[nodiscard]] static const PanelRow& PanelOf(TitlePanel panel);

  // The name of the panel shown ("Menu", "Saveslots", ...), or "none".
  [[nodiscard]] const char* OpenPanel() const;

  // Runs `action` on the button's clicks for as long as this title screen lives.
  void Bind(engine::Button& button, std::function<void()> action);

  // Designer data, set by the title scene.
  engine::Ref<engine::CanvasGroup> menuGroup;
  engine::Ref<engine::CanvasGroup> levelselectGroup;
  engine::Ref<engine::CanvasGroup> settingsGroup;
  engine::Ref<engine::CanvasGroup> saveslotsGroup;
  engine::Ref<engine::CanvasGroup> calmGroup;
  std::array<engine::AssetRef, 5> m_environments{};
  std::array<engine::Ref<engine::GameObject>, kLanguageCount> footers{};
  std::array<engine::Ref<engine::GameObject>, kSlotCount> deleteButtons{};
  std::array<engine::Ref<engine::GameObject>, kSlotCount> popupsAreYouSure{};
  std::array<engine::Ref<engine::GameObject>, kSlotCount> indicatorsIsSelected{};
  std::array<engine::Ref<engine::GameObject>, kSlotCount> sparkles{};
  std::vector<engine::Ref<engine::Button>> loadGameButtons;
  // Where the keyboard's selection starts when a panel opens, in the order of
  // Panels(); none leaves it to the panel (the level select picks its own).
  std::array<engine::Ref<engine::Button>, 5> firstSelected{};
  engine::LoadHandle<engine::GameObject> environmentHandle1;
  engine::LoadHandle<engine::GameObject> environmentHandle2;
  engine::Ref<engine::Camera> mainCam;
  engine::Ref<engine::TextWidget> languageTxt;
  engine::Ref<engine::TextWidget> loadGameTxt;
  std::array<engine::Ref<engine::TextWidget>, kSlotCount> slotTxts{};
  std::array<engine::Ref<SlotPicture>, kSlotCount> slotPictures{};
  engine::Ref<engine::GameObject> soundOff;
  engine::Ref<engine::GameObject> musicOff;
  // The ticks of the calm settings, shown while each is on.
  engine::Ref<engine::GameObject> hideClockOn;
  engine::Ref<engine::GameObject> calmMotionOn;
  engine::Ref<engine::GameObject> playTxt;
  engine::Ref<engine::GameObject> continueTxt;
  engine::Color colorBlue{0.10f, 0.22f, 0.45f, 1.0f};
  engine::Color colorWhite = engine::Color::White();
  engine::CornerGradient goldGradient;
  engine::Ref<ParentalGate> parentalGate;
  // The maker's website, from its setting; no link opens without it.
  std::optional<std::string> websiteBase;

  bool isBusy = false;
  bool canInteract = false;
  bool isAskingToDeleteSaveslot = false;
  int curDiff = -1;
  int saveslotToDelete = -1;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // Member sequences, started on this title screen only.
  engine::Sequence StartUp();
  engine::Sequence SetCanInteractDelayed();
  engine::Sequence LoadAssetsAfter(engine::SequenceHandle previous, int dif);
  engine::Sequence LoadScenery(int dif);

  void ShowPanel(const engine::Ref<engine::CanvasGroup>& panel);
  void SetSaveslots();
  void ShowFooter(std::size_t index);
  void ShowPlayCaption(bool play);
  void ShowSlotMarkers();
  void ShowCalmTicks();
  void RefreshLoadGameButtons();
  void OpenPage(const WebPage& page);

  engine::SequenceHandle sceneryLoad_;
  bool startedUp_ = false;
  std::vector<engine::ScopedConnection> connections_;
};

}  // namespace game
