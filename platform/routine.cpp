#include "platform/routine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "platform/log.h"
#include "platform/time.h"

namespace routine_pool {
namespace {
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled
struct FreeBlock {
    FreeBlock* next;
};
// Process-wide, not session state: a pool of memory that outlives sessions (their frames are all back in it).
std::array<FreeBlock*, kClasses> freeLists{};

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kClassBytes - 1) / kClassBytes;
}
}  // namespace

void* Allocate(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    if (c < kClasses && freeLists[c]) {
        FreeBlock* block = freeLists[c];
        freeLists[c] = block->next;
        return block;
    }
    const std::size_t rounded = c < kClasses ? c * kClassBytes : bytes;
    return ::operator new(rounded);
}

void Free(void* block, std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    if (c < kClasses) {
        auto* b = static_cast<FreeBlock*>(block);
        b->next = freeLists[c];
        freeLists[c] = b;
        return;
    }
    ::operator delete(block);
}

void Prewarm() {
    // Process-wide, not session state: the pool is filled once.
    static bool done = false;
    if (done) return;
    done = true;
    // Small frames (tweens, waits, decays) can be alive by the hundred while the track lays and
    // animates; larger ones are rarer. About 0.4 MiB in all.
    for (std::size_t c = 1; c < 24; ++c) {
        const int blocks = c <= 4 ? 256 : (c <= 8 ? 64 : 16);
        for (int i = 0; i < blocks; ++i) Free(::operator new(c* kClassBytes), c * kClassBytes);
    }
}
}  // namespace routine_pool

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) noexcept {
    resumeAt = Time::timeDouble() + static_cast<double>(wait.seconds) - 1e-9;
    return {};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) noexcept {
    parent.promise().child = child;
    // The awaited routine starts at once, inside the awaiting step.
    if (StepHandle(child)) return true;
    parent.promise().child = {};
    child.destroy();
    return false;  // it finished within its first step: continue the parent without suspending
}

bool Routine::StepHandle(Handle h) {
    if (!h || h.done()) return false;
    promise_type& p = h.promise();
    if (p.running) return true;  // a routine cannot step itself from inside its own step
    if (Time::timeDouble() < p.resumeAt) return true;
    p.running = true;
    bool alive = true;
    if (p.child) {
        if (StepHandle(p.child)) {
            p.running = false;
            if (p.detached) {
                h.destroy();
                return false;
            }
            return true;
        }
        p.child.destroy();
        p.child = {};
    }
    p.resumeAt = 0.0;
    h.resume();
    alive = !h.done();
    p.running = false;
    if (p.detached) {
        h.destroy();
        return false;
    }
    return alive;
}

void Routine::Dispose(Handle h) noexcept {
    if (!h) return;
    if (h.promise().running) {
        h.promise().detached = true;  // freed by the step that is executing it
        return;
    }
    h.destroy();
}

Scheduler::Scheduler() {
    entries_.reserve(8);
    pending_.reserve(8);
    cancelledWhileStarting_.reserve(4);
}

Scheduler::Id Scheduler::Start(Routine routine) {
    const Id id = nextId_++;
    const uint64_t generation = stopGeneration_;
    ++startDepth_;
    const bool alive = routine.Step();
    --startDepth_;
    const auto cancelled = std::find(cancelledWhileStarting_.begin(), cancelledWhileStarting_.end(), id);
    const bool stopped = stopGeneration_ != generation || cancelled != cancelledWhileStarting_.end();
    if (cancelled != cancelledWhileStarting_.end()) cancelledWhileStarting_.erase(cancelled);
    if (startDepth_ == 0) cancelledWhileStarting_.clear();
    if (!alive || stopped) return id;  // finished, or stopped, within its first step
    Entry entry{std::move(routine), id, Time::frameCount(), false};
    if (ticking_)
        pending_.push_back(std::move(entry));
    else
        entries_.push_back(std::move(entry));
    return id;
}

void Scheduler::StopAll() {
    ++stopGeneration_;
    for (auto& e : entries_) {
        e.stopped = true;
        e.routine.Reset();
    }
    pending_.clear();
    if (!ticking_) entries_.clear();
}

void Scheduler::Stop(Id id) {
    bool known = false;
    for (const auto& e : entries_) known = known || e.id == id;
    for (const auto& e : pending_) known = known || e.id == id;
    // An id handed out but not yet kept is a routine inside its first step.
    if (!known && startDepth_ > 0 && id < nextId_ && cancelledWhileStarting_.size() < 16)
        cancelledWhileStarting_.push_back(id);
    for (auto& e : entries_)
        if (e.id == id) {
            e.stopped = true;
            e.routine.Reset();
        }
    std::erase_if(pending_, [id](const Entry& e) { return e.id == id; });
    if (!ticking_) std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

bool Scheduler::IsRunning(Id id) const {
    for (const auto& e : entries_)
        if (e.id == id && !e.stopped) return true;
    for (const auto& e : pending_)
        if (e.id == id) return true;
    return false;
}

void Scheduler::Tick() {
    if (entries_.empty()) return;
    const uint64_t frame = Time::frameCount();
    ticking_ = true;
    // The vector does not change size while ticking (new routines wait in pending_), so references hold.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.startFrame == frame) continue;
        if (!e.routine.Step()) e.stopped = true;
    }
    ticking_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
    for (auto& p : pending_) entries_.push_back(std::move(p));
    pending_.clear();
}
