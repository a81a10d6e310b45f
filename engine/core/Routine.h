#pragma once
// Routines: C++20 coroutines started on a behaviour, resumed by the engine once per frame
// phase. Every wait is a timer or a list entry, so a waiting routine costs nothing per frame
// until it is due.
//
//   engine::Routine AI::Patrol() {
//       while (true) {
//           co_await engine::Wait(0.3f);          // scaled seconds
//       }
//   }
//   StartRoutine(Patrol(), "Patrol");
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    explicit operator bool() const { return bool(h_); }

    // `co_await Sub();` runs Sub as a routine of the same behaviour and waits until it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle h_;
};

// The engine's record of one started routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Behaviour* owner = nullptr;  // the owner stops its routines before it dies
    std::string name;
    bool running = false;  // inside a resume right now
    bool done = false;     // ended or stopped
    uint32_t waitToken = 0;
    std::vector<std::shared_ptr<RoutineState>> waiters;
};

// What StartRoutine returns: awaiting it waits until that routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool valid() const { return bool(s_); }
    bool done() const { return !s_ || s_->done; }
    const std::shared_ptr<RoutineState>& state() const { return s_; }

    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const { return !target || target->done; }
        void await_suspend(Routine::Handle h);
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return Awaiter{s_}; }

private:
    std::shared_ptr<RoutineState> s_;
};

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const {}
};

// ---- awaitables ----

struct WaitSeconds {
    float seconds;
    bool realtime;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
inline WaitSeconds Wait(float seconds) { return {seconds, false}; }
inline WaitSeconds WaitRealtime(float seconds) { return {seconds, true}; }

struct WaitNextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
inline WaitNextFrame NextFrame() { return {}; }

// Resumes right after the next fixed step's physics.
struct WaitFixedStep {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
inline WaitFixedStep WaitFixed() { return {}; }

// Polled once a frame after Update; does not wait at all if already true. A predicate that
// captures something with a destructor (a Ref, a string) is best awaited as a named local
// (`auto done = WaitUntil(...); co_await done;`): GCC 12 may destroy such a temporary of a
// co_await expression twice when the routine is stopped while it waits.
struct WaitCondition {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const {}
};
inline WaitCondition WaitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

}  // namespace engine
