#pragma once
// Timed sequences: coroutines that wait in scaled or unscaled time.
//   Sequence CloseSplashscreen() { co_await waitSeconds(3); splash->setActive(false); }
// A sequence belongs to a component (Component::startSequence) and ends with it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace skid {

class SequenceRunner;
using SequenceId = uint64_t;

struct SequenceWait {
    enum class Kind { None, Scaled, Unscaled, Frames, Until };
    Kind kind = Kind::None;
    double until = 0;    // scaled or unscaled time to resume at
    uint64_t frame = 0;  // frame to resume in (Frames)
    uint64_t startedFrame = 0;
    std::function<bool()> condition;
};

class Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        SequenceWait wait;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// The awaitable behind every wait.
struct SequenceAwait {
    SequenceWait::Kind kind;
    double seconds = 0;
    uint64_t frames = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled time (stops while the time scale is 0).
inline SequenceAwait waitSeconds(double s) {
    return {SequenceWait::Kind::Scaled, s, 0, {}};
}
// Waits this many seconds of unscaled time.
inline SequenceAwait waitRealtime(double s) {
    return {SequenceWait::Kind::Unscaled, s, 0, {}};
}
// Resumes in the next frame (or after n frames).
inline SequenceAwait nextFrame(uint64_t n = 1) {
    return {SequenceWait::Kind::Frames, 0, n, {}};
}
// Resumes in the first later frame where the condition holds.
inline SequenceAwait waitUntil(std::function<bool()> c) {
    return {SequenceWait::Kind::Until, 0, 0, std::move(c)};
}

}  // namespace skid
