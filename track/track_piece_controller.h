#pragma once
// The piece catalogue and the weighted draw: a window of the catalogue moves with the laying position
// (pieces become eligible at their zMinimum and leave after their zMaximum), and each draw picks a window
// entry with chance proportional to its probability. The flight and headstart sequences are fixed lists.
#include <vector>

#include "platform/session_state.h"

class TrackPiece;

class TrackPieceController {
  public:
    TrackPieceController();

    void Initialize(float z);
    void MoveForward(float z);
    [[nodiscard]] bool CanDeliver() const { return !randomSpace.empty(); }
    // A window entry drawn by weight; null when the window is empty.
    [[nodiscard]] TrackPiece* GetRandomActive() const;
    [[nodiscard]] TrackPiece* GetJetPakPiece(int index) const;
    [[nodiscard]] TrackPiece* GetTurboHeadstart1Piece(int index) const;
    [[nodiscard]] TrackPiece* GetTurboHeadstart2Piece(int index) const;

    // Registration by the pieces themselves when they are created; the normal catalogue stays sorted by
    // zMinimum, a newer piece going before older ones with the same zMinimum.
    static void AddToChunks(TrackPiece& piece);
    static void AddToTurboHeadstart1Chunks(TrackPiece& piece);
    static void AddToTurboHeadstart2Chunks(TrackPiece& piece);
    // A piece being destroyed leaves every list (scene reloads, tests).
    static void RemoveFromCatalogues(TrackPiece& piece);

    [[nodiscard]] static const std::vector<TrackPiece*>& TrackPieces() { return trackPieces; }
    [[nodiscard]] static const std::vector<TrackPiece*>& TurboHeadstart1TrackPieces() {
        return turboHeadstart1Pieces;
    }
    [[nodiscard]] static const std::vector<TrackPiece*>& TurboHeadstart2TrackPieces() {
        return turboHeadstart2Pieces;
    }

    std::vector<TrackPiece*> activeTrackPieces;  // the window
    int lastAddedIndex = -1;
    std::vector<int> randomSpace;

  private:
    void RecalculateRandomSpace();
    static inline SessionStatic<std::vector<TrackPiece*>> trackPieces;
    static inline SessionStatic<std::vector<TrackPiece*>> turboHeadstart1Pieces;
    static inline SessionStatic<std::vector<TrackPiece*>> turboHeadstart2Pieces;
};
