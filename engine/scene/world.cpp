/*
 * Drives a world frame by frame and manages the life of its objects, components and scenes. Scenes
 * own the object trees, while a flat list of component pointers serves the start and update
 * passes. Destroying only marks and queues; FlushDestroyed later runs the teardown and frees the
 * memory, so pointers stay good for the rest of the pass. Scene loads are queued too and carried
 * out after that flush.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/asset_system.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Live worlds in the order they were made; the last is the active one. A list
// rather than a chain of predecessors, so that worlds may end in any order.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

std::string Lowered(std::string_view name) {
  std::string lower(name);
  // The character is taken as unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return lower;
}

// Visits an object before its children and stops the whole walk as soon as visit returns true.
template <typename Visit>
bool VisitTree(GameObject& object, const Visit& visit) {
  if (visit(object)) return true;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (VisitTree(*object.GetChild(i), visit)) return true;
  }
  return false;
}

}  // namespace

// Members are built in declaration order, so the AssetSystem receives this world before its scenes
// exist. The world joins the live list only when every member is built.
World::World()
    : assets_(std::make_unique<AssetSystem>(*this)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")),
      activeScene_(std::make_unique<Scene>("")) {
  LiveWorlds().push_back(this);
}

// Objects go through the normal deferred path while all members still exist, so their teardown
// hooks can use the world. Sequences stop afterwards, which also covers those that a hook starts.
World::~World() {
  DestroyAllIn(*activeScene_);
  DestroyAllIn(*persistentScene_);
  FlushDestroyed();
  sequences_.StopAll();
  std::erase(LiveWorlds(), this);
}

World* World::Active() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

void World::Step(double realDelta, const std::function<void()>& draw) {
  clock_.Advance(realDelta);
  input_.Update();
  assets_->DeliverCompleted();
  afterInput_.Invoke();
  StartPending();
  UpdatePass(false);
  sequences_.ResumeFrame();
  UpdatePass(true);
  if (draw && clock_.IsRenderFrame()) draw();
  sequences_.ResumeEndOfFrame();
  FlushDestroyed();
  if (!pendingLoads_.empty()) SwitchScenes();
}

void World::StartPending() {
  // By index: a component made in another's start is started in the same pass.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // A component that is not yet enabled is passed over and looked at again next frame.
    if (c && !c->started_ && c->enableNotified_ && !c->destroyPending_) {
      c->started_ = true;
      c->OnStart();
    }
  }
}

void World::UpdatePass(bool late) {
  // Components made during the pass are past the end and wait for their start.
  const std::size_t count = components_.size();
  // Indexed because hooks may add components and so move the vector's storage. One added during
  // the update or by a sequence has not started, so it misses this frame's late update as well.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || !c->enableNotified_ || c->destroyPending_) continue;
    if (late) {
      c->OnLateUpdate();
    } else {
      c->OnUpdate();
    }
  }
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *owned;
  if (parent) {
    object.parent_ = parent;
    object.scene_ = parent->scene_;
    // A child made under a dying parent is marked too. It needs no queue entry of its own, since
    // it goes with the parent.
    object.destroyPending_ = parent->destroyPending_;
    parent->children_.push_back(std::move(owned));
  } else {
    object.scene_ = activeScene_.get();
    activeScene_->roots_.push_back(std::move(owned));
  }
  return object;
}

void World::RegisterComponent(Component& component) {
  // The index lets the component's entry be cleared later without a search.
  component.worldIndex_ = components_.size();
  components_.push_back(&component);
  ++componentSetVersion_;
  if (component.owner_->destroyPending_) component.destroyPending_ = true;
}

// Marks the whole subtree at once but queues only its top. An object already marked, by itself or
// through a parent, is not queued again.
void World::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  VisitTree(object, [](GameObject& o) {
    o.destroyPending_ = true;
    for (const auto& c : o.components_) c->destroyPending_ = true;
    return false;
  });
  destroyObjects_.emplace_back(object);
}

void World::DestroyDetached(GameObject& object) {
  // Marked first, so that leaving an inactive parent wakes none of its components.
  Destroy(object);
  object.SetParent(nullptr, false);
}

void World::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

// Sizes are read again on each round, so a component or child that a hook appends is torn down
// too.
void World::TearDownTree(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->Teardown();
  for (std::size_t i = 0; i < object.children_.size(); ++i) TearDownTree(*object.children_[i]);
}

// Entries are set to null rather than erased, so the other components' worldIndex_ values stay
// right until the list is closed up. This must come before the objects are freed, because lists
// kept against the version hold raw pointers.
void World::ForgetTree(GameObject& object) {
  for (const auto& c : object.components_) {
    components_[c->worldIndex_] = nullptr;
  }
  if (!object.components_.empty()) {
    componentsHaveHoles_ = true;
    ++componentSetVersion_;
  }
  for (const auto& child : object.children_) ForgetTree(*child);
}

void World::FlushDestroyed() {
  // Hooks may destroy more; loop until nothing new is queued.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queue is moved out first, so that hooks can add to the member queue without disturbing
    // this loop.
    std::vector<Ref<Component>> components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Ref<Component>& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      c->Teardown();
      components_[c->worldIndex_] = nullptr;
      componentsHaveHoles_ = true;
      ++componentSetVersion_;
      auto& list = c->owner_->components_;
      std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }

    std::vector<Ref<GameObject>> objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    // All queued trees are torn down before any is freed, so a hook can still reach another object
    // dying in the same batch.
    for (Ref<GameObject>& ref : objects) {
      if (GameObject* o = ref.Get()) TearDownTree(*o);
    }
    for (Ref<GameObject>& ref : objects) {
      GameObject* o = ref.Get();
      if (!o) continue;
      ForgetTree(*o);
      auto& siblings = o->SiblingList();
      auto it = std::find_if(siblings.begin(), siblings.end(),
                             [o](const auto& p) { return p.get() == o; });
      // Ownership is taken out before the erase, so the object's destructor runs at the end of
      // this round, when the sibling list is whole again.
      std::unique_ptr<GameObject> dying = std::move(*it);
      siblings.erase(it);
    }
  }
  if (componentsHaveHoles_) {
    // Closes the holes and renumbers: [A, null, C] becomes [A, C], and C's worldIndex_ goes from 2
    // to 1.
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = i;
    componentsHaveHoles_ = false;
  }
}

void World::KeepAcrossScenes(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root != &object)
    Log::Warning("'" + object.Name() + "' is not a root object; its root '" + root->Name() +
                 "' is kept instead.");
  Scene* from = root->scene_;
  if (from == persistentScene_.get()) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                         [root](const auto& p) { return p.get() == root; });
  persistentScene_->roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  // Each object holds its own scene pointer, and CreateObject copies it to new children, so the
  // whole tree must be updated.
  VisitTree(*root, [this](GameObject& o) {
    o.scene_ = persistentScene_.get();
    return false;
  });
}

GameObject* World::FindActive(const std::function<bool(const GameObject&)>& matches) const {
  GameObject* found = nullptr;
  for (const Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
    for (const auto& root : scene->roots_) {
      if (VisitTree(*root, [&](GameObject& o) {
            // Dying objects are skipped, so a replacement of the same name made in the same frame
            // is found instead.
            if (!matches(o) || !o.ActiveInHierarchy() || o.destroyPending_) return false;
            found = &o;
            return true;
          }))
        return found;
    }
  }
  return nullptr;
}

GameObject* World::FindObject(std::string_view name) const {
  return FindActive([name](const GameObject& o) { return o.Name() == name; });
}

GameObject* World::FindWithTag(std::string_view tag) const {
  return FindActive([tag](const GameObject& o) { return o.Tag() == tag; });
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
  // The key is made before name is moved from. "Menu" and "MENU" share the key "menu", and the
  // later registration replaces the earlier.
  std::string key = Lowered(name);
  sceneBuilders_[std::move(key)] = {std::move(name), std::move(builder)};
}

bool World::RegisterSceneAlias(std::string_view alias, std::string_view target) {
  const auto it = sceneBuilders_.find(Lowered(target));
  if (it == sceneBuilders_.end()) {
    Log::Error("Scene '" + std::string(target) + "' is not known; '" + std::string(alias) +
               "' names nothing.");
    return false;
  }
  // The copied entry keeps the target's name, so loading "start" as an alias of "Menu" gives a
  // scene called "Menu".
  sceneBuilders_[Lowered(alias)] = it->second;
  return true;
}

bool World::HasScene(std::string_view name) const { return sceneBuilders_.contains(Lowered(name)); }

SceneLoadHandle World::LoadScene(std::string_view name) {
  const auto it = sceneBuilders_.find(Lowered(name));
  if (it == sceneBuilders_.end()) {
    Log::Error("Scene '" + std::string(name) + "' is not known; nothing is loaded.");
    return nullptr;
  }
  auto operation = std::make_shared<SceneLoadOperation>(it->second.first);
  pendingLoads_.push_back({it->second.first, operation});
  return operation;
}

void World::DestroyAllIn(Scene& scene) {
  // Destroy only marks and queues, so the roots do not change under this loop.
  for (const auto& root : scene.roots_) Destroy(*root);
}

void World::SwitchScenes() {
  // Moved out first, so a load requested by a hook or builder waits for the next switch. Of two
  // loads queued together, both are built in turn, and the first is destroyed again before the
  // second is built.
  std::vector<PendingLoad> loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (PendingLoad& load : loads) {
    DestroyAllIn(*activeScene_);
    FlushDestroyed();
    // The old scene is replaced only after the flush, since its dying objects still point to it.
    // The new one must be in place before the builder runs, because CreateObject puts roots in the
    // active scene.
    activeScene_ = std::make_unique<Scene>(load.canonicalName);
    const auto it = sceneBuilders_.find(Lowered(load.canonicalName));
    it->second.second(*this);
    load.operation->done_ = true;
  }
}

}  // namespace engine
