#pragma once
// The one place that names the coroutine header, so that a toolchain which only
// has <experimental/coroutine> needs this file changed and nothing else.

#include <coroutine>

namespace engine::coro {

template <typename Promise = void>
using handle = std::coroutine_handle<Promise>;
using suspend_always = std::suspend_always;
using suspend_never = std::suspend_never;
inline handle<> noop() { return std::noop_coroutine(); }

}  // namespace engine::coro
