/*
 * Plays short effects from a limited pool of sources and passes start and stop calls to the longer
 * loops. Awake builds the pool and finds the loops among the child components; the static calls
 * then reach the manager through Instance and do nothing without one. storage_ owns the pool
 * entries, while _soundList points to those put to use. For each effect PlayAudioClip chooses an
 * entry, and PlayRoutine holds it busy until its time is up.
 */
#include "audio/sound_manager.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/random.h"

void SoundManager::LoadFields(const SceneFields& f) {
    f.Read("initialCapacity", initialCapacity);
    f.Read("maxCapacity", maxCapacity);
}

void SoundManager::Awake() {
    SceneSingleton<SoundManager>::Set(this);
    // This limit comes first because it is the lower bound of the next: an initial 20 with a
    // maximum of 10 gives 20 for both.
    initialCapacity = std::clamp(initialCapacity, 1, 256);
    maxCapacity = std::clamp(maxCapacity, initialCapacity, 256);
    // Every source the pool may grow into is made now, so that a busy moment in a run allocates nothing.
    storage_.clear();
    storage_.reserve(static_cast<std::size_t>(maxCapacity));
    for (int i = 0; i < maxCapacity; ++i) storage_.push_back(std::make_unique<SoundInfo>(this));
    _soundList.clear();
    // Room for the whole pool, so that adding an entry in PlayAudioClip does not reallocate the
    // list.
    _soundList.reserve(static_cast<std::size_t>(maxCapacity));
    for (int i = 0; i < initialCapacity; ++i)
        _soundList.push_back(storage_[static_cast<std::size_t>(i)].get());
    scheduler().Reserve(static_cast<std::size_t>(maxCapacity) + 4);

    flyback = GetComponentInChildren<FlybackLoop>(true);
    magnet = GetComponentInChildren<MagnetLoop>(true);
    revive = GetComponentInChildren<ReviveLoop>(true);
    chestOpen = GetComponentInChildren<ChestOpenSound>(true);
    unlock = GetComponentInChildren<UnlockSound>(true);
    start = GetComponentInChildren<StartSound>(true);
    chestShow = GetComponentInChildren<ChestShowSound>(true);
    ingame = GetComponentInChildren<IngameLoop>(true);
    if (!flyback || !magnet || !revive || !chestOpen || !unlock || !start || !chestShow || !ingame)
        Log::Warning("The sound manager is missing some of its loops; those moments play no sound");
    currentSound_ = nullptr;
}

// Maps a type to its loop, which is null if the scene has none; none stands for the loop selected
// last.
SoundLoop* SoundManager::Loop(LoopType type) const {
    switch (type) {
        case LoopType::flypack:
            return flyback;
        case LoopType::magnet:
            return magnet;
        case LoopType::revive:
            return revive;
        case LoopType::unlock:
            return unlock;
        case LoopType::start:
            return start;
        case LoopType::chestopen:
            return chestOpen;
        case LoopType::chestshow:
            return chestShow;
        case LoopType::ingame:
            return ingame;
        case LoopType::none:
            return currentSound_;
    }
    return nullptr;
}

// Only selects a loop; BackgroundSoundChange then starts or stops it. After
// SetLoopState(LoopType::magnet), BackgroundSoundChange(false) plays the magnet loop. Selecting
// another loop does not stop the earlier one, and selecting one the scene lacks leaves nothing
// selected.
void SoundManager::SetLoopState(LoopType type) {
    SoundManager* m = Instance();
    if (!m || type == LoopType::none) return;
    m->currentSound_ = m->Loop(type);
}

void SoundManager::BackgroundSoundChange(bool stop) {
    SoundManager* m = Instance();
    if (!m || !m->currentSound_) return;
    if (stop)
        m->currentSound_->Stop();
    else
        m->currentSound_->Play();
}

void SoundManager::StopRunLoops() {
    SoundManager* m = Instance();
    if (!m) return;
    // Stops both loops directly, whichever is selected, and leaves the selection as it was.
    if (m->flyback) m->flyback->Stop();
    if (m->magnet) m->magnet->Stop();
}

SoundInfo* SoundManager::PlayAudioClip(const AudioClipInfo& info) {
    const AudioClip* clip = info.Clip();
    SoundManager* m = clip ? Instance() : nullptr;
    // Null tells the caller that nothing was played, for want of a clip or of a manager.
    if (!m) return nullptr;
    return m->PlayAudioClip(*clip, info.Rollof, info.minVolume, info.maxVolume, info.minPitch, info.maxPitch,
                            m->transform().position());
}

SoundInfo* SoundManager::PlayAudioClip(const std::string& clipName) {
    // The record is temporary, so the clip is looked up by name on each call. Its default ranges
    // apply: volume 0.5 to 0.7 and pitch 0.8 to 1.1.
    return PlayAudioClip(AudioClipInfo(clipName));
}

SoundInfo* SoundManager::PlayAudioClip(const AudioClip& clip, AudioRolloffMode rolloff, float minVolume,
                                       float maxVolume, float minPitch, float maxPitch, Vector3 position) {
    SoundInfo* taken = nullptr;
    SoundInfo* candidate = nullptr;
    bool candidateIsEmpty = false;
    // Prefers a free entry that last held this clip, then the first free one named "empty", then
    // the last free one of another name. With "coin" busy, "jump" free, "empty" free and "coin"
    // free, in that order, a coin sound takes the fourth and a horn sound the third.
    for (SoundInfo* s : _soundList) {
        if (!s->available) continue;
        if (s->_name == clip.name) {
            taken = s;
            break;
        }
        if (candidateIsEmpty) continue;
        candidate = s;
        candidateIsEmpty = s->_name == "empty";
    }
    bool loaded = taken != nullptr;
    if (!taken) taken = candidate;
    if (!taken && _soundList.size() < storage_.size()) {
        taken = storage_[_soundList.size()].get();
        _soundList.push_back(taken);
    }
    if (!taken) {
        // Every source is busy and the pool is at its limit: the first one is cut off.
        taken = _soundList.front();
        // The old routine has to end here; left waiting, it would later stop the new sound and
        // mark the entry free too early.
        StopCoroutine(taken->playRoutine);
        taken->audioSource->Stop();
        loaded = taken->_name == clip.name;
    }
    if (!loaded) {
        taken->_name = clip.name;
        taken->audioSource->clip = &clip;
    }
    taken->audioSource->clip = &clip;  // the same name may be a clip loaded again since
    taken->position = position;
    taken->rolloff = rolloff;
    // The handle is kept so that a later call can cut this sound off when the pool is full.
    taken->playRoutine =
        StartCoroutine(PlayRoutine(*taken, clip.length, minVolume, maxVolume, minPitch, maxPitch));
    // The entry belongs to the pool and may be given to another sound later, so the pointer does
    // not stand for this one sound for good.
    return taken;
}

Routine SoundManager::PlayRoutine(SoundInfo& info, float length, float minVolume, float maxVolume,
                                  float minPitch, float maxPitch) {
    info.available = false;
    info.audioSource->SetVolume(CosmeticRandom::Range(minVolume, maxVolume));
    info.audioSource->SetPitch(CosmeticRandom::Range(minPitch, maxPitch));
    info.audioSource->Play();
    // A clip of 2 seconds keeps its entry for 2.1 seconds, whatever pitch was drawn.
    co_await WaitForSeconds{length + 0.1f};
    info.audioSource->Stop();
    if (info.destroyAfterPlay) {
        _soundList.erase(std::remove(_soundList.begin(), _soundList.end(), &info), _soundList.end());
        info.destroyAfterPlay = false;
    }
    // Until this is set, PlayAudioClip passes the entry over, unless the pool is full and it is
    // the first in the list.
    info.available = true;
}
