/*
 * Looks up the BlobShadow child's renderer; without that child, blobShadow stays null.
 */
#include "presentation/character_model.h"

void CharacterModel::Awake() {
    if (Transform* shadow = transform().Find("BlobShadow"))
        blobShadow = shadow->gameObject.GetComponent<MeshRenderer>();
}
