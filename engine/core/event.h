#pragma once
// Multicast events. Subscribers are called in subscription order; subscribing or
// unsubscribing while the event is being called is safe: a subscriber added during
// a call is first called by the next one, a removed one is not called again. An
// event that dies takes its subscriptions with it, so a connection that outlives
// the event disconnects to nothing.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

namespace detail {

struct EventSlots {
  virtual ~EventSlots() = default;
  virtual void Remove(std::uint64_t id) = 0;
  [[nodiscard]] virtual bool Contains(std::uint64_t id) const = 0;
};

}  // namespace detail

// A subscription. Disconnect() ends it; copying the connection does not copy it.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventSlots> slots, std::uint64_t id)
      : slots_(std::move(slots)), id_(id) {}

  void Disconnect() {
    if (auto slots = slots_.lock()) slots->Remove(id_);
    slots_.reset();
  }
  // False once disconnected, once the event is cleared and once the event is gone.
  [[nodiscard]] bool IsConnected() const {
    const auto slots = slots_.lock();
    return slots && slots->Contains(id_);
  }

 private:
  std::weak_ptr<detail::EventSlots> slots_;
  std::uint64_t id_ = 0;
};

// A connection that disconnects itself when it goes out of scope.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT: implicit by design
  ScopedConnection(ScopedConnection&& o) noexcept : connection_(std::exchange(o.connection_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      connection_.Disconnect();
      connection_ = std::exchange(o.connection_, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { connection_.Disconnect(); }

  void Disconnect() { connection_.Disconnect(); }

 private:
  Connection connection_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : slots_(std::make_shared<Slots>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Keep the connection: a ScopedConnection ends the subscription with its subscriber.
  [[nodiscard]] Connection Subscribe(Handler handler) {
    const std::uint64_t id = ++slots_->nextId;
    slots_->entries.push_back({id, std::move(handler)});
    return Connection(slots_, id);
  }

  // Calls every subscriber present when the call began, in subscription order.
  void Invoke(Args... args) {
    // Keeps the slots alive even if a subscriber destroys the event itself.
    std::shared_ptr<Slots> slots = slots_;
    const std::size_t count = slots->entries.size();
    ++slots->depth;
    for (std::size_t i = 0; i < count && i < slots->entries.size(); ++i) {
      if (slots->entries[i].id == 0) continue;
      // Copy so that a subscriber unsubscribing itself does not destroy the running handler.
      Handler handler = slots->entries[i].handler;
      handler(args...);
    }
    if (--slots->depth == 0) slots->Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  void Clear() {
    for (auto& e : slots_->entries) e.id = 0;
    if (slots_->depth == 0) slots_->Compact();
  }
  [[nodiscard]] std::size_t SubscriberCount() const {
    std::size_t n = 0;
    for (const auto& e : slots_->entries) n += e.id != 0 ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  struct Slots final : detail::EventSlots {
    std::vector<Entry> entries;
    std::uint64_t nextId = 0;
    int depth = 0;

    [[nodiscard]] bool Contains(std::uint64_t id) const override {
      return std::any_of(entries.begin(), entries.end(),
                         [id](const Entry& e) { return e.id == id; });
    }
    void Remove(std::uint64_t id) override {
      for (auto& e : entries) {
        if (e.id == id) e.id = 0;
      }
      if (depth == 0) Compact();
    }
    void Compact() {
      std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
    }
  };

  std::shared_ptr<Slots> slots_;
};

// The event that carries a screen position or a movement on the screen.
using InputEvent = Event<Vector2>;

}  // namespace engine
