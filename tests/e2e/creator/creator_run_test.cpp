// The level creator driven by a script as a designer would use it, through the
// real executable: a board built, saved as level 7, cleared and loaded again,
// then walked in test-play with the arrow keys.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "engine/assets/json_record.h"

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::JsonRecord;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CreatorRunTest : public testing::Test {
 protected:
  int Run(const std::string& script, const std::string& flags = "--headless --dev --creator",
          int frames = 270) {
    std::ofstream(folder_ / "script.txt") << script;
    const std::string command = "cd " + folder_.Path().string() + " && timeout 120 " +
                                BRACKENFOLD_APP_PATH + " " + flags + " --frames " +
                                std::to_string(frames) +
                                " --script script.txt --data-dir data >/dev/null 2>stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  JsonRecord Creator(const std::string& dump) {
    auto parsed = engine::ParseJson(ReadText(folder_ / dump));
    EXPECT_TRUE(parsed.value) << dump << ": " << parsed.error;
    return parsed.value ? (*parsed.value)["creator"] : JsonRecord();
  }
  std::string Errors() { return ReadText(folder_ / "stderr.txt"); }

  testing_support::TempFolder folder_{"brackenfold-creator-run"};
};

// 3 rows of 4 columns, the kitten on 0, a fence on the up edge of 1, tile 9
// blocked and the win tile 3:   row 2:  8 [9] 10 11
//                               row 1:  4  5   6  7
//                               row 0:  K  1 | 2 (3)
constexpr const char* kDesigner = R"(# a board as a designer sets it in the panel
1 creator-set rows 3
1 creator-set columns 4
1 creator-set blockedTiles 9
1 creator-set winTiles 3
1 creator-set winTilesRot 2
1 creator-set kittenData 1,0,0
1 creator-set animalData 0,4,2 3,8,0 5,8,1
1 creator-set fenceData 1,0 10,1 10,2
1 creator-set level 7
1 creator-set levelId 70
2 creator SpawnFullBoard
3 state built.json
4 creator SaveLevel
5 creator Reset
5 creator-set rows 1
6 state cleared.json
7 creator LoadLevel
8 state loaded.json
10 creator TestPlay
12 key-down upArrow
13 key-up upArrow
14 key-down upArrow
15 key-up upArrow
16 state fenced.json
18 key-down rightArrow
19 key-up rightArrow
20 key-down upArrow
21 key-up upArrow
22 key-down upArrow
23 key-up upArrow
24 key-down leftArrow
25 key-up leftArrow
26 state won.json
27 quit
)";

TEST_F(CreatorRunTest, ABoardSavedAsLevelSevenLoadsBackTheSameAndCanBeWalked) {
  ASSERT_EQ(Run(kDesigner), 0) << Errors();
  const JsonRecord built = Creator("built.json");
  ASSERT_TRUE(built.is_object());
  EXPECT_EQ(built["board"]["tiles"].size(), 12u);
  EXPECT_EQ(built["board"]["kitten"], JsonRecord::parse(R"([{"id":1,"tile":0,"rot":0}])"));
  EXPECT_EQ(built["board"]["animals"].size(), 3u);
  EXPECT_EQ(built["board"]["fences"].size(), 3u);

  const std::string file = ReadText(folder_ / "data/Vantorel/LevelData/tumblewick/level7.txt");
  EXPECT_TRUE(file.starts_with(R"({"levelId":70,"rows":3,"columns":4,"tiles":[{"id":0,)")) << file;

  const JsonRecord cleared = Creator("cleared.json");
  EXPECT_TRUE(cleared["board"]["tiles"].empty());
  EXPECT_TRUE(cleared["board"]["kitten"].empty());

  const JsonRecord loaded = Creator("loaded.json");
  EXPECT_EQ(loaded["message"], "Level 7 loaded.");
  // The file keeps one animal a tile: the second on tile 8 is gone, all else is as built.
  JsonRecord expected = built["board"];
  expected["animals"].erase(2);
  EXPECT_EQ(loaded["board"], expected);
  EXPECT_EQ(loaded["fields"]["rows"], 3);
  EXPECT_EQ(loaded["fields"]["fenceData"], built["fields"]["fenceData"]);

  const JsonRecord fenced = Creator("fenced.json")["testPlay"];
  EXPECT_EQ(fenced["kittenTile"], 1) << fenced;
  EXPECT_EQ(fenced["message"], "A fence is in the way.");
  const JsonRecord won = Creator("won.json");
  EXPECT_EQ(won["testPlay"]["kittenTile"], 3) << won["testPlay"];
  EXPECT_EQ(won["testPlay"]["ended"], true);
  EXPECT_EQ(won["board"]["kitten"][0]["tile"], 3);
}

TEST_F(CreatorRunTest, ALevelFileThatIsNotTextIsRefusedInAMessageThatDumpsAsValidJson) {
  const fs::path file = folder_ / "data/Vantorel/LevelData/tumblewick/level0.txt";
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << "\x93";
  ASSERT_EQ(Run("1 creator LoadLevel\n2 state refused.json\n3 quit\n",
                "--headless --dev --creator --state-out end.json"),
            0)
      << Errors();
  for (const char* dump : {"refused.json", "end.json"}) {
    SCOPED_TRACE(dump);
    const JsonRecord creator = Creator(dump);
    const std::string message = creator["message"].is_string() ? creator["message"] : "";
    EXPECT_TRUE(message.starts_with("Level 0 is not loaded: its first line is not JSON"))
        << message;
    EXPECT_NE(message.find(R"(last read: '\x93')"), std::string::npos) << message;
  }
}

TEST_F(CreatorRunTest, TheCreatorIsForDevelopmentRunsOnly) {
  EXPECT_EQ(Run("1 quit\n", "--headless --creator"), 2);
  EXPECT_NE(Errors().find("add --dev"), std::string::npos) << Errors();
  EXPECT_EQ(Run("1 creator SpawnGrid\n", "--headless"), 3) << "nothing opens it in a child's run";
  EXPECT_NE(Errors().find("the level creator is not open"), std::string::npos) << Errors();
  // F9 during the start-up does nothing, since the start-up goes on to the title;
  // on the title it opens the creator, in a development run only.
  const std::string f9 =
      "5 key-down f9\n6 key-up f9\n250 key-down f9\n251 key-up f9\n"
      "260 state f9.json\n";
  const auto scene = [this] {
    const auto dump = engine::ParseJson(ReadText(folder_ / "f9.json"));
    return dump.value ? (*dump.value)["scene"].get<std::string>() : std::string();
  };
  ASSERT_EQ(Run(f9, "--headless --dev"), 0) << Errors();
  EXPECT_EQ(scene(), "Creator") << Errors();
  ASSERT_EQ(Run(f9, "--headless"), 0) << Errors();
  EXPECT_EQ(scene(), "Titlescreen");
  EXPECT_EQ(Run("1 creator-set rows 7\n"), 3);
  EXPECT_NE(Errors().find("rows takes one number from 1 to 6"), std::string::npos) << Errors();
}

TEST_F(CreatorRunTest, F9UnderAStoryOrALoadingFadeOpensTheCreatorOnceTheCoverIsGone) {
  struct Case {
    const char* name;
    const char* flags;
    const char* script;  // F9 while the cover is up
    int meanwhile;       // a frame at which the cover is still up
    const char* sceneMeanwhile;
    int frames;
  };
  // The story starts at about frame 92 and has faded out over the level by frame
  // 600; the restart's loading screen fades in from frame 41 and out by frame 110.
  const Case cases[] = {
      {"story", "--headless --dev --story 0", "150 key-down f9\n151 key-up f9\n", 200,
       "Titlescreen", 640},
      {"loading fade", "--headless --dev --level 0",
       "40 press GameUI/Top/Restart\n43 key-down f9\n44 key-up f9\n", 60, "Brackenfold", 200},
  };
  const auto dump = [this](const char* name) {
    auto parsed = engine::ParseJson(ReadText(folder_ / name));
    EXPECT_TRUE(parsed.value) << name << ": " << parsed.error;
    return parsed.value ? *parsed.value : JsonRecord();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run(std::string(c.script) + std::to_string(c.meanwhile) + " state meanwhile.json\n" +
                      std::to_string(c.frames) + " state end.json\n",
                  c.flags, c.frames),
              0)
        << Errors();
    EXPECT_EQ(dump("meanwhile.json")["scene"], c.sceneMeanwhile) << "the creator waits for it";
    const JsonRecord end = dump("end.json");
    EXPECT_EQ(end["scene"], "Creator");
    EXPECT_EQ(end["overlays"]["story"]["showing"], false);
    EXPECT_EQ(end["overlays"]["loading"]["showing"], false);
  }
}

}  // namespace
