#pragma once
// Shared pieces of the interface tests: a world on a 1920x1080 screen (the
// canvases' reference, so one canvas unit is one pixel unless a test changes the
// screen) and shorthands for the widgets the tests build.

#include <string>

#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_factory.h"

#include "tests/support/world_fixture.h"

namespace ui_tests {

class UiFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1920, 1080);
    OpenEmptyScene();
  }
  void TearDown() override {
    WorldFixture::TearDown();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  // A centred rectangle of that size, moved by `at` from its parent's centre.
  static engine::RectTransform& Rect(engine::GameObject& parent, const std::string& name,
                                     engine::Vector2 size, engine::Vector2 at = {}) {
    engine::RectTransform& rect = engine::CreateRect(parent, name);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
  }
  static engine::Image& ImageAt(engine::GameObject& parent, const std::string& name,
                                engine::Vector2 size, engine::Vector2 at = {}) {
    return Rect(parent, name, size, at).Owner().AddComponent<engine::Image>();
  }
  static engine::Button& ButtonAt(engine::GameObject& parent, const std::string& name,
                                  engine::Vector2 size, engine::Vector2 at = {}) {
    engine::Image& image = ImageAt(parent, name, size, at);
    return image.Owner().AddComponent<engine::Button>();
  }
  [[nodiscard]] static engine::Vector2 CentreOf(const engine::Component& widget) {
    return widget.GetComponent<engine::RectTransform>()->ScreenRect().Center();
  }
};

}  // namespace ui_tests
