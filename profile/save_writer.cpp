/*
 * Takes finished records and writes them to slot files, either on a worker thread or inside the
 * caller. Submit leaves a record in a single waiting place, Run moves it out and hands it to
 * Write, and the result joins a list that TakeOutcomes empties. The mutex guards the hand-over but
 * is not held during the worker's disk work.
 */
#include "profile/save_writer.h"

#include <utility>

using Tamsk::Common::FileUtil;
using Tamsk::Common::SlotCursor;

SaveWriter::SaveWriter(FileSystem& fs, std::string path, int redundancy, int slots, SlotCursor cursor,
                       bool background)
    : fs_(fs), path_(std::move(path)), redundancy_(redundancy), slots_(slots), cursor_(cursor) {
    // Started in the body, once the members that Run uses have been initialised.
    if (background) thread_ = std::thread([this] { Run(); });
}

SaveWriter::~SaveWriter() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

uint64_t SaveWriter::Submit(std::string record) {
    if (!thread_.joinable()) {
        const uint64_t generation = ++lastGeneration_;
        Outcome outcome = Write(generation, record);
        std::lock_guard lock(mutex_);
        outcomes_.push_back(std::move(outcome));
        return generation;
    }
    uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        generation = ++lastGeneration_;
        // If generation 2 is still waiting when 3 arrives, 3 takes its place, and the outcomes
        // show 1 and then 3.
        waiting_ = std::move(record);
        waitingGeneration_ = generation;
    }
    wake_.notify_one();
    return generation;
}

void SaveWriter::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

bool SaveWriter::Retarget(FileSystem& fs, const std::string& path, SlotCursor cursor) {
    std::lock_guard lock(mutex_);
    // Refused while work is pending because Write uses cursor_ without holding the mutex.
    if (&fs != &fs_ || path != path_ || waiting_ || writing_) return false;
    cursor_ = cursor;
    return true;
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeOutcomes() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A stop request still lets the waiting record be written: quitting never drops a save.
        wake_.wait(lock, [this] { return waiting_ || stop_; });
        if (!waiting_) return;
        std::string record = std::move(*waiting_);
        waiting_.reset();
        const uint64_t generation = waitingGeneration_;
        // Set before unlocking, so WaitUntilIdle does not take the emptied waiting place for
        // idleness.
        writing_ = true;
        lock.unlock();
        Outcome outcome = Write(generation, record);
        lock.lock();
        writing_ = false;
        // Stored before idle is signalled, so a caller returning from WaitUntilIdle finds this
        // outcome in TakeOutcomes.
        outcomes_.push_back(std::move(outcome));
        if (!waiting_) idle_.notify_all();
    }
}

SaveWriter::Outcome SaveWriter::Write(uint64_t generation, const std::string& record) {
    Outcome outcome;
    outcome.generation = generation;
    try {
        outcome.written = FileUtil::WriteSlots(fs_, path_, record, redundancy_, slots_, cursor_);
        outcome.ok = true;
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    return outcome;
}
