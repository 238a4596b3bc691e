/*
 * Keeps the static piece lists and draws from a window over the sorted one. Pieces register as
 * they wake, then Initialize builds the window for a distance and MoveForward slides it on as the
 * distance grows. A change to the window is followed by a rebuild of randomSpace, whose entries
 * are indexes into activeTrackPieces. Initialize has to come after registration, because
 * lastAddedIndex is a position in the catalogue and an insertion can shift it.
 */
#include "track/track_piece_controller.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/random.h"
#include "track/track_piece.h"

TrackPieceController::TrackPieceController() {
    activeTrackPieces.reserve(64);
    randomSpace.reserve(256);
}

void TrackPieceController::Initialize(float z) {
    activeTrackPieces.clear();
    lastAddedIndex = -1;
    for (size_t i = 0; i < trackPieces.size(); ++i) {
        TrackPiece* p = trackPieces[i];
        if (p->zMinimum <= z && z < p->zMaximum) {
            activeTrackPieces.push_back(p);
            // Remembers the last catalogue position taken, after which MoveForward continues; the
            // starting -1 makes it begin at the first piece.
            lastAddedIndex = static_cast<int>(i);
        }
    }
    RecalculateRandomSpace();
}

// Expects z not to decrease: a piece that has left the window does not come back until Initialize
// rebuilds it.
void TrackPieceController::MoveForward(float z) {
    int changes = 0;
    for (size_t i = static_cast<size_t>(lastAddedIndex + 1); i < trackPieces.size(); ++i) {
        // The catalogue ascends by zMinimum, so no later piece can be eligible either.
        if (trackPieces[i]->zMinimum > z) break;
        activeTrackPieces.push_back(trackPieces[i]);
        lastAddedIndex = static_cast<int>(i);
        ++changes;
    }
    // Removal comes after adding, so a piece whose whole range was skipped since the last call
    // enters and leaves within this one.
    changes +=
        static_cast<int>(std::erase_if(activeTrackPieces, [z](TrackPiece* p) { return p->zMaximum < z; }));
    if (changes > 0) RecalculateRandomSpace();
}

// Repeats each window index as often as its piece's probability. Probabilities 2, 0 and 3 give 0,
// 0, 2, 2, 2: the first piece has two chances in five, the second none.
void TrackPieceController::RecalculateRandomSpace() {
    randomSpace.clear();
    for (size_t i = 0; i < activeTrackPieces.size(); ++i)
        for (int k = 0; k < activeTrackPieces[i]->probability; ++k)
            randomSpace.push_back(static_cast<int>(i));
}

TrackPiece* TrackPieceController::GetRandomActive() const {
    if (randomSpace.empty()) return nullptr;
    // Relies on Range leaving out its upper bound, as r indexes randomSpace directly.
    const int r = Random::Range(0, static_cast<int>(randomSpace.size()));
    return activeTrackPieces[static_cast<size_t>(randomSpace[static_cast<size_t>(r)])];
}

// Counts from the end of the catalogue, where the highest zMinimum values sit: with 20 pieces,
// index 0 is position 19.
TrackPiece* TrackPieceController::GetJetPakPiece(int index) const {
    const int at = static_cast<int>(trackPieces.size()) - 1 - index;
    if (at < 0 || at >= static_cast<int>(trackPieces.size())) {
        Log::Error("Illegal TrackChunk used in jetpack mode. Index=" + std::to_string(index) +
                   " (the catalogue holds " + std::to_string(trackPieces.size()) + " pieces)");
        return nullptr;
    }
    TrackPiece* p = trackPieces[static_cast<size_t>(at)];
    // A flight piece is recognised by a range that no distance satisfies, which also keeps it out
    // of the normal draw. A piece with another range is logged but still returned.
    if (!(p->zMaximum <= 0.0f && p->zMinimum >= 1000000.0f))
        Log::Info("Illegal TrackChunk used in jetpack mode. Index=" + std::to_string(index) +
                  " Name : " + p->gameObject().name + " zmax : " + std::to_string(p->zMaximum) +
                  " zmin : " + std::to_string(p->zMinimum));
    return p;
}

namespace {
// Index 0 is the piece registered last. A negative index lands beyond the end and fails the same
// check, giving null.
TrackPiece* FromEnd(const std::vector<TrackPiece*>& list, int index) {
    const int at = static_cast<int>(list.size()) - 1 - index;
    if (at < 0 || at >= static_cast<int>(list.size()) || !list[static_cast<size_t>(at)]) {
        Log::Info("missing TrackChunks used in headstart mode");
        return nullptr;
    }
    return list[static_cast<size_t>(at)];
}
}  // namespace

TrackPiece* TrackPieceController::GetTurboHeadstart1Piece(int index) const {
    return FromEnd(turboHeadstart1Pieces, index);
}
TrackPiece* TrackPieceController::GetTurboHeadstart2Piece(int index) const {
    return FromEnd(turboHeadstart2Pieces, index);
}

void TrackPieceController::AddToChunks(TrackPiece& piece) {
    // Goes before the first piece whose zMinimum is not smaller: 100 put into 0, 100, 300 takes
    // position 1. MoveForward depends on this order.
    auto at = std::find_if(trackPieces.begin(), trackPieces.end(),
                           [&](const TrackPiece* p) { return p->zMinimum >= piece.zMinimum; });
    trackPieces.insert(at, &piece);
}
void TrackPieceController::AddToTurboHeadstart1Chunks(TrackPiece& piece) {
    turboHeadstart1Pieces.push_back(&piece);
}
void TrackPieceController::AddToTurboHeadstart2Chunks(TrackPiece& piece) {
    turboHeadstart2Pieces.push_back(&piece);
}

// Erasing from a list that does not hold the piece changes nothing, so the caller need not know
// which one it joined.
void TrackPieceController::RemoveFromCatalogues(TrackPiece& piece) {
    std::erase(trackPieces, &piece);
    std::erase(turboHeadstart1Pieces, &piece);
    std::erase(turboHeadstart2Pieces, &piece);
}
