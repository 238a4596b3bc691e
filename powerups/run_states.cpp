/*
 * Each routine asks the game to change to its running state, then finishes without awaiting
 * anything.
 */
#include "character/running.h"
#include "core/game.h"
#include "powerups/flypack.h"
#include "powerups/spring_jump.h"

Routine Flypack::Begin() {
    Game::Instance()->ChangeState(Game::Instance()->running);
    co_return;
}

Routine SpringJump::Begin() {
    Game::Instance()->ChangeState(Game::Instance()->running);
    co_return;
}
