/*
 * Gives the title's widgets their second arrangement, for upright screens, and switches the level
 * grid and the camera with the screen's shape. Fixed widgets come from a table of paths and
 * places, handed to Upright once the panels are built. The grid and the camera need sums as well
 * as places, so they register a callback through OnEveryShape instead. Those callbacks hold
 * references and test them before use.
 */
#include "game/scenes/title_shapes.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

#include "game/state/game_manager.h"
#include "game/ui/levelselect_buttons.h"
#include "game/widgets/screen_shape.h"
#include "game/widgets/widget_kit.h"

namespace game {
namespace {

using engine::Vector2;
using namespace widgets;

// A place on the upright canvas, 1080 wide and 1440 high at least: `at` from
// `anchor`, as the panels' builders give theirs.
struct UprightSpot {
  // Object names from the canvas down, parted by slashes; they must match the names the builders
  // give.
  std::string_view path;
  Vector2 anchor;
  Vector2 at;
  Vector2 size;
};

// The menu stacks its buttons under the name; the other panels put their title
// under Back, which keeps the top left corner (the saved games' cards lay
// themselves out, title_slots.cpp). The toggles stand in a row, the grown-ups' four buttons two by
// two; the tabs take two rows.
constexpr std::array kUprightSpots = {
    UprightSpot{"Menu/Title", kTop, {0.0f, -300.0f}, {1000.0f, 200.0f}},
    UprightSpot{"Menu/Play", kCentre, {0.0f, 100.0f}, {700.0f, 200.0f}},
    UprightSpot{"Menu/LoadGame", kCentre, {0.0f, -160.0f}, {640.0f, 150.0f}},
    UprightSpot{"Menu/Settings", kCentre, {0.0f, -350.0f}, {640.0f, 150.0f}},

    UprightSpot{"Saveslots/Title", kTop, {0.0f, -260.0f}, {1000.0f, 120.0f}},

    UprightSpot{"Settings/Title", kTop, {0.0f, -260.0f}, {1000.0f, 120.0f}},
    UprightSpot{"Settings/Sound", kCentre, {-345.0f, 230.0f}, {320.0f, 220.0f}},
    UprightSpot{"Settings/Music", kCentre, {0.0f, 230.0f}, {320.0f, 220.0f}},
    UprightSpot{"Settings/Language", kCentre, {345.0f, 230.0f}, {320.0f, 220.0f}},
    UprightSpot{"Settings/GrownUps", kCentre, {0.0f, 20.0f}, {1000.0f, 70.0f}},
    UprightSpot{"Settings/Privacy", kCentre, {-250.0f, -120.0f}, {480.0f, 156.0f}},
    UprightSpot{"Settings/Terms", kCentre, {250.0f, -120.0f}, {480.0f, 156.0f}},
    UprightSpot{"Settings/Website", kCentre, {-250.0f, -285.0f}, {480.0f, 156.0f}},
    UprightSpot{"Settings/Calm", kCentre, {250.0f, -285.0f}, {480.0f, 156.0f}},

    UprightSpot{"Levelselect/Difficulty", kTop, {180.0f, -110.0f}, {660.0f, 140.0f}},
    UprightSpot{"Levelselect/Scroll", kCentre, {0.0f, 128.0f}, {1000.0f, 700.0f}},
    UprightSpot{"Levelselect/Tabs", kBottom, {0.0f, 260.0f}, {1000.0f, 330.0f}},

    UprightSpot{"Gate/Card", kCentre, {0.0f, 0.0f}, {1000.0f, 1200.0f}},
    UprightSpot{"Gate/Card/Question", kTop, {0.0f, -270.0f}, {900.0f, 180.0f}},
    UprightSpot{"Gate/Card/Answer", kTop, {0.0f, -430.0f}, {400.0f, 100.0f}},
    UprightSpot{"Gate/Card/Pad", kCentre, {0.0f, -200.0f}, {760.0f, 540.0f}},
    UprightSpot{"Gate/Card/Break", kTop, {0.0f, -270.0f}, {900.0f, 110.0f}},
    UprightSpot{"Gate/Card/Wait", kTop, {0.0f, -420.0f}, {900.0f, 160.0f}},
    UprightSpot{"Gate/Card/Countdown", kCentre, {0.0f, -150.0f}, {760.0f, 320.0f}},
};

// The five tabs: three in the upper row, two centred under them.
constexpr std::array<Vector2, kDifficultyCount> kUprightTabs = {
    Vector2{-330.0f, 85.0f}, Vector2{0.0f, 85.0f}, Vector2{330.0f, 85.0f}, Vector2{-165.0f, -85.0f},
    Vector2{165.0f, -85.0f}};

// How the twelve level buttons stand at one shape, and the scroll view around them.
struct GridArrangement {
  int perRow;
  Vector2 spacing;
  // The scroll content's width, not the grid's own, which PlaceLevels works out from the spacing.
  float viewWidth;
};
constexpr GridArrangement kWideGrid{kLevelsPerRow, {248.0f, 248.0f}, 1600.0f};
// Twelve buttons in fours make three rows: 3 * 240 + 200 = 920 across and 2 * 240 + 200 = 680 up,
// which fits the 1000 by 700 of "Levelselect/Scroll".
constexpr GridArrangement kUprightGrid{4, {240.0f, 240.0f}, 1000.0f};
constexpr float kLevelButtonSize = 200.0f;

// Goes down one name at a time: "Gate/Card/Pad" looks for Gate in the root, Card in Gate and Pad
// in Card. A missing step ends the walk with null, and an empty path gives the root itself.
engine::GameObject* ObjectAt(engine::GameObject& root, std::string_view path) {
  engine::GameObject* object = &root;
  while (object && !path.empty()) {
    const std::size_t slash = path.find('/');
    object = object->FindChild(path.substr(0, slash));
    // After the last name nothing is left of the path, which ends the loop.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return object;
}

// A path that leads nowhere costs a warning and null, so the other spots are still laid out.
engine::RectTransform* RectAt(engine::GameObject& root, std::string_view path) {
  engine::GameObject* object = ObjectAt(root, path);
  engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect)
    engine::Log::Warning("The title has no '" + std::string(path) +
                         "'; it keeps its wide place on upright screens.");
  return rect;
}

void PlaceLevels(engine::GameObject& gridObject, const GridArrangement& arrangement) {
  // Rounds up, so a part-filled last row still counts: (12 + 4 - 1) / 4 = 3.
  const int rows = (kLevelButtonCount + arrangement.perRow - 1) / arrangement.perRow;
  for (int i = 0; i < kLevelButtonCount; ++i) {
    engine::GameObject* level = gridObject.GetChild(static_cast<std::size_t>(i));
    auto* rect = level ? level->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const float column = static_cast<float>(i % arrangement.perRow);
    const float row = static_cast<float>(i / arrangement.perRow);
    // Centres the block on the grid, with the first row on top. In fours at 240 apart, level 0
    // lands at (-360, 240) and level 5, in column 1 of row 1, at (-120, 0).
    rect->SetAnchoredPosition(
        {(column - static_cast<float>(arrangement.perRow - 1) / 2.0f) * arrangement.spacing.x,
         (static_cast<float>(rows - 1) / 2.0f - row) * arrangement.spacing.y});
  }
  // The spacing runs from centre to centre, so the outer halves of the end buttons add one more
  // button's size.
  const float width =
      static_cast<float>(arrangement.perRow - 1) * arrangement.spacing.x + kLevelButtonSize;
  const float height = static_cast<float>(rows - 1) * arrangement.spacing.y + kLevelButtonSize;
  if (auto* rect = gridObject.GetComponent<engine::RectTransform>())
    rect->SetSizeDelta({width, height});
}

}  // namespace

void LayOutTitleUpright(engine::GameObject& canvas) {
  for (const UprightSpot& spot : kUprightSpots) {
    if (engine::RectTransform* rect = RectAt(canvas, spot.path))
      Upright(*rect, spot.anchor, spot.at, spot.size);
  }
  engine::GameObject* tabs = ObjectAt(canvas, "Levelselect/Tabs");
  // Child d is the tab of difficulty d. The loop stops at the shorter of the table and the
  // children, and does not start without the tabs.
  for (std::size_t d = 0; tabs && d < kUprightTabs.size() && d < tabs->ChildCount(); ++d) {
    if (auto* rect = tabs->GetChild(d)->GetComponent<engine::RectTransform>())
      Upright(*rect, kCentre, kUprightTabs[d], rect->SizeDelta());
  }
}

// The grid's owner carries the callback, which moves the buttons, sizes the content and tells the
// grid its row length. These three go together: a new arrangement with the old row length would
// leave the grid counting rows that are not on the screen.
void ArrangeLevelGrid(engine::RectTransform& content, LevelselectButtons& grid) {
  engine::Ref<engine::RectTransform> contentRef = content;
  engine::Ref<LevelselectButtons> gridRef = grid;
  OnEveryShape(grid.Owner(), [gridRef, contentRef](ScreenShape shape) {
    LevelselectButtons* levels = gridRef.Get();
    if (!levels) return;
    const GridArrangement& arrangement = shape == ScreenShape::Upright ? kUprightGrid : kWideGrid;
    PlaceLevels(levels->Owner(), arrangement);
    if (engine::RectTransform* rect = contentRef.Get())
      rect->SetSizeDelta({arrangement.viewWidth, 0.0f});
    levels->SetLevelsPerRow(arrangement.perRow);
  });
}

void FollowShapeWithTitleCamera(engine::Camera& camera) {
  engine::Ref<engine::Camera> cameraRef = camera;
  OnEveryShape(camera.Owner(), [cameraRef](ScreenShape shape) {
    engine::Camera* view = cameraRef.Get();
    if (!view) return;
    // A narrow wide screen sees more of the scenery's sides; an upright one keeps
    // the trees and the sky above the meadow in view.
    float degrees = view->Aspect() < GameManager::smallScreenAspectZone ? 50.0f : 40.0f;
    // Set last, so an upright screen gets 68 degrees whatever the aspect test chose.
    if (shape == ScreenShape::Upright) degrees = 68.0f;
    view->SetFieldOfView(degrees);
  });
}

}  // namespace game
