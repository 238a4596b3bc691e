#include "presentation/character_rendering.h"

#include "character/character.h"
#include "platform/log.h"
#include "presentation/character_model.h"

void CharacterRendering::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (auto* model = scene().FindObjectOfType<CharacterModel>(true))
        animation_ = model->gameObject().GetComponentInChildren<Animation>(true);
    Character* character = Character::Instance();
    if (!character) return;  // Game logs a scene without a Character
    if (!animation_) return LogFail("CharacterRendering: the character model has no Animation");
    // A roll lasts its clip: the clip's end ends the roll.
    character->OnRoll.Subscribe([this] { animation_->Play("roll"); });
    // Nothing cuts a roll short: its clip's end is what ends it.
    character->OnJump.Subscribe([this, character] {
        if (!character->IsRolling()) animation_->CrossFade("jump", 0.1f);
    });
    character->OnLanding.Subscribe([this, character](Transform&) {
        if (!character->IsRolling()) animation_->CrossFade("run", 0.15f);
    });
    animation_->OnClipEnded.Subscribe([character, this](const std::string& clip) {
        if (clip == "roll") {
            character->EndRoll();
            animation_->CrossFade("run", 0.1f);
        } else if (clip == "introRun" || clip == "stumble") {
            animation_->CrossFade("run", 0.1f);
        }
    });
}
