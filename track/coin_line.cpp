/*
 * Lays a straight row of pooled coins when its track object activates and returns them when it
 * deactivates. A line placed above topLevelHight also registers with CoinLineManager, which hides
 * it until something shows it again. The height is tested at both ends, so the node must not cross
 * the threshold while laid.
 */
#include "track/coin_line.h"

#include "character/character.h"
#include "core/game.h"
#include "platform/log.h"
#include "track/coin.h"
#include "track/coin_line_manager.h"
#include "track/coin_pool.h"
#include "track/track_object.h"

void CoinLine::LoadFields(const SceneFields& f) {
    f.Read("length", length);
    f.Read("coinSpacing", coinSpacing);
    f.Read("topLevelHight", topLevelHight);
}

void CoinLine::Awake() {
    if (!(coinSpacing > 0.0f)) coinSpacing = 15.0f;
    TrackObject& hooks = TrackObject::On(gameObject());
    hooks.OnActivate.Subscribe([this] { OnActivate(); });
    hooks.OnDeactivate.Subscribe([this] { OnDeactivate(); });
    // Must follow the spacing correction above: CoinCount would loop forever on a spacing of 0.
    activeCoins.reserve(static_cast<size_t>(CoinCount()) + 1);
}

// Steps exactly as OnActivate does, so rounding cannot make the two differ. Length 100 at spacing
// 15 gives 7 coins, at 0 to 90; a length of 0 or less gives none.
int CoinLine::CoinCount() const {
    int n = 0;
    for (float d = 0.0f; d < length; d += coinSpacing) ++n;
    return n;
}

void CoinLine::OnActivate() {
    CoinPool* pool = CoinPool::Instance();
    if (pool && length > 0.0f) {
        const Vector3 origin = transform().position();
        const Vector3 forward = transform().forward();
        for (float d = 0.0f; d < length; d += coinSpacing) {
            GameObject* coin = pool->GetCoin();
            if (!coin) break;
            coin->transform().SetParent(&transform());
            coin->transform().SetPosition(origin + forward * d);
            TrackObject::On(*coin).Activate();
            activeCoins.push_back(coin);
        }
    }
    // Comes after the coins are laid, because AddLine hides those in activeCoins. They are shown
    // again at once if the character is already up there and not in flypack mode. A line at
    // exactly topLevelHight is not top-level.
    if (transform().position().y > topLevelHight) {
        if (CoinLineManager* manager = CoinLineManager::Instance()) manager->AddLine(*this);
        const Character* character = Character::Instance();
        const Game* game = Game::Instance();
        if (character && character->transform().position().y > topLevelHight &&
            !(game && game->IsInFlypackMode()))
            ToggleCoinVisibility(true);
    }
}

void CoinLine::OnDeactivate() {
    RemoveCoins();
    if (transform().position().y > topLevelHight)
        if (CoinLineManager* manager = CoinLineManager::Instance()) manager->RemoveLine(*this);
}

void CoinLine::RemoveCoins() {
    for (GameObject* coin : activeCoins) TrackObject::On(*coin).Deactivate();
    if (CoinPool* pool = CoinPool::Instance()) pool->Put(activeCoins);
    activeCoins.clear();
}

// Switches renderers only; a coin's collider and canPickup stay as they were.
void CoinLine::ToggleCoinVisibility(bool active) {
    for (GameObject* coin : activeCoins)
        if (auto* c = coin->GetComponent<Coin>()) c->SetVisible(active);
}

// Borrows the full count before returning any, or the same few coins could circulate and the lists
// would stay short.
void CoinLine::Prewarm() {
    CoinPool* pool = CoinPool::Instance();
    SIDETRACK_CHECK(pool);  // only the pool prewarms its layouts
    const int n = CoinCount();
    for (int i = 0; i < n; ++i)
        if (GameObject* coin = pool->GetCoin()) {
            coin->transform().SetParent(&transform());
            activeCoins.push_back(coin);
        }
    pool->Put(activeCoins);
    activeCoins.clear();
}
