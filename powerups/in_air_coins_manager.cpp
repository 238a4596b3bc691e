/*
 * Builds a random winding curve of keyed points along the track, then hangs pooled coins on it
 * over several frames. Spawn clears the old trail, lays the keys through AddKey and starts
 * PlaceCoins, which asks CurveX for the sideways position of each coin. The keys and the coin list
 * are shared by these steps, so ReleaseCoins must stop the routine before it hands the coins back,
 * or a later frame could add to an emptied list.
 */
#include "powerups/in_air_coins_manager.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/random.h"
#include "powerups/flypack.h"
#include "track/coin_pool.h"
#include "track/track.h"
#include "track/track_object.h"

InAirCoinsManager::InAirCoinsManager() {
    coins.reserve(kMaxCoins);
    keys_.reserve(kMaxKeys);
}

void InAirCoinsManager::LoadFields(const SceneFields& f) {
    f.Read("stayInTrackDistance", stayInTrackDistance);
    f.Read("coinDistance", coinDistance);
    // A spacing of zero would place coins at one spot until the pool ran dry.
    if (!(coinDistance > 0.0f)) {
        Log::Error("InAirCoinsManager: coinDistance must be above 0; using 30");
        coinDistance = 30.0f;
    }
    // The negated comparison also catches NaN. Zero is allowed and gives a trail without straight
    // holds.
    if (!(stayInTrackDistance >= 0.0f)) {
        Log::Error("InAirCoinsManager: stayInTrackDistance must not be negative; using 60");
        stayInTrackDistance = 60.0f;
    }
}

void InAirCoinsManager::Awake() {
    // Placing runs on this component's scheduler: one routine at a time.
    scheduler().Reserve(2);
}

void InAirCoinsManager::AddKey(float z, float x) {
    // A distance already keyed keeps its first key: the trail never jumps sideways at one point.
    if (!keys_.empty() && z <= keys_.back().z) return;
    if (static_cast<int>(keys_.size()) >= kMaxKeys) return;
    keys_.push_back({z, x});
}

float InAirCoinsManager::CurveX(float z) const {
    if (keys_.empty()) return 0.0f;
    if (z <= keys_.front().z) return keys_.front().x;
    if (z >= keys_.back().z) return keys_.back().x;
    // upper_bound finds the first key beyond z, so a.z <= z < b.z, and the strictly rising
    // distances kept by AddKey hold the divisor below above zero.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), z, [](float v, const Key& k) { return v < k.z; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // Flat tangents at both keys: a smooth glide that leaves and enters each lane straight.
    const float u = (z - a.z) / (b.z - a.z);
    // Between x 0 at z 60 and x 20 at z 120, a z of 75 gives u = 0.25 and x = 3.125.
    return a.x + (b.x - a.x) * u * u * (3.0f - 2.0f * u);
}

void InAirCoinsManager::Spawn(float startZ, float length, float height) {
    ReleaseCoins();
    keys_.clear();
    Track* track = Track::Instance();
    if (!track) return LogFail("InAirCoinsManager: the scene has no Track; no coin trail");
    const Flypack* flypack = Flypack::Instance();
    const float glide = flypack ? flypack->characterChangeTrackLength : 60.0f;
    const int lanes = std::max(track->numberOfTracks, 1);
    if (length > 0.0f) {
        int lane = std::min(1, lanes - 1);  // the middle lane
        float z = startZ;
        // The floor of 1 keeps the loop advancing when glide and hold are both zero.
        const float step = std::max(glide + stayInTrackDistance, 1.0f);
        do {
            AddKey(z, Track::GetTrackX(lane));
            AddKey(z + stayInTrackDistance, Track::GetTrackX(lane));
            lane = std::clamp(lane + Random::Range(-1, 2), 0, lanes - 1);
            // This key lies where the next pass starts, in the same lane, so AddKey drops the
            // repeat. With hold and glide both 60, two passes leave keys at 0, 60, 120, 180 and
            // 240 from the start.
            AddKey(z + stayInTrackDistance + glide, Track::GetTrackX(lane));
            z += step;
        } while (z < startZ + length);
    }
    placing_ = StartCoroutine(PlaceCoins(startZ, length, height));
}

Routine InAirCoinsManager::PlaceCoins(float startZ, float length, float height) {
    CoinPool* pool = CoinPool::Instance();
    Track* track = Track::Instance();
    if (!pool || !track) co_return;
    for (float z = startZ; z < startZ + length; z += coinDistance) {
        if (static_cast<int>(coins.size()) >= kMaxCoins) co_return;
        GameObject* coin = pool->GetCoin();
        if (!coin) co_return;
        coin->transform().SetPosition(track->GetPosition(CurveX(z), z) + Vec3::up * height);
        TrackObject::On(*coin).Activate();
        // Listed before the yield, so a release between two frames finds this coin too.
        coins.push_back(coin);
        co_yield nullptr;
    }
}

void InAirCoinsManager::ReleaseCoins() {
    StopCoroutine(placing_);
    placing_ = 0;
    CoinPool* pool = CoinPool::Instance();
    for (GameObject* coin : coins) TrackObject::On(*coin).Deactivate();
    if (pool) pool->Put(coins);
    coins.clear();
}
