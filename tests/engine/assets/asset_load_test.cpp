/*
 * Loads assets by key through the world's asset system and checks what a handle shows from the
 * request until its release. The usual path is to set a delay, a failure or a template on the
 * catalog, ask for the load, run frames with Step, which is where completed loads are delivered,
 * and then read the status, result and error. The live handle count and the captured log are the
 * shared state that shows whether a load was let go and whether it complained. Single loads and
 * lists come first, then release, then sequences and components that own their loads. Seams have
 * to be set before the load they are meant to affect.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

#include "tests/engine/assets/asset_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::AssetList;
using engine::AssetRef;
using engine::FileAsset;
using engine::LoadHandle;
using engine::LoadStatus;
using engine::TextAsset;
using testing_support::LogCapture;

// Two entries are there to fail: no file is written for Texts/Gone, and no test registers a
// factory for Templates/Unmade.
constexpr const char* kCatalog = R"({
  "version": 1,
  "assets": {
    "Texts/A": { "kind": "text", "path": "texts/a.txt" },
    "Texts/B": { "kind": "text", "path": "texts/b.txt" },
    "Texts/C": { "kind": "text", "path": "texts/c.txt" },
    "Texts/Gone": { "kind": "text", "path": "texts/gone.txt" },
    "Pictures/Logo": { "kind": "picture", "path": "pictures/logo.png" },
    "Templates/Unmade": { "kind": "template" }
  }
})";

class AssetLoadTest : public testing_support::AssetFixture {
 protected:
  AssetLoadTest() {
    WriteFile("texts/a.txt", "alpha");
    WriteFile("texts/b.txt", "beta");
    WriteFile("texts/c.txt", "gamma");
    // The length is given because the bytes hold a zero. Built from the bare literal, the string
    // would end after the first four bytes instead of holding all seven.
    WriteFile("pictures/logo.png", std::string("\x89PNG\0\r\n", 7));
    WriteCatalog(kCatalog);
  }
};

TEST_F(AssetLoadTest, LoadsTextAndBytesAndCompletesOnTheMainThreadBetweenFrames) {
  LoadHandle<TextAsset> text = assets().Load<TextAsset>(AssetRef("Texts/A"));
  LoadHandle<FileAsset> logo = assets().Load<FileAsset>(AssetRef("Pictures/Logo"));
  ASSERT_TRUE(text.IsValid());
  EXPECT_FALSE(text.IsDone());
  EXPECT_EQ(text.Status(), LoadStatus::Loading);
  EXPECT_EQ(text.Result(), nullptr);

  // Lists rather than single values, so that the comparisons below also prove that the callback
  // ran exactly once.
  std::vector<std::thread::id> calledOn;
  std::vector<std::int64_t> calledAtFrame;
  const auto connection = text.OnCompleted([&](const LoadHandle<TextAsset>& done) {
    calledOn.push_back(std::this_thread::get_id());
    calledAtFrame.push_back(world().Clock().FrameCount());
    EXPECT_EQ(done.Status(), LoadStatus::Succeeded);
    EXPECT_EQ(done, text);
  });
  // However fast the worker is, nothing completes inside the frame that asked.
  assets().DeliverCompleted();
  EXPECT_FALSE(text.IsDone());

  // The fixture makes delivery wait for the worker, so one frame is enough for both loads,
  // whatever the speed of the disk.
  Step();
  ASSERT_TRUE(text.IsDone());
  EXPECT_EQ(text.Status(), LoadStatus::Succeeded);
  EXPECT_EQ(text.Result()->text, "alpha");
  EXPECT_EQ(text.Result()->key, "Texts/A");
  EXPECT_TRUE(text.Error().empty());
  EXPECT_EQ(calledOn, std::vector<std::thread::id>{std::this_thread::get_id()});
  // The load was asked for before any frame had run, so its first possible delivery is in frame 1.
  EXPECT_EQ(calledAtFrame, std::vector<std::int64_t>{1});

  ASSERT_EQ(logo.Status(), LoadStatus::Succeeded);
  EXPECT_EQ(logo.Result()->bytes, std::string("\x89PNG\0\r\n", 7));
  // A file load takes the picture's raw bytes and reports the kind from the catalog. The bytes
  // need not form a whole PNG, as nothing decodes them here.
  EXPECT_EQ(logo.Result()->kind, engine::AssetKind::Picture);

  // The event fires once; a subscriber that comes after completion is called at once.
  Step(3);
  EXPECT_EQ(calledOn.size(), 1u);
  int late = 0;
  text.OnCompleted([&](const LoadHandle<TextAsset>&) { ++late; });
  // No frame runs between subscribing and this check, so the call has to come from within
  // OnCompleted itself.
  EXPECT_EQ(late, 1);
  text.Release();
  logo.Release();
}

TEST_F(AssetLoadTest, WithoutWaitingForTheWorkerALoadCompletesOnAFrameAfterItsRead) {
  // Undoes the fixture's waiting. From here the frame of completion depends on the worker, so the
  // test may check the outcome but not the frame number.
  assets().SetWaitForReads(false);
  const engine::AssetRefList refs{AssetRef("Texts/A"), AssetRef("Texts/B"),
                                  AssetRef("Pictures/Logo")};
  LoadHandle<AssetList<FileAsset>> handle = assets().LoadList<FileAsset>(refs);
  // Frames run without pause here, so give the worker real time between them.
  for (int i = 0; i < 5000 && !handle.IsDone(); ++i) {
    // With at most 5000 rounds of at least a millisecond each, the worker gets five seconds or
    // more before the test gives up.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Step();
  }
  ASSERT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.Status(), LoadStatus::Succeeded);
  EXPECT_EQ(handle.Result()->Get(1)->bytes, "beta");
  handle.Release();
}

// One way for a load to fail. The name becomes part of the test's name, and the same words of why
// are looked for in both the handle's error and the log line.
struct FailureCase {
  const char* name;
  const char* key;
  bool asText;  // else as a template
  const char* why;
};

class AssetLoadFailureTest : public AssetLoadTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AssetLoadFailureTest, FailsCleanlyWithAWarningThatNamesTheKey) {
  const FailureCase& c = GetParam();
  // Set in each case although just one of them loads Texts/B. The other cases have to fail for
  // their own reason, which shows that the seam does not leak to other keys.
  assets().Catalog().SetFailure("Texts/B");
  LogCapture log;
  // Starts as None, so a callback that is not called is caught by the check on it after the load.
  LoadStatus reported = LoadStatus::None;
  // Generic because the two branches below hold handles of different types. It subscribes before
  // stepping, so the callback is tested on delivery and not as a late subscriber.
  const auto check = [&](const auto& handle) {
    handle.OnCompleted([&](const auto& done) { reported = done.Status(); });
    Step();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), LoadStatus::Failed);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_NE(handle.Error().find(c.why), std::string_view::npos) << handle.Error();
  };
  if (c.asText) {
    LoadHandle<TextAsset> handle = assets().Load<TextAsset>(AssetRef(c.key));
    check(handle);
    handle.Release();
  } else {
    LoadHandle<engine::ObjectTemplate> handle =
        assets().Load<engine::ObjectTemplate>(AssetRef(c.key));
    check(handle);
    handle.Release();
  }
  EXPECT_EQ(reported, LoadStatus::Failed);
  // One line in total, not just one warning: a failed load must not be reported by a second layer
  // as well. For Texts/Gone the line has to contain "Asset 'Texts/Gone' failed to load: " and the
  // reason.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_TRUE(log.Contains("Asset '" + std::string(c.key) + "' failed to load: "))
      << log.Lines()[0].text;
  EXPECT_TRUE(log.Contains(c.why)) << log.Lines()[0].text;
  // Failing does not give the handle back. The count reaches zero because both branches released
  // theirs.
  EXPECT_EQ(assets().LiveHandleCount(), 0u);
}

// The kind of asset asked for matters as much as the key: Pictures/Logo loads well as a file
// elsewhere in these tests but fails here as a text. The last argument turns each case's name into
// the test's suffix, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetLoadFailureTest,
    ::testing::Values(FailureCase{"UnknownKey", "Texts/Nowhere", true, "not in the asset catalog"},
                      FailureCase{"MissingFile", "Texts/Gone", true, "there is no file"},
                      FailureCase{"SetToFail", "Texts/B", true, "set to fail"},
                      FailureCase{"WrongKind", "Pictures/Logo", true, "is a picture, not a text"},
                      FailureCase{"FileAsTemplate", "Texts/A", false, "is a text, not a template"},
                      FailureCase{"NoKey", "", true, "the reference has no key"},
                      FailureCase{"TemplateWithoutFactory", "Templates/Unmade", false,
                                  "no factory"}),
    [](const auto& param) { return std::string(param.param.name); });

// Each case steps to one frame before the expected one and then one further, so a completion that
// is early or late by a single frame fails.
TEST_F(AssetLoadTest, ADelayHoldsCompletionForFramesOrForGameSeconds) {
  struct Case {
    engine::LoadDelay delay;
    // Counted in steps from the request. Three frames of delay give 4, since the load arrives on
    // the frame after those held back. With 20 frames and 0.1 s, the time is up by about frame 3
    // but the frames are not, so the result is 21: both parts of a delay have to pass.
    int framesUntilDone;
  };
  // One frame is 1/30 s; 0.5 s is reached on frame 15, counting the frame's own step.
  for (const Case& c : {Case{{3, 0.0}, 4}, Case{{0, 0.5}, 15}, Case{{20, 0.1}, 21}}) {
    assets().Catalog().SetDelay("Texts/A", c.delay);
    LoadHandle<TextAsset> handle = assets().Load<TextAsset>(AssetRef("Texts/A"));
    Step(c.framesUntilDone - 1);
    EXPECT_FALSE(handle.IsDone()) << c.framesUntilDone;
    Step();
    EXPECT_TRUE(handle.IsDone()) << c.framesUntilDone;
    handle.Release();
  }
  // A seam only touches its own key.
  LoadHandle<TextAsset> other = assets().Load<TextAsset>(AssetRef("Texts/B"));
  // Texts/A still carries the last delay of 20 frames at this point, yet Texts/B arrives on the
  // next frame.
  Step();
  EXPECT_TRUE(other.IsDone());
  other.Release();
}

TEST_F(AssetLoadTest, AListLoadsAsOneRequestInTheOrderOfItsReferences) {
  // The delayed entry is in the middle of the list. The whole list has to wait for it and complete
  // on the third step, with the order of its entries unchanged.
  assets().Catalog().SetDelay("Texts/B", {2, 0.0});
  const engine::AssetRefList refs{AssetRef("Texts/C"), AssetRef("Texts/B"), AssetRef("Texts/A")};
  LoadHandle<AssetList<TextAsset>> list = assets().LoadList<TextAsset>(refs);
  int completions = 0;
  list.OnCompleted([&](const auto&) { ++completions; });
  // Three references, but one handle: a list counts once, however many entries it has.
  EXPECT_EQ(assets().LiveHandleCount(), 1u);

  Step(2);
  EXPECT_FALSE(list.IsDone());
  // A list gives no partial result while an entry is outstanding.
  EXPECT_EQ(list.Result(), nullptr);
  Step();
  ASSERT_EQ(list.Status(), LoadStatus::Succeeded);
  EXPECT_EQ(completions, 1);
  const AssetList<TextAsset>& texts = *list.Result();
  ASSERT_EQ(texts.Size(), 3u);
  EXPECT_EQ(texts[0]->text, "gamma");
  EXPECT_EQ(texts[1]->text, "beta");
  EXPECT_EQ(texts[2]->text, "alpha");
  // An index past the end gives null, so callers can test the entry rather than the size.
  EXPECT_EQ(texts[3], nullptr);
  list.Release();
}

TEST_F(AssetLoadTest, AListKeepsItsLoadedEntriesWhenOneFails) {
  LogCapture log;
  const engine::AssetRefList refs{AssetRef("Texts/A"), AssetRef("Texts/Gone"), AssetRef("Texts/B")};
  LoadHandle<AssetList<TextAsset>> list = assets().LoadList<TextAsset>(refs);
  Step();
  ASSERT_TRUE(list.IsDone());
  EXPECT_EQ(list.Status(), LoadStatus::Failed);
  // Unlike a failed single load, a failed list still has a result. Its entries keep their places,
  // with null where one failed, so code that reads a list has to check each entry and not just the
  // status.
  ASSERT_NE(list.Result(), nullptr);
  ASSERT_EQ(list.Result()->Size(), 3u);
  EXPECT_EQ(list.Result()->Get(0)->text, "alpha");
  EXPECT_EQ(list.Result()->Get(1), nullptr);
  EXPECT_EQ(list.Result()->Get(2)->text, "beta");
  EXPECT_NE(list.Error().find("1 of 3 entries failed; the first, 'Texts/Gone'"),
            std::string_view::npos)
      << list.Error();
  // The list reports its failures together, in one warning, with the count and the first bad key
  // in the error.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

  // An empty list is a request too: it completes, with nothing in it.
  LoadHandle<AssetList<TextAsset>> empty = assets().LoadList<TextAsset>({});
  Step();
  EXPECT_EQ(empty.Status(), LoadStatus::Succeeded);
  EXPECT_TRUE(empty.Result()->IsEmpty());
  list.Release();
  empty.Release();
}

// Loads of one key asked for together share its read; each still gets the whole
// text, and a list that names a key twice gets it in both places.
TEST_F(AssetLoadTest, LoadsOfOneKeyAtOnceEachGetTheWholeFile) {
  LoadHandle<TextAsset> first = assets().Load<TextAsset>(AssetRef("Texts/A"));
  LoadHandle<TextAsset> second = assets().Load<TextAsset>(AssetRef("Texts/A"));
  const engine::AssetRefList refs{AssetRef("Texts/A"), AssetRef("Texts/B"), AssetRef("Texts/A")};
  LoadHandle<AssetList<TextAsset>> list = assets().LoadList<TextAsset>(refs);
  Step();
  ASSERT_TRUE(first.Result() && second.Result());
  EXPECT_EQ(first.Result()->text, "alpha");
  EXPECT_EQ(second.Result()->text, "alpha");
  ASSERT_EQ(list.Status(), LoadStatus::Succeeded) << list.Error();
  EXPECT_EQ(list.Result()->Get(0)->text, "alpha");
  EXPECT_EQ(list.Result()->Get(1)->text, "beta");
  EXPECT_EQ(list.Result()->Get(2)->text, "alpha");
  // The repeated key must not leave a read or a delivery waiting behind.
  EXPECT_EQ(assets().PendingCount(), 0u);
}

TEST_F(AssetLoadTest, ReleasingEndsTheLoadForEveryCopyAndTheLiveCountFollows) {
  // The checks below compare with this starting count, so they measure just the handles made here.
  const std::size_t before = assets().LiveHandleCount();
  LoadHandle<TextAsset> a = assets().Load<TextAsset>(AssetRef("Texts/A"));
  LoadHandle<TextAsset> b = assets().Load<TextAsset>(AssetRef("Texts/B"));
  // A failed load holds a handle too, until it is released.
  LoadHandle<TextAsset> failed = assets().Load<TextAsset>(AssetRef("Texts/Nowhere"));
  EXPECT_EQ(assets().LiveHandleCount(), before + 3);
  Step();

  // Copies refer to the same load and do not raise the count. That is why a release through one of
  // them ends it for the others, as the checks on the first handle show.
  LoadHandle<TextAsset> copy = a;
  EXPECT_EQ(assets().LiveHandleCount(), before + 3);
  copy.Release();
  EXPECT_FALSE(a.IsValid());
  EXPECT_FALSE(a.IsDone());
  EXPECT_EQ(a.Status(), LoadStatus::None);
  EXPECT_EQ(a.Result(), nullptr);
  EXPECT_EQ(assets().LiveHandleCount(), before + 2);
  failed.Release();
  b.Release();
  EXPECT_EQ(assets().LiveHandleCount(), before);

  // Created after the failed load was reported, so the one warning counted below comes from the
  // second release alone.
  LogCapture log;
  // This load already ended through its copy. Releasing it again warns and leaves the count as it
  // is, rather than taking it one too low.
  a.Release();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(assets().LiveHandleCount(), before);
}

TEST_F(AssetLoadTest, ALoadReleasedWhileUnderWayNeverCompletes) {
  // With two frames of delay the load would complete on the third step, so the release after the
  // first step catches it under way.
  assets().Catalog().SetDelay("Texts/A", {2, 0.0});
  LoadHandle<TextAsset> handle = assets().Load<TextAsset>(AssetRef("Texts/A"));
  int completions = 0;
  handle.OnCompleted([&](const auto&) { ++completions; });
  Step();
  // Copied before the release, to show that a handle kept elsewhere loses the load too.
  LoadHandle<TextAsset> kept = handle;
  handle.Release();
  EXPECT_EQ(assets().LiveHandleCount(), 0u);
  // Five steps in all, well past the third, on which the callback would otherwise have run.
  Step(4);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kept.Status(), LoadStatus::None);
  EXPECT_EQ(kept.Result(), nullptr);
  EXPECT_EQ(assets().PendingCount(), 0u);
}

// Loads in its start and awaits the load in a sequence; its loads are released
// when it is destroyed.
class Loader final : public engine::Component {
 public:
  // Frame numbers start above this, so -1 means that the sequence has not resumed yet.
  std::int64_t resumedAtFrame = -1;
  LoadStatus seen = LoadStatus::None;
  LoadHandle<TextAsset> textHandle;
  LoadHandle<engine::GameObject> instanceHandle;

 protected:
  // Own ties each load to this component, which releases it when destroyed. The instance is placed
  // below the component's own object.
  void OnStart() override {
    textHandle = Own(GetWorld().Assets().Load<TextAsset>(AssetRef("Texts/A")));
    instanceHandle = Own(GetWorld().Assets().Instantiate(AssetRef("Templates/Prop"), Owner()));
    StartSequence(AwaitText(textHandle, this));
  }

 private:
  // Static, with its arguments by value, so the suspended sequence keeps its own handle and
  // reference and does not rely on a bare this pointer. The component may be gone by the time the
  // wait ends, hence the check after the await.
  static engine::Sequence AwaitText(LoadHandle<TextAsset> handle, engine::Ref<Loader> self) {
    co_await handle;
    if (Loader* loader = self.Get()) {
      loader->resumedAtFrame = loader->GetWorld().Clock().FrameCount();
      loader->seen = handle.Status();
    }
  }
};

TEST_F(AssetLoadTest, ASequenceResumesOnTheFrameItsLoadCompletes) {
  assets().Catalog().SetDelay("Texts/A", {2, 0.0});
  // The loader also makes an instance of this template, so it needs a factory, even one that adds
  // nothing.
  assets().Catalog().RegisterTemplate("Templates/Prop", [](engine::GameObject&) {});
  OpenEmptyScene();
  Loader& loader = world().CreateObject("Loader").AddComponent<Loader>();
  Step();  // frame 1 starts the loader; its load may complete on frame 4
  Step(2);
  EXPECT_EQ(loader.resumedAtFrame, -1);
  Step();
  // The request is made in frame 1, frames 2 and 3 are held back, and the sequence has to resume
  // in frame 4 itself, not one later.
  EXPECT_EQ(loader.resumedAtFrame, 4);
  EXPECT_EQ(loader.seen, LoadStatus::Succeeded);
}

TEST_F(AssetLoadTest, ASequenceAwaitingALoadThatIsReleasedDoesNotHang) {
  // Long enough that the load cannot complete during the test, so the release is what ends the
  // wait.
  assets().Catalog().SetDelay("Texts/A", {100, 0.0});
  assets().Catalog().RegisterTemplate("Templates/Prop", [](engine::GameObject&) {});
  OpenEmptyScene();
  Loader& loader = world().CreateObject("Loader").AddComponent<Loader>();
  Step(2);
  loader.textHandle.Release();
  Step();
  // Two frames have run before the release, so the sequence resumes in the next frame and not
  // inside Release. This check also proves that it ran at all, because the status below equals its
  // starting value.
  EXPECT_EQ(loader.resumedAtFrame, 3);
  EXPECT_EQ(loader.seen, LoadStatus::None);
}

TEST_F(AssetLoadTest, EndingASceneReleasesEverythingItsComponentsLoaded) {
  assets().Catalog().RegisterTemplate("Templates/Prop", [](engine::GameObject&) {});
  world().RegisterScene("Other", [](engine::World&) {});
  const std::size_t before = assets().LiveHandleCount();
  OpenEmptyScene();
  engine::GameObject& holder = world().CreateObject("Holder");
  Loader& loader = holder.AddComponent<Loader>();
  world().CreateObject("Late").AddComponent<Loader>();
  Step(2);
  ASSERT_TRUE(loader.textHandle.IsDone());
  ASSERT_EQ(holder.ChildCount(), 1u);
  // Two loaders with a text and an instance each make four handles.
  EXPECT_EQ(assets().LiveHandleCount(), before + 4);

  (void)world().LoadScene("Other");
  Step();
  EXPECT_EQ(assets().LiveHandleCount(), before);
  // Ending the scene must remove the instance itself, not just the handle to it.
  EXPECT_EQ(world().FindObject("Templates/Prop"), nullptr);
}

// Owns whatever the test hands it, as a component that loads would.
class Holder final : public engine::Component {};

TEST_F(AssetLoadTest, ADestroyedComponentReleasesTheLoadsItOwnsDoneOrNot) {
  assets().Catalog().SetDelay("Texts/B", {100, 0.0});
  OpenEmptyScene();
  Holder& holder = world().CreateObject("Holder").AddComponent<Holder>();
  const LoadHandle<TextAsset> done = holder.Own(assets().Load<TextAsset>(AssetRef("Texts/A")));
  const LoadHandle<TextAsset> underWay = holder.Own(assets().Load<TextAsset>(AssetRef("Texts/B")));
  // Not const like its neighbours, because the test releases it by hand before its owner goes.
  LoadHandle<TextAsset> releasedByHand = holder.Own(assets().Load<TextAsset>(AssetRef("Texts/C")));
  const LoadHandle<TextAsset> failed =
      holder.Own(assets().Load<TextAsset>(AssetRef("Texts/Nowhere")));
  Step();
  ASSERT_TRUE(done.IsDone());
  ASSERT_FALSE(underWay.IsDone());
  releasedByHand.Release();
  // Left are the finished load, the one under way and the failed one, which counts until it is
  // released.
  EXPECT_EQ(assets().LiveHandleCount(), 3u);
  EXPECT_TRUE(done.IsValid()) << "valid until released";

  // Starts after the unknown key has logged its warning, so the count below covers the destruction
  // alone.
  LogCapture log;
  world().Destroy(holder.Owner());
  Step();
  EXPECT_EQ(assets().LiveHandleCount(), 0u);
  EXPECT_FALSE(done.IsValid());
  EXPECT_FALSE(underWay.IsValid());
  EXPECT_FALSE(failed.IsValid());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u)
      << "the one released by hand is not released again";
}

}  // namespace
