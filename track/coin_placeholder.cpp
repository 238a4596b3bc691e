#include "track/coin_placeholder.h"

#include "track/coin_pool.h"
#include "track/track_object.h"

void CoinPlaceholder::Awake() {
    TrackObject& hooks = TrackObject::On(gameObject());
    hooks.OnActivate.Subscribe([this] { OnActivate(); });
    hooks.OnDeactivate.Subscribe([this] { OnDeactivate(); });
}

void CoinPlaceholder::OnActivate() {
    CoinPool* pool = CoinPool::Instance();
    // A spot laid again while it still holds a coin keeps that one.
    if (!pool || coin) return;  // without a pool the track is laid without coins
    coin = pool->GetCoin();
    if (!coin) return;
    coin->transform().SetParent(&transform());
    coin->transform().SetPosition(transform().position());
    TrackObject::On(*coin).Activate();
}

void CoinPlaceholder::OnDeactivate() {
    if (!coin) return;
    TrackObject::On(*coin).Deactivate();
    if (CoinPool* pool = CoinPool::Instance()) pool->Put(*coin);
    coin = nullptr;
}
