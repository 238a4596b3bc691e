#include "platform/session_state.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/log.h"

namespace {
struct Entry {
    void* object;
    SessionState::ResetFn reset;
};
struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
    bool open = false;
};
// Built by the first static that joins, so it outlives every one of them.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

void SessionState::Join(void* object, ResetFn reset) {
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    r.entries.push_back({object, reset});
}

void SessionState::Leave(void* object) {
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    std::erase_if(r.entries, [object](const Entry& e) { return e.object == object; });
}

void SessionState::Open() {
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    SIDETRACK_CHECK(!r.open && "a game session was opened while another one is open");
    r.open = true;
}

void SessionState::Close() {
    ResetAll();
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    r.open = false;
}

bool SessionState::IsOpen() {
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    return r.open;
}

void SessionState::ResetAll() {
    Registry& r = TheRegistry();
    // A reset may run code that joins a function-local static for the first time (a destructor asking
    // for a singleton) or leaves one: the lock is not held while it runs, and the walk goes by index.
    for (std::size_t i = JoinedCount(); i-- > 0;) {
        Entry entry{};
        {
            const std::lock_guard lock(r.mutex);
            if (i >= r.entries.size()) continue;
            entry = r.entries[i];
        }
        entry.reset(entry.object);
    }
}

std::size_t SessionState::JoinedCount() {
    Registry& r = TheRegistry();
    const std::lock_guard lock(r.mutex);
    return r.entries.size();
}
