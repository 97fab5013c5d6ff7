// Text the game did not write, with bytes that are not UTF-8, on the screen of the
// real executable: the state dump stays valid JSON and the run ends as asked.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped assets with an English table whose line `line` (from 1) is `text`.
fs::path AssetsWithEnglishLine(const fs::path& folder, int line, const std::string& text) {
  const fs::path shipped = fs::path(BRACKENFOLD_SOURCE_DIR) / "assets";
  const fs::path tables = folder / "resources/Translations";
  fs::create_directories(tables);
  for (const auto& entry : fs::directory_iterator(shipped)) {
    if (entry.path().filename() != "resources")
      fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(shipped / "resources/Translations")) {
    if (entry.path().filename() != "English.txt")
      fs::create_symlink(entry.path(), tables / entry.path().filename());
  }
  std::string english = ReadText(shipped / "resources/Translations/English.txt");
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = english.find('\n', start) + 1;
  english.replace(start, english.find('\n', start) - start, text);
  std::ofstream(tables / "English.txt", std::ios::binary) << english;
  return folder;
}

TEST(OutsideTextTest, ATitleTextThatIsNotUtf8IsDumpedAsValidJsonAndTheRunEndsWell) {
  const testing_support::TempFolder folder("brackenfold-outside-text");
  // Line 12 of the tables is "Play"; 0x93 is a curly quote saved as Windows-1252.
  const fs::path assets = AssetsWithEnglishLine(folder / "assets", 12, "\x93Play\xFF");
  std::ofstream(folder / "script.txt") << "140 state title.json\n";
  const std::string command = "cd " + folder.Path().string() + " && timeout 120 " +
                              BRACKENFOLD_APP_PATH + " --headless --frames 150" +
                              " --script script.txt --state-out end.json --data-dir data" +
                              " --assets-dir " + assets.string() + " >/dev/null 2>stderr.txt";
  const int status = std::system(command.c_str());
  const std::string errors = ReadText(folder / "stderr.txt");
  ASSERT_TRUE(WIFEXITED(status)) << errors;
  EXPECT_EQ(WEXITSTATUS(status), 0) << errors;

  for (const char* name : {"title.json", "end.json"}) {
    SCOPED_TRACE(name);
    const nlohmann::json dump = nlohmann::json::parse(ReadText(folder / name), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    std::string play = "none";
    for (const nlohmann::json& widget : dump["widgets"])
      if (widget["path"] == "Titlescreen/Menu/Play/PlayText") play = widget["text"];
    EXPECT_EQ(play, "\xEF\xBF\xBDPlay\xEF\xBF\xBD");
  }
  EXPECT_NE(errors.find("Translations/English has bytes that are not UTF-8 on line 12;"),
            std::string::npos)
      << errors;
}

}  // namespace
