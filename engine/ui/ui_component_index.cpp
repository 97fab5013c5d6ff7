#include "engine/ui/ui_component_index.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void UiComponentIndex::Provide(World& world) { (void)world.Extensions().Get<UiComponentIndex>(); }

const UiComponentIndex* UiComponentIndex::Of(const World& world) {
  UiComponentIndex* index = world.Extensions().Find<UiComponentIndex>();
  if (!index) return nullptr;
  // Pointers stay good while the version holds: a component leaves the list of
  // the world, and so changes the version, before it is deleted.
  if (!index->built_ || index->version_ != world.ComponentSetVersion()) index->Rebuild(world);
  return index;
}

const UiComponentIndex::OnObject* UiComponentIndex::On(const GameObject& object) const {
  const auto found = byObject_.find(&object);
  return found == byObject_.end() ? nullptr : &found->second;
}

namespace {

template <typename T>
T* FirstLive(const std::vector<T*>& found) {
  for (T* c : found) {
    if (!c->IsBeingDestroyed()) return c;
  }
  return nullptr;
}

}  // namespace

RectTransform* UiComponentIndex::OnObject::LiveRect() const { return FirstLive(rects); }

RectTransform* UiComponentIndex::RectOn(const GameObject& object) const {
  const OnObject* on = On(object);
  return on ? on->LiveRect() : nullptr;
}

Canvas* UiComponentIndex::CanvasOn(const GameObject& object) const {
  const OnObject* on = On(object);
  return on ? FirstLive(on->canvases) : nullptr;
}

void UiComponentIndex::Rebuild(const World& world) {
  cameras_ = world.FindComponents<Camera>(true);
  byObject_.clear();
  // The world lists an object's components in the order they were added, as the
  // object itself does.
  for (Graphic* graphic : world.FindComponents<Graphic>(true))
    byObject_[&graphic->AsComponent().Owner()].graphics.push_back(graphic);
  for (CanvasGroup* group : world.FindComponents<CanvasGroup>(true))
    byObject_[&group->Owner()].groups.push_back(group);
  for (RectTransform* rect : world.FindComponents<RectTransform>(true))
    byObject_[&rect->Owner()].rects.push_back(rect);
  for (Canvas* canvas : world.FindComponents<Canvas>(true))
    byObject_[&canvas->Owner()].canvases.push_back(canvas);
  version_ = world.ComponentSetVersion();
  built_ = true;
}

}  // namespace engine
