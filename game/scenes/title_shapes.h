#pragma once
// The title's second layout, for upright screens: each panel's widgets placed
// again in a canvas 1080 wide and at least 1440 high, the level grid re-arranged,
// and the camera's field of view per shape. The wide layout is the one the
// panels are built with.

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class LevelselectButtons;

// Gives the title canvas's panels their upright places; `canvas` is the built
// "Titlescreen" canvas.
void LayOutTitleUpright(engine::GameObject& canvas);
// Six levels a row in two rows on wide screens, four a row in three upright; the
// scroll view's content, `content`, is as wide as the view, so nothing scrolls.
void ArrangeLevelGrid(engine::RectTransform& content, LevelselectButtons& grid);
// The scenery fills the view at either shape: a taller field of view upright.
void FollowShapeWithTitleCamera(engine::Camera& camera);

}  // namespace game
