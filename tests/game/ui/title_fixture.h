#pragma once
// The title scene after the boot, for its tests: the scene reached, and the
// widgets a child taps and reads found by their paths.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"

#include "game/ui/levelselect_buttons.h"
#include "game/ui/title_screen.h"
#include "tests/support/boot_fixture.h"

namespace title_test {

using game::TitleScreen;

class TitleScreenTest : public testing_support::BootFixture {
 protected:
  void SetUp() override {
    StepUntilScene("Titlescreen");
    Step();  // the title screen's start
  }

  TitleScreen& Title() { return *TitleScreen::current; }
  void WaitUntilInteractive() {
    StepUntil([&] { return Title().canInteract && !Title().isBusy; });
  }
  const engine::WidgetInfo* Visible(const std::string& path) {
    widgets_ = engine::VisibleWidgets(world());
    const auto it = std::find_if(widgets_.begin(), widgets_.end(),
                                 [&](const auto& w) { return w.path == path; });
    return it == widgets_.end() ? nullptr : &*it;
  }
  // A finger's tap on a widget of the title screen, and its two frames.
  bool Tap(const std::string& path) { return BootFixture::Tap("Titlescreen/" + path); }
  engine::Button& Button(const std::string& path) {
    engine::GameObject* object = engine::FindWidget(world(), "Titlescreen/" + path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<engine::Button>();
  }
  std::string Text(const std::string& path) {
    engine::GameObject* object = engine::FindWidget(world(), "Titlescreen/" + path);
    return object ? object->GetComponent<engine::TextWidget>()->Text() : "(missing)";
  }
  // The panel that shows: the one whose group is opaque.
  std::string OpenPanel() {
    for (const char* name : {"Menu", "Saveslots", "Levelselect", "Settings", "Calm"}) {
      if (Visible(std::string("Titlescreen/") + name + "/Back") ||
          Visible(std::string("Titlescreen/") + name + "/Title"))
        return name;
    }
    return "none";
  }
  int SceneryInstances() {
    return (Title().environmentHandle1.IsValid() ? 1 : 0) +
           (Title().environmentHandle2.IsValid() ? 1 : 0);
  }
  game::LevelselectButtons& Grid() { return *game::LevelselectButtons::current; }

 private:
  std::vector<engine::WidgetInfo> widgets_;
};

}  // namespace title_test
