/*
 * Keeps a chain of track pieces under and ahead of the character, with trackPieceZ as the z where
 * the next piece goes. LayTracksUpTo picks pieces until the chain reaches its target, and each
 * pick starts a coroutine that places the piece, runs the randomizer pass over its tree and then
 * activates its objects over several frames. CleanupTrackPieces takes passed pieces off the chain
 * and parks them, which makes them available to be drawn again. Restart empties the chain and must
 * come before the laying of a new run.
 */
#include "track/track.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/session_state.h"
#include "platform/world_pose.h"
#include "track/moving_coin.h"
#include "track/moving_train.h"
#include "track/randomizer.h"
#include "track/randomizer_hold.h"
#include "track/selector_offset.h"
#include "track/track_object.h"
#include "track/track_piece.h"

namespace {
// A static copy of the track's trackSpacing, set in Awake, because GetTrackX is static and has no
// track to ask.
SessionStatic<float> laneSpacing = 20.0f;
// How often the laying loop may redraw a piece that is already on the chain.
constexpr int kMaxRedraws = 500;
// Spreads the cost of switching on over frames: ten objects pause after the fourth and the eighth,
// so they take three frames.
constexpr int kSwitchOnPerFrame = 4;

// A piece made for flight: placed only by the flight's own laying (its minimum distance is never reached
// on foot) and free of obstacles.
bool IsFlightPiece(const TrackPiece& piece) {
    return piece.zMaximum <= 0.0f && piece.zMinimum >= 1000000.0f;
}

float WorldZ(const GameObject& object) {
    return WorldPose::Of(object.transform()).position.z;
}
}  // namespace

// Working lists of one randomizer pass. Clearing them keeps their capacity, so a reused buffer
// seldom needs to allocate.
struct Track::PassScratch {
    struct Entry {
        GameObject* object;
        float z;
    };
    struct Spawn {
        Randomizer* spawn;
        float z;
    };
    PassScratch() {
        queue.reserve(512);
        entries.reserve(512);
        spawns.reserve(16);
    }
    std::vector<GameObject*> queue;
    std::vector<Entry> entries;
    std::vector<Spawn> spawns;
};

// Borrows a pass buffer for as long as a pass runs (also when the pass is stopped half-way).
class Track::PassLease {
  public:
    explicit PassLease(Track& track) : track_(track) {
        if (track_.freeScratch_.empty()) {
            track_.scratch_.push_back(std::make_unique<PassScratch>());
            // Makes room for every buffer to be returned, so that the push_back in the destructor
            // never has to allocate.
            track_.freeScratch_.reserve(track_.scratch_.size());
            scratch_ = track_.scratch_.back().get();
        } else {
            scratch_ = track_.freeScratch_.back();
            track_.freeScratch_.pop_back();
        }
    }
    ~PassLease() { track_.freeScratch_.push_back(scratch_); }
    PassLease(const PassLease&) = delete;
    PassLease& operator=(const PassLease&) = delete;
    PassScratch& operator*() const { return *scratch_; }

  private:
    Track& track_;
    PassScratch* scratch_;
};

Track::Track() {
    activeTrackPieces.reserve(32);
    trackPiecesForDeactivation.reserve(32);
    // Eight passes can run at once before a lease has to add a buffer. The buffers are held by
    // unique_ptr, so the raw pointers in the free list stay valid when scratch_ grows.
    for (int i = 0; i < 8; ++i) scratch_.push_back(std::make_unique<PassScratch>());
    freeScratch_.reserve(16);
    for (auto& s : scratch_) freeScratch_.push_back(s.get());
}

// The routines hold leases on the scratch buffers: stop them while the buffers still exist.
Track::~Track() {
    StopAllCoroutines();
}

void Track::LoadFields(const SceneFields& f) {
    f.Read("numberOfTracks", numberOfTracks);
    f.Read("cleanUpDistance", cleanUpDistance);
    f.Read("aheadDistance", aheadDistance);
    f.Read("jetpackLandingPiece", jetpackLandingPath_);
    f.Read("tutorialTrackPiece", tutorialPath_);
    // Entries that are absent or not strings leave their path empty, and FindPiece turns an empty
    // path into null without logging an error.
    if (f.Has("TurboHeadstartLandingPiece") && f.json()["TurboHeadstartLandingPiece"].is_array())
        for (size_t i = 0; i < 2 && i < f.json()["TurboHeadstartLandingPiece"].size(); ++i)
            if (f.json()["TurboHeadstartLandingPiece"][i].is_string())
                headstartLandingPaths_[i] = f.json()["TurboHeadstartLandingPiece"][i].get<std::string>();
}

// Returns the first piece with the name. An empty name means none was configured and gives null
// quietly; a name without a match is logged.
TrackPiece* Track::FindPiece(const std::string& name) const {
    if (name.empty()) return nullptr;
    std::vector<TrackPiece*> pieces;
    gameObject().GetComponentsInChildren(pieces, true);
    for (TrackPiece* p : pieces)
        if (p->gameObject().name == name) return p;
    Log::Error("Track: no track piece named '" + name + "'");
    return nullptr;
}

void Track::Awake() {
    SceneSingleton<Track>::Set(this);
    trackLeft = transform().Find("TrackLeft");
    trackRight = transform().Find("TrackRight");
    if (!trackLeft) Log::Error("Track: no 'TrackLeft' child; lanes are measured from the track object");
    // The outer lanes span numberOfTracks - 1 gaps: 40 units between them with 3 tracks gives 20.
    // A single track would divide by zero, so it keeps the default spacing.
    if (trackLeft && trackRight && numberOfTracks > 1)
        trackSpacing = glm::length(trackRight->position() - trackLeft->position()) /
                       static_cast<float>(numberOfTracks - 1);
    laneSpacing = trackSpacing;
    jetpackLandingPiece = FindPiece(jetpackLandingPath_);
    tutorialTrackPiece = FindPiece(tutorialPath_);
    for (size_t i = 0; i < 2; ++i) TurboHeadstartLandingPiece[i] = FindPiece(headstartLandingPaths_[i]);
    tutorial = tutorialCompletedHook ? !tutorialCompletedHook() : false;
}

// Counts from the left lane: with a spacing of 20, indices 0, 1 and 2 give 0, 20 and 40.
// GetPosition measures x from trackLeft in the same way.
float Track::GetTrackX(int trackIndex) {
    return laneSpacing * static_cast<float>(trackIndex);
}

Vector3 Track::GetPosition(float x, float z) const {
    const Transform* origin = trackLeft ? trackLeft : &transform();
    return origin->position() + Vec3::forward * z + Vec3::right * x;
}

bool Track::IsLaid(const TrackPiece* piece) const {
    return std::find(activeTrackPieces.begin(), activeTrackPieces.end(), piece) != activeTrackPieces.end();
}

// Only the height changes here. LayTrackPieceRoutine sets the whole position again, and the pass
// switches the piece back on, as the root is its first entry in the queue. The caller has to take
// the piece off the chain.
void Track::Park(TrackPiece& piece) {
    Transform& t = piece.transform();
    t.localPosition.y = PARKED_HEIGHT;
    piece.gameObject().SetActive(false);
}

void Track::Restart() {
    RandomizerHold::Initialize();
    // Hooks first, while the laid pieces still hold their coins; then every piece goes out of sight.
    for (TrackPiece* p : activeTrackPieces) p->Deactivate();
    activeTrackPieces.clear();
    for (TrackPiece* p : TrackPieceController::TrackPieces()) Park(*p);
    for (TrackPiece* p : TrackPieceController::TurboHeadstart1TrackPieces()) Park(*p);
    for (TrackPiece* p : TrackPieceController::TurboHeadstart2TrackPieces()) Park(*p);
    for (TrackPiece* p : {tutorialTrackPiece, jetpackLandingPiece, TurboHeadstartLandingPiece[0],
                          TurboHeadstartLandingPiece[1]})
        if (p) Park(*p);
    // The chain starts again at z 0, and the tutorial piece may be chosen first once more if
    // tutorial is still set.
    trackPieceZ = 0.0f;
    trackPieces.Initialize(0.0f);
    firstTrackPiece = true;
}

// Lays pieces until the chain reaches characterZ + trackAheadDistance; the last piece may reach
// past it. With the character at 1000 and 700 ahead, a chain ending at 1600 gets a piece of 300
// and stops at 1900. turboHeadstart is 0 for none, or 1 or 2 for the sequence to use.
void Track::LayTracksUpTo(float characterZ, float trackAheadDistance, bool isJetpack, int turboHeadstart) {
    if (!layPieces || !trackPieces.CanDeliver()) return;
    const float target = characterZ + trackAheadDistance;
    // Cleaning up before drawing lets a piece that has just fallen behind be used again in this
    // same call.
    if (turboHeadstart == 0 && target > trackPieceZ) CleanupTrackPieces(characterZ);
    if (target <= trackPieceZ) return;
    // The counters are local, so each call starts its flight or headstart sequence from the first
    // piece.
    int flight = 0, headstart1 = 0, headstart2 = 0;
    do {
        trackPieces.MoveForward(trackPieceZ);
        TrackPiece* piece = nullptr;
        if (firstTrackPiece && tutorial && tutorialTrackPiece) {
            piece = tutorialTrackPiece;
            firstTrackPiece = false;
            if (!piece->CheckPoints.empty()) isRunningOnTutorialTrack_ = true;
        } else if (isJetpack) {
            piece = trackPieces.GetJetPakPiece(flight++);
            // The flight track ends where the flight pieces run out (or are still laid from the last flight):
            // a piece with obstacles or one drawn twice never goes under a flight. The flight is then
            // shorter; it lands where this track ends.
            if (piece && (!IsFlightPiece(*piece) || IsLaid(piece))) return;
        } else if (turboHeadstart == 2) {
            piece = trackPieces.GetTurboHeadstart2Piece(headstart2++);
        } else if (turboHeadstart == 1) {
            piece = trackPieces.GetTurboHeadstart1Piece(headstart1++);
        } else {
            // The window follows the laying position and may have emptied since the first check.
            if (!trackPieces.CanDeliver()) return;
            piece = trackPieces.GetRandomActive();
            // The redraws are bounded because every eligible piece may be on the chain already;
            // the check below then ends the laying. A null draw ends them too, as null is never on
            // the chain.
            for (int i = 0; i < kMaxRedraws && IsLaid(piece); ++i) piece = trackPieces.GetRandomActive();
        }
        if (!piece) return;
        // A piece still on the chain may lie under the character: moving it would pull the ground away
        // and run a second pass on its live objects.
        if (IsLaid(piece)) {
            Log::Error("Track: every eligible piece is laid already ('" + piece->gameObject().name +
                       "' drawn again at z " + std::to_string(trackPieceZ) +
                       "); nothing more is laid this frame");
            return;
        }
        LayTrackPiece(*piece);
    } while (trackPieceZ < target);
}

// Returns how far the flight track reaches from the character, measured before the landing piece
// is added. For a character at 500 and a chain ending at 3600 that is 3100, which can be more or
// less than flyLength.
float Track::LayJetpackPieces(float characterZ, float flyLength) {
    LayTracksUpTo(characterZ, flyLength, true, 0);
    const float z = trackPieceZ;
    if (jetpackLandingPiece && !IsLaid(jetpackLandingPiece)) LayTrackPiece(*jetpackLandingPiece);
    return z - characterZ;
}

float Track::LayTurboHeadstartPieces(float characterZ, float flyLength, int version) {
    // Version 0 or 1 becomes 1 or 2 here, because 0 tells LayTracksUpTo that there is no
    // headstart.
    LayTracksUpTo(characterZ, flyLength, false, version + 1);
    const float z = trackPieceZ;
    TrackPiece* landing =
        version >= 0 && version < 2 ? TurboHeadstartLandingPiece[static_cast<size_t>(version)] : nullptr;
    if (landing && !IsLaid(landing)) LayTrackPiece(*landing);
    return z - characterZ;
}

void Track::LayTrackPiece(TrackPiece& piece) {
    StartCoroutine(LayTrackPieceRoutine(&piece));
}

Routine Track::LayTrackPieceRoutine(TrackPiece* piece) {
    // The position, trackPieceZ and the chain have to be updated before the first suspension:
    // LayTracksUpTo reads trackPieceZ and IsLaid straight after starting this routine, and would
    // otherwise place the next piece at the same z.
    piece->transform().SetPosition(Vector3(0.0f, 0.0f, trackPieceZ));
    trackPieceZ += piece->zSize;
    activeTrackPieces.push_back(piece);
    ++piecesLaid;
    if (piece->zMaximum == -1.0f) OnPlaceFlypackPickups(piece->transform().position().z);
    piece->RestoreHiddenObstacles();
    // Activation waits for the whole pass, since only then is it settled which objects are
    // switched on.
    co_await PerformRecursiveRandomizer(&piece->gameObject(), true);
    piece->SortObjectsByZ();
    for (TrackObject* o : piece->objects) {
        // Also skips objects whose own flag is on but which sit under a child that a selector
        // switched off. The test is made when the object's turn comes, so one switched off in the
        // meantime is left out as well.
        if (!o->gameObject().activeInHierarchy()) continue;
        o->Activate();
        co_yield nullptr;
    }
}

// Walks the tree breadth first, following only the children that selectors choose, so nothing
// below a rejected child is visited. The z of each object is stored on the way, which spares the
// sorts from working it out again. With sortSpawnUpgrades false, spawn points are treated like
// other selectors.
Routine Track::PerformRecursiveRandomizer(GameObject* root, bool sortSpawnUpgrades) {
    PassLease lease(*this);
    PassScratch& s = *lease;
    s.queue.clear();
    s.entries.clear();
    s.spawns.clear();
    s.queue.push_back(root);
    // Goes by index because the body appends to the queue, which may reallocate and would
    // invalidate iterators.
    for (size_t head = 0; head < s.queue.size(); ++head) {
        GameObject* object = s.queue[head];
        Randomizer* randomizer = object->GetComponent<Randomizer>();
        if (sortSpawnUpgrades && randomizer && randomizer->IsSpawnPoint()) {
            s.spawns.push_back({randomizer, WorldZ(*object)});
            continue;
        }
        if (auto* offset = object->GetComponent<SelectorOffset>()) offset->ChooseRandomOffset();
        s.entries.push_back({object, WorldZ(*object)});
        if (randomizer)
            randomizer->PerformRandomizer(s.queue);
        else
            for (Transform* child : object->transform().children()) s.queue.push_back(&child->gameObject);
    }
    // Objects on the high priority layer go first, and each group is then sorted by z. Depth plays
    // no part, so a child may be switched on before its parent and shows only once the parent is
    // on too.
    const auto firstLow = std::partition(s.entries.begin(), s.entries.end(), [](const PassScratch::Entry& e) {
        return !IsLowPriority(*e.object);
    });
    const auto byZ = [](const PassScratch::Entry& a, const PassScratch::Entry& b) { return a.z < b.z; };
    std::sort(s.entries.begin(), firstLow, byZ);
    std::sort(firstLow, s.entries.end(), byZ);
    int switched = 0;
    for (const PassScratch::Entry& e : s.entries) {
        e.object->SetActive(true);
        if (++switched % kSwitchOnPerFrame == 0) co_yield nullptr;
    }
    if (s.spawns.empty()) co_return;
    std::sort(s.spawns.begin(), s.spawns.end(),
              [](const PassScratch::Spawn& a, const PassScratch::Spawn& b) { return a.z < b.z; });
    // The queue is reused for the spawn points' choices. Those are switched on directly, without
    // visiting what lies below them.
    s.queue.clear();
    for (const PassScratch::Spawn& spawn : s.spawns) spawn.spawn->PerformRandomizer(s.queue);
    for (GameObject* chosen : s.queue) chosen->SetActive(true);
}

void Track::RemovePieceObstacles(float maxZ) {
    for (TrackPiece* p : activeTrackPieces) p->DeactivateObstacles(maxZ);
}

// Takes off pieces whose far end lies more than cleanUpDistance behind the character. At z 5000
// with 2000 the limit is 3000: a piece ending at 2900 goes, one ending at exactly 3000 stays.
void Track::CleanupTrackPieces(float characterZ) {
    const float behind = characterZ - cleanUpDistance;
    // Collected first and removed afterwards, because erasing from activeTrackPieces while looping
    // over it would invalidate the loop.
    for (TrackPiece* p : activeTrackPieces)
        if (p->transform().position().z + p->zSize < behind) trackPiecesForDeactivation.push_back(p);
    for (TrackPiece* p : trackPiecesForDeactivation) {
        if (!p->isTutorial) p->Deactivate();
        std::erase(activeTrackPieces, p);
        Park(*p);
    }
    trackPiecesForDeactivation.clear();
}

// The routines are stopped first, or a piece still being laid would go on activating objects after
// its deactivation. The pieces stay on the chain and in place until a cleanup or Restart parks
// them.
void Track::DeactivateTrackPieces() {
    StopAllCoroutines();
    for (TrackPiece* p : activeTrackPieces) p->Deactivate();
}

// Gives a checkpoint only while the tutorial flag is set and the tutorial piece is still on the
// chain; otherwise it logs and returns 0.
float Track::GetLastCheckPoint(float characterZ) const {
    for (const TrackPiece* p : activeTrackPieces)
        if (isRunningOnTutorialTrack_ && p == tutorialTrackPiece) return p->GetLastCheckPoint(characterZ);
    Log::Info("No checkpoints in track");
    return 0.0f;
}

void Track::ActivateAutoPilotOfMovingObjects() {
    MovingTrain::ActivateAutoPilot();
    MovingCoin::ActivateAutoPilot();
}
