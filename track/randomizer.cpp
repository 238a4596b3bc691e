/*
 * Switches off each direct child; deeper descendants keep their own active flag.
 */
#include "track/randomizer.h"

void Randomizer::InitializeRandomizer() {
    for (Transform* child : transform().children()) child->gameObject.SetActive(false);
}
