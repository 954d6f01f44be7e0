// The C++20 coroutine names the engine's sequences use. Toolchains whose
// standard library still keeps them in <experimental/coroutine> (libc++ 13,
// the browser build's) get them brought into std here; coroutine_traits
// stays where it is, since the compiler looks for it there.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
