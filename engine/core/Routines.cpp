// Delayed calls and routines: the timer heaps and the routine scheduler of the engine.
#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Orders the heap for the std heap algorithms, which put the greatest element in front: by calling
// the later entry the greater one's opposite, the earliest due ends up first. Equal due times fall
// back to seq, so of two entries due at 2.0 with seq 5 and 7, the one pushed first (5) fires
// first.
bool Later(const std::unique_ptr<TimerHeap::Entry>& a, const std::unique_ptr<TimerHeap::Entry>& b) {
    return a->due != b->due ? a->due > b->due : a->seq > b->seq;
}
}  // namespace

// The new entry must sit at the back before push_heap runs, since that call only sifts the last
// element into place. seq_ grows with each push and records the order of arrival.
void TimerHeap::Push(double due, std::function<void()> fire, Behaviour* owner, std::string name,
                     double period) {
    heap_.push_back(std::unique_ptr<Entry>(
        new Entry{due, seq_++, std::move(fire), owner, std::move(name), false, period}));
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

// Fires entries in due order and stops at the first one that is not due yet or whose seq has
// reached frameSeq_.
void TimerHeap::Drain(double now) {
    while (!heap_.empty() && heap_.front()->due <= now && heap_.front()->seq < frameSeq_) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        // Taken out of the heap before it fires, because the callback may push new timers and
        // reorder or reallocate heap_.
        std::unique_ptr<Entry> e = std::move(heap_.back());
        heap_.pop_back();
        firing_ = e.get();
        if (!e->cancelled) e->fire();
        firing_ = nullptr;
        // Cancelled is tested again here, so a repeating call that is cancelled during its own
        // callback does not go back in.
        if (e->period <= 0 || e->cancelled) continue;
        // The next time counts from the planned time, not from now, so a late frame causes no
        // drift: due 1.0 with period 0.5 gives 1.5 even when it fired at 1.2.
        e->due += e->period;
        e->seq = seq_++;
        heap_.push_back(std::move(e));
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
}

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this test a self-move would destroy the frame it is meant to keep.
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

// Frees only a frame that was never handed over; after Release() the handle is empty and the
// RoutineState answers for the frame.
Routine::~Routine() {
    if (h_) h_.destroy();
}

// Rethrows to tell the exception types apart. Because it then returns normally, the coroutine goes
// on to its final suspend, and Resume cleans it up and releases its waiters as for a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log("Exception in routine '{}': {}", state ? state->name : std::string(), e.what());
    } catch (...) {
        Log("Unknown exception in routine '{}'", state ? state->name : std::string());
    }
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), {}}; }

// The child runs at once, inside StartRoutine, up to its first wait. An empty handle also reports
// done, so when the start is refused the parent simply carries on. The child takes the parent's
// name, so stopping by name reaches both.
bool Routine::ChildAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* parent = h.promise().state;
    Engine& e = Engine::Current();
    RoutineHandle handle = e.StartRoutine(parent->owner, std::move(child), parent->name);
    if (handle.done()) return false;  // ended at once: carry on without suspending
    handle.state()->waiters.push_back(e.SharedState(parent));
    ++parent->waitToken;
    return true;
}

// The target is neither null nor done here, as await_ready has ruled both out.
void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState* self = h.promise().state;
    target->waiters.push_back(Engine::Current().SharedState(self));
    ++self->waitToken;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Engine::Current().WaitSecondsFor(h.promise().state, seconds, realtime);
}
void WaitNextFrame::await_suspend(Routine::Handle h) const {
    Engine::Current().WaitNextFrameFor(h.promise().state);
}
void WaitFixedStep::await_suspend(Routine::Handle h) const {
    Engine::Current().WaitFixedFor(h.promise().state);
}
// await_ready has already found the predicate false, so it can be moved out of the awaiter into
// the engine's list.
void WaitCondition::await_suspend(Routine::Handle h) {
    Engine::Current().WaitUntilFor(h.promise().state, std::move(predicate));
}

// ---- the scheduler ----

std::shared_ptr<RoutineState> Engine::SharedState(RoutineState* state) const {
    return state->shared_from_this();
}

// Runs the routine up to its first wait before returning, so the handle may already be done. A
// refused start returns an empty handle, and the Routine parameter then frees the unused frame.
RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine routine, std::string name) {
    if (!routine) return {};
    if (!owner->gameObject()->activeInHierarchy()) {
        Log("Coroutine couldn't be started because the the game object '{}' is inactive!",
            owner->gameObject()->name);
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->handle.promise().state = state.get();
    state->owner = owner;
    state->name = std::move(name);
    // Listed before the first resume, so that a stop issued from within the body can already find
    // it.
    owner->routines_.push_back(state);
    Resume(state, state->waitToken);
    return RoutineHandle(state);
}

// The token ties a wake-up to one particular wait. A wait recorded with token 1 resumes the
// routine once and moves it to 2; anything still holding 1 is then ignored.
void Engine::Resume(const std::shared_ptr<RoutineState>& state, uint32_t token) {
    if (state->done || state->running || token != state->waitToken) return;
    ++state->waitToken;  // whatever it waited on is spent
    state->running = true;
    state->handle.resume();
    // Has to be cleared before StopRoutine below, which otherwise would only set the flag again
    // and leave the frame alive.
    state->running = false;
    if (state->handle.done() || state->done) StopRoutine(state);
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& state) {
    if (state->running) {
        // Stopped from inside itself: the frame goes when it next suspends.
        state->done = true;
        return;
    }
    // The frame is already gone, so a second stop does nothing.
    if (!state->handle) return;
    state->done = true;
    state->handle.destroy();
    state->handle = {};
    if (Behaviour* owner = state->owner) {
        auto& list = owner->routines_;
        list.erase(std::remove(list.begin(), list.end(), state), list.end());
    }
    // A routine that ends (or is stopped) releases everything waiting on it.
    auto waiters = std::move(state->waiters);
    // Each waiter's current token is passed, so only the done and running checks can turn it away.
    for (auto& w : waiters) Resume(w, w->waitToken);
}

void Engine::StopRoutines(Behaviour* owner) {
    // Works on a copy, since StopRoutine erases from routines_. The order is that of starting, so
    // a parent is stopped before the child it awaits and is not woken by the child's end.
    auto list = owner->routines_;
    for (auto& s : list) StopRoutine(s);
}

void Engine::WaitSecondsFor(RoutineState* state, float seconds, bool realtime) {
    auto s = SharedState(state);
    uint32_t token = s->waitToken;
    // The lambda shares ownership of the state, so a timer outliving its routine finds done set
    // and does nothing.
    auto fire = [this, s, token] { Resume(s, token); };
    if (realtime)
        realTimers_.Push(unscaledTime_ + double(seconds), fire);
    else
        scaledTimers_.Push(time_ + double(seconds), fire);
}

void Engine::WaitNextFrameFor(RoutineState* state) {
    auto s = SharedState(state);
    nextFrame_.emplace_back(s, s->waitToken);
}

void Engine::WaitFixedFor(RoutineState* state) {
    auto s = SharedState(state);
    afterFixed_.emplace_back(s, s->waitToken);
}

void Engine::WaitUntilFor(RoutineState* state, std::function<bool()> predicate) {
    auto s = SharedState(state);
    conditions_.push_back(Condition{s, s->waitToken, std::move(predicate)});
}

void Engine::ResumeList(std::vector<std::pair<std::shared_ptr<RoutineState>, uint32_t>>& list) {
    if (list.empty()) return;
    // Moved out first: a routine that waits again while being resumed is queued in the emptied
    // list for the next pass, not in the one being walked.
    auto due = std::move(list);
    list.clear();
    for (auto& [s, token] : due) Resume(s, token);
}

// ---- behaviour side ----

void Behaviour::SetEnabled(bool value) {
    if (Engine::HasCurrent())
        Engine::Current().SetEnabled(this, value);
    else
        enabled_ = value;
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string routineName) {
    return Engine::Current().StartRoutine(this, std::move(routine), std::move(routineName));
}

void Behaviour::StopRoutine(std::string_view routineName) {
    auto list = routines_;
    for (auto& s : list)
        if (s->name == routineName) Engine::Current().StopRoutine(s);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (handle.valid() && handle.state()->owner == this) Engine::Current().StopRoutine(handle.state());
}

void Behaviour::StopAllRoutines() { Engine::Current().StopRoutines(this); }

int Behaviour::RoutineCount() const {
    // A routine that stopped itself stays listed until it next suspends, hence the filter on done.
    return int(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->done; }));
}

std::string Behaviour::OpName(const std::string& key) const {
    for (const TypeDesc* t = &Type(); t; t = t->base)
        if (auto op = t->FindOpByKey(key)) return op->name;
    return {};
}

// Negative times become 0, and Drain treats a period of 0 as a single call. So the -1 from Invoke,
// and a repeatRate of 0, both fire once.
void Behaviour::ScheduleCall(std::string opName, std::function<void()> call, float seconds,
                             float repeat) {
    Engine& e = Engine::Current();
    Ref<Behaviour> self(this);
    // Destroying the owner cancels its calls; the ref check covers any path that does not.
    e.scaledTimers().Push(
        e.gameTime() + std::max(0.0f, seconds),
        [self, opName, call = std::move(call)] {
            if (self) Guard(self.get(), opName, call);
        },
        this, opName, std::max(0.0f, repeat));
}

void Behaviour::Invoke(std::string_view operation, float seconds) {
    // Looked up now, so an unknown name is logged at the call and not when the delay runs out.
    const OpDesc* op = Type().FindOp(operation);
    if (!op) {
        Log("Trying to Invoke method: {}.{} couldn't be called.", Type().name, operation);
        return;
    }
    ScheduleCall(op->name, [this, op] { op->call(this, Value()); }, seconds, -1.0f);
}

// Called at game time 10 with seconds 2 and repeatRate 0.5, it is due at 12, 12.5, 13 and so on.
void Behaviour::InvokeRepeating(std::string_view operation, float seconds, float repeatRate) {
    const OpDesc* op = Type().FindOp(operation);
    if (!op) {
        Log("Trying to Invoke method: {}.{} couldn't be called.", Type().name, operation);
        return;
    }
    ScheduleCall(op->name, [this, op] { op->call(this, Value()); }, seconds, repeatRate);
}

void Behaviour::CancelInvoke() {
    // Entries are only marked, which leaves the heap order intact; Drain discards them when they
    // come due.
    Engine::Current().scaledTimers().ForEach([&](TimerHeap::Entry& e) {
        if (e.owner == this) e.cancelled = true;
    });
}

void Behaviour::CancelInvoke(std::string_view operation) {
    Engine::Current().scaledTimers().ForEach([&](TimerHeap::Entry& e) {
        if (e.owner == this && e.name == operation) e.cancelled = true;
    });
}

bool Behaviour::IsInvoking(std::string_view operation) const {
    bool found = false;
    Engine::Current().scaledTimers().ForEach([&](TimerHeap::Entry& e) {
        // Cancelled entries can still be in the heap, so they must be skipped here.
        if (e.owner == this && !e.cancelled && e.name == operation) found = true;
    });
    return found;
}

bool Behaviour::IsInvoking() const {
    bool found = false;
    Engine::Current().scaledTimers().ForEach([&](TimerHeap::Entry& e) {
        if (e.owner == this && !e.cancelled) found = true;
    });
    return found;
}

}  // namespace engine
