// The sound manager against the silent recording backend: the pool of one-shot sources, the random volume
// and pitch of a record, the loops selected by type, the music and the jingles that duck it, and the
// layered ambience. Time is the engine's, stepped in 1/60 s frames.
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/dynamic_bg_music.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SoundManagerTest : public ::testing::Test {
  protected:
    // The clock, the random seed and the audio backend are static and outlive a test, so each is
    // set anew here. The waits below are worked out from the clip lengths given, such as 0.3 s for
    // the coin and 2 s for the jingle.
    void SetUp() override {
        Time::Reset();
        Random::Seed(5);
        Audio::SetBackend(std::make_unique<RecordingAudioBackend>());
        Audio::AddClip("coin", "coin.wav", 0.3f, false);
        Audio::AddClip("thud", "thud.wav", 0.5f, false);
        Audio::AddClip("jingle", "jingle.ogg", 2.0f, false);
        Audio::AddClip("music", "music.ogg", 30.0f, true);
        Audio::AddClip("roar", "roar.ogg", 2.0f, true);
    }
    void TearDown() override {
        // The scene goes first, so that its audio sources are destroyed while the backend they
        // play through is still installed.
        scene_.reset();
        Audio::SetBackend(nullptr);
    }

    // The manager with its loops, as the main scene lays them out.
    SoundManager& Build(int initialCapacity = 5, int maxCapacity = 50) {
        // The static calls such as PlayAudioClip work on the manager built here, so a test builds
        // before it plays anything. The returned reference is good until the scene is replaced or
        // torn down.
        scene_ = std::make_unique<Scene>("SoundTest");
        // The clips and capacities are set after AddComponent, while the music starts as it wakes.
        // The batch holds the waking back until EndBatch; without it IngameLoop would wake with no
        // bgclip.
        scene_->BeginBatch();
        GameObject& root = scene_->CreateObject("SoundManager");
        SoundManager& m = root.AddComponent<SoundManager>();
        m.initialCapacity = initialCapacity;
        m.maxCapacity = maxCapacity;
        // Each loop hangs below the manager's own transform. Nothing here assigns m.magnet,
        // m.ingame or m.unlock: the manager fills them itself.
        auto child = [&](const char* name) -> GameObject& {
            return scene_->CreateObject(name, &root.transform());
        };
        child("Flyback").AddComponent<FlybackLoop>().clip = "roar";
        child("Magnet").AddComponent<MagnetLoop>().clip = "roar";
        child("Revive").AddComponent<ReviveLoop>().clip = "jingle";
        child("Unlock").AddComponent<UnlockSound>().clip = "jingle";
        child("Start").AddComponent<StartSound>().clip = "jingle";
        child("ChestOpen").AddComponent<ChestOpenSound>().clip = "jingle";
        child("ChestShow").AddComponent<ChestShowSound>().clip = "jingle";
        child("Music").AddComponent<IngameLoop>().bgclip = "music";
        scene_->EndBatch();
        return m;
    }
    void Step(float seconds) {
        // Part of a frame counts as a whole one, so a wait of 0.01 s takes one frame. The small
        // tolerance keeps rounding in the sum from adding a frame to a wait of whole frames. The
        // clock moves first, so that the scene and then the audio see the new time.
        for (float t = 0.0f; t < seconds - 1e-6f; t += kFrame) {
            Time::Advance(kFrame);
            scene_->Frame();
            Audio::Update(kFrame);
        }
    }
    // Valid only between SetUp and TearDown, while the recording backend is installed.
    static RecordingAudioBackend& Recorder() { return *Audio::Recorder(); }
    static std::vector<AudioEvent> Plays(const char* clip) {
        std::vector<AudioEvent> out;
        // An event carries a handle to its clip, not the name, so the recorder is asked for the
        // name. The copies stay in the order of playing, and their count shows whether a clip was
        // started again.
        for (const AudioEvent& e : Recorder().Events())
            if (e.kind == AudioEvent::Kind::Play && Recorder().ClipName(e.clip) == clip) out.push_back(e);
        return out;
    }
    std::unique_ptr<Scene> scene_;
};

TEST_F(SoundManagerTest, ThePoolReusesAFinishedSourceByNameAndGrowsWhileEverySourceIsBusy) {
    // Two sources to begin with and at most four, so two coins are enough to make the pool full.
    SoundManager& m = Build(2, 4);
    const AudioClipInfo coin("coin");
    SoundInfo* first = SoundManager::PlayAudioClip(coin);
    SoundInfo* second = SoundManager::PlayAudioClip(coin);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "the first coin still plays: the second takes another source";
    EXPECT_EQ(m.soundList().size(), 2u);

    // Both busy: the pool grows by one for the next effect, up to its limit.
    SoundInfo* third = SoundManager::PlayAudioClip(AudioClipInfo("thud"));
    EXPECT_EQ(m.soundList().size(), 3u);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);

    // Once the coin's length and a little more have passed, a coin goes back to a source named for it.
    Step(0.3f + 0.1f + 2 * kFrame);
    // About 0.43 s have passed: both coins are over, but the 0.5 s thud is not. Two sources are
    // free by now, and the pool hands out the first.
    EXPECT_TRUE(first->available);
    EXPECT_EQ(SoundManager::PlayAudioClip(coin), first);
    EXPECT_EQ(m.soundList().size(), 3u) << "a free source was there: no growth";
}

TEST_F(SoundManagerTest, PastItsLimitTheFirstSourceIsCutOffAndFreedByItsNewSoundOnly) {
    // The starting size equals the limit, so the third sound finds no free source and no room for
    // another.
    SoundManager& m = Build(2, 2);
    SoundInfo* first = SoundManager::PlayAudioClip(AudioClipInfo("jingle"));
    SoundManager::PlayAudioClip(AudioClipInfo("jingle"));
    SoundInfo* taken = SoundManager::PlayAudioClip(AudioClipInfo("coin"));
    EXPECT_EQ(taken, first);
    EXPECT_EQ(m.soundList().size(), 2u);
    // The source takes the name of the clip it now plays, which is what a later search by name
    // goes by.
    EXPECT_EQ(first->name(), "coin");
    // The cut-off jingle's routine no longer frees the source: the coin's own does, after the coin.
    Step(0.5f);
    // The coin and its margin end at about 0.4 s, long before the 2 s jingle would have.
    EXPECT_TRUE(first->available);
    Step(1.7f);
    // Now 2.2 s have passed, beyond the moment the jingle's routine would have acted, and the
    // source is still free.
    EXPECT_TRUE(first->available);
}

TEST_F(SoundManagerTest, ARecordWithoutAClipPlaysNothing) {
    Build();
    // The total counts events of every kind, so this also shows that no stop or other call reached
    // the backend.
    const uint64_t before = Recorder().TotalEvents();
    EXPECT_EQ(SoundManager::PlayAudioClip(AudioClipInfo()), nullptr);
    EXPECT_EQ(SoundManager::PlayAudioClip(AudioClipInfo("no_such_clip")), nullptr);
    EXPECT_EQ(Recorder().TotalEvents(), before);
}

TEST_F(SoundManagerTest, VolumeAndPitchAreDrawnInsideTheRecordsRangeFromTheGamesSeed) {
    auto draws = [this](uint32_t seed) {
        // Seeding again and dropping the old events makes two calls comparable: each starts from
        // the same draws and returns only its own plays.
        Random::Seed(seed);
        Recorder().ClearEvents();
        // The pitch range comes first, 0.8 to 1.1, then the volume range, 0.5 to 0.7.
        const AudioClipInfo thud("thud", 0.8f, 1.1f, 0.5f, 0.7f);
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < 40; ++i) {
            SoundManager::PlayAudioClip(thud);
            // At the lowest pitch the 0.5 s thud lasts 0.5 / 0.8 = 0.625 s, so each thud is over
            // before the next one starts.
            Step(0.7f);
        }
        for (const AudioEvent& e : Plays("thud")) out.emplace_back(e.params.volume, e.params.pitch);
        return out;
    };
    Build();
    const auto a = draws(11);
    ASSERT_EQ(a.size(), 40u);
    // Both start beyond the far end of the range, so the first pitch replaces them both.
    float lowPitch = 2.0f, highPitch = 0.0f;
    for (const auto& [volume, pitch] : a) {
        EXPECT_GE(volume, 0.5f);
        EXPECT_LE(volume, 0.7f);
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.1f);
        lowPitch = std::min(lowPitch, pitch);
        highPitch = std::max(highPitch, pitch);
    }
    EXPECT_GT(highPitch - lowPitch, 0.1f) << "the pitch is drawn, not fixed";
    // Compared exactly, and at a later engine time than the first round: the draws depend on the
    // seed and not on the clock.
    EXPECT_EQ(draws(11), a) << "the same seed draws the same sounds";
}

TEST_F(SoundManagerTest, LoopsAreSelectedByTypeAndSwitchedWithOneCall) {
    SoundManager& m = Build();
    // This call only selects. Sound starts with BackgroundSoundChange(false) and stops with
    // BackgroundSoundChange(true), so the selection has to come first.
    SoundManager::SetLoopState(SoundManager::LoopType::magnet);
    EXPECT_EQ(m.currentSound(), m.magnet);
    SoundManager::SetLoopState(SoundManager::LoopType::none);
    EXPECT_EQ(m.currentSound(), m.magnet) << "none keeps the selection";
    SoundManager::BackgroundSoundChange(false);
    ASSERT_TRUE(m.magnet->source());
    EXPECT_TRUE(m.magnet->source()->isPlaying());
    const float pitch = m.magnet->source()->pitch();
    EXPECT_GE(pitch, 0.8f);
    EXPECT_LE(pitch, 1.1f);
    // More than twice the 2 s of the clip: even at pitch 0.8 a single pass would have ended after
    // 2.5 s.
    Step(5.0f);
    EXPECT_TRUE(m.magnet->source()->isPlaying()) << "the magnet's hum loops";
    SoundManager::BackgroundSoundChange(true);
    EXPECT_FALSE(m.magnet->source()->isPlaying());
}

TEST_F(SoundManagerTest, TheMusicRestartsFromTheSecondRunOnAndTheMenuMuffles) {
    SoundManager& m = Build();
    IngameLoop& music = *m.ingame;
    ASSERT_TRUE(music.backgroundMusic());
    EXPECT_TRUE(music.backgroundMusic()->isPlaying()) << "the music starts as it wakes";
    // The count of play events is the measure here: a restart adds one, and music that merely goes
    // on adds none.
    EXPECT_EQ(Plays("music").size(), 1u);

    // The first menu and the first run keep the music going where it is.
    SoundManager::SetLoopState(SoundManager::LoopType::ingame);
    // True stands for the menu and false for the run, so this is the menu before any run has been
    // played.
    SoundManager::BackgroundSoundChange(true);
    EXPECT_FALSE(music.backgroundMusic()->lowPass()) << "no muffling before the first run";
    SoundManager::BackgroundSoundChange(false);
    EXPECT_EQ(Plays("music").size(), 1u);
    // Back in the menu: muffled and at the menu's volume; the next run starts it over, clean.
    SoundManager::BackgroundSoundChange(true);
    EXPECT_TRUE(music.backgroundMusic()->lowPass());
    EXPECT_FLOAT_EQ(music.musicVolume(), music.menuMusicVolume);
    SoundManager::BackgroundSoundChange(false);
    EXPECT_EQ(Plays("music").size(), 2u);
    EXPECT_FALSE(music.backgroundMusic()->lowPass());
    EXPECT_FLOAT_EQ(music.musicVolume(), music.ingameMusicVolume);
}

TEST_F(SoundManagerTest, AJingleDucksTheMusicOnItsTimesAndTwoFadersEndAtTheRunsVolume) {
    SoundManager& m = Build();
    IngameLoop& music = *m.ingame;
    // The first value is the level a fader returns to, the second sets the level at this moment.
    // Both are 0.4 so that the fall and the rise have the same ends.
    music.ingameMusicVolume = 0.4f;
    music.SetMusicVolume(0.4f);
    UnlockSound& unlock = *m.unlock;  // pause 3 s, fade-up 4 s
    unlock.pauseTime = 3.0f;
    unlock.fadeUpTime = 4.0f;
    // The expected course from here: down to silence by 0.5 s, silent until about 3.5 s, then
    // rising until about 7.5 s. The steps below look at 0.25, 0.6, 3.4, 5.6 and 8.1 s.
    SoundManager::SetLoopState(SoundManager::LoopType::unlock);
    SoundManager::BackgroundSoundChange(false);
    EXPECT_EQ(Plays("jingle").size(), 1u);
    Step(0.25f);
    EXPECT_LT(music.musicVolume(), 0.4f);
    EXPECT_GT(music.musicVolume(), 0.0f) << "half-way down the 0.5 s fade";
    Step(0.35f);
    EXPECT_EQ(music.musicVolume(), 0.0f);
    Step(2.8f);
    EXPECT_EQ(music.musicVolume(), 0.0f) << "held silent for the pause";
    Step(2.2f);
    // At 5.6 s the rise has run for about 2.1 of its 4 s, roughly half of the way to 0.4.
    EXPECT_GT(music.musicVolume(), 0.05f);
    EXPECT_LT(music.musicVolume(), 0.4f) << "fading back up over 4 s";
    Step(2.5f);
    EXPECT_FLOAT_EQ(music.musicVolume(), 0.4f);

    // A second jingle while the first one's fader runs: both run, the music ends at the run's volume.
    SoundManager::SetLoopState(SoundManager::LoopType::start);  // pause 1 s, fade-up 2 s
    SoundManager::BackgroundSoundChange(false);
    Step(1.0f);
    // One second in, the first fader is in its silent pause, with its rise still to come, when the
    // second one begins.
    SoundManager::SetLoopState(SoundManager::LoopType::revive);
    SoundManager::BackgroundSoundChange(false);
    Step(10.0f);
    EXPECT_FLOAT_EQ(music.musicVolume(), 0.4f);
}

TEST_F(SoundManagerTest, TheAmbienceLayersPlayClipsNoOtherLayerPlaysAndFewerClipsThanLayersDoNotHang) {
    for (const char* name : {"amb1", "amb2", "amb3", "amb4", "amb5", "amb6", "amb7"})
        Audio::AddClip(name, std::string(name) + ".ogg", 12.0f, true);
    Build();
    scene_->BeginBatch();
    DynamicBgMusic& music = scene_->CreateObject("Ambience").AddComponent<DynamicBgMusic>();
    music.audioClips = {"amb1", "amb2", "amb3", "amb4", "amb5", "amb6", "amb7"};
    music.masterClip = "music";
    // Equal limits leave no chance in the times, and short ones make each layer change its clip
    // many times within the 30 s.
    music.minFadeTime = music.maxFadeTime = 1.0f;
    music.minPlayingTime = music.maxPlayingTime = 1.0f;
    scene_->EndBatch();
    ASSERT_TRUE(music.master());
    EXPECT_TRUE(music.master()->isPlaying());
    bool someoneAudible = false;
    for (int second = 0; second < 30; ++second) {
        Step(1.0f);
        for (int i = 0; i < DynamicBgMusic::kLayers; ++i) {
            AudioSource* a = music.layer(i);
            ASSERT_TRUE(a);
            EXPECT_LE(a->volume(), music.maxPlayingVolume + 1e-5f);
            if (a->volume() > 0.0f) someoneAudible = true;
            // Only a pair that is playing on both sides counts, since a stopped layer may still
            // hold its last clip. Starting j at i + 1 looks at each pair once.
            if (!a->isPlaying()) continue;
            for (int j = i + 1; j < DynamicBgMusic::kLayers; ++j) {
                const AudioSource* b = music.layer(j);
                EXPECT_FALSE(b->isPlaying() && b->clip == a->clip) << "two layers, one clip";
            }
        }
    }
    EXPECT_TRUE(someoneAudible);

    // Three clips for five layers: two layers play, and nothing waits for a clip that cannot come.
    scene_->BeginBatch();
    // The first ambience stays in the scene and its list holds these three clips too. Only the
    // layers of the new one are counted.
    DynamicBgMusic& few = scene_->CreateObject("ThinAmbience").AddComponent<DynamicBgMusic>();
    few.audioClips = {"amb1", "amb2", "amb3"};
    scene_->EndBatch();
    Step(3.0f);
    int playing = 0;
    for (int i = 0; i < DynamicBgMusic::kLayers; ++i) playing += few.layer(i)->isPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 2);
}

}  // namespace
