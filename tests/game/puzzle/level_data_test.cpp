// The level record's JSON form, the piece-type table and the shapes.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/brackenfold_level_data.h"
#include "game/puzzle/piece_shapes.h"
#include "game/puzzle/piece_type_handler.h"

namespace {

using game::BrackenfoldLevelData;
using game::CellOffset;
using game::PieceTypes;

TEST(LevelDataTest, WritesCompactJsonWithKeysInFieldOrder) {
  BrackenfoldLevelData level;
  level.gridSize = {3, 3};
  level.pieceTypes = {6, 3, 1, 0};
  level.skunkPositions = {1, 5};
  level.friendlyPositions = {0};
  const std::string text = level.ToJson();
  EXPECT_EQ(
      text,
      R"({"gridSize":{"x":3,"y":3},"pieceTypes":[6,3,1,0],"skunkPositions":[1,5],"friendlyPositions":[0]})");
  std::string error;
  // Reading the text back has to give an equal record; a failed read would not compare equal to
  // the level.
  EXPECT_EQ(BrackenfoldLevelData::FromJson(text, error), level);
}

TEST(LevelDataTest, EmptyListsAndExtraKeysAreAccepted) {
  std::string error;
  auto level = BrackenfoldLevelData::FromJson(
      R"({"gridSize":{"x":2,"y":4},"pieceTypes":[],"skunkPositions":[],"friendlyPositions":[],"extra":true})",
      error);
  // An empty list is a value and is accepted, and a key the record does not know is passed over. A
  // key that is absent is another matter, as the next test shows.
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->gridSize, (game::GridSize{2, 4}));
  EXPECT_TRUE(level->pieceTypes.empty());
  EXPECT_TRUE(level->skunkPositions.empty());
}

// If a missing key were read as an empty list or a zero, a damaged file would pass for a playable
// level. The error must name the missing key, also one inside gridSize, such as "y".
TEST(LevelDataTest, ATextWithoutOneOfItsKeysIsMalformedNotAnEmptyLevel) {
  const struct {
    const char* text;
    const char* missing;
  } cases[] = {
      {"{}", "\"gridSize\""},
      {R"({"pieceTypes":[],"skunkPositions":[],"friendlyPositions":[]})", "\"gridSize\""},
      {R"({"gridSize":{"x":2},"pieceTypes":[],"skunkPositions":[],"friendlyPositions":[]})",
       "\"y\""},
      {R"({"gridSize":{"x":2,"y":2},"skunkPositions":[],"friendlyPositions":[]})",
       "\"pieceTypes\""},
      {R"({"gridSize":{"x":2,"y":2},"pieceTypes":[],"skunkPositions":[]})",
       "\"friendlyPositions\""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(BrackenfoldLevelData::FromJson(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.missing), std::string::npos) << c.text << ": " << error;
  }
}

TEST(LevelDataTest, DamagedTextsGiveNoRecordAndAReason) {
  // One byte over the limit by itself. Appended to a valid record below, it leaves the length as
  // the one thing wrong.
  const std::string huge(BrackenfoldLevelData::kMaxTextBytes + 1, ' ');
  // Whole records but for the one fault, so each fails for its own reason.
  const auto record = [](const std::string& size, const std::string& pieces,
                         const std::string& skunks, const std::string& friends) {
    // The arguments go in as raw JSON, so a case can choose the wrong type: "[3,3]" as the size
    // turns gridSize into an array.
    return R"({"gridSize":)" + size + R"(,"pieceTypes":)" + pieces + R"(,"skunkPositions":)" +
           skunks + R"(,"friendlyPositions":)" + friends + "}";
  };
  // The cases run from texts that are no record at all, through wrong types, to numbers out of
  // range: 1.5 is no whole tile number, 99999999999 does not fit a 32-bit int, and a board of
  // 100000 by 100000 would have 10,000,000,000 tiles. The last ones test the limits on length and
  // nesting.
  const std::string cases[] = {
      "",
      "{\"gridSize\":",
      "[1,2,3]",
      record(R"({"x":"3","y":3})", "[]", "[]", "[]"),
      record("[3,3]", "[]", "[]", "[]"),
      record(R"({"x":3,"y":3})", R"("6310")", "[]", "[]"),
      record(R"({"x":3,"y":3})", "[]", "[1.5]", "[]"),
      record(R"({"x":3,"y":3})", "[]", "[]", "[99999999999]"),
      record(R"({"x":100000,"y":100000})", "[]", "[]", "[]"),
      record(R"({"x":-1,"y":3})", "[]", "[]", "[]"),
      record(R"({"x":3,"y":3})", "[]", "[]", "[]") + huge,
      R"({"a":[[[[[[[[[[[[1]]]]]]]]]]]]})",
  };
  for (const std::string& text : cases) {
    std::string error;
    // Prints the first 60 characters, since one of the texts is longer than the size limit.
    EXPECT_FALSE(BrackenfoldLevelData::FromJson(text, error)) << text.substr(0, 60);
    EXPECT_FALSE(error.empty());
  }
}

TEST(PieceTypeTableTest, ShippedTableHasTheEntriesTheDefaultLevelUses) {
  auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  ASSERT_TRUE(table);
  // Seven entries cover the type numbers 0 to 6.
  EXPECT_GE(table->types.size(), 7u);
}

TEST(PieceTypeTableTest, RejectsUnknownShapesAndWrongTypes) {
  // 4294967297 is 2^32 + 1, which cut down to 32 bits would turn into the valid cell 1, so the
  // range has to be checked before the number is narrowed.
  for (const char* text : {R"({"types":[{"type":4}]})", R"({"types":[{"blockedParts":[0]}]})",
                           R"({"types":[{"type":0,"blockedParts":"0"}]})",
                           R"({"types":[{"type":0,"blockedParts":[4294967297]}]})", R"([])"}) {
    std::string error;
    EXPECT_FALSE(game::PieceTypeHandler::ParseTypes(text, error)) << text;
  }
}

// Shifts the cells until the lowest column and row are 0 and sorts them, so that equal shapes
// compare equal wherever they lie and however they are listed. For example (0, -1), (0, 0) becomes
// (0, 0), (0, 1). The list must not be empty, as the minimum is dereferenced.
std::vector<CellOffset> Normalised(std::vector<CellOffset> cells) {
  const int minC = std::min_element(cells.begin(), cells.end(), [](auto a, auto b) {
                     return a.column < b.column;
                   })->column;
  const int minR = std::min_element(cells.begin(), cells.end(), [](auto a, auto b) {
                     return a.row < b.row;
                   })->row;
  for (auto& c : cells) c = {c.column - minC, c.row - minR};
  std::sort(cells.begin(), cells.end(), [](auto a, auto b) {
    return a.column != b.column ? a.column < b.column : a.row < b.row;
  });
  return cells;
}

TEST(PieceShapesTest, MirroredFiveCellShapeIsNoQuarterTurnOfTheOther) {
  const auto plain = game::PieceCells(PieceTypes::Quintuple);
  // The two iterators come from separate calls, which works because PieceCells gives a view of one
  // lasting table and not a new list each time.
  const auto mirrored = Normalised({game::PieceCells(PieceTypes::QuintupleMirrored).begin(),
                                    game::PieceCells(PieceTypes::QuintupleMirrored).end()});
  std::vector<CellOffset> turned(plain.begin(), plain.end());
  for (int turn = 0; turn < 4; ++turn) {
    EXPECT_NE(Normalised(turned), mirrored) << "turn " << turn;
    // A quarter turn takes (c, r) to (r, -c): (1, 2) becomes (2, -1), then (-1, -2), (-2, 1) and
    // (1, 2) again. Four rounds therefore compare all the positions a player can turn the piece
    // to.
    for (auto& c : turned) c = {c.row, -c.column};
  }
  EXPECT_EQ(game::PieceCells(PieceTypes::Double).size(), 2u);
  EXPECT_EQ(game::PieceCells(PieceTypes::Triple).size(), 3u);
}

}  // namespace
