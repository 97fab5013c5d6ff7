// The state dump written while a text on screen holds bytes that are not UTF-8,
// as a damaged table or file would give it: the dump is written all the same.

#include "app/state_dump.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_factory.h"

#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

class StateDumpTest : public testing_support::WorldFixture {};

TEST_F(StateDumpTest, ATextThatIsNotUtf8IsDumpedWithReplacementCharacters) {
  OpenEmptyScene();
  engine::GameObject& menu = engine::CreateCanvas(world(), "Titlescreen").Owner();
  engine::RectTransform& rect = engine::CreateRect(menu, "Label");
  rect.SetSizeDelta({300, 80});
  rect.Owner().AddComponent<engine::TextWidget>().SetText("\x93Play\xFF");
  Step();

  const testing_support::TempFolder folder("brackenfold-state-dump");
  std::string error;
  ASSERT_TRUE(app::WriteStateDump(folder / "state.json", world(), app::WinNoticeCounter{}, error))
      << error;
  std::ifstream in(folder / "state.json", std::ios::binary);
  const engine::JsonParseResult dump =
      engine::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(dump.value) << dump.error;
  std::string shown = "none";
  for (const engine::JsonRecord& widget : (*dump.value)["widgets"])
    if (widget["path"] == "Titlescreen/Label") shown = widget["text"];
  EXPECT_EQ(shown, "\xEF\xBF\xBDPlay\xEF\xBF\xBD");
}

}  // namespace
