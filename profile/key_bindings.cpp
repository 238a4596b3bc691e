/*
 * Maps each move to two keys in a static table, filled on first use from one preference string per
 * move. Loading is all or nothing: one unusable string or a key given twice leaves every move on
 * its defaults. Bind keeps a key in one slot at most by swapping, and stores the moves it touched
 * before raising OnChanged.
 */
#include "profile/key_bindings.h"

#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

namespace {
// Rows are indexed by the value of KeyAction, so their order must follow the enumeration. No key
// may appear twice, because the duplicate check does not run on this table when it is the
// fallback.
constexpr KeyBindings::Table kDefaults{{
    {Key::Left, Key::A},
    {Key::Right, Key::D},
    {Key::Up, Key::W},
    {Key::Down, Key::S},
    {Key::Space, Key::None},
    {Key::P, Key::None},
}};

// These names also form the preference keys, such as OPTION_KEY_JUMP; changing one would leave the
// player's stored keys for that move unread.
constexpr std::string_view kActionNames[] = {"LEFT", "RIGHT", "JUMP", "ROLL", "ACTION", "PAUSE"};
static_assert(std::size(kActionNames) == KeyBindings::kActions, "a name for every move");

std::string PrefKey(KeyAction action) {
    return "OPTION_KEY_" + std::string(KeyBindings::ActionName(action));
}

size_t Index(KeyAction action) {
    return static_cast<size_t>(action);
}

bool ValidSlot(KeyAction action, int slot) {
    return Index(action) < KeyBindings::kActions && slot >= 0 && slot < KeyBindings::kSlots;
}

// "Left,A" into the two slots; false when a name is unknown or a key the game keeps.
bool Parse(std::string_view text, std::array<Key, KeyBindings::kSlots>& out) {
    out.fill(Key::None);
    const size_t comma = text.find(',');
    // Without a comma the first part is the whole text, so "Space" fills slot 0 and leaves slot 1
    // empty.
    const std::string_view parts[] = {
        text.substr(0, comma), comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1)};
    for (int s = 0; s < KeyBindings::kSlots; ++s) {
        if (parts[s].empty()) continue;
        const Key k = KeyFromName(parts[s]);
        if (KeyBindings::Reserved(k)) return false;
        out[static_cast<size_t>(s)] = k;
    }
    return out[0] != Key::None || out[1] != Key::None;
}
}  // namespace

std::string_view KeyBindings::ActionName(KeyAction action) {
    return Index(action) < kActions ? kActionNames[Index(action)] : std::string_view{};
}

const KeyBindings::Table& KeyBindings::Defaults() {
    return kDefaults;
}

bool KeyBindings::Reserved(Key key) {
    return key == Key::None || key == Key::Count || key == Key::Escape || key == Key::F11 ||
           static_cast<size_t>(key) >= static_cast<size_t>(Key::Count);
}

void KeyBindings::LoadIfNeeded() {
    if (loaded_) return;
    // Set before parsing, so a load that fails is not repeated, and its error not logged again, on
    // every key query.
    loaded_ = true;
    table_ = kDefaults;
    // Parsing goes into a copy, so an early return leaves table_ with complete defaults and not a
    // mixture.
    Table read = kDefaults;
    for (size_t a = 0; a < kActions; ++a) {
        const auto action = static_cast<KeyAction>(a);
        const std::string key = PrefKey(action);
        // A move with nothing stored keeps its default keys, which still take part in the
        // duplicate check: "D" stored for LEFT alone clashes with the default D of RIGHT.
        if (!PlayerPrefs::HasKey(key)) continue;
        const std::string text = PlayerPrefs::GetString(key);
        if (!Parse(text, read[a])) {
            Log::Error("KeyBindings: stored keys \"" + text + "\" for " + std::string(ActionName(action)) +
                       " are not keys a move can take; using the default keys");
            return;
        }
    }
    // Each key belongs to one move: a list that gives one key twice cannot be played as it stands.
    for (size_t a = 0; a < kActions; ++a)
        for (int s = 0; s < kSlots; ++s) {
            const Key k = read[a][static_cast<size_t>(s)];
            if (k == Key::None) continue;
            // Starting at the current move, and there at the slot after s, compares each pair once
            // and never a slot with itself.
            for (size_t b = a; b < kActions; ++b)
                for (int t = b == a ? s + 1 : 0; t < kSlots; ++t)
                    if (read[b][static_cast<size_t>(t)] == k) {
                        Log::Error("KeyBindings: stored keys give " + std::string(KeyName(k)) +
                                   " to two moves; using the default keys");
                        return;
                    }
        }
    table_ = read;
}

Key KeyBindings::key(KeyAction action, int slot) {
    LoadIfNeeded();
    if (!ValidSlot(action, slot)) return Key::None;
    return table_[Index(action)][static_cast<size_t>(slot)];
}

bool KeyBindings::Pressed(KeyAction action) {
    LoadIfNeeded();
    if (Index(action) >= kActions) return false;
    for (const Key k : table_[Index(action)])
        if (k != Key::None && Input::GetKeyDown(k)) return true;
    return false;
}

KeyAction KeyBindings::ActionOf(Key key) {
    LoadIfNeeded();
    // Empty slots hold None, so without this check None would match the first move that has a free
    // slot.
    if (key == Key::None) return KeyAction::Count;
    for (size_t a = 0; a < kActions; ++a)
        for (const Key k : table_[a])
            if (k == key) return static_cast<KeyAction>(a);
    return KeyAction::Count;
}

void KeyBindings::Store(KeyAction action) {
    const auto& keys = table_[Index(action)];
    std::string text(KeyName(keys[0]));
    if (keys[1] != Key::None) text.append(",").append(KeyName(keys[1]));
    PlayerPrefs::SetString(PrefKey(action), text);
}

KeyBindings::BindResult KeyBindings::Bind(KeyAction action, int slot, Key key) {
    LoadIfNeeded();
    if (!ValidSlot(action, slot) || Reserved(key)) return BindResult::Refused;
    Key& mine = table_[Index(action)][static_cast<size_t>(slot)];
    // Returns before the search below, which would otherwise find this very slot; nothing is
    // stored or announced.
    if (mine == key) return BindResult::Unchanged;
    for (size_t a = 0; a < kActions; ++a)
        for (Key& other : table_[a]) {
            if (other != key) continue;
            // The other move takes the key this slot gives up, unless that would leave it with none.
            const Key given = mine;
            const auto& keys = table_[a];
            // With the defaults, putting P in slot 1 of ACTION is refused, as PAUSE would have no
            // key. Putting A there works, since LEFT keeps its arrow. Within one move the key
            // merely changes slots.
            const bool leftEmpty = given == Key::None && a != Index(action) &&
                                   (keys[0] == key || keys[0] == Key::None) &&
                                   (keys[1] == key || keys[1] == Key::None);
            if (leftEmpty) return BindResult::Refused;
            // With the defaults, D in slot 0 of LEFT gives LEFT D and A, and RIGHT the right and
            // left arrows. The search can stop here because a key sits in one slot at most.
            other = given;
            mine = key;
            Store(action);
            // Both moves must be stored: with only one written, the next load could find the key
            // twice and drop all the player's choices.
            if (a != Index(action)) Store(static_cast<KeyAction>(a));
            OnChanged();
            return BindResult::Swapped;
        }
    mine = key;
    Store(action);
    OnChanged();
    return BindResult::Bound;
}

void KeyBindings::ResetToDefaults() {
    LoadIfNeeded();
    table_ = kDefaults;
    // Deleting the entries is enough, since a load gives a move without one its defaults.
    for (size_t a = 0; a < kActions; ++a) PlayerPrefs::DeleteKey(PrefKey(static_cast<KeyAction>(a)));
    OnChanged();
}

void KeyBindings::Reset() {
    // Unlike ResetToDefaults, this leaves the preferences alone and raises no event, so the
    // player's stored keys return at the next query.
    loaded_ = false;
    table_ = kDefaults;
}
