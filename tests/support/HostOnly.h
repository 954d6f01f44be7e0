// Tests that need what only a desktop host gives (a child process, a file
// size limit, threads, an audio device, a desktop window) skip themselves
// where the tests run compiled to WebAssembly under node.
#pragma once

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_HOST(what) GTEST_SKIP() << "needs " what ", which node does not give a WebAssembly module"
#else
#define SKIP_WITHOUT_HOST(what) static_cast<void>(0)
#endif
