#pragma once
// Load handles: what a load through a reference hands back. A handle is valid
// from the load until it is released, and tells whether the load is done, how
// it went and what it gave. Copies name the same load: releasing through one
// releases it for all. Handles are main-thread values; a sequence can await one.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;

enum class LoadStatus { None, Loading, Succeeded, Failed };

template <typename T>
class LoadHandle;
class LoadHandleOwner;

namespace detail {

// How a load keeps what it gave: loaded data is shared with the handle; an
// instance belongs to its scene, so the load only names it.
template <typename T>
struct LoadedValue {
  using Stored = std::shared_ptr<const T>;
  using Pointer = const T*;
  static Pointer Get(const Stored& stored) { return stored.get(); }
};
template <>
struct LoadedValue<GameObject> {
  using Stored = Ref<GameObject>;
  using Pointer = GameObject*;
  static Pointer Get(const Stored& stored);
};

// Counts the loads that have not been released, for one asset system.
struct HandleLedger {
  std::size_t live = 0;
};

class LoadOperationBase {
 public:
  explicit LoadOperationBase(std::shared_ptr<HandleLedger> ledger) : ledger_(std::move(ledger)) {
    ++ledger_->live;
  }
  LoadOperationBase(const LoadOperationBase&) = delete;
  LoadOperationBase& operator=(const LoadOperationBase&) = delete;
  virtual ~LoadOperationBase() = default;

  [[nodiscard]] bool IsReleased() const { return released_; }
  [[nodiscard]] bool IsDone() const {
    return status == LoadStatus::Succeeded || status == LoadStatus::Failed;
  }

  void Release() {
    if (released_) return;
    released_ = true;
    --ledger_->live;
    DropResult();
  }

  LoadStatus status = LoadStatus::Loading;
  std::string error;

 protected:
  virtual void DropResult() = 0;

 private:
  std::shared_ptr<HandleLedger> ledger_;
  bool released_ = false;
};

template <typename T>
class LoadOperation final : public LoadOperationBase {
 public:
  using LoadOperationBase::LoadOperationBase;

  typename LoadedValue<T>::Stored result{};
  Event<const LoadHandle<T>&> completed;

 private:
  void DropResult() override {
    result = {};
    completed.Clear();
  }
};

// Releasing an instantiation destroys the instance, if it is still there.
template <>
void LoadOperation<GameObject>::DropResult();

}  // namespace detail

template <typename T>
class LoadHandle {
 public:
  using Pointer = typename detail::LoadedValue<T>::Pointer;

  LoadHandle() = default;
  // Made by the asset system when a load starts.
  explicit LoadHandle(std::shared_ptr<detail::LoadOperation<T>> operation)
      : op_(std::move(operation)) {}

  [[nodiscard]] bool IsValid() const { return op_ && !op_->IsReleased(); }
  [[nodiscard]] bool IsDone() const { return IsValid() && op_->IsDone(); }
  // None for a handle that names no load or whose load was released.
  [[nodiscard]] LoadStatus Status() const { return IsValid() ? op_->status : LoadStatus::None; }
  // What the load gave, or null while loading, after a failed single load and after
  // release. A list load gives its list even when some entries failed.
  [[nodiscard]] Pointer Result() const {
    return IsValid() ? detail::LoadedValue<T>::Get(op_->result) : nullptr;
  }
  // The result shared, for whoever must keep it beyond the handle's release (a
  // voice playing a clip); empty when Result() is null.
  [[nodiscard]] typename detail::LoadedValue<T>::Stored Shared() const {
    return IsValid() ? op_->result : typename detail::LoadedValue<T>::Stored{};
  }
  // Why the load failed; empty otherwise.
  [[nodiscard]] std::string_view Error() const {
    return IsValid() ? std::string_view(op_->error) : std::string_view();
  }

  // Subscribes to the completion event, which fires once, on the main thread
  // between frames. A load that is already done calls the handler at once, so
  // that a late subscriber is never left waiting.
  Connection OnCompleted(std::function<void(const LoadHandle&)> handler) const {
    if (!IsValid()) {
      Log::Warning("A load handle that is not valid has no completion; the handler is not kept.");
      return {};
    }
    if (op_->IsDone()) {
      handler(*this);
      return {};
    }
    return op_->completed.Subscribe(std::move(handler));
  }

  // Ends the load for every copy of this handle: the result goes, an instance is
  // destroyed, a load still under way is dropped without completing.
  void Release() {
    if (!IsValid()) {
      Log::Warning("A load handle that is not valid cannot be released.");
      return;
    }
    op_->Release();
    op_.reset();
  }

  // Awaiting a handle resumes the sequence on the frame its load completes (or
  // is released); a handle that names no load does not wait.
  [[nodiscard]] WaitUntil operator co_await() const {
    return WaitUntil{[op = op_] { return !op || op->IsReleased() || op->IsDone(); }};
  }

  bool operator==(const LoadHandle& other) const { return op_ == other.op_; }

 private:
  friend class LoadHandleOwner;
  std::shared_ptr<detail::LoadOperation<T>> op_;
};

}  // namespace engine
