/*
 * Takes a snapshot of the running game as one JSON object and writes it to a file. BuildStateDump
 * reads the world, the puzzle's controller and the current instance of each screen, and small
 * builders turn them into sections. Missing objects give null, empty or default values rather than
 * a missing top-level key. WinNoticeCounter works over time instead: Track has to be called while
 * the game runs, so that it is subscribed before the events fire, and the dump only reads its
 * totals.
 */
#include "app/state_dump.h"

#include "engine/platform/file_write.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text_layouter.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"

#include "app/story_state.h"
#if BRACKENFOLD_HAS_CREATOR
#include "game/creator/creator_state.h"
#endif
#include "game/flow/loading_screen.h"
#include "game/flow/message_manager.h"
#include "game/input/piece_keys.h"
#include "game/puzzle/actor_handler.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/grid_actor.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/piece_handler.h"
#include "game/puzzle/piece_shapes.h"
#include "game/state/game_manager.h"
#include "game/ui/demo_hand.h"
#include "game/ui/game_ui.h"
#include "game/ui/level_result.h"
#include "game/ui/levelselect_buttons.h"
#include "game/ui/link_opener.h"
#include "game/ui/parental_gate.h"
#include "game/ui/puzzle_hint.h"
#include "game/ui/title_screen.h"
#include "game/ui/title_texts.h"

namespace app {
namespace {

using engine::JsonRecord;

// Only x and y of the projected point are kept. Without a camera the result is 0, 0, so positions
// in a dump mean something only when the scene has a main camera.
JsonRecord ScreenPoint(const engine::Camera* camera, engine::Vector3 world) {
  if (!camera) return JsonRecord::array({0.0, 0.0});
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  return JsonRecord::array({screen.x, screen.y});
}

const char* ShapeName(game::PieceTypes shape) {
  const game::PieceKind* kind = game::FindPieceKind(shape);
  return kind ? kind->name : "Unknown";
}

// dynamic_cast of a null pointer gives null, so a tile without an actor ends at "none", as does an
// actor of neither type.
const char* AnimalKind(const game::GridActor* actor) {
  if (dynamic_cast<const game::EnemyActor*>(actor)) return "skunk";
  if (dynamic_cast<const game::FriendlyActor*>(actor)) return "friendly";
  return "none";
}

JsonRecord Tiles(const game::GridHandler& grid, const engine::Camera* camera) {
  JsonRecord tiles = JsonRecord::array();
  // Empty references are skipped, so a tile has to be found by its id and not by its place in the
  // array.
  for (const auto& tile : grid.gridTiles) {
    if (!tile) continue;
    const game::GridActor* actor = tile->tileActor.Get();
    JsonRecord entry = JsonRecord::object();
    entry["id"] = tile->gridID;
    entry["screen"] = ScreenPoint(camera, tile->GetTransform().Position());
    entry["cells"] = tile->PieceCount();
    entry["animal"] = AnimalKind(actor);
    entry["covered"] = actor ? actor->isCoverded : false;
    tiles.push_back(std::move(entry));
  }
  return tiles;
}

// Writes each piece with its cells, one for each part that still exists. Skipped pieces make the
// array shorter than gridPieces, so the index that HintState writes as "piece" need not match a
// position here.
JsonRecord Pieces(const game::PieceHandler& spawner, const engine::Camera* camera) {
  JsonRecord pieces = JsonRecord::array();
  for (const auto& piece : spawner.gridPieces) {
    if (!piece) continue;
    JsonRecord cells = JsonRecord::array();
    for (const auto& part : piece->partList) {
      if (!part) continue;
      const engine::Color color = part->FloorColor();
      JsonRecord cell = JsonRecord::object();
      cell["screen"] = ScreenPoint(camera, part->GetTransform().Position());
      cell["tile"] = part->tile ? part->tile->gridID : -1;
      cell["blocker"] = part->isBlocker;
      cell["color"] = JsonRecord::array({color.r, color.g, color.b, color.a});
      cells.push_back(std::move(cell));
    }
    JsonRecord entry = JsonRecord::object();
    entry["pieceID"] = piece->pieceID;
    entry["shape"] = ShapeName(piece->shape);
    entry["held"] = piece->isHeld;
    entry["cells"] = std::move(cells);
    pieces.push_back(std::move(entry));
  }
  return pieces;
}

// The game value is tested first: while it is kNothing, the transition is not looked at. A
// transition that is neither the logo nor the default counts as a picture.
const char* ScreenKind(const game::LastLoadingScreen& screen) {
  if (screen.game == game::LastLoadingScreen::kNothing) return "none";
  if (screen.transition == game::LastLoadingScreen::kLogo) return "logo";
  if (screen.transition == game::LastLoadingScreen::kDefault) return "default";
  return "picture";
}

JsonRecord LoadingOverlay() {
  const game::LoadingScreen* loading = game::LoadingScreen::current.Get();
  if (!loading) return nullptr;
  const game::LastLoadingScreen& screen = loading->lastLoadingScreen;
  JsonRecord entry = JsonRecord::object();
  entry["showing"] = loading->isShowing;
  entry["screen"] = ScreenKind(screen);
  // A transition from 0 up is written as the picture's number, a negative one as -1. The game
  // value plays no part here, so read this together with "screen".
  entry["picture"] = screen.transition >= 0 ? screen.transition : -1;
  entry["fading"] = loading->IsFading();
  entry["opacity"] = loading->ScreenOpacity();
  return entry;
}

JsonRecord MessageOverlay() {
  const game::MessageManager* messages = game::MessageManager::current.Get();
  if (!messages) return nullptr;
  JsonRecord entry = JsonRecord::object();
  entry["visible"] = messages->IsVisible();
  // The text is blanked while the message is hidden, but "kind" and "slidIn" are written either
  // way, so read them together with "visible".
  entry["text"] = messages->IsVisible() ? messages->Text() : "";
  entry["kind"] = messages->IsError() ? "error" : "notice";
  entry["slidIn"] = messages->SlidIn();
  return entry;
}

// The interface camera and the size, in canvas units, of the canvases drawn
// through it (the overlays' canvas; every canvas of the app shares its scaling).
JsonRecord InterfaceCamera(const engine::World& world) {
  // The camera is looked up in the world, but the size comes from the loading screen's canvas, so
  // "found" can be true while "canvasSize" holds only the default Vector2.
  JsonRecord entry = JsonRecord::object();
  entry["found"] = engine::FindUiCamera(world) != nullptr;
  const game::LoadingScreen* loading = game::LoadingScreen::current.Get();
  const engine::Canvas* canvas = loading ? loading->GetComponent<engine::Canvas>() : nullptr;
  const engine::Vector2 size = canvas ? canvas->Size() : engine::Vector2{};
  entry["canvasSize"] = JsonRecord::array({size.x, size.y});
  return entry;
}

// The interface's font for the dump's own layouts of the texts; read once.
const std::shared_ptr<const engine::Font>& InterfaceFont() {
  // The static is set at the first call and kept for the whole process, a null result included;
  // AddTextLayout then leaves its keys out.
  static const std::shared_ptr<const engine::Font> font =
      engine::Font::FromFile(engine::Paths::AssetsPath() / engine::kInterfaceFontFile);
  return font;
}

// A text's lines, its laid-out screen rectangle and its size after any shrinking,
// laid out as the drawer lays it out (the measure does not depend on the scale).
void AddTextLayout(const engine::World& world, const engine::WidgetInfo& info, JsonRecord& entry) {
  // The object is found again by its path. When it, one of the two components or the font is
  // missing, the entry stays as it was: "lines", "textRect" and "fontSize" are then absent, not
  // null.
  const engine::GameObject* object = engine::FindWidget(world, info.path);
  const auto* text = object ? object->GetComponent<engine::TextWidget>() : nullptr;
  const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!text || !rect || !InterfaceFont()) return;
  static engine::TextLayouter layouter;
  const engine::Rect box = rect->GetRect();
  const engine::TextLayoutResult laid =
      layouter.Layout(text->Style(InterfaceFont()), text->Text(), box.width, box.height, 1.0f);
  // Screen pixels per canvas unit, taken from the width and used for both axes: a box 200 units
  // wide that covers 100 pixels gives 0.5. A box without width would mean a division by zero, so
  // it takes 1.
  const float perUnit = box.width > 0.0f ? info.screenRect.width / box.width : 1.0f;
  entry["lines"] = laid.lines;
  // The layout's origin is measured down from the top of the box, while screen y grows upwards, so
  // y is flipped. With a box 40 high, origin.y 5, size.y 20, perUnit 0.5 and the widget at y 100,
  // the text's lower edge is at 100 + (40 - 5 - 20) * 0.5 = 107.5.
  entry["textRect"] =
      JsonRecord::array({info.screenRect.x + laid.origin.x * perUnit,
                         info.screenRect.y + (box.height - laid.origin.y - laid.size.y) * perUnit,
                         laid.size.x * perUnit, laid.size.y * perUnit});
  entry["fontSize"] = laid.fontSize;
}

JsonRecord Widgets(const engine::World& world) {
  JsonRecord widgets = JsonRecord::array();
  for (const engine::WidgetInfo& w : engine::VisibleWidgets(world)) {
    JsonRecord entry = JsonRecord::object();
    entry["path"] = w.path;
    entry["kind"] = w.kind;
    entry["text"] = w.text;
    entry["screen"] = JsonRecord::array(
        {w.screenRect.x, w.screenRect.y, w.screenRect.width, w.screenRect.height});
    entry["opacity"] = w.opacity;
    entry["interactable"] = w.interactable;
    if (w.kind == "Text") AddTextLayout(world, w, entry);
    widgets.push_back(std::move(entry));
  }
  return widgets;
}

JsonRecord SaveSlotSummaries(const game::TitleScreen& title) {
  JsonRecord slots = JsonRecord::array();
  const std::vector<game::LevelData>& saved = game::GameManager::SaveSlots();
  // The save data sets the number of slots. The title may have fewer texts, or empty references
  // among them; such a slot gets an empty text and a false "gold".
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const game::SlotSummary summary = game::SummariseSlot(saved[i]);
    const engine::TextWidget* text = i < title.slotTxts.size() ? title.slotTxts[i].Get() : nullptr;
    JsonRecord entry = JsonRecord::object();
    entry["inUse"] = !saved[i].isEmpty;
    entry["stars"] = summary.stars;
    entry["levelsPlayed"] = summary.levels;
    entry["timePlayed"] = game::PlayTimeText(summary.seconds);
    entry["gold"] = text ? text->HasGradient() : false;
    entry["text"] = text ? text->Text() : "";
    slots.push_back(std::move(entry));
  }
  return slots;
}

JsonRecord LevelGrid(const game::LevelselectButtons& grid) {
  JsonRecord levels = JsonRecord::array();
  for (std::size_t i = 0; i < grid.buttons.size(); ++i) {
    // The difficulties share one level numbering, kLevelButtonCount levels to each: the third
    // button (i = 2) on difficulty 1 asks for level 2 + kLevelButtonCount.
    const int stars = game::GameManager::GetStars(static_cast<int>(i) +
                                                  game::kLevelButtonCount * grid.difficulty);
    JsonRecord entry = JsonRecord::object();
    entry["number"] = static_cast<int>(i) + 1;
    // The lock object decides when there is one; otherwise a negative star count means locked.
    // That negative count is written as 0 stars below. locks is read with the index of buttons, so
    // it must be at least as long.
    entry["locked"] = grid.locks[i] ? grid.locks[i]->ActiveSelf() : stars < 0;
    entry["stars"] = stars < 0 ? 0 : stars;
    entry["interactable"] = grid.buttons[i] ? grid.buttons[i]->Interactable() : false;
    levels.push_back(std::move(entry));
  }
  JsonRecord entry = JsonRecord::object();
  entry["difficulty"] = grid.difficulty;
  entry["caption"] = game::DifficultyCaption(grid.difficulty);
  entry["selected"] = grid.buttonToSelect;
  entry["levels"] = std::move(levels);
  return entry;
}

JsonRecord TitleState() {
  const game::TitleScreen* title = game::TitleScreen::current.Get();
  if (!title) return nullptr;
  JsonRecord entry = JsonRecord::object();
  entry["panel"] = title->OpenPanel();
  entry["busy"] = title->isBusy;
  entry["canInteract"] = title->canInteract;
  entry["language"] = game::GameManager::Language();
  entry["languageName"] = game::LanguageOwnName(game::GameManager::Language());
  entry["currentSlot"] = game::GameManager::CurrentSaveSlot();
  entry["deleteConfirmation"] = title->isAskingToDeleteSaveslot ? title->saveslotToDelete : -1;
  entry["scenery"] = title->curDiff;
  entry["slots"] = SaveSlotSummaries(*title);
  const game::LevelselectButtons* grid = game::LevelselectButtons::current.Get();
  entry["levelSelect"] = grid ? LevelGrid(*grid) : nullptr;
  const game::ParentalGate* gate = title->parentalGate.Get();
  // The question's text is written only while the gate is open and not making the player wait;
  // otherwise "question" is empty.
  const bool asking = gate && gate->IsOpen() && !gate->IsWaiting();
  entry["gate"] =
      JsonRecord{{"open", gate && gate->IsOpen()},
                 {"question", asking && gate->questionTxt ? gate->questionTxt->Text() : ""},
                 {"wait", gate ? gate->SecondsToWait() : 0}};
  return entry;
}

// What the links would have opened; automation records them instead of opening them.
JsonRecord OpenedLinks() {
  JsonRecord links = JsonRecord::array();
  // The cast succeeds only while the current opener is the recording one. With another opener, or
  // none, the list is empty rather than null, just as when no link was opened.
  const auto* recorder =
      dynamic_cast<const game::RecordingLinkOpener*>(game::LinkOpener::Current());
  if (!recorder) return links;
  for (const game::LinkRequest& request : recorder->opened) {
    links.push_back(
        JsonRecord{{"url", request.page.url},
                   {"title", request.page.title},
                   {"backLabel", request.page.backLabel},
                   {"colors", JsonRecord{{"bar", request.colors.bar},
                                         {"text", request.colors.text},
                                         {"background", request.colors.background},
                                         {"loadingIndicator", request.colors.loadingIndicator}}}});
  }
  return links;
}

std::string TextOf(const engine::Ref<engine::TextWidget>& text) {
  const engine::TextWidget* widget = text.Get();
  return widget ? widget->Text() : "";
}

// The puzzle's interface. The story transition, which spans scenes, is an overlay.
JsonRecord Interface() {
  const game::GameUI* ui = game::GameUI::current.Get();
  if (!ui) return nullptr;
  JsonRecord entry = JsonRecord::object();
  entry["seconds"] = ui->secondsPlayed;
  entry["timerRunning"] = ui->IsTimerRunning();
  entry["moves"] = ui->amountOfMoves;
  entry["canInteract"] = ui->canInteract;
  entry["settingsPopup"] = ui->isShowingSettingsPopup;
  // The popup's texts are written even while it is hidden, so read "time" and "moves" together
  // with "shown".
  entry["winPopup"] = JsonRecord{{"shown", ui->isShowingWinPopup},
                                 {"stars", ui->starsWon},
                                 {"time", TextOf(ui->txtTimePopup)},
                                 {"moves", TextOf(ui->txtMovesPopup)}};
  return entry;
}

// The hint last asked for in this puzzle scene: the piece to lay, its tiles and
// turn, or the piece to lift; null before the button is taken.
JsonRecord HintState(const game::PieceHandler* spawner) {
  const game::PuzzleHint* hint = game::PuzzleHint::current.Get();
  if (!hint || !hint->Asked()) return nullptr;
  JsonRecord entry = JsonRecord::object();
  entry["showing"] = hint->IsShowing();
  const std::optional<game::PieceHint>& last = hint->LastHint();
  // A hint was asked for but there is none to give: the entry then ends with just "showing" and
  // "action".
  if (!last) {
    entry["action"] = "none";
    return entry;
  }
  const bool place = last->action == game::PieceHint::Action::Place;
  entry["action"] = place ? "place" : "lift";
  entry["piece"] = last->piece;
  // A negative piece turns into a huge size_t, so the single upper bound check below refuses it
  // too, and the shape becomes "Unknown".
  const auto index = static_cast<std::size_t>(last->piece);
  const game::GridPiece* piece =
      spawner && index < spawner->gridPieces.size() ? spawner->gridPieces[index].Get() : nullptr;
  entry["shape"] = piece ? ShapeName(piece->shape) : "Unknown";
  // A lift gets no tile keys. Returning here also keeps front() away from its tiles; a place hint
  // must name at least one tile.
  if (!place) return entry;
  entry["tile"] = last->tiles.front();
  entry["tiles"] = last->tiles;
  entry["quarterTurns"] = last->quarterTurns;
  entry["taps"] = last->taps;
  return entry;
}

// The hand that shows the first move: whether it shows, its phase, the piece it
// presses on and the tiles it leads that piece to; null outside the puzzle.
JsonRecord DemoState() {
  const game::DemoHand* demo = game::DemoHand::current.Get();
  if (!demo) return nullptr;
  // A negative piece means the hand shows none. "tile" is then -1 even if "tiles" has entries, and
  // the empty() test guards front().
  const bool shown = demo->Piece() >= 0;
  return JsonRecord{{"visible", demo->Visible()},
                    {"phase", game::PhaseName(demo->CurrentPhase())},
                    {"showings", demo->Showings()},
                    {"piece", demo->Piece()},
                    {"tile", shown && !demo->Tiles().empty() ? demo->Tiles().front() : -1},
                    {"tiles", demo->Tiles()}};
}

// What the current save slot holds for the level in play.
JsonRecord SavedLevel() {
  const int level = game::GameManager::level;
  const int slot = game::GameManager::CurrentSaveSlot();
  // Without a slot, or with a level outside 0 to totalLevels - 1, there is nothing to look up.
  // Stars are written unchanged here, so a negative count stays negative, unlike in LevelGrid.
  if (slot < 0 || level < 0 || level >= game::GameManager::totalLevels) return nullptr;
  return JsonRecord{{"slot", slot},
                    {"stars", game::GameManager::GetStars(level)},
                    {"time", game::GameManager::GetTimePlayed(level)},
                    {"moves", game::GameManager::GetMovesMade(level)}};
}

// The keyboard: the interface's selection, and the puzzle's focused and held pieces.
JsonRecord Keys(engine::World& world) {
  const engine::Button* selected = engine::EventSystem::Of(world).Selected();
  const game::PieceKeys* keys = game::PieceKeys::current.Get();
  const auto id = [](const game::GridPiece* piece) { return piece ? piece->pieceID : -1; };
  return JsonRecord{
      {"selected", selected ? JsonRecord(engine::WidgetPath(selected->Owner())) : JsonRecord()},
      {"focus", id(keys ? keys->Focused() : nullptr)},
      {"held", id(keys ? keys->Held() : nullptr)}};
}

}  // namespace

// Moves the subscriptions to the controller that is current now. With the same id as last time it
// returns at once, so repeated calls do not subscribe twice and count an event double. The counts
// are not reset: a win under one controller and another under the next make 2. Without a
// controller it only drops the old connections.
void WinNoticeCounter::Track() {
  game::Brackenfold* controller = game::Brackenfold::current.Get();
  const engine::RefId id = controller ? controller->Id() : engine::RefId{};
  if (id == tracked_) return;
  tracked_ = id;
  removeGameButtonsConnection_.Disconnect();
  gameWinConnection_.Disconnect();
  if (!controller) return;
  // Both callbacks capture this, so the counter must stay at its address for as long as it is
  // subscribed.
  removeGameButtonsConnection_ =
      controller->removeGameButtonsEvent.Subscribe([this] { ++removeGameButtons_; });
  gameWinConnection_ = controller->gameWinEvent.Subscribe([this] { ++gameWin_; });
}

// Describes the moment of the call. Track must have kept notices up to date beforehand, as nothing
// here subscribes or counts.
JsonRecord BuildStateDump(engine::World& world, const WinNoticeCounter& notices) {
  const engine::Camera* camera = engine::Camera::Main(world);
  JsonRecord dump = JsonRecord::object();
  dump["scene"] = world.ActiveSceneName();
  dump["level"] = game::GameManager::level;
  dump["difficulty"] = game::GameManager::difficulty;
  dump["frame"] = world.Clock().FrameCount();
  dump["screen"] = JsonRecord::array({engine::Screen::Width(), engine::Screen::Height()});

  const game::Brackenfold* controller = game::Brackenfold::current.Get();
  // Grid and spawner are reached only through the controller. Without it the board is 0 by 0,
  // "tiles" and "pieces" are empty lists and "ready" is false, so a reader finds these keys in
  // every scene.
  const game::GridHandler* grid = controller ? controller->gridHandler.Get() : nullptr;
  const game::PieceHandler* spawner = controller ? controller->pieceHandler.Get() : nullptr;
  dump["ready"] = controller ? controller->isReady : false;
  dump["board"] = JsonRecord{{"x", grid ? static_cast<int>(grid->gridSize.x) : 0},
                             {"y", grid ? static_cast<int>(grid->gridSize.y) : 0}};
  dump["tiles"] = grid ? Tiles(*grid, camera) : JsonRecord::array();
  dump["pieces"] = spawner ? Pieces(*spawner, camera) : JsonRecord::array();
  dump["events"] = JsonRecord{{"removeGameButtonsEvent", notices.RemoveGameButtons()},
                              {"gameWinEvent", notices.GameWin()}};
  dump["overlays"] = JsonRecord{{"loading", LoadingOverlay()},
                                {"message", MessageOverlay()},
                                {"story", StoryTransitionState()},
                                {"demo", DemoState()},
                                {"uiCamera", InterfaceCamera(world)}};
  dump["title"] = TitleState();
  dump["links"] = OpenedLinks();
  dump["ui"] = Interface();
  dump["hint"] = HintState(spawner);
  dump["save"] = SavedLevel();
  dump["keys"] = Keys(world);
  dump["calm"]["hideClock"] = game::GameManager::HideClock();
  dump["calm"]["calmMotion"] = game::GameManager::CalmMotion();
#if BRACKENFOLD_HAS_CREATOR
  dump["creator"] = game::CreatorState();
#else
  // The key is written in a build without the creator too, so a reader need not know which build
  // made the dump.
  dump["creator"] = nullptr;
#endif
  dump["widgets"] = Widgets(world);
  return dump;
}

// The dump is built in full before the file is written. On false, ScriptRunner logs the text in
// error and ends the run as failed.
bool WriteStateDump(const std::filesystem::path& path, engine::World& world,
                    const WinNoticeCounter& notices, std::string& error) {
  return engine::WriteWholeFile(path, engine::WriteJson(BuildStateDump(world, notices), 2) + "\n",
                                error);
}

}  // namespace app
