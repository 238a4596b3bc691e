/*
 * Holds the table of sound clips and passes the wishes of sources and listener on to one backend;
 * until one is set, a recorder stands in that makes no sound but keeps voice states and a log of
 * events. Clips carry handles given by the backend that loaded them, so a change of backend
 * empties the table. A generation number rises with each change of the table, which tells holders
 * of a looked-up clip to look again. A source takes one voice when it is built, gives it back when
 * it is destroyed, and keeps its own settings between plays.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/data_files.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace {
SessionStatic<std::unique_ptr<AudioBackend>> backend_;
// A deque: sources hold pointers to their clips, and adding a clip moves none.
SessionStatic<std::deque<AudioClip>> clips_;

uint64_t& Generation() {
    // Process-wide, never reset: a record cached in an earlier session must not look current in this one.
    static uint64_t generation = 1;
    return generation;
}

// A clip's file is a plain name inside the sound folder: a manifest cannot point the loader elsewhere.
bool PlainFileName(std::string_view name) {
    // The leading-dot test refuses ".." and hidden files, and a slash is not among the allowed
    // characters: "jump.ogg" passes, "../jump.ogg" and "a/jump.ogg" do not.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

// "sounds/list.json" gives "sounds" and a bare "list.json" gives ".". "/list.json" gives an empty
// text, which still joins correctly because the caller adds the slash.
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
}  // namespace

// ---- the recording backend -------------------------------------------------------------------------------

RecordingAudioBackend::RecordingAudioBackend() {
    // The ring has its full size from the start, since Record writes by index and does not append.
    ring_.resize(kCapacity);
    voices_.reserve(64);
}

void RecordingAudioBackend::Record(const AudioEvent& e) {
    AudioEvent copy = e;
    copy.frame = Time::frameCount();
    // total_ counts on past the capacity and its remainder picks the slot, so a full ring
    // overwrites its oldest event.
    ring_[total_ % kCapacity] = copy;
    ++total_;
}

namespace {
AudioEvent Event(AudioEvent::Kind kind, int voice = -1, int clip = -1, float value = 0.0f) {
    AudioEvent e;
    e.kind = kind;
    e.voice = voice;
    e.clip = clip;
    e.value = value;
    return e;
}
}  // namespace

// The gate for calls on a voice: a number out of range or already destroyed is ignored, or reads
// as silent and stopped.
bool RecordingAudioBackend::Valid(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice].alive;
}

int RecordingAudioBackend::LoadClip(const std::string& path, const std::string& name, float length) {
    clips_.push_back({name, length});
    return static_cast<int>(clips_.size()) - 1;
}

int RecordingAudioBackend::CreateVoice() {
    // The lowest dead slot is used again before the list grows. A number kept after DestroyVoice
    // can therefore come to mean another voice.
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].alive) {
            voices_[i] = Voice{};
            voices_[i].alive = true;
            return static_cast<int>(i);
        }
    voices_.push_back(Voice{});
    voices_.back().alive = true;
    return static_cast<int>(voices_.size()) - 1;
}

void RecordingAudioBackend::DestroyVoice(int voice) {
    if (Valid(voice)) voices_[voice] = Voice{};
}

// A voice that is already playing is simply restarted, with no Stop event in between. The starting
// volume becomes the base from which SetVolume measures its steps.
void RecordingAudioBackend::Play(int voice, int clip, const VoiceParams& params, float startSeconds) {
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    v.playing = true;
    v.clip = clip;
    v.params = params;
    v.position = startSeconds;
    v.recordedVolume = params.volume;
    AudioEvent e;
    e.kind = AudioEvent::Kind::Play;
    e.voice = voice;
    e.clip = clip;
    e.params = params;
    e.start = startSeconds;
    Record(e);
}

// Recorded even when the voice was not playing. The clip number stays, so the event can name the
// clip last played.
void RecordingAudioBackend::Stop(int voice) {
    if (!Valid(voice)) return;
    voices_[voice].playing = false;
    voices_[voice].position = 0.0f;
    Record(Event(AudioEvent::Kind::Stop, voice, voices_[voice].clip));
}

void RecordingAudioBackend::SetVolume(int voice, float volume) {
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    if (v.params.volume == volume) return;
    v.params.volume = volume;
    // Faders write the volume every frame: a playing voice's fade is recorded in steps of 0.05, and always
    // when it reaches silence.
    const bool step =
        std::fabs(volume - v.recordedVolume) >= 0.05f || (volume == 0.0f && v.recordedVolume != 0.0f);
    // From a recorded 1.0, a fade to 0.96 writes nothing and 0.94 is written and becomes the new
    // base. A last move from 0.03 to 0 is written although it is smaller than a step. On a stopped
    // voice only the parameter changes.
    if (v.playing && step) {
        v.recordedVolume = volume;
        Record(Event(AudioEvent::Kind::Volume, voice, v.clip, volume));
    }
}

void RecordingAudioBackend::SetPitch(int voice, float pitch) {
    if (!Valid(voice)) return;
    voices_[voice].params.pitch = pitch;
    // A pitch set before a play is in the play's own line.
    if (voices_[voice].playing) Record(Event(AudioEvent::Kind::Pitch, voice, voices_[voice].clip, pitch));
}

void RecordingAudioBackend::SetLowPass(int voice, bool on) {
    if (!Valid(voice) || voices_[voice].params.lowPass == on) return;
    voices_[voice].params.lowPass = on;
    Record(Event(AudioEvent::Kind::LowPass, voice, voices_[voice].clip, on ? 1.0f : 0.0f));
}

bool RecordingAudioBackend::IsPlaying(int voice) const {
    return Valid(voice) && voices_[voice].playing;
}

float RecordingAudioBackend::Position(int voice) const {
    return Valid(voice) && voices_[voice].playing ? voices_[voice].position : 0.0f;
}

void RecordingAudioBackend::SetListenerVolume(float volume) {
    listenerVolume_ = volume;
    Record(Event(AudioEvent::Kind::Listener, -1, -1, volume));
}

void RecordingAudioBackend::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Record(Event(paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::Resume));
}

void RecordingAudioBackend::Update(float unscaledSeconds) {
    // A pause holds the position of every voice, and play goes on from there after the resume.
    if (paused_) return;
    for (Voice& v : voices_) {
        if (!v.alive || !v.playing) continue;
        // An unknown clip has length 0: its position advances but the voice plays until it is
        // stopped.
        const float length =
            v.clip >= 0 && v.clip < static_cast<int>(clips_.size()) ? clips_[v.clip].length : 0.0f;
        // Pitch scales the speed through the clip: at pitch 2, half a second of real time moves it
        // on by one second.
        v.position += unscaledSeconds * v.params.pitch;
        if (length <= 0.0f) continue;
        // A loop keeps its overshoot: with length 2, position 2.3 becomes 0.3, so long frames do
        // not make it drift. A one-shot goes quiet at its end without a Stop event.
        if (v.position >= length) {
            if (v.params.loop)
                v.position = std::fmod(v.position, length);
            else
                v.playing = false, v.position = 0.0f;
        }
    }
}

// Returns the surviving events, oldest first. With a capacity of 4 and 6 events recorded, first is
// 2 and the slots are read in the order 2, 3, 0, 1.
std::vector<AudioEvent> RecordingAudioBackend::Events() const {
    std::vector<AudioEvent> out;
    const uint64_t first = total_ > kCapacity ? total_ - kCapacity : 0;
    out.reserve(static_cast<std::size_t>(total_ - first));
    for (uint64_t i = first; i < total_; ++i) out.push_back(ring_[i % kCapacity]);
    return out;
}

void RecordingAudioBackend::ClearEvents() {
    // The old entries stay in the ring but are out of reach, because Events reads only below
    // total_.
    total_ = 0;
}

const std::string& RecordingAudioBackend::ClipName(int clip) const {
    static const std::string none;  // immutable: the name of no clip
    return clip >= 0 && clip < static_cast<int>(clips_.size()) ? clips_[clip].name : none;
}

float RecordingAudioBackend::VoiceVolume(int voice) const {
    return Valid(voice) ? voices_[voice].params.volume : 0.0f;
}

// ---- the engine's audio --------------------------------------------------------------------------------

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Sources built earlier keep voice numbers of the old backend, so the backend has to be in
    // place before them. Null brings the recorder back at the next use.
    backend_ = std::move(backend);
    clips_.clear();
    ++Generation();
    if (backend_) {
        // The listener's settings may be older than this backend, so it is given them at once.
        backend_->SetListenerVolume(AudioListener::volume());
        backend_->SetPaused(AudioListener::paused());
    }
}

AudioBackend& Audio::Backend() {
    if (!backend_) backend_ = std::make_unique<RecordingAudioBackend>();
    return *backend_;
}

// Null when another kind of backend is set; with none set, asking creates the recorder.
RecordingAudioBackend* Audio::Recorder() {
    return dynamic_cast<RecordingAudioBackend*>(&Backend());
}

// Replaces the whole table and returns how many clips it holds afterwards. The old clips go first,
// so a manifest that cannot be read leaves the table empty and pointers to earlier clips invalid
// even then.
int Audio::LoadClips(std::string_view manifestPath) {
    clips_.clear();
    ++Generation();
    const auto path = Resources::ResolvePath(manifestPath);
    if (!path) {
        Log::Warning("No sound manifest under " + Resources::DataDirectory() +
                     ": the game plays without sound");
        return 0;
    }
    const auto text = DataFiles::Read(*path);
    if (!text) {
        Log::Error("Sound manifest " + *path + " is unreadable: the game plays without sound");
        return 0;
    }
    const auto parsed = JsonReader::Parse(*text);
    // Only an object is searched; any other value gives the end position, which the check below
    // reports as broken.
    const auto& clips = parsed.value.is_object() ? parsed.value.find("clips") : parsed.value.end();
    if (!parsed.ok() || !parsed.value.is_object() || clips == parsed.value.end() || !clips->is_array()) {
        Log::Error("Sound manifest " + *path + " is broken (" +
                   (parsed.ok() ? "no clip list" : parsed.error) + "): the game plays without sound");
        return 0;
    }
    const std::string folder = FolderOf(*path);
    // A member of the wrong kind reads as absent (the JSON library would throw).
    auto member = [](const JsonReader::Json& entry, const char* key) {
        const auto it = entry.is_object() ? entry.find(key) : entry.end();
        return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    int index = 0;
    for (const auto& entry : *clips) {
        // Counted from 1 and before any skip, so the number in a message matches the entry's place
        // in the manifest.
        ++index;
        const std::string name = member(entry, "name");
        const std::string file = member(entry, "file");
        const auto lengthValue = entry.is_object() ? entry.find("length") : entry.end();
        const bool hasLength = entry.is_object() && lengthValue != entry.end() && lengthValue->is_number();
        const float length = hasLength ? lengthValue->get<float>() : 0.0f;
        // Writing the test as not above 0 also refuses NaN. One bad entry costs only itself; the
        // rest of the list still loads.
        if (name.empty() || !PlainFileName(file) || !hasLength || !(length > 0.0f) || length > 600.0f) {
            Log::Error("Sound manifest " + *path + ": clip entry " + std::to_string(index) + " ('" + name +
                       "') is skipped: it is without a usable name, file or length");
            continue;
        }
        if (FindClip(name)) {
            Log::Error("Sound manifest " + *path + ": '" + name + "' is listed twice; the first is kept");
            continue;
        }
        const auto loop = entry.find("loop");
        // The loop flag counts as false unless it is a real boolean. A clip the backend refuses is
        // left out of the table and so out of the returned count.
        AddClip(name, folder + "/" + file, length,
                loop != entry.end() && loop->is_boolean() && loop->get<bool>());
    }
    return static_cast<int>(clips_.size());
}

const AudioClip* Audio::AddClip(const std::string& name, const std::string& path, float length,
                                bool loopable) {
    // The name is checked before the backend is asked, so a duplicate does not load its file a
    // second time. Null leaves the table as it was.
    if (name.empty() || FindClip(name)) return nullptr;
    AudioClip clip;
    clip.name = name;
    clip.length = length;
    clip.loopable = loopable;
    clip.handle = Backend().LoadClip(path, name, length);
    if (clip.handle < 0) return nullptr;  // the backend said why
    clips_.push_back(std::move(clip));
    // Adding moves no clip, but a name looked up in vain before may exist now, so cached lookups
    // must be repeated.
    ++Generation();
    return &clips_.back();
}

uint64_t Audio::ClipsGeneration() {
    return Generation();
}

// Pointers to clips are invalid from here on. A source still holding one needs a new clip before
// its next play.
void Audio::ClearClips() {
    clips_.clear();
    ++Generation();
}

// Walks the table and compares names exactly, including letter case. Callers that ask often can
// keep the result for as long as ClipsGeneration stays the same.
const AudioClip* Audio::FindClip(std::string_view name) {
    for (const AudioClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const std::deque<AudioClip>& Audio::Clips() {
    return clips_;
}

void Audio::Update(float unscaledSeconds) {
    Backend().Update(unscaledSeconds);
}

void AudioListener::SetVolume(float volume) {
    // Kept in the range 0 to 1 and remembered here, so that SetBackend can pass it on to a later
    // backend.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Audio::Backend().SetListenerVolume(volume_);
}

void AudioListener::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Audio::Backend().SetPaused(paused);
}

// ---- sources -------------------------------------------------------------------------------------------

AudioSource::AudioSource() : voice_(Audio::Backend().CreateVoice()) {}

AudioSource::~AudioSource() {
    Audio::Backend().DestroyVoice(voice_);
}

void AudioSource::Play() {
    PlayFrom(0.0f);
}

// Does nothing without a loaded clip, which must still be in the table. The current settings go
// along as one set, so those made while the source was silent take effect here; a negative start
// counts as 0.
void AudioSource::PlayFrom(float seconds) {
    if (!clip || clip->handle < 0) return;
    VoiceParams p{volume_, pitch_, loop, lowPass_};
    Audio::Backend().Play(voice_, clip->handle, p, std::max(0.0f, seconds));
}

void AudioSource::Stop() {
    Audio::Backend().Stop(voice_);
}

bool AudioSource::isPlaying() const {
    return Audio::Backend().IsPlaying(voice_);
}

float AudioSource::time() const {
    return Audio::Backend().Position(voice_);
}

// The clamped value is stored as well as sent: the voice changes at once and the next play starts
// with it.
void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Audio::Backend().SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    // The lower limit stays above 0 because a pitch of 0 would hold the position still and the
    // clip would not reach its end.
    pitch_ = std::clamp(pitch, 0.05f, 4.0f);
    Audio::Backend().SetPitch(voice_, pitch_);
}

// Stored for the next play too, so a filter switched on in silence is not lost.
void AudioSource::SetLowPass(bool on) {
    lowPass_ = on;
    Audio::Backend().SetLowPass(voice_, on);
}
