#pragma once
// What the file system under a test can do. The WebAssembly build's tests run on
// emscripten's file layer, where mkfifo makes a plain file and flock never refuses,
// so tests that need a real pipe or a held lock skip there, visibly.

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_PIPES() GTEST_SKIP() << "this file system makes a plain file for mkfifo"
#define SKIP_WITHOUT_FILE_LOCKS() GTEST_SKIP() << "this file system grants every flock"
#else
#define SKIP_WITHOUT_PIPES() static_cast<void>(0)
#define SKIP_WITHOUT_FILE_LOCKS() static_cast<void>(0)
#endif
