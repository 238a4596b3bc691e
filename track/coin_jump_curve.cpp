/*
 * Borrows coins from CoinPool when its track object activates and sets them along a parabola as
 * long as the character's jump at the current speed. While the arc is active, a speed change moves
 * the coins it already holds and borrows no more. Deactivation hands them back, so `coins` is
 * filled only between the two hooks, or briefly during Prewarm.
 */
#include "track/coin_jump_curve.h"

#include "character/character.h"
#include "core/game.h"
#include "platform/log.h"
#include "track/coin_pool.h"
#include "track/track_object.h"

namespace {
// Arcs at speeds above this are not authored; it bounds the prewarm (the fastest speed profile's top).
constexpr float kPrewarmSpeed = 300.0f;

// Recurses to the root first, so the path reads from the top down, as in "root/piece/arc".
std::string FullName(const Transform& t) {
    return t.parent() ? FullName(*t.parent()) + "/" + t.gameObject.name : t.gameObject.name;
}
}  // namespace

void CoinJumpCurve::LoadFields(const SceneFields& f) {
    f.Read("curveOffset", curveOffset);
    f.Read("coinSpacing", coinSpacing);
    f.Read("beginRatio", beginRatio);
    f.Read("endRatio", endRatio);
    f.Read("superShoes", superShoes);
}

void CoinJumpCurve::Awake() {
    // The loops below step by coinSpacing and would never end at 0; the negated test catches NaN
    // too.
    if (!(coinSpacing > 0.0f)) coinSpacing = 15.0f;
    character_ = Character::Instance();
    game_ = Game::Instance();
    TrackObject& hooks = TrackObject::On(gameObject());
    hooks.OnActivate.Subscribe([this] { OnActivate(); });
    hooks.OnDeactivate.Subscribe([this] { OnDeactivate(); });
    // Subscribed once for the scene's lifetime (subscribing per activation would allocate in play);
    // an inactive arc ignores the notification.
    if (game_)
        game_->OnSpeedChanged.Subscribe([this](float speed) {
            if (activation > 0) PositionCoins(speed);
        });
    coins.reserve(64);
}

float CoinJumpCurve::JumpHeight() const {
    if (!character_) return 20.0f;
    return superShoes ? character_->jumpHeightSuperShoes : character_->jumpHeightNormal;
}

// Without a character the length is 0.9 times the speed: 110 gives 99, which holds 7 coins at
// spacing 15.
float CoinJumpCurve::JumpLengthAt(float speed) const {
    if (!character_) return speed * 0.9f;
    return character_->JumpLength(speed, JumpHeight());
}

Vector3 CoinJumpCurve::CalcJumpCurve(float ratio) const {
    return CalcJumpCurve(ratio, game_ ? game_->currentLevelSpeed : 110.0f);
}

// The offset shifts only the distance, not the height: with curveOffset 0.5 the peak, at ratio
// 0.5, stands right above the node.
Vector3 CoinJumpCurve::CalcJumpCurve(float ratio, float speed) const {
    const float length = JumpLengthAt(speed);
    return transform().position() + transform().forward() * (length * (ratio - curveOffset)) +
           transform().up() * (NormalizedJumpCurve(ratio) * JumpHeight());
}

void CoinJumpCurve::OnActivate() {
    if (activation == 1) Log::Info("CoinJumpCurve has been activate twice. " + FullName(transform()));
    // Counted before the early return below, because OnDeactivate decrements even when no coin was
    // borrowed.
    ++activation;
    CoinPool* pool = CoinPool::Instance();
    const float speed = game_ ? game_->currentLevelSpeed : 110.0f;
    const float length = JumpLengthAt(speed);
    if (!pool || !(length > 0.0f)) return;  // without a pool the track is laid without coins
    for (float d = length * beginRatio; d < length * endRatio; d += coinSpacing) {
        GameObject* coin = pool->GetCoin();
        if (!coin) break;
        coin->transform().SetParent(&transform());
        coin->transform().SetPosition(CalcJumpCurve(d / length, speed));
        TrackObject::On(*coin).Activate();
        coins.push_back(coin);
    }
}

void CoinJumpCurve::OnDeactivate() {
    // The hooks fire first, since Put switches each coin off and makes it available to other
    // layouts.
    for (GameObject* coin : coins) TrackObject::On(*coin).Deactivate();
    --activation;
    if (CoinPool* pool = CoinPool::Instance()) pool->Put(coins);
    coins.clear();
}

void CoinJumpCurve::PositionCoins(float forSpeed) {
    const size_t n = coins.size();
    if (n == 0) return;
    // A single coin has no spread to re-space: it keeps the arc's start.
    if (n == 1) {
        coins[0]->transform().SetPosition(CalcJumpCurve(beginRatio, forSpeed));
        return;
    }
    for (size_t i = 0; i < n; ++i)
        coins[i]->transform().SetPosition(
            CalcJumpCurve(static_cast<float>(i) / static_cast<float>(n - 1), forSpeed));
}

// Holds all the coins at once before returning them, so the child list really reaches its full
// size. They were never activated, so no deactivation hook is due.
void CoinJumpCurve::Prewarm() {
    CoinPool* pool = CoinPool::Instance();
    SIDETRACK_CHECK(pool);  // only the pool prewarms its layouts
    const float length = JumpLengthAt(kPrewarmSpeed);
    for (float d = length * beginRatio; d < length * endRatio; d += coinSpacing)
        if (GameObject* coin = pool->GetCoin()) {
            coin->transform().SetParent(&transform());
            coins.push_back(coin);
        }
    pool->Put(coins);
    coins.clear();
}
