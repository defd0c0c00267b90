#pragma once
#include <future>
#include <utility>

namespace engine {

// Whether this build can run work on another thread: the browser build has no threads unless
// it was made with them.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kBackgroundThreads = false;
#else
inline constexpr bool kBackgroundThreads = true;
#endif

// Runs `work` on a worker thread where the platform has threads, else at once on this one; the
// caller waits on (or polls) the future the same way in both cases.
template <class Work>
auto RunInBackground(Work work) -> std::shared_future<decltype(work())> {
    using Result = decltype(work());
    if constexpr (kBackgroundThreads) {
        return std::async(std::launch::async, std::move(work)).share();
    } else {
        std::promise<Result> done;
        done.set_value(work());
        return done.get_future().share();
    }
}

}  // namespace engine
