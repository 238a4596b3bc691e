#include "powerups/long_magnet.h"

#include <cmath>
#include <string>

#include "character/character.h"
#include "core/game.h"
#include "platform/character_controller.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/helmet.h"
#include "powerups/i_pickup.h"
#include "powerups/magnet_trigger.h"
#include "powerups/super_shoes.h"
#include "profile/player_info.h"
#include "track/coin.h"

namespace {
// The pickup that owns the collider touched: on its own object, or on a child with no collider of its
// own (a model under its volume). A child with its own collider is reached by its own contact: touching
// a train must not collect the coins on its roof. Searched in place (contacts allocate nothing).
IPickup* FindPickupBelow(GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    for (const auto& c : object.components())
        if (auto* p = dynamic_cast<IPickup*>(c.get())) return p;
    for (Transform* child : object.transform().children()) {
        GameObject& o = child->gameObject;
        if (o.GetComponent<Collider>()) continue;
        if (IPickup* p = FindPickupBelow(o)) return p;
    }
    return nullptr;
}
}  // namespace

void LongMagnet::LoadFields(const SceneFields& f) {
    float speed = pullSpeed;
    if (!f.Read("pullSpeed", speed)) return;
    if (speed > 0.0f && std::isfinite(speed))
        pullSpeed = speed;
    else
        Log::Error("LongMagnet: pullSpeed must be a positive number of units per second, not " +
                   std::to_string(speed) + "; keeping " + std::to_string(pullSpeed));
}

void LongMagnet::Awake() {
    // The long trigger is the object this component sits on.
    coinMagnetLongCollider = GetComponent<MagnetTrigger>();
    if (!coinMagnetLongCollider) LogFail("LongMagnet: '" + gameObject().name + "' has no MagnetTrigger");
}

void LongMagnet::Start() {
    if (started_) return;
    started_ = true;
    character = Character::Instance();
    game = Game::Instance();
    // A run starts with nobody holding the magnet on.
    if (game)
        game->IsInGame.OnChange.Subscribe([this](bool inGame) {
            if (inGame) longMagnetSuction.Clear();
        });
    longMagnetSuction.OnChange.Subscribe([this](bool on) { OnSuctionChanged(on); });
}

void LongMagnet::Activate() {
    longMagnetSuction.Add(this);
}

void LongMagnet::Deactivate() {
    longMagnetSuction.Remove(this);
}

bool LongMagnet::ShouldBeActive() const {
    Game* g = Game::Instance();
    if (!g) return false;
    CharacterAttachmentCollection& attachments = g->Attachment();
    const bool drifter = attachments.helmet().isActive &&
                         PlayerInfo::Instance().data()._currentHelmet == Helmets_HelmType::drifter;
    return drifter || attachments.superShoes().isActive;
}

void LongMagnet::OnSuctionChanged(bool on) {
    if (!coinMagnetLongCollider) return;
    if (on) coinMagnetLongCollider->OnEnter = [this](Collider& c) { CoinHit(c); };
    coinMagnetLongCollider->SetColliderEnabled(on);
}

void LongMagnet::CoinHit(Collider& collider) {
    if (game && game->IsInFlypackMode()) return;
    // A crashed runner collects nothing.
    if (!character || (game && game->isDead)) return;
    if (Coin* coin = collider.gameObject().GetComponent<Coin>()) {
        if (!coin->CanPickup()) return;
        if (coin->pickupCollider) coin->pickupCollider->SetEnabled(false);
        if (coinMagnetLongCollider) coinMagnetLongCollider->StartCoroutine(LongPull(coin));
        return;
    }
    if (IPickup* pickup = FindPickupBelow(collider.gameObject())) character->NotifyPickup(*pickup);
}

Routine LongMagnet::LongPull(Coin* coin) {
    const CharacterController* controller = Game::Charactercontroller();
    const Vector3 to = controller ? controller->transform().position() : character->transform().position();
    const Transform* pivot = coin->PivotTransform();
    const float distance = glm::length(to - pivot->position());
    const float speed = pullSpeed * (game ? std::max(game->NormalizedGameSpeed(), 0.1f) : 1.0f);
    co_await WaitForSeconds{distance / speed};
    if (character) character->NotifyPickup(*coin);
}
