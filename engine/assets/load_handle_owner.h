#pragma once
// Keeps loads on behalf of one owner and releases them all when the owner ends,
// so that no handle depends on being named again in a hand-written release list.
// Every component has one (Component::Own); a service that loads keeps its own.

#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/load_handle.h"

namespace engine {

class LoadHandleOwner {
 public:
  LoadHandleOwner() = default;
  LoadHandleOwner(const LoadHandleOwner&) = delete;
  LoadHandleOwner& operator=(const LoadHandleOwner&) = delete;
  ~LoadHandleOwner() { ReleaseAll(); }

  // Keeps the handle's load until ReleaseAll and gives the handle back, so that
  // `handle = owner.Own(assets.Load<T>(ref));` reads as one step. The handle stays
  // valid until then, unless it is released earlier through any copy.
  template <typename T>
  LoadHandle<T> Own(LoadHandle<T> handle) {
    if (!handle.IsValid()) return handle;
    // Loads released by hand are dropped here, so a long-lived owner does not grow.
    std::erase_if(loads_, [](const auto& load) { return load->IsReleased(); });
    loads_.push_back(handle.op_);
    return handle;
  }

  // Releases every kept load that is not released yet.
  void ReleaseAll() {
    for (const auto& load : std::exchange(loads_, {})) load->Release();
  }

 private:
  std::vector<std::shared_ptr<detail::LoadOperationBase>> loads_;
};

}  // namespace engine
