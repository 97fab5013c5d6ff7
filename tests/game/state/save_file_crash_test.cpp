#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/game_manager.h"
#include "tests/game/state/save_test_fixture.h"
#include "tests/game/state/scripted_file_system.h"

namespace {

using game::GameManager;
using game::SaveSlots;
using testing_support::ScriptedFileSystem;
using Step = ScriptedFileSystem::Step;

// Save number i of a run: every number gives a different record and file size.
SaveSlots StateNumber(int i) {
  SaveSlots state = testing_support::SaveFolderTest::FullState();
  state.slots[1].levelsPlayed = i;
  state.slots[2].timePlayed[i % 60] = 1000 + i;
  state.slots[0].movesMade.assign(60, i % 7);
  state.currentSaveSlot = i % 3;
  state.musicVolume = static_cast<float>(i % 2);
  return state;
}

// Kills a child process while it saves, then loads the file as a new start would.
class SaveCrashTest : public testing_support::SaveFolderTest {
 protected:
  struct Tally {
    int kills = 0;
    int lost = 0;
    int corrupt = 0;
  };

  // Loads the file after a kill; the number of the save it holds, or -1 if it
  // cannot be read as one of the saves the child was making.
  int LoadAfterKill() {
    log.Clear();
    if (!std::filesystem::exists(SavePath())) return -1;
    GameManager::saveslots.reset();
    GameManager::LoadGame();
    const int number = GameManager::saveslots->slots[1].levelsPlayed;
    const bool clean = log.Lines().empty() && !std::filesystem::exists(CorruptPath());
    return clean && *GameManager::saveslots == StateNumber(number) ? number : -1;
  }

  // The parent's end of a pipe that the child writes to.
  struct Child {
    pid_t pid;
    int reads;
  };

  template <typename Body>
  static Child Spawn(Body body) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      body(fds[1]);
      ::_exit(0);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
  }

  // Reaps the child; true if it was killed rather than ending by itself.
  static bool Reap(const Child& child) {
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ::close(child.reads);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  static void Print(const Tally& tally) {
    std::printf("%d kills, %d lost, %d corrupt\n", tally.kills, tally.lost, tally.corrupt);
    std::fflush(stdout);
  }
};

TEST_F(SaveCrashTest, AKillAtAnyStepOfASaveLeavesTheOldOrTheNewState) {
  Tally tally;
  std::set<Step> killedAt;
  for (int point = 0;; ++point) {
    GameManager::saveslots = StateNumber(0);
    ASSERT_TRUE(GameManager::SaveGame());

    // The child stops before its call number `point` and tells which step that is.
    const Child child = Spawn([point](int tell) {
      ScriptedFileSystem files;
      files.writeChunk = 100;  // several writes, so that kills land inside the file too
      files.beforeEach = [&files, point, tell](Step step) {
        if (static_cast<int>(files.calls.size()) - 1 != point) return;
        const auto code = static_cast<char>(step);
        (void)!::write(tell, &code, 1);
        for (;;) ::pause();
      };
      GameManager::SetSaveFileSystem(&files);
      GameManager::saveslots = StateNumber(1);
      GameManager::SaveGame();
    });
    char code;
    const bool stopped = ::read(child.reads, &code, 1) == 1;
    if (stopped) ::kill(child.pid, SIGKILL);
    const bool killed = Reap(child);
    ASSERT_EQ(killed, stopped);

    const int loaded = LoadAfterKill();
    if (!stopped) {  // the child got through the whole save
      EXPECT_EQ(loaded, 1);
      break;
    }
    ++tally.kills;
    const auto step = static_cast<Step>(code);
    killedAt.insert(step);
    // Until the rename the old file stands; once it has run, the new one.
    const bool renamed = step == Step::SyncFolder;
    if (loaded < 0) {
      ++tally.corrupt;
    } else if (loaded != (renamed ? 1 : 0)) {
      ++tally.lost;
    }
  }
  Print(tally);
  EXPECT_EQ(tally.lost, 0);
  EXPECT_EQ(tally.corrupt, 0);
  EXPECT_EQ(killedAt, (std::set<Step>{Step::Open, Step::Write, Step::Flush, Step::Close,
                                      Step::Rename, Step::SyncFolder}));
  EXPECT_GE(tally.kills, 8);
}

TEST_F(SaveCrashTest, KillsAtRandomMomentsInALoopOfFiveHundredSavesLoseNothing) {
  constexpr int kSaves = 500;
  Tally tally;
  // The kills fall anywhere in the time of about four saves, however long a save
  // takes in this build (a sanitizer build is several times slower).
  GameManager::saveslots = StateNumber(0);
  constexpr int kTimed = 10;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimed; ++i) ASSERT_TRUE(GameManager::SaveGame());
  const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count() /
                          kTimed;
  std::mt19937 random(20261223);
  std::uniform_int_distribution<long long> delayMicros(0, 4 * saveMicros);

  int saved = 0;  // the number of the newest save the file holds
  for (int round = 0; saved < kSaves && round < 5000 && tally.corrupt + tally.lost < 10; ++round) {
    const int first = saved + 1;
    // The child says 0 when its loop starts, so that the moment is taken from there
    // and not from the fork, whose cost differs from build to build; then the number
    // of every save it has finished.
    const Child child = Spawn([first](int tell) {
      const int ready = 0;
      (void)!::write(tell, &ready, sizeof ready);
      for (int i = first; i <= kSaves; ++i) {
        GameManager::saveslots = StateNumber(i);
        if (GameManager::SaveGame()) (void)!::write(tell, &i, sizeof i);
      }
    });
    int started;
    (void)!::read(child.reads, &started, sizeof started);
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child.pid, SIGKILL);
    int done = saved;  // the newest save the child finished before it died
    for (int i; ::read(child.reads, &i, sizeof i) == sizeof i;) done = i;
    if (Reap(child)) ++tally.kills;

    const int loaded = LoadAfterKill();
    if (loaded < 0 || loaded > done + 1) {
      ++tally.corrupt;
      std::filesystem::remove(CorruptPath());  // so that the next round is judged on its own
      GameManager::saveslots = StateNumber(saved);
      ASSERT_TRUE(GameManager::SaveGame());
      continue;
    }
    if (loaded < done) ++tally.lost;
    saved = loaded;
  }
  Print(tally);
  EXPECT_EQ(saved, kSaves);
  EXPECT_EQ(tally.lost, 0);
  EXPECT_EQ(tally.corrupt, 0);
  EXPECT_GT(tally.kills, 10);
}

}  // namespace
