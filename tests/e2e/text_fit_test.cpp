// Long German words in the small boxes of a 1280x720 window, through the real
// executable's state dump: the title's Quit and the settings' links keep every
// word whole and shrink no further than the least size.

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ui/text_widget.h"

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The words of each laid-out line, joined by spaces, give the text back: no line
// ends inside a word.
std::string JoinedLines(const nlohmann::json& lines) {
  std::string joined;
  for (const nlohmann::json& line : lines) {
    if (!joined.empty()) joined += ' ';
    joined += line.get<std::string>();
  }
  return joined;
}

class TextFitTest : public testing::Test {
 protected:
  nlohmann::json Dump(const std::string& name) const {
    std::ifstream in(folder_ / name);
    return nlohmann::json::parse(in, nullptr, false);
  }

  testing_support::TempFolder folder_{"brackenfold-text-fit"};
};

TEST_F(TextFitTest,
       GermanLabelsInASmallWindowKeepTheirWordsWholeInsideTheirBoxesAtNoLessThanTheLeastSize) {
  std::ofstream(folder_ / "script.txt") << "140 state " << (folder_ / "title.json").string()
                                        << "\n142 press Titlescreen/Menu/Settings\n160 state "
                                        << (folder_ / "settings.json").string() << "\n";
  const std::string command =
      "LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8 timeout 120 " + std::string(BRACKENFOLD_APP_PATH) +
      " --headless --size 1280x720 --frames 170 --script " + (folder_ / "script.txt").string() +
      " --data-dir " + (folder_ / "data").string() + " >/dev/null 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

  struct Case {
    const char* dump;
    const char* path;
    const char* text;
    float designedSize;
  };
  for (const Case& c :
       {Case{"title.json", "Titlescreen/Menu/Quit/Text", "Beenden", 48.0f},
        Case{"settings.json", "Titlescreen/Settings/Privacy/Text", "Datenschutz", 44.0f},
        Case{"settings.json", "Titlescreen/Settings/Terms/Text", "Nutzungsbedingungen", 44.0f},
        Case{"settings.json", "Titlescreen/Settings/Website/Text", "Webseite", 44.0f}}) {
    SCOPED_TRACE(c.path);
    const nlohmann::json dump = Dump(c.dump);
    bool found = false;
    for (const nlohmann::json& widget : dump["widgets"]) {
      if (widget["path"] != c.path) continue;
      found = true;
      EXPECT_EQ(widget["text"], c.text);
      EXPECT_EQ(JoinedLines(widget["lines"]), c.text) << widget["lines"];
      const float size = widget["fontSize"].get<float>();
      EXPECT_GE(size, std::min(engine::TextWidget::kLeastFontSize, c.designedSize));
      EXPECT_LE(size, c.designedSize);
      ASSERT_EQ(widget["textRect"].size(), 4u);
      EXPECT_GT(widget["textRect"][2].get<float>(), 0.0f);
      // The laid-out text stays inside its own box (half a pixel for rounding).
      const nlohmann::json& text = widget["textRect"];
      const nlohmann::json& box = widget["screen"];
      constexpr float kSlack = 0.5f;
      EXPECT_GE(text[0].get<float>() + kSlack, box[0].get<float>()) << text << " in " << box;
      EXPECT_LE(text[0].get<float>() + text[2].get<float>(),
                box[0].get<float>() + box[2].get<float>() + kSlack)
          << text << " in " << box;
    }
    EXPECT_TRUE(found);
  }
}

}  // namespace
