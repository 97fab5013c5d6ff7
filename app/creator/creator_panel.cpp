/*
 * Draws the level creator's side panel with Dear ImGui and edits the current
 * LevelCreator_Tumblewick in place. In each frame Draw fetches that tool and passes it to the
 * section functions, whose sliders write straight into its fields, while the operation buttons
 * look up a command by name and run it on the tool. The panel keeps no copy of the level, so what
 * an operation changes shows when those fields are next drawn. InstallCreatorPanel gives the panel
 * to the window's backend along with the path of its font.
 */
#include "app/creator/creator_panel.h"

#include <imgui.h>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/paths.h"
#include "engine/scene/game_object.h"

#include "app/platform/run_platform.h"
#include "game/creator/creator_commands.h"
#include "game/creator/creator_test_play.h"
#include "game/creator/level_creator_tumblewick.h"

namespace app {
namespace {

using game::LevelCreator_Tumblewick;

// The numbers in these texts are typed out, while the sliders take their limits from the game's
// constants: a changed constant does not reach the text.
constexpr const char* kRowsTip =
    "This is the amount of horizontal tiles in the grid. Starts at 0, ends at 6";
constexpr const char* kColumnsTip =
    "This is the amount of vertical tiles in the grid. Starts at 0, ends at 6";
constexpr const char* kKittenTip =
    "This is the list of kitten data. Id is the type of kitten, starts at 0, ends at 4, Pos is "
    "the tile that the kitten will be spawned upon, goes from 0 to 35. Rotation is the times "
    "that the kitten will be rotated 90 degrees to the right, from 0 to 3.";
constexpr const char* kAnimalTip =
    "This is the list of animals that will be spawned. Id is the type of animal, starts at 0, "
    "ends at 10, Pos is the tile that the animal will be spawned upon, goes from 0 to 35. "
    "Rotation is the times that the sheep will be rotated 90 degrees to the right, from 0 to 3.";
constexpr const char* kFenceTip =
    "This is the list of fences that will be spawned. Id starts at 0, ends at 35. Rotation is "
    "the times that the fence will be rotated 90 degrees to the right, from 0 to 3.";
constexpr const char* kKittenIdTip = "This is the id of the kitten. Starts at 0, ends at 4.";
constexpr const char* kKittenPosTip =
    "This is the tile that the kitten will be spawned upon. Starts at 0, ends at 35.";
constexpr const char* kKittenRotationTip =
    "This is the number of times the kitten will be rotated 90 degrees to the right.";
constexpr const char* kAnimalIdTip = "This is the id of the animal. Starts at 0, ends at 10.";
constexpr const char* kAnimalPosTip =
    "This is the tile that the animal will be spawned upon. Starts at 0, ends at 35.";
constexpr const char* kAnimalRotationTip =
    "This is the number of times the animal will be rotated 90 degrees to the right.";
constexpr const char* kFencePosTip =
    "This is the tile that the fence will be spawned upon. Starts at 0, ends at 35.";
constexpr const char* kFenceRotationTip =
    "This is the number of times the fence will be rotated 90 degrees to the right.";

// The row widths below are chosen against this: an animal's three sliders take 100 + 100 + 60 =
// 260 of the 440, which leaves 180 for labels, gaps and the Remove button.
constexpr float kPanelWidth = 440.0f;
const ImVec4 kErrorColor{0.78f, 0.16f, 0.16f, 1.0f};
const ImVec4 kNoticeColor{0.12f, 0.52f, 0.2f, 1.0f};

// Has to come right after the widget it explains, because IsItemHovered asks about the last item
// submitted. The wrap width follows the font: at size 20 a line breaks at 520.
void Tip(const char* tip) {
  if (ImGui::IsItemHovered()) {
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 26.0f);
    ImGui::TextUnformatted(tip);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
  }
}

// A "(?)" after the last item that shows the tip when hovered.
void HelpMarker(const char* tip) {
  ImGui::SameLine();
  ImGui::TextDisabled("(?)");
  Tip(tip);
}

// False while the section is folded, and the caller then returns without submitting its widgets. A
// collapsing header opens no tree level, so that early return leaves nothing to pop.
bool Header(const char* text) {
  ImGui::Spacing();
  return ImGui::CollapsingHeader(text, ImGuiTreeNodeFlags_DefaultOpen);
}

// A number limited to low..high however it is entered (dragged, typed or Ctrl+clicked).
void Slider(const char* label, std::int32_t& value, int low, int high, const char* tip = nullptr) {
  // The slider edits a copy that is stored only when it reports a change, so a value set elsewhere
  // is not rewritten just by being drawn.
  int shown = value;
  if (ImGui::SliderInt(label, &shown, low, high, "%d", ImGuiSliderFlags_AlwaysClamp)) value = shown;
  if (tip) Tip(tip);
}

// The operation's button; every one runs through the same table as scripts.
void Operation(const char* name, bool sameLine = true) {
  // The name must match the table's exactly; with no match, no button is drawn and the line is not
  // continued.
  for (const game::CreatorOperation& operation : game::CreatorOperations()) {
    if (std::string_view(operation.name) != name) continue;
    if (ImGui::Button(name)) {
      // The tool is looked up at the press, and a press with no current tool does nothing.
      if (LevelCreator_Tumblewick* tool = LevelCreator_Tumblewick::current.Get())
        (tool->*operation.run)();
    }
    // Keeps the next widget on this line, which is why the last button of a group passes false.
    if (sameLine) ImGui::SameLine();
    return;
  }
}

// One row per entry, each followed by its remove button; the entry to remove, if
// one was pressed (the rows after it are drawn again next frame).
template <typename DrawRow>
std::optional<std::size_t> RemovableRows(std::size_t count, DrawRow drawRow) {
  for (std::size_t i = 0; i < count; ++i) {
    // Rows repeat the same labels, and ImGui tells widgets apart by id, so the index becomes part
    // of each id. The PopID comes before the return to keep the id stack balanced.
    ImGui::PushID(static_cast<int>(i));
    drawRow(i);
    ImGui::SameLine();
    const bool remove = ImGui::SmallButton("Remove");
    ImGui::PopID();
    // The caller erases after the loop, never during it. With three rows, Remove on row 1 returns
    // 1 and row 2 is not drawn; after the erase, the old row 2 is row 1.
    if (remove) return i;
  }
  return std::nullopt;
}

template <typename T>
void EraseAt(std::vector<T>& list, std::size_t i) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// A list of tile numbers, a row each with a remove button, and an add button.
void TileList(const char* id, const char* addLabel, std::vector<std::int32_t>& tiles,
              std::vector<std::int32_t>* rotations) {
  // Tells the blocked and the win list apart: both have a row 0 with a "##tile" slider.
  ImGui::PushID(id);
  const std::optional<std::size_t> removed = RemovableRows(tiles.size(), [&](std::size_t i) {
    ImGui::SetNextItemWidth(rotations ? 150.0f : 300.0f);
    Slider("##tile", tiles[i], 0, game::kMaxTileIndex, "The tile's number, 0 to 35.");
    // The two lists are matched by index, and the rotations may be the shorter one; a tile without
    // an entry there gets no rotation slider.
    if (rotations && i < rotations->size()) {
      ImGui::SameLine();
      ImGui::SetNextItemWidth(120.0f);
      Slider("rot##rotation", (*rotations)[i], 0, game::kMaxRotation,
             "The times the win marker is rotated 90 degrees to the right.");
    }
  });
  if (removed) {
    // Both entries go together; erasing only the tile would hand its rotation to the tile after
    // it.
    EraseAt(tiles, *removed);
    if (rotations && *removed < rotations->size()) EraseAt(*rotations, *removed);
  }
  if (ImGui::SmallButton(addLabel)) {
    // The rows are already drawn, so the new one, at tile 0, appears next frame.
    tiles.push_back(0);
    if (rotations) rotations->push_back(0);
  }
  ImGui::PopID();
}

void LevelData(LevelCreator_Tumblewick& tool) {
  if (!Header("LEVEL DATA")) return;
  ImGui::SetNextItemWidth(160.0f);
  int level = tool.level;
  // Works through a copy so that a negative number never reaches the tool: typing -3 stores 0.
  if (ImGui::InputInt("level", &level)) tool.level = std::max(level, 0);
  Tip("The number of the level file to load or save.");
  ImGui::SetNextItemWidth(160.0f);
  ImGui::InputInt("levelId", &tool.levelId);
  Tip("The level id stored in the file.");
  Operation("LoadLevel");
  Operation("SaveLevel", false);
  if (!tool.LastMessage().empty()) {
    ImGui::PushStyleColor(ImGuiCol_Text, tool.LastMessageIsError() ? kErrorColor : kNoticeColor);
    // The message is passed as an argument and not as the format, so a percent sign in it prints
    // as it is.
    ImGui::TextWrapped("%s", tool.LastMessage().c_str());
    ImGui::PopStyleColor();
  }
}

void GridPlacement(LevelCreator_Tumblewick& tool) {
  if (!Header("GRID PLACEMENT")) return;
  Slider("rows", tool.rows, game::kMinBoardSide, game::kMaxBoardSide, kRowsTip);
  Slider("columns", tool.columns, game::kMinBoardSide, game::kMaxBoardSide, kColumnsTip);
  ImGui::TextUnformatted("blockedTiles");
  HelpMarker("The tiles that are blocked: the kitten cannot walk onto them.");
  // Blocked tiles have no rotation, so there is no second list to keep in step.
  TileList("blocked", "Add blocked tile", tool.blockedTiles, nullptr);
  ImGui::TextUnformatted("winTiles");
  HelpMarker("The tiles that win the level, each with the rotation of its marker.");
  TileList("win", "Add win tile", tool.winTiles, &tool.winTilesRot);
  Operation("SpawnGrid");
  Operation("ClearGrid", false);
}

void KittenPlacement(LevelCreator_Tumblewick& tool) {
  if (!Header("KITTEN PLACEMENT")) return;
  ImGui::TextUnformatted("kittenData");
  HelpMarker(kKittenTip);
  // The constant counts the kinds and ids start at 0, so the highest id is one less.
  Slider("kittenId", tool.kittenData.kittenId, 0, game::kKittenKinds - 1, kKittenIdTip);
  Slider("kittenPos", tool.kittenData.kittenPos, 0, game::kMaxTileIndex, kKittenPosTip);
  Slider("kittenRotation", tool.kittenData.kittenRotation, 0, game::kMaxRotation,
         kKittenRotationTip);
  Operation("SpawnKitten");
  Operation("ClearKitten", false);
}

void AnimalPlacement(LevelCreator_Tumblewick& tool) {
  if (!Header("ANIMAL PLACEMENT")) return;
  ImGui::TextUnformatted("animalData");
  HelpMarker(kAnimalTip);
  const std::optional<std::size_t> removed =
      RemovableRows(tool.animalData.size(), [&](std::size_t i) {
        game::AnimalData& animal = tool.animalData[i];
        ImGui::SetNextItemWidth(100.0f);
        // What follows ## counts towards the id but is not shown, so "Pos" here and "Pos" among
        // the fences stay separate sliders at the same index.
        Slider("Id##animal", animal.animalId, 0, game::kAnimalKinds - 1, kAnimalIdTip);
        ImGui::SameLine();
        ImGui::SetNextItemWidth(100.0f);
        Slider("Pos##animal", animal.animalPos, 0, game::kMaxTileIndex, kAnimalPosTip);
        ImGui::SameLine();
        ImGui::SetNextItemWidth(60.0f);
        Slider("Rot##animal", animal.animalRotation, 0, game::kMaxRotation, kAnimalRotationTip);
      });
  if (removed) EraseAt(tool.animalData, *removed);
  if (ImGui::SmallButton("Add animal")) tool.animalData.push_back({});
  Operation("SpawnAnimals");
  Operation("ClearAnimals", false);
}

void FencePlacement(LevelCreator_Tumblewick& tool) {
  if (!Header("FENCE PLACEMENT")) return;
  ImGui::TextUnformatted("fenceData");
  HelpMarker(kFenceTip);
  const std::optional<std::size_t> removed =
      RemovableRows(tool.fenceData.size(), [&](std::size_t i) {
        game::FenceData& fence = tool.fenceData[i];
        ImGui::SetNextItemWidth(150.0f);
        Slider("Pos##fence", fence.fencePos, 0, game::kMaxTileIndex, kFencePosTip);
        ImGui::SameLine();
        ImGui::SetNextItemWidth(90.0f);
        Slider("Rot##fence", fence.fenceRotation, 0, game::kMaxRotation, kFenceRotationTip);
      });
  if (removed) EraseAt(tool.fenceData, *removed);
  if (ImGui::SmallButton("Add fence")) tool.fenceData.push_back({});
  Operation("SpawnFences");
  Operation("ClearFences", false);
}

// Takes no tool, since Operation finds the current one itself, and has no header, so it cannot be
// folded away.
void Board() {
  Operation("SpawnFullBoard");
  Operation("Reset");
  Operation("ClearInspector", false);
}

void TestPlay(LevelCreator_Tumblewick& tool) {
  auto* play = tool.GetComponent<game::CreatorTestPlay>();
  // A tool without the test-play component gets no checkbox, message or separator.
  if (!play) return;
  // Read afresh each frame, so the box follows the component's own state and does not just
  // remember the last click.
  bool playing = play->IsPlaying();
  if (ImGui::Checkbox("Test-play", &playing)) {
    if (playing) {
      play->StartTry();
    } else {
      play->StopTry();
    }
  }
  Tip("Walk the kitten one tile at a time with the arrow keys, a swipe or a tile pick. "
      "Blocked tiles and fences stop it; a win tile ends the try.");
  if (!play->LastMessage().empty()) {
    ImGui::PushStyleColor(ImGuiCol_Text, play->TryEnded() ? kNoticeColor : ImVec4(0, 0, 0, 1));
    ImGui::TextWrapped("%s", play->LastMessage().c_str());
    ImGui::PopStyleColor();
  }
  ImGui::Separator();
}

class CreatorPanel final : public engine::ImGuiPanel {
 public:
  [[nodiscard]] bool IsOpen() const override {
    return LevelCreator_Tumblewick::current.Get() != nullptr;
  }

  void Draw() override {
    LevelCreator_Tumblewick* tool = LevelCreator_Tumblewick::current.Get();
    if (!tool) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // Position and size are set every frame, so the panel follows a resized window: 720 high gives
    // a panel of 696, with 12 free above and below.
    ImGui::SetNextWindowPos({12.0f, 12.0f}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({kPanelWidth, screen.y - 24.0f}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.94f);
    if (ImGui::Begin(
            "Level creator: cat and sheep", nullptr,
            ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize)) {
      // The whole board's operations and test-play first, where they are always in view.
      Board();
      TestPlay(*tool);
      // The default width for widgets that set none; a SetNextItemWidth overrides it for one
      // widget only.
      ImGui::PushItemWidth(240.0f);
      LevelData(*tool);
      GridPlacement(*tool);
      KittenPlacement(*tool);
      AnimalPlacement(*tool);
      FencePlacement(*tool);
      ImGui::PopItemWidth();
    }
    // ImGui wants End after every Begin, even one that returned false, so this stays outside the
    // if.
    ImGui::End();
  }
};

}  // namespace

std::unique_ptr<engine::ImGuiPanel> MakeCreatorPanel() { return std::make_unique<CreatorPanel>(); }

void InstallCreatorPanel(engine::SdlBackend& window) {
  // The path is built during this call, so a different assets folder must be set before it.
  engine::InstallImGuiPanel(window, MakeCreatorPanel(),
                            engine::Paths::AssetsPath() / "fonts" / "Andika-Regular.ttf");
}

}  // namespace app
