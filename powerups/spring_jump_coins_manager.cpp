/*
 * Lends pool coins to spring jumps through a few fixed slots. BeginJump picks the slot that
 * placeRow and MoveCoin then fill, and ReleaseCoins gives it back. Each use of a slot gets a new
 * order number, which tells a current SetId from an outdated one.
 */
#include "powerups/spring_jump_coins_manager.h"

#include "platform/log.h"
#include "track/coin_pool.h"
#include "track/track.h"
#include "track/track_object.h"

SpringJumpCoinsManager::SpringJumpCoinsManager() {
    for (Set& s : sets_) s.coins.reserve(kCoinsPerSet);
}

SpringJumpCoinsManager::SetId SpringJumpCoinsManager::BeginJump() {
    int pick = -1;
    for (int i = 0; i < kSets; ++i)
        if (!sets_[static_cast<size_t>(i)].held) {
            pick = i;
            break;
        }
    if (pick < 0) {
        pick = 0;
        // The lowest order is the oldest use: with orders 5, 2, 3 and 4, slot 1 is given back.
        for (int i = 1; i < kSets; ++i)
            if (sets_[static_cast<size_t>(i)].order < sets_[static_cast<size_t>(pick)].order) pick = i;
        ReleaseSlot(pick);
    }
    Set& s = sets_[static_cast<size_t>(pick)];
    s.held = true;
    s.order = nextOrder_++;
    current_ = pick;
    return SetId{pick, s.order};
}

void SpringJumpCoinsManager::placeRow(float z, float height) {
    const Track* track = Track::Instance();
    if (!track) return LogFail("SpringJumpCoinsManager: the scene has no Track; no coin row");
    for (const float x : {0.0f, 20.0f, 40.0f}) MoveCoin(track->GetPosition(x, z) + Vec3::up * height);
}

// Extra coins are dropped without a message once the set is full. At three coins a row, 64 hold 21
// full rows and one coin of the next.
void SpringJumpCoinsManager::MoveCoin(const Vector3& position) {
    Set& s = sets_[static_cast<size_t>(current_)];
    if (static_cast<int>(s.coins.size()) >= kCoinsPerSet) return;
    CoinPool* pool = CoinPool::Instance();
    if (!pool) return;
    GameObject* coin = pool->GetCoin();
    if (!coin) return;
    coin->transform().SetPosition(position);
    TrackObject::On(*coin).Activate();
    s.coins.push_back(coin);
}

void SpringJumpCoinsManager::ReleaseCoins(SetId set) {
    if (set.index < 0 || set.index >= kSets) return;
    const Set& s = sets_[static_cast<size_t>(set.index)];
    if (!s.held || s.order != set.order) return;  // already given back, or the slot serves a later jump
    ReleaseSlot(set.index);
}

void SpringJumpCoinsManager::ReleaseSlot(int index) {
    Set& s = sets_[static_cast<size_t>(index)];
    // Coins are deactivated before they return to the pool, while the set still lists them.
    for (GameObject* coin : s.coins) TrackObject::On(*coin).Deactivate();
    if (CoinPool* pool = CoinPool::Instance()) pool->Put(s.coins);
    s.coins.clear();
    s.held = false;
}

void SpringJumpCoinsManager::ReleaseCoins() {
    for (int i = 0; i < kSets; ++i) ReleaseSlot(i);
}

// The reference is to the slot's own vector, so its contents change when the slot is released or
// reused.
const std::vector<GameObject*>& SpringJumpCoinsManager::CoinsOf(SetId set) const {
    static const std::vector<GameObject*> none;
    if (set.index < 0 || set.index >= kSets) return none;
    const Set& s = sets_[static_cast<size_t>(set.index)];
    return s.order == set.order ? s.coins : none;
}

int SpringJumpCoinsManager::CoinsLent() const {
    int n = 0;
    for (const Set& s : sets_) n += static_cast<int>(s.coins.size());
    return n;
}
