/*
 * Gives the runner higher jumps and switches the long magnet on while the shoes' timer runs.
 * TimedAttachment::Begin drives it: StartActions once, FrameActions on each step, EndActions on
 * timeout or stop.
 */
#include "powerups/super_shoes.h"

#include "character/character.h"
#include "core/game.h"
#include "platform/time.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/long_magnet.h"

SuperShoes* SuperShoes::Instance() {
    Game* game = Game::Instance();
    return game ? &game->Attachment().superShoes() : nullptr;
}

void SuperShoes::Bind() {
    character = Character::Instance();
    longMagnet = LongMagnet::Instance();
}

void SuperShoes::StartActions() {
    Bind();
    if (character) {
        character->SetIsJumpingHigher(true);
        if (character->IsStumbling()) character->StopStumble();
    }
    isActive = true;
    if (longMagnet) longMagnet->Activate();
    OnSwitchToSuperShoes();
}

void SuperShoes::FrameActions() {
    timeActiveInARow += Time::deltaTime();
    OnSupershoesTimeActiveChange();
}

void SuperShoes::EndActions(bool) {
    isActive = false;
    timeActiveInARow = 0.0f;
    // The magnet stays on if ShouldBeActive still asks for it; isActive is already false by then.
    if (longMagnet && !longMagnet->ShouldBeActive()) longMagnet->Deactivate();
    if (character) character->SetIsJumpingHigher(false);
    SuperShoesOnStop();
}
