// The order in which components hear about their lives, and what deferred
// destruction and weak references promise.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;

using Journal = std::vector<std::string>;

// Appends one "name:hook" entry for each hook it hears, such as "a:start". The journal is held by
// reference, so recorders in one test write into a single list and a test can compare the order of
// hooks across objects.
class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* what) { journal_.push_back(name_ + ":" + what); }
  Journal& journal_;
  std::string name_;
};

// Runs a piece of code once, in its first update.
class OnFirstUpdate : public Component {
 public:
  explicit OnFirstUpdate(std::function<void()> action) : action_(std::move(action)) {}

 protected:
  void OnUpdate() override {
    // The exchange empties action_ before the call, so a later update finds nothing to run and the
    // action cannot run twice. An action that was empty from the start, like the nullptr given in
    // SiblingsAreFoundByType, is skipped, since calling an empty std::function throws.
    if (action_) std::exchange(action_, nullptr)();
  }

 private:
  std::function<void()> action_;
};

// A sequence whose local, as the sequence is stopped, starts another one on the
// same component; the new one counts frames on the component until it is stopped.
class Restarter : public Component {
 public:
  int ticks = 0;

  // The loop has no exit, so the local's destructor runs when the suspended coroutine is
  // destroyed, which is what stopping it does. That puts the StartSequence call in the middle of
  // the stop itself, the moment the last test is about.
  engine::Sequence RestartsWhenStopped() {
    struct StartOnExit {
      Restarter& owner;
      ~StartOnExit() { owner.StartSequence(owner.Ticking()); }
    } restart{*this};
    for (;;) co_await engine::NextFrame{};
  }

 private:
  // Counts through the component's own member after each resumption. A sequence still resumed
  // after its component is freed would therefore write into freed memory.
  engine::Sequence Ticking() {
    for (;;) {
      co_await engine::NextFrame{};
      ++ticks;
    }
  }
};

class LifecycleTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override { OpenEmptyScene(); }
  Journal journal;
};

TEST_F(LifecycleTest, HooksRunInOrderFromCreationToDestruction) {
  GameObject& object = world().CreateObject("a");
  object.AddComponent<Recorder>(journal, "a");
  // No frame has run yet, so both hooks were called from within AddComponent; start waits for the
  // first Step.
  EXPECT_EQ(journal, (Journal{"a:create", "a:enable"}));

  Step();
  EXPECT_EQ(journal, (Journal{"a:create", "a:enable", "a:start", "a:update", "a:late"}));

  journal.clear();
  // The Step between the two switches gives an inactive object a frame in which it could wrongly
  // be updated. The enable entry is read with no Step after it, so SetActive(true) delivers that
  // hook itself.
  object.SetActive(false);
  Step();
  object.SetActive(true);
  EXPECT_EQ(journal, (Journal{"a:disable", "a:enable"}));

  journal.clear();
  world().Destroy(object);
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  Step();
  EXPECT_EQ(journal, (Journal{"a:disable", "a:destroy"})) << "a doomed object is not updated again";
}

TEST_F(LifecycleTest, ObjectMadeDuringAnUpdateStartsOnTheNextFrame) {
  GameObject& spawner = world().CreateObject("spawner");
  // The new object appears while the update pass of this frame is under way. Its create and enable
  // hooks run at once inside the action, but the rest waits, which keeps the pass from picking up
  // objects added during it.
  spawner.AddComponent<OnFirstUpdate>(
      [&] { world().CreateObject("late").AddComponent<Recorder>(journal, "late"); });
  Step();
  EXPECT_EQ(journal, (Journal{"late:create", "late:enable"}))
      << "not started nor updated in the frame it was made";
  Step();
  EXPECT_EQ(journal,
            (Journal{"late:create", "late:enable", "late:start", "late:update", "late:late"}));
}

TEST_F(LifecycleTest, ObjectDestroyedInTheFrameItWasMadeIsNeverStarted) {
  GameObject& spawner = world().CreateObject("spawner");
  spawner.AddComponent<OnFirstUpdate>([&] {
    GameObject& brief = world().CreateObject("brief");
    brief.AddComponent<Recorder>(journal, "brief");
    world().Destroy(brief);
  });
  // The second frame is there to catch a late start: an object made in an update would otherwise
  // be started one frame after it was made.
  Step(2);
  EXPECT_EQ(journal, (Journal{"brief:create", "brief:enable", "brief:disable", "brief:destroy"}));
  EXPECT_EQ(world().FindObject("brief"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  GameObject& parent = world().CreateObject("parent");
  // The parent is switched off before the child gets its component. AddComponent therefore
  // delivers nothing, not even create, and the Step that follows does not either.
  parent.SetActive(false);
  GameObject& child = world().CreateObject("child", &parent);
  child.AddComponent<Recorder>(journal, "child");
  Step();
  EXPECT_TRUE(journal.empty());
  parent.SetActive(true);
  Step();
  EXPECT_EQ(journal,
            (Journal{"child:create", "child:enable", "child:start", "child:update", "child:late"}));
}

TEST_F(LifecycleTest, DisabledComponentIsNotUpdatedAndStartsWhenFirstEnabled) {
  GameObject& object = world().CreateObject("a");
  auto& recorder = object.AddComponent<Recorder>(journal, "a");
  // AddComponent has already enabled the component, so the journal holds an enable and a disable
  // but no start. The start stays owed through the idle frame and comes in the first frame after
  // the component is enabled again.
  recorder.SetEnabled(false);
  Step();
  EXPECT_EQ(journal, (Journal{"a:create", "a:enable", "a:disable"}));
  journal.clear();
  recorder.SetEnabled(true);
  Step();
  EXPECT_EQ(journal, (Journal{"a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAtTheEndOfTheFrame) {
  GameObject& parent = world().CreateObject("parent");
  GameObject& child = world().CreateObject("child", &parent);
  child.AddComponent<Recorder>(journal, "child");
  // Weak references are taken before the destruction because the plain references parent and child
  // dangle once the frame has ended.
  Ref<GameObject> parentRef = parent;
  Ref<GameObject> childRef = child;
  Step();
  journal.clear();

  // Only the parent is passed to Destroy. The child is hidden from look-ups straight away all the
  // same, while its memory and its hooks wait for the end of the frame.
  world().Destroy(parent);
  EXPECT_TRUE(childRef) << "still there until the frame ends";
  EXPECT_EQ(world().FindObject("child"), nullptr) << "but no longer found";
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(journal, (Journal{"child:disable", "child:destroy"}));
}

TEST_F(LifecycleTest, RefToADestroyedComponentReadsEmpty) {
  GameObject& object = world().CreateObject("a");
  Ref<Recorder> ref = object.AddComponent<Recorder>(journal, "a");
  // The reference is also converted to the base type, so that both the original and the converted
  // copy are seen to go empty together.
  Ref<Component> base = ref;
  ASSERT_TRUE(ref);
  world().Destroy(*ref);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(base);
  EXPECT_TRUE(world().FindObject("a")) << "destroying a component leaves its object";

  // A new component reusing the freed slot is not reached through the old Ref.
  object.AddComponent<Recorder>(journal, "b");
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SiblingsAreFoundByType) {
  GameObject& object = world().CreateObject("a");
  auto& recorder = object.AddComponent<Recorder>(journal, "a");
  auto& trigger = object.AddComponent<OnFirstUpdate>(nullptr);
  EXPECT_EQ(trigger.GetComponent<Recorder>(), &recorder);
  EXPECT_EQ(recorder.GetComponent<OnFirstUpdate>(), &trigger);
  // Asking for the base type matches both components through inheritance, and the exact count
  // shows that nothing else on the object is reported as a component.
  EXPECT_EQ(object.GetComponents<Component>().size(), 2u);
}

TEST_F(LifecycleTest, HooksThatDestroyMoreAreFlushedInTheSameFrame) {
  // Asks for another destruction from inside OnDestroy, so the request arrives while the world is
  // already working through its doomed objects. The weak reference is tested first because the
  // other object may be gone by then.
  class DestroysOther : public Component {
   public:
    explicit DestroysOther(Ref<GameObject> other) : other_(other) {}
    void OnDestroy() override {
      if (other_) GetWorld().Destroy(*other_);
    }
    Ref<GameObject> other_;
  };
  GameObject& second = world().CreateObject("second");
  second.AddComponent<Recorder>(journal, "second");
  GameObject& first = world().CreateObject("first");
  first.AddComponent<DestroysOther>(Ref<GameObject>(second));
  Ref<GameObject> secondRef = second;
  world().Destroy(first);
  Step();
  EXPECT_FALSE(secondRef);
  // The entry is searched for instead of comparing the whole journal, because the recorder on the
  // second object has also noted its creation and enabling.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "second:destroy"), journal.end());
}

TEST_F(LifecycleTest, NoSequenceOutlivesAStopOrATeardownThatStartsOne) {
  auto& restarter = world().CreateObject("a").AddComponent<Restarter>();
  restarter.StartSequence(restarter.RestartsWhenStopped());
  // Stopping destroys the first coroutine, whose local starts Ticking while the stop is still
  // running. The count of zero holds only if the stop also covers sequences added during it.
  restarter.StopAllSequences();
  EXPECT_EQ(world().Sequences().RunningCount(), 0u) << "the stop also ends what stopping started";

  restarter.StartSequence(restarter.RestartsWhenStopped());
  // The same restart is now provoked by teardown. The owner is destroyed without an explicit stop,
  // so ending its sequences is part of the destruction, and the attempt to start Ticking has to be
  // refused.
  world().Destroy(restarter.Owner());
  Step();
  EXPECT_EQ(world().Sequences().RunningCount(), 0u) << "a component being torn down starts nothing";
  Step(2);  // a survivor would count on the freed component here
}

}  // namespace

TEST_F(LifecycleTest, ADetachedDestroyLeavesTheParentAtOnceAndWakesNothing) {
  GameObject& parent = world().CreateObject("parent");
  parent.SetActive(false);
  GameObject& first = world().CreateObject("first", &parent);
  first.AddComponent<Recorder>(journal, "first");
  GameObject& second = world().CreateObject("second", &parent);
  Ref<GameObject> firstRef = first;
  // This frame gives the recorder a chance to wake before the destruction, so the empty journal at
  // the end covers ordinary frames as well as the teardown.
  Step();

  // Unlike the parent's list in a plain deferred removal, the list here is checked before any
  // Step: the count falls from 2 to 1 and the second child moves from index 1 to index 0. The
  // object itself still lives until the frame ends.
  world().DestroyDetached(first);
  EXPECT_EQ(parent.ChildCount(), 1u);
  EXPECT_EQ(parent.GetChild(0), &second) << "the index look-up finds the one that stays";
  EXPECT_TRUE(firstRef) << "still there until the frame ends";
  Step();
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(journal.empty()) << "under an inactive parent it never woke, so it heard nothing";
}
