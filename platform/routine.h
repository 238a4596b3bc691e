#pragma once
// Stepped routines: C++20 coroutines that run over several frames.
//
//   co_yield nullptr;                 continue on the next frame
//   co_await WaitForSeconds{n};       continue on the first frame at least n seconds of game time later
//   co_await SomeRoutine(...);        run that routine inline, one step per frame, and continue once it ends
//
// A Routine is created suspended. Whoever holds it advances it with Step(): a component's Scheduler (which
// runs the first step inside Start, as the game expects) or an owner such as the run controller, whose
// current routine it advances once per frame. A finished routine does nothing when stepped.
//
// A routine is never destroyed while it runs. Destroying or replacing a Routine whose code is executing
// (a state change from inside its own step) detaches it: it runs on to its next suspension point, and
// its frame is freed right after that step returns.
//
// Coroutine frames come from a size-class pool, so that starting routines in steady play (lane changes,
// tweens) allocates nothing once the pool is warm.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

struct WaitForSeconds {
    float seconds;
};
struct NextFrame {};

namespace routine_pool {
void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes);
// Fills the pool so that the first routines of play do not reach the heap.
void Prewarm();
}  // namespace routine_pool

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        double resumeAt = 0.0;  // game time before which the routine does not continue
        Handle child{};         // routine awaited inline, owned by this one
        bool running = false;
        bool detached = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        std::suspend_always yield_value(std::nullptr_t) noexcept { return {}; }
        std::suspend_always await_transform(NextFrame) noexcept { return {}; }
        std::suspend_always await_transform(WaitForSeconds wait) noexcept;
        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child; }
            bool await_suspend(Handle parent) noexcept;
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& routine) noexcept { return ChildAwaiter{routine.Release()}; }
        ~promise_type() {
            if (child) child.destroy();
        }
        static void* operator new(std::size_t bytes) { return routine_pool::Allocate(bytes); }
        static void operator delete(void* block, std::size_t bytes) { routine_pool::Free(block, bytes); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.Release()) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Handle old = handle_;
            handle_ = other.Release();
            Dispose(old);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Dispose(handle_); }

    // Advances one step (honouring a wait). Returns true while the routine has more to do.
    bool Step() { return StepHandle(handle_); }
    [[nodiscard]] bool Done() const { return !handle_ || handle_.done(); }
    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }
    void Reset() { *this = Routine(); }

    static bool StepHandle(Handle h);

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle Release() noexcept { return std::exchange(handle_, {}); }
    static void Dispose(Handle h) noexcept;

    Handle handle_{};
};

// The scheduled routines of one component. Start runs the routine's first step at once; the scene ticks
// the rest once per frame (after the per-frame updates, before the late updates). Routines started during
// a tick, or earlier in the same frame, take their next step on the following frame.
class Scheduler {
  public:
    using Id = uint32_t;
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    Id Start(Routine routine);
    // Room for n routines at once without allocating (for schedulers that run many short routines).
    void Reserve(std::size_t n) {
        entries_.reserve(n);
        pending_.reserve(n);
    }
    void StopAll();
    void Stop(Id id);
    [[nodiscard]] bool IsRunning(Id id) const;
    [[nodiscard]] bool Empty() const { return entries_.empty() && pending_.empty(); }
    void Tick();

  private:
    struct Entry {
        Routine routine;
        Id id = 0;
        uint64_t startFrame = 0;
        bool stopped = false;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    Id nextId_ = 1;
    bool ticking_ = false;
    // A routine stopped during its own first step (inside Start) is not kept: StopAll bumps the
    // generation, Stop(id) of a routine still starting lists its id.
    uint64_t stopGeneration_ = 0;
    std::vector<Id> cancelledWhileStarting_;
    int startDepth_ = 0;
};
