// The particle pool: fixed storage that is reused, emitters that end, and the quads it hands the renderer.
#include "platform/particles.h"

#include <gtest/gtest.h>

namespace {

ParticleBurst Sparks(int count, float life = 0.5f) {
    ParticleBurst b;
    b.count = count;
    b.life = life;
    b.spread = 10.0f;
    return b;
}

constexpr float kFrame = 1.0f / 60.0f;

TEST(ParticlePool, KeepsItsStorageAndReusesExpiredParticles) {
    ParticlePool pool(64, 4, 7);
    const size_t capacity = pool.capacity();
    // Warm up: fill it once, so the storage is in use.
    EXPECT_EQ(pool.Emit(Sparks(64)), 64);
    const ParticlePool::Particle* storage = pool.particles().data();
    // Full: a burst places nothing and is counted as dropped, never grown into.
    EXPECT_EQ(pool.Emit(Sparks(10)), 0);
    EXPECT_EQ(pool.dropped(), 10u);
    EXPECT_EQ(pool.liveCount(), 64u);
    // Many lives later, every particle has gone back and come out again, in the same storage.
    for (int round = 0; round < 20; ++round) {
        for (int f = 0; f < 40; ++f) pool.Step(kFrame);
        ASSERT_EQ(pool.liveCount(), 0u) << "round " << round;
        ASSERT_EQ(pool.Emit(Sparks(40)), 40);
        ASSERT_EQ(pool.Emit(Sparks(40)), 24) << "only the room left is used";
    }
    EXPECT_EQ(pool.capacity(), capacity);
    EXPECT_EQ(pool.particles().data(), storage);
}

TEST(ParticlePool, ParticlesExpireAtTheEndOfTheirLifeWhateverTheFrameRate) {
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        ParticlePool pool(16, 1, 3);
        pool.Emit(Sparks(5, 0.5f));
        float t = 0.0f;
        while (pool.liveCount() > 0 && t < 2.0f) {
            pool.Step(dt);
            t += dt;
        }
        EXPECT_GE(t, 0.5f - 1e-4f);
        EXPECT_LT(t, 0.5f + dt + 1e-4f);
        // A frame of no time (a pause) ages nothing.
        pool.Emit(Sparks(1));
        for (int i = 0; i < 100; ++i) pool.Step(0.0f);
        EXPECT_EQ(pool.liveCount(), 1u);
    }
}

TEST(ParticlePool, ATimedEmitterEmitsAtItsRateAndStopsByItself) {
    ParticlePool pool(512, 2, 11);
    ParticleBurst one = Sparks(1, 10.0f);
    const ParticlePool::EmitterId id = pool.StartEmitter(one, 30.0f, 1.0f);
    ASSERT_TRUE(id.valid());
    for (int f = 0; f < 90; ++f) pool.Step(kFrame);
    EXPECT_FALSE(pool.IsEmitting(id));
    EXPECT_EQ(pool.activeEmitters(), 0u);
    // 30 a second for one second, however the frames cut it.
    EXPECT_NEAR(static_cast<int>(pool.liveCount()), 30, 1);
    // The ended emitter's handle is stale: moving or stopping it touches the next emitter in its slot.
    const ParticlePool::EmitterId next = pool.StartEmitter(one, 60.0f, -1.0f);
    pool.StopEmitter(id);
    pool.MoveEmitter(id, Vector3(100.0f));
    EXPECT_TRUE(pool.IsEmitting(next));
}

TEST(ParticlePool, AnOpenEmitterRunsUntilStoppedAndTheSlotsAreBounded) {
    ParticlePool pool(2048, 2, 5);
    const auto a = pool.StartEmitter(Sparks(1, 0.2f), 20.0f, -1.0f);
    const auto b = pool.StartEmitter(Sparks(1, 0.2f), 20.0f, -1.0f);
    EXPECT_FALSE(pool.StartEmitter(Sparks(1), 20.0f, -1.0f).valid()) << "a third emitter in two slots";
    for (int f = 0; f < 600; ++f) pool.Step(kFrame);
    EXPECT_TRUE(pool.IsEmitting(a));
    pool.StopEmitter(a);
    pool.StopEmitter(b);
    EXPECT_EQ(pool.activeEmitters(), 0u);
    // What was thrown out lives on, then goes.
    EXPECT_GT(pool.liveCount(), 0u);
    for (int f = 0; f < 30; ++f) pool.Step(kFrame);
    EXPECT_EQ(pool.liveCount(), 0u);
}

TEST(ParticlePool, TheQuadsShrinkFadeAndStreakAlongTheirVelocity) {
    ParticlePool pool(4, 1, 9);
    ParticleBurst b;
    b.position = Vector3(1.0f, 2.0f, 3.0f);
    b.velocity = Vector3(0.0f, 0.0f, -100.0f);
    b.life = 1.0f;
    b.size = 2.0f;
    b.sizeEnd = 0.0f;
    b.color = Vector4(1.0f, 0.5f, 0.25f, 0.8f);
    b.stretchSeconds = 0.1f;
    pool.Emit(b);
    std::vector<ParticleItem> quads;
    pool.Collect(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].position, b.position);
    EXPECT_FLOAT_EQ(quads[0].size, 2.0f);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.8f);
    EXPECT_FLOAT_EQ(quads[0].stretch.z, -10.0f);
    const struct {
        float age, size, alpha;
    } cases[] = {{0.25f, 1.5f, 0.8f}, {0.5f, 1.0f, 0.8f}, {0.75f, 0.5f, 0.4f}};
    float age = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        pool.Step(c.age - age);
        age = c.age;
        quads.clear();
        pool.Collect(quads);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].size, c.size, 1e-4f);
        EXPECT_NEAR(quads[0].color.a, c.alpha, 1e-4f);
        EXPECT_NEAR(quads[0].position.z, 3.0f - 100.0f * c.age, 1e-3f);
    }
}

TEST(ParticlePool, TheSameSeedThrowsTheSameSparks) {
    ParticlePool a(32, 1, 42), b(32, 1, 42), c(32, 1, 43);
    for (ParticlePool* p : {&a, &b, &c}) {
        p->Emit(Sparks(8));
        p->Step(0.1f);
    }
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_NE(a.particles()[0].position, c.particles()[0].position);
}

}  // namespace
