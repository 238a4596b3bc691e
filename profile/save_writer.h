#pragma once
// Writes the profile's save records into their slot files, on a thread of its own so that the frame that
// asks for a save never waits for the disk. At most one record waits: a newer one replaces a record not
// yet started (the newest state wins), and records are written one at a time in the order they were
// handed in, so the files on disk only ever move forward. The outcomes are collected for the main thread,
// which alone logs them and tells the player. Without a thread the same work happens inside Submit.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "profile/file_util.h"

class SaveWriter {
  public:
    struct Outcome {
        uint64_t generation = 0;
        bool ok = false;
        std::string error;                 // why nothing was written, when not ok
        std::vector<std::string> written;  // the files written, newest last
    };

    // `cursor` is where the rotation of `path` stood when the profile was read.
    SaveWriter(FileSystem& fs, std::string path, int redundancy, int slots, Tamsk::Common::SlotCursor cursor,
               bool background);
    // Writes what is still waiting, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands over a record (FileUtil::BuildRecord); returns its generation, 1 for the first.
    uint64_t Submit(std::string record);
    // Blocks until every record handed in has been written or has failed.
    void WaitUntilIdle();
    // The outcomes finished since the last call, oldest first. A record replaced before it was started
    // has none.
    [[nodiscard]] std::vector<Outcome> TakeOutcomes();
    // Once idle: takes a fresh cursor when the writer already serves this file system and path (a
    // profile read again), and says false otherwise, when a new writer is needed.
    bool Retarget(FileSystem& fs, const std::string& path, Tamsk::Common::SlotCursor cursor);
    [[nodiscard]] bool background() const { return thread_.joinable(); }

  private:
    void Run();
    Outcome Write(uint64_t generation, const std::string& record);

    FileSystem& fs_;
    const std::string path_;
    const int redundancy_;
    const int slots_;
    Tamsk::Common::SlotCursor cursor_;  // touched only by the one writing

    std::mutex mutex_;
    std::condition_variable wake_;  // a record waits, or stop
    std::condition_variable idle_;  // nothing waits and nothing is being written
    std::optional<std::string> waiting_;
    uint64_t waitingGeneration_ = 0;
    uint64_t lastGeneration_ = 0;
    bool writing_ = false;
    bool stop_ = false;
    std::vector<Outcome> outcomes_;
    std::thread thread_;
};
