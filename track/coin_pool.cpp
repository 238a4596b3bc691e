#include "track/coin_pool.h"

#include <algorithm>

#include "character/character.h"
#include "platform/log.h"
#include "platform/time.h"
#include "track/coin_jump_curve.h"
#include "track/coin_line.h"
#include "track/pickup_rotate.h"
#include "track/track_object.h"

void CoinPool::LoadFields(const SceneFields& f) {
    f.Read("numDeletedPerCleanup", numDeletedPerCleanup);
    f.Read("cleanupIntervalInSeconds", cleanupIntervalInSeconds);
    f.Read("prewarmCount", prewarmCount);
    if (f.Has("coinTemplate")) coinTemplate_ = f.json()["coinTemplate"];
}

void CoinPool::Awake() {
    SceneSingleton<CoinPool>::Set(this);
    coins.reserve(static_cast<size_t>(std::max(prewarmCount, 0)) + 64);
    activeRotatePickups.reserve(static_cast<size_t>(std::max(prewarmCount, 0)) + 64);
    for (Transform* child : transform().children())
        if (child->gameObject.GetComponent<TrackObject>()) {
            coins.push_back(&child->gameObject);
            ++totalCoins_;
        }
    while (totalCoins_ < prewarmCount && !coinTemplate_.is_null()) {
        GameObject* c = CreateCoin();
        if (!c) break;
        coins.push_back(c);
    }
    for (GameObject* c : coins) c->SetActive(false);
}

void CoinPool::Start() {
    // Each layout borrows the most coins it will ever hold once now, so that the engine's child lists
    // reach their final size at load and steady play never grows them.
    std::vector<CoinLine*> lines;
    scene().FindObjectsOfType(lines, true);
    for (CoinLine* l : lines) l->Prewarm();
    std::vector<CoinJumpCurve*> curves;
    scene().FindObjectsOfType(curves, true);
    for (CoinJumpCurve* c : curves) c->Prewarm();
    numberOfActiveCoins_high = 0;
}

void CoinPool::OnEnable() {
    StartCoroutine(CleanupRoutine());
}

GameObject* CoinPool::CreateCoin() {
    const Vector3 at = spawnPoint;
    GameObject* c = SceneLoader::Instantiate(scene(), coinTemplate_, &transform(), "CoinPool.coinTemplate");
    if (!c) return nullptr;
    c->transform().SetPosition(at);
    c->transform().localRotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    ++totalCoins_;
    return c;
}

GameObject* CoinPool::GetCoin() {
    if (coins.empty()) {
        if (!warnedGrowth_) {
            Log::Warning("CoinPool: all " + std::to_string(totalCoins_) +
                         " coins are lent out; creating more (raise prewarmCount)");
            warnedGrowth_ = true;
        }
        GameObject* c = CreateCoin();
        if (!c) return nullptr;
        coins.push_back(c);
    }
    GameObject* coin = coins.front();
    coins.erase(coins.begin());
    if (!coin->activeSelf()) coin->SetActive(true);
    ++numberOfActiveCoins;
    numberOfActiveCoins_high = std::max(numberOfActiveCoins_high, numberOfActiveCoins);
    return coin;
}

void CoinPool::Put(GameObject& coin) {
    // Returning a coin twice would count it twice and hand it to two layouts at once.
    if (std::find(coins.begin(), coins.end(), &coin) != coins.end()) {
        Log::Error("CoinPool: coin '" + coin.name + "' was returned twice; the second return is ignored");
        return;
    }
    coin.transform().SetParent(&transform());
    Vector3 p = coin.transform().position();
    p.y = spawnPoint.y;
    coin.transform().SetPosition(p);
    coin.SetActive(false);
    coins.push_back(&coin);
    --numberOfActiveCoins;
}

void CoinPool::Update() {
    const Character* character = Character::Instance();
    const float characterZ = character ? character->transform().position().z : 0.0f;
    // Backwards: switching a rotator off removes it from the list.
    for (size_t i = activeRotatePickups.size(); i-- > 0;) {
        PickupRotate* p = activeRotatePickups[i];
        if (!p->enabled()) continue;
        if (characterZ <= p->Z() + 50.0f)
            p->PhasedRotate();
        else
            p->SetEnabled(false);
    }
}

Routine CoinPool::CleanupRoutine() {
    for (;;) {
        if (!enabled()) co_return;
        // Only coins beyond the ones made at load are destroyed: the pool never shrinks below its
        // prewarmed size, so that it never has to create coins again in play.
        const int surplus = totalCoins_ - std::max(prewarmCount, 0);
        const int n = std::min({numDeletedPerCleanup, static_cast<int>(coins.size()), surplus});
        for (int k = 0; k < n; ++k) {
            GameObject* c = coins.back();
            coins.pop_back();
            --totalCoins_;
            scene().Destroy(*c);
        }
        co_await WaitForSeconds{cleanupIntervalInSeconds};
    }
}
