// The level creator's level files: what SaveLevel writes, what LoadLevel takes
// back, and that a file it cannot use changes nothing.

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/creator/creator_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::BoardFields;
using game::TileData;

// Reads in binary mode so line ends arrive as the bytes on disk, which the byte-for-byte
// comparison needs. A file that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folders are made first because opening a stream does not create them. The unnamed stream
// closes at the end of its statement, so the text is on disk before the caller goes on to load it.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A 2 x 3 board with something of every kind, two animals and three fences on tile 4.
BoardFields SmallBoard() {
  // Kitten and animal entries are kind, tile and rotation; fence entries are tile and rotation.
  // winTilesRot pairs with winTiles by position, so tile 5 is turned 3 and tile 2 is turned 1. The
  // lists are not in tile order, which lets a load show the order the file imposes.
  BoardFields board;
  board.levelId = 12;
  board.rows = 2;
  board.columns = 3;
  board.blockedTiles = {1};
  board.winTiles = {5, 2};
  board.winTilesRot = {3, 1};
  board.kittenData = {2, 0, 1};
  board.animalData = {{4, 4, 2}, {7, 4, 0}, {0, 3, 1}};
  board.fenceData = {{4, 2}, {0, 1}, {4, 0}, {4, 3}};
  return board;
}

class LevelFileTest : public creator_testing::CreatorFixture {
 protected:
  // Both steps are needed before a save: the fields supply the contents, and the number of tiles
  // laid out decides how many are written.
  void UseBoard(const BoardFields& board) {
    static_cast<BoardFields&>(tool()) = board;
    tool().SpawnFullBoard();
  }
};

TEST_F(LevelFileTest, ASavedLevelLoadsBackIntoTheSamePanelAndSavesByteForByteTheSame) {
  UseBoard(SmallBoard());
  tool().level = 7;
  tool().SaveLevel();
  const std::string saved = ReadText(LevelFile(7));
  ASSERT_FALSE(saved.empty()) << tool().LastMessage();
  // The first line break is also the last character.
  EXPECT_EQ(saved.find('\n'), saved.size() - 1) << "one line and its end";
  // Tile 0 shows both cases of the format: its kitten (kind 2, turned 1) and its one fence are
  // written out, while the win marker and animal it lacks get -1.
  EXPECT_TRUE(saved.starts_with(
      R"({"levelId":12,"rows":2,"columns":3,"tiles":[{"id":0,"isBlocked":false,"isWinTile":false,)"
      R"("winTileRot":-1,"hasKitten":true,"kittenId":2,"kittenPos":0,"kittenRot":1,"hasAnimal":false,)"
      R"("animalId":-1,"animalRot":-1,"fences":1,"fencesRot":[1]},)"))
      << saved;

  tool().Reset();
  // Blanking the fields means that whatever is compared below came from the file. The level number
  // is not among them and stays 7, so the same file is read.
  static_cast<BoardFields&>(tool()) = {};
  tool().LoadLevel();
  EXPECT_FALSE(tool().LastMessageIsError()) << tool().LastMessage();
  BoardFields expected = SmallBoard();
  // The file keeps one animal a tile, the first of the list; wins come in tile order.
  expected.animalData = {{0, 3, 1}, {4, 4, 2}};
  expected.winTiles = {2, 5};
  // The rotations move along with their tiles: tile 2 keeps 1 and tile 5 keeps 3.
  expected.winTilesRot = {1, 3};
  // Fences are grouped by tile, but those on one tile keep their list order, so tile 4 still has
  // 2, 0, 3.
  expected.fenceData = {{0, 1}, {4, 2}, {4, 0}, {4, 3}};
  EXPECT_EQ(static_cast<const BoardFields&>(tool()), expected);
  EXPECT_EQ(tool().tileParent->ChildCount(), 6u) << "and it is laid out";
  // Two of the three animals are left, because the second one on tile 4 was dropped when saving.
  EXPECT_EQ(tool().sheepParent->ChildCount(), 2u);
  EXPECT_EQ(tool().fencesParent->ChildCount(), 4u);

  // The reordered lists give the same text, since the file goes tile by tile whatever the order
  // between tiles in the panel.
  tool().SaveLevel();
  EXPECT_EQ(ReadText(LevelFile(7)), saved);
}

TEST_F(LevelFileTest, SavingWritesTheTilesThatAreLaidOut) {
  UseBoard(SmallBoard());  // 2 x 3 laid out
  // The panel now says 3 x 4 while 2 x 3 is still laid out. The file takes its rows and columns
  // from the panel, but its 6 tiles from the layout, not 12.
  tool().rows = 3;
  tool().columns = 4;
  tool().SaveLevel();
  const game::LevelTextRead read = game::ReadLevelText(ReadText(LevelFile(0)));
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.data.rows, 3);
  EXPECT_EQ(read.data.columns, 4);
  EXPECT_EQ(read.data.tiles.size(), 6u);

  // Clearing removes the laid-out tiles and leaves the panel's fields, so the file still says 3
  // rows.
  tool().ClearGrid();
  tool().SaveLevel();
  const game::LevelTextRead cleared = game::ReadLevelText(ReadText(LevelFile(0)));
  ASSERT_TRUE(cleared.ok) << cleared.error;
  EXPECT_TRUE(cleared.data.tiles.empty()) << "none after a clear";
  EXPECT_EQ(cleared.data.rows, 3);
}

TEST_F(LevelFileTest, AFileOfMoreOrFewerTilesThanItsRowsAndColumnsLoadsOntoTheirBoard) {
  // Laid out 2 x 3, saved as 5 x 6: six tiles on a board of thirty.
  UseBoard(SmallBoard());
  tool().rows = 5;
  tool().columns = 6;
  tool().SaveLevel();
  tool().Reset();
  static_cast<BoardFields&>(tool()) = {};
  tool().LoadLevel();
  EXPECT_EQ(tool().LastMessage(), "Level 0 loaded; its 6 tiles are laid out as 5 x 6.");
  EXPECT_FALSE(tool().LastMessageIsError());
  EXPECT_EQ(tool().rows, 5);
  EXPECT_EQ(tool().columns, 6);
  EXPECT_EQ(tool().blockedTiles, std::vector<std::int32_t>{1});
  // Tiles carry over by number, not by place: tile 5 was row 1, column 2 of the 2 x 3 board and is
  // now row 0, column 5.
  EXPECT_EQ(tool().winTiles, (std::vector<std::int32_t>{2, 5}));
  EXPECT_EQ(tool().tileParent->ChildCount(), 30u);
  EXPECT_EQ(tool().kittenParent->ChildCount(), 1u);
  EXPECT_EQ(tool().sheepParent->ChildCount(), 2u);
  EXPECT_EQ(tool().fencesParent->ChildCount(), 4u);

  // Laid out 3 x 4 with the kitten on tile 10, saved as 1 x 2: the kitten's tile
  // is in the panel, but not on the two tiles laid out.
  BoardFields wide;
  wide.rows = 3;
  wide.columns = 4;
  wide.kittenData = {1, 10, 2};
  wide.blockedTiles = {0, 11};
  UseBoard(wide);
  tool().rows = 1;
  tool().columns = 2;
  tool().SaveLevel();
  // Capturing starts after the save, so the log holds just what the load says.
  testing_support::LogCapture log;
  tool().LoadLevel();
  EXPECT_EQ(tool().LastMessage(), "Level 0 loaded; its 12 tiles are laid out as 1 x 2.");
  // The panel keeps the kitten and blocked tile 11 although neither fits on two tiles; what does
  // not fit is left out of the layout alone.
  EXPECT_EQ(tool().kittenData, (game::KittenData{1, 10, 2}));
  EXPECT_EQ(tool().blockedTiles, (std::vector<std::int32_t>{0, 11}));
  EXPECT_EQ(tool().tileParent->ChildCount(), 2u);
  EXPECT_EQ(tool().kittenParent->ChildCount(), 0u);
  EXPECT_TRUE(log.Contains("The kitten on tile 10 is left out: the board has 2 tiles."));
}

TEST_F(LevelFileTest, AMissingFileLeavesTheBoardAsItWas) {
  UseBoard(SmallBoard());
  // Nothing has written a level 3 into the test's own folder. A file that is absent is not an
  // error, unlike one that is there but cannot be used.
  tool().level = 3;
  tool().LoadLevel();
  EXPECT_EQ(static_cast<const BoardFields&>(tool()), SmallBoard());
  EXPECT_EQ(tool().tileParent->ChildCount(), 6u);
  EXPECT_FALSE(tool().LastMessageIsError());
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// One tile of a 1 x 1 board, with `tile` spliced in after its id.
std::string OneTileLevel(const std::string& tile) {
  // The id comes first and is fixed at 0, so the spliced text must hold the remaining keys without
  // a leading or trailing comma.
  return R"({"levelId":1,"rows":1,"columns":1,"tiles":[{"id":0,)" + tile + "}]}\n";
}
// A tile with nothing on it: the flags are false, kinds, positions and rotations are -1, and the
// fence count matches the empty list. A flag and its values must agree, so a case that sets one
// has to set the others too.
const std::string kPlainTile =
    R"("isBlocked":false,"isWinTile":false,"winTileRot":-1,"hasKitten":false,"kittenId":-1,)"
    R"("kittenPos":-1,"kittenRot":-1,"hasAnimal":false,"animalId":-1,"animalRot":-1,"fences":0,)"
    R"("fencesRot":[])";

TEST_F(LevelFileTest, AFileThatCannotBeUsedChangesNothingAndSaysSoOnce) {
  ASSERT_NE(game::ReadLevelText(OneTileLevel(kPlainTile)).ok, false)
      << "the fixture itself is good";
  // Changes the first match in a copy of the text. If the text to replace is not found, replace
  // throws, so a mistyped key fails the test instead of passing the text on unchanged.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Each case should fail for one reason, so the values around the bad one are made valid: the
  // kitten of kind 5 also gets its flag, position 0 and rotation 0. The tile count is one more
  // than 6 x 6 allows, 1 + 36 = 37. The number 18446744073709551615 is 2^64 - 1, which would turn
  // into -1 if forced into a signed type, and -1 is just what a tile without a kitten holds, so it
  // must be rejected before any such conversion.
  const struct {
    const char* name;
    std::string text;
    // A fragment to look for in the message, not the whole of it.
    const char* reason;
  } cases[] = {
      {"malformed", R"({"levelId":1,"rows":)", "is not JSON"},
      {"not a record", "[1,2,3]\n", "is not a record"},
      {"empty", "", "is not JSON"},
      {"too large", std::string(game::kMaxLevelFileBytes + 1, ' '), "larger than 65536 bytes"},
      {"rows out of range", R"({"levelId":1,"rows":7,"columns":1,"tiles":[]})", "\"rows\" is 7"},
      {"columns zero", R"({"levelId":1,"rows":2,"columns":0,"tiles":[]})", "\"columns\" is 0"},
      {"more tiles than a board has",
       R"({"levelId":1,"rows":6,"columns":6,"tiles":[{})" + Repeated(",{}", 36) + "]}",
       "\"tiles\" has 37 tiles, more than the 36 of a 6 x 6 board"},
      {"tiles out of order", replaced(OneTileLevel(kPlainTile), R"("id":0)", R"("id":1)"),
       "\"id\" is 1"},
      {"kitten kind out of range",
       OneTileLevel(replaced(
           replaced(replaced(replaced(kPlainTile, R"("hasKitten":false)", R"("hasKitten":true)"),
                             R"("kittenId":-1)", R"("kittenId":5)"),
                    R"("kittenPos":-1)", R"("kittenPos":0)"),
           R"("kittenRot":-1)", R"("kittenRot":0)")),
       "\"kittenId\" is 5"},
      {"kitten off the board",
       OneTileLevel(replaced(
           replaced(replaced(replaced(kPlainTile, R"("hasKitten":false)", R"("hasKitten":true)"),
                             R"("kittenId":-1)", R"("kittenId":0)"),
                    R"("kittenPos":-1)", R"("kittenPos":1)"),
           R"("kittenRot":-1)", R"("kittenRot":0)")),
       "\"kittenPos\" is 1"},
      {"animal kind out of range",
       OneTileLevel(
           replaced(replaced(replaced(kPlainTile, R"("hasAnimal":false)", R"("hasAnimal":true)"),
                             R"("animalId":-1)", R"("animalId":11)"),
                    R"("animalRot":-1)", R"("animalRot":0)")),
       "\"animalId\" is 11"},
      {"win marker turned too far",
       OneTileLevel(replaced(replaced(kPlainTile, R"("isWinTile":false)", R"("isWinTile":true)"),
                             R"("winTileRot":-1)", R"("winTileRot":4)")),
       "\"winTileRot\" is 4"},
      {"a rotation without a win tile",
       OneTileLevel(replaced(kPlainTile, R"("winTileRot":-1)", R"("winTileRot":0)")),
       "\"winTileRot\" is 0, not -1"},
      {"fences and rotations disagree",
       OneTileLevel(replaced(kPlainTile, R"("fences":0)", R"("fences":2)")), "has 0 rotations"},
      {"fence rotation out of range",
       OneTileLevel(replaced(replaced(kPlainTile, R"("fences":0)", R"("fences":1)"),
                             R"("fencesRot":[])", R"("fencesRot":[9])")),
       "holds 9"},
      {"a count past 64 bits",
       OneTileLevel(replaced(kPlainTile, R"("kittenId":-1)", R"("kittenId":18446744073709551615)")),
       "\"kittenId\" is 18446744073709551615"},
      {"a number as text", R"({"levelId":1,"rows":"3","columns":1,"tiles":[]})",
       "\"rows\" is not a whole number"},
      {"a fraction", R"({"levelId":1.5,"rows":1,"columns":1,"tiles":[]})",
       "\"levelId\" is not a whole number"},
      {"a flag as a number",
       OneTileLevel(replaced(kPlainTile, R"("isBlocked":false)", R"("isBlocked":0)")),
       "\"isBlocked\" is not true or false"},
      {"tiles not a list", R"({"levelId":1,"rows":1,"columns":1,"tiles":{}})",
       "\"tiles\" is not a list"},
      {"a key missing", R"({"levelId":1,"rows":1,"tiles":[]})", "\"columns\" is missing"},
  };
  UseBoard(SmallBoard());
  // Gives the text a save would write now, without touching the file. It uses the laid-out tile
  // count as well as the fields, so a change in either shows up.
  const auto saved = [this] {
    return game::WriteLevelText(
        game::BuildTileData(tool(), static_cast<int>(tool().tileParent->ChildCount())));
  };
  const std::string before = saved();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(LevelFile(0), c.text);
    // A fresh capture for each case keeps the counts below from adding up across cases.
    testing_support::LogCapture log;
    tool().LoadLevel();
    EXPECT_EQ(static_cast<const BoardFields&>(tool()), SmallBoard());
    EXPECT_EQ(tool().tileParent->ChildCount(), 6u);
    EXPECT_EQ(tool().kittenParent->ChildCount(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // Together with the count above, this means the error is the sole line logged, with no warning
    // or note beside it.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(tool().LastMessageIsError());
    EXPECT_NE(tool().LastMessage().find(c.reason), std::string::npos) << tool().LastMessage();
    EXPECT_EQ(saved(), before);
  }
}

TEST_F(LevelFileTest, OnlyTheFirstLineIsRead) {
  // OneTileLevel ends with a line break, so the text that is not JSON falls on the second line.
  // Were the whole file parsed, the load would fail.
  WriteText(LevelFile(0), OneTileLevel(kPlainTile) + "not json at all\n");
  tool().LoadLevel();
  EXPECT_FALSE(tool().LastMessageIsError()) << tool().LastMessage();
  EXPECT_EQ(tool().rows, 1);
}

}  // namespace
