// The merge of a second copy's record with the file the first copy left: what this
// copy chose itself since its start is newer than the file's, the rest of its
// start-up state is older.

#include <gtest/gtest.h>

#include "game/state/game_manager.h"
#include "game/state/save_slots.h"

namespace {

using game::GameManager;
using game::SaveSlots;

SaveSlots NewRecord() {
  SaveSlots state;
  for (int i = 0; i < 3; ++i) state.slots.push_back(GameManager::CreateNewSaveSlot());
  return state;
}

TEST(SaveMergeTest, ThisCopysOwnChoicesStandAndTheRestComesFromTheFile) {
  const SaveSlots start = NewRecord();
  SaveSlots file = start;
  file.currentSaveSlot = 0;
  file.language = 9;
  file.slots[0].lastLevelPlayed = 12;
  file.slots[1].lastLevelPlayed = 24;
  SaveSlots mine = start;
  mine.currentSaveSlot = 1;
  mine.language = 34;
  mine.slots[0].lastLevelPlayed = 36;
  mine.slots[0].levelsPlayed = 2;

  const SaveSlots merged = game::MergeSaveSlots(file, mine, start);

  EXPECT_EQ(merged.currentSaveSlot, 1);
  EXPECT_EQ(merged.language, 34);
  EXPECT_EQ(merged.soundVolume, file.soundVolume);
  EXPECT_EQ(merged.slots[0].lastLevelPlayed, 36);
  EXPECT_EQ(merged.slots[0].levelsPlayed, 2);
  EXPECT_EQ(merged.slots[1].lastLevelPlayed, 24);
  EXPECT_EQ(merged.slots[2], file.slots[2]);
}

}  // namespace
