#pragma once

namespace engine {

// Whether the platform's file system gives SQLite the shared memory its write-ahead log needs:
// the browser's file system has none, so databases keep the rollback journal there.
#ifdef __EMSCRIPTEN__
inline constexpr bool kWriteAheadLogFiles = false;
#else
inline constexpr bool kWriteAheadLogFiles = true;
#endif

}  // namespace engine
