#pragma once
// The one place that names the coroutine header. clang 14 with libc++ (the
// WebAssembly toolchain) still has only <experimental/coroutine>, whose names
// live in std::experimental.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro::detail {
namespace std_coro = ::std;
}  // namespace engine::coro::detail
#else
#include <experimental/coroutine>
namespace engine::coro::detail {
namespace std_coro = ::std::experimental;
}  // namespace engine::coro::detail
#endif

namespace engine::coro {

template <typename Promise = void>
using handle = detail::std_coro::coroutine_handle<Promise>;
using suspend_always = detail::std_coro::suspend_always;
using suspend_never = detail::std_coro::suspend_never;

}  // namespace engine::coro
