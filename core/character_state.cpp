/*
 * Supplies the default state routine, which yields once and then ends.
 */
#include "core/character_state.h"

Routine CharacterState::Begin() {
    co_yield nullptr;
}
