#pragma once
// The keyboard's moves on desktop, which the player may choose: each move has two keys (the arrows and
// WASD out of the box), kept in the preferences and announced when they change. A key belongs to one move
// at most; choosing a key another move holds swaps the two, and a choice that would leave a move with no
// key at all, or take a key the game keeps for itself (Escape is back, F11 the full screen), is refused.
#include <array>

#include "platform/event.h"
#include "platform/input.h"
#include "platform/session_state.h"

enum class KeyAction : uint8_t { Left, Right, Jump, Roll, Action, Pause, Count };

class KeyBindings {
  public:
    static constexpr int kSlots = 2;
    static constexpr size_t kActions = static_cast<size_t>(KeyAction::Count);
    using Table = std::array<std::array<Key, kSlots>, kActions>;

    enum class BindResult { Bound, Swapped, Unchanged, Refused };

    // The key in a move's slot; None when the slot is empty.
    [[nodiscard]] static Key key(KeyAction action, int slot);
    // Whether one of the move's keys went down this frame.
    [[nodiscard]] static bool Pressed(KeyAction action);
    // The move a key is bound to; Count when it is bound to none.
    [[nodiscard]] static KeyAction ActionOf(Key key);
    // Keys a player cannot choose: the back key, the full-screen key and no key.
    [[nodiscard]] static bool Reserved(Key key);
    // Puts key in the move's slot (stored at once). See the class comment for swaps and refusals.
    static BindResult Bind(KeyAction action, int slot, Key key);
    static void ResetToDefaults();
    [[nodiscard]] static const Table& Defaults();
    // The name of the move in the preferences ("LEFT", "JUMP", ...).
    [[nodiscard]] static std::string_view ActionName(KeyAction action);

    // Raised after any binding changed.
    static inline SessionStatic<Event<>> OnChanged;

    // Forgets what was read (tests, a new data directory).
    static void Reset();

  private:
    static void LoadIfNeeded();
    static void Store(KeyAction action);
    static inline SessionStatic<bool> loaded_ = false;
    static inline SessionStatic<Table> table_{};
};
