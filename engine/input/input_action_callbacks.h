#pragma once
// The receivers registered on one action map of an input-definition wrapper: each
// is registered once and hears started, performed and cancelled of the map's
// actions until it is removed or the list goes.

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/input_action.h"

namespace engine {

// A receiver that dies first must remove itself: the list holds it by plain
// pointer, as the wrapper that owns the list is owned by the receiver in practice.
template <typename Receiver>
class InputActionCallbacks {
 public:
  using Handler = void (Receiver::*)(const InputAction::CallbackContext&);
  struct Subscription {
    InputAction* action;
    Handler handler;
  };

  [[nodiscard]] bool Contains(const Receiver* receiver) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [receiver](const Entry& e) { return e.receiver == receiver; });
  }
  [[nodiscard]] std::size_t Count() const { return entries_.size(); }

  // Does nothing for a null receiver or one already registered. Null actions are skipped.
  void Add(Receiver* receiver, std::initializer_list<Subscription> subscriptions) {
    if (!receiver || Contains(receiver)) return;
    Entry entry{receiver, {}};
    for (const Subscription& s : subscriptions) {
      if (!s.action) continue;
      const auto call = [receiver,
                         handler = s.handler](const InputAction::CallbackContext& context) {
        (receiver->*handler)(context);
      };
      entry.connections.emplace_back(s.action->Started().Subscribe(call));
      entry.connections.emplace_back(s.action->Performed().Subscribe(call));
      entry.connections.emplace_back(s.action->Cancelled().Subscribe(call));
    }
    entries_.push_back(std::move(entry));
  }

  void Remove(const Receiver* receiver) {
    std::erase_if(entries_, [receiver](const Entry& e) { return e.receiver == receiver; });
  }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Receiver* receiver;
    std::vector<ScopedConnection> connections;
  };

  std::vector<Entry> entries_;
};

}  // namespace engine
