/*
 * Takes a piece from loaded fields to a registered catalogue entry, then serves the laying code.
 * LoadFields has to come before Awake, which corrects the limits, picks the catalogue and sorts
 * the checkpoints that GetLastCheckPoint searches. TrackObjects add and remove themselves in
 * objects, so piece and object hold plain pointers to each other and whichever dies first must
 * tell the other. Hidden obstacles are remembered with their old position until
 * RestoreHiddenObstacles puts them back.
 */
#include "track/track_piece.h"

#include <algorithm>
#include <cfloat>

#include "platform/collider.h"
#include "platform/log.h"
#include "platform/world_pose.h"
#include "track/flag_object.h"
#include "track/randomizer.h"
#include "track/track.h"
#include "track/track_object.h"
#include "track/track_piece_controller.h"

TrackPiece::~TrackPiece() {
    if (registered_) TrackPieceController::RemoveFromCatalogues(*this);
    // Clears each object's back pointer, so that its own destructor does not call ForgetObject on
    // a piece that is gone.
    for (TrackObject* o : objects) o->PieceGone();
}

void TrackPiece::LoadFields(const SceneFields& f) {
    f.Read("zSize", zSize);
    f.Read("probability", probability);
    f.Read("zMinimum", zMinimum);
    f.Read("zMaximumActive", zMaximumActive);
    f.Read("zMaximum", zMaximum);
    f.Read("isTutorial", isTutorial);
    f.Read("TurboHeadstart", TurboHeadstart);
    if (f.Has("CheckPoints"))
        for (const auto& c : f.json()["CheckPoints"]) {
            TrackCheckPoint p;
            // A checkpoint lacking a key keeps the struct's default: track number 1, or z 0.
            if (c.contains("TrackNumber")) SceneFields::AsInt(c["TrackNumber"], p.TrackNumber);
            if (c.contains("Z")) SceneFields::AsFloat(c["Z"], p.Z);
            CheckPoints.push_back(p);
        }
}

void TrackPiece::Awake() {
    // Written as a negation so that NaN is caught as well as zero and negative lengths.
    if (!(zSize > 0.0f)) {
        Log::Error("TrackPiece '" + gameObject().name + "': zSize must be positive, was " +
                   std::to_string(zSize) + "; using 40");
        zSize = 40.0f;
    }
    // Without the switch a loaded zMaximum is ignored and the piece has no upper distance limit.
    if (!zMaximumActive) zMaximum = FLT_MAX;
    switch (TurboHeadstart) {
        case 2:
            TrackPieceController::AddToTurboHeadstart2Chunks(*this);
            registered_ = true;
            break;
        case 1:
            TrackPieceController::AddToTurboHeadstart1Chunks(*this);
            registered_ = true;
            break;
        case 0:
            TrackPieceController::AddToChunks(*this);
            registered_ = true;
            break;
        // With any other value the piece joins no catalogue, and registered_ stays false so the
        // destructor has nothing to remove.
        default:
            break;
    }
    std::vector<Randomizer*> randomizers;
    gameObject().GetComponentsInChildren(randomizers, true);
    for (Randomizer* r : randomizers) r->InitializeRandomizer();
    std::sort(CheckPoints.begin(), CheckPoints.end(),
              [](const TrackCheckPoint& a, const TrackCheckPoint& b) { return a.Z < b.Z; });
    // A board's crash hides the obstacles ahead in a running frame (a busy piece has dozens): room for
    // them is kept from the start.
    hiddenObstacles.reserve(64);
}

void TrackPiece::AddObject(TrackObject& object) {
    objects.push_back(&object);
    // Grows the sort buffer along with objects, so SortObjectsByZ need not allocate during a run.
    sortScratch_.reserve(objects.size());
}

void TrackPiece::ForgetObject(TrackObject& object) {
    std::erase(objects, &object);
}

void TrackPiece::Deactivate() {
    // A hook must not create or destroy a TrackObject of this piece, since that would change
    // objects under the loop.
    for (TrackObject* o : objects) o->Deactivate();
}

// Searches from the far end for the last checkpoint at or before the character. With checkpoints
// at 0, 100 and 250, a character at 180 gets 100. One standing before the first still gets the
// first; a piece without checkpoints gives 0.
float TrackPiece::GetLastCheckPoint(float characterZ) const {
    if (CheckPoints.empty()) return 0.0f;
    for (size_t i = CheckPoints.size() - 1; i >= 1; --i)
        if (CheckPoints[i].Z <= characterZ) return CheckPoints[i].Z;
    return CheckPoints[0].Z;
}

void TrackPiece::SortObjectsByZ() {
    sortScratch_.clear();
    for (TrackObject* o : objects) sortScratch_.emplace_back(WorldPose::Of(o->transform()).position.z, o);
    // std::sort with the registration order as tie-break: as stable as a stable sort, without the
    // temporary buffer a stable sort allocates.
    std::sort(sortScratch_.begin(), sortScratch_.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->creationIndex() < b.second->creationIndex();
    });
    for (size_t i = 0; i < sortScratch_.size(); ++i) objects[i] = sortScratch_[i].second;
}

void TrackPiece::DeactivateObstacles(float maxZ) {
    for (Transform* child : transform().children()) DeactivateObstaclesUnder(*child, maxZ);
}

void TrackPiece::DeactivateObstaclesUnder(Transform& node, float maxZ) {
    GameObject& object = node.gameObject;
    if (object.GetComponent<FlagObject>()) {
        const Collider* collider = object.GetComponent<Collider>();
        // The near face of the collider counts where there is one: a box from 95 to 105 is cleared
        // by a maxZ of 100.
        const float z = collider ? collider->bounds().min().z : node.position().z;
        if (maxZ <= z) return;
        if (object.layer == Track::HIGH_PRIORITY_LAYER) return;
        const bool known = std::any_of(hiddenObstacles.begin(), hiddenObstacles.end(),
                                       [&](const auto& e) { return e.first == &node; });
        // Recorded once only; a second clearing would otherwise save the -1000 height as the place
        // to restore.
        if (!known) hiddenObstacles.emplace_back(&node, node.localPosition);
        node.localPosition.y = -1000.0f;
        // The subtree moves with its flagged parent, so there is no need to go deeper.
        return;
    }
    for (Transform* child : node.children()) DeactivateObstaclesUnder(*child, maxZ);
}

void TrackPiece::RestoreHiddenObstacles() {
    // Entries are nodes of this piece's own tree, which lives as long as the piece.
    for (const auto& [node, local] : hiddenObstacles) node->localPosition = local;
    hiddenObstacles.clear();
}
