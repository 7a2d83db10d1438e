/*
 * Checks a fixed-size particle pool from emission to drawing: which particles live, how they move
 * and fade with age, and which become draw items. The fixture owns one system of eight slots in
 * front of a camera. Tests emit spawns and step the system by hand, then read the pool directly or
 * build a render list from the engine. Stepping comes before drawing because a newborn particle
 * has zero alpha.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"

namespace skid {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A camera at the origin looking along +z.
        engine.createObject("Camera")->addComponent<Camera>()->farClip = 500;
        ps = engine.createObject("Smoke")->addComponent<ParticleSystem>();
        auto m = std::make_shared<Material>("Smoke", ShaderKind::Unlit);
        m->renderQueue = 3000;
        m->setTexture("_MainTex", "puff");
        // The fixture adds no Renderer itself; it relies on the one that comes with the
        // ParticleSystem component.
        ps->object()->getComponent<Renderer>()->setSharedMaterial(m);
        ps->setCapacity(8);
    }
    // Size runs from 1 at birth towards 3 at death, so a particle's size also shows its age.
    static ParticleSpawn at(Vec3 p, float life = 1) {
        ParticleSpawn s;
        s.position = p;
        s.life = life;
        s.size = 1;
        s.endSize = 3;
        return s;
    }
    // Rebuilds the list and keeps the items whose renderer belongs to the system's object. The
    // pointers lead into the list, so they are good only until its next build.
    std::vector<const DrawItem*> drawnParticles() {
        list.build(engine, 16.0f / 9.0f);
        std::vector<const DrawItem*> out;
        for (const DrawItem& it : list.items())
            if (it.renderer->object() == ps->object()) out.push_back(&it);
        return out;
    }

    Engine engine;
    ParticleSystem* ps = nullptr;
    RenderList list;
};

TEST_F(ParticleSystemTest, AFullPoolOverwritesItsOldestWithoutGrowing) {
    // Taken after SetUp has fixed the capacity, so an unchanged address at the end shows that
    // emitting never reallocated the pool.
    const ParticleSystem::Particle* storage = ps->particles().data();
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(ps->emit(at({0, 0, float(i)})));
        // Twenty steps of 0.01 add up to 0.2 of a life of 1, so nothing expires here and slots are
        // freed only by overwriting. Spawns 12 to 19 remain.
        ps->step(0.01f);
    }
    EXPECT_EQ(ps->liveCount(), 8);
    EXPECT_EQ(ps->particles().size(), 8u);
    EXPECT_EQ(ps->particles().data(), storage);
    // What is left is the newest eight.
    for (const auto& p : ps->particles()) EXPECT_GE(p.position.z, 12.0f);
    ps->step(2);
    EXPECT_EQ(ps->liveCount(), 0);
}

TEST_F(ParticleSystemTest, TheEnginesBudgetCapsTheLiveShare) {
    // A quarter of the eight slots gives an active capacity of 2, however many spawns follow.
    particleBudget(engine) = 0.25f;
    for (int i = 0; i < 20; ++i) ps->emit(at({0, 0, 10}));
    EXPECT_EQ(ps->activeCapacity(), 2);
    EXPECT_EQ(ps->liveCount(), 2);
    particleBudget(engine) = 0;
    EXPECT_FALSE(ps->emit(at({0, 0, 10})));
    EXPECT_FALSE(ps->emit(at({0, 0, 10}, 0)));  // a spawn that never lives
}

TEST_F(ParticleSystemTest, ParticlesFallSlowGrowAndFadeInAndOut) {
    ParticleSpawn s = at({0, 5, 10});
    s.velocity = {2, 0, 0};
    s.gravity = 10;
    s.drag = 1;
    ps->emit(s);
    // The first spawn in a fresh pool lands in slot 0, and the reference follows that particle
    // through both steps.
    const auto& p = ps->particles()[0];
    float born = ParticleSystem::alphaOf(p);
    ps->step(0.25f);
    EXPECT_LT(p.velocity.y, 0);
    EXPECT_LT(p.velocity.x, 2);
    EXPECT_LT(p.position.y, 5);
    float middle = ParticleSystem::alphaOf(p), size = ParticleSystem::sizeOf(p);
    EXPECT_EQ(born, 0);  // no pop at birth
    EXPECT_GT(middle, 0.5f);
    EXPECT_GT(size, 1);
    EXPECT_LT(size, 3);
    // This brings the age to 0.95 of a life of 1: late enough to be fading out, but still alive.
    ps->step(0.7f);
    EXPECT_LT(ParticleSystem::alphaOf(p), middle);
    EXPECT_GT(ParticleSystem::sizeOf(p), size);
}

TEST_F(ParticleSystemTest, DrawnAsQuadsFacingTheEyeBackToFrontAndCulledOutOfView) {
    ps->emit(at({0, 0, 10}));
    ps->emit(at({1, 0, 30}));
    ps->emit(at({0, 0, -10}));   // behind the camera
    ps->emit(at({0, 0, 0.5f}));  // in the eye: faded out
    ps->step(0.3f);
    auto drawn = drawnParticles();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn[0]->distance, drawn[1]->distance);
    for (const DrawItem* it : drawn) {
        EXPECT_EQ(it->pass, RenderPass::Transparent);
        EXPECT_EQ(*it->texture, "puff");
        // The unit plane's normal (its y column) points back at the eye.
        Vec3 normal{it->model.m[4], it->model.m[5], it->model.m[6]};
        EXPECT_LT(normal.z, -0.99f);
        Vec3 across{it->model.m[0], it->model.m[1], it->model.m[2]};
        // The length of the x column is the width of the quad. Both drawn particles were emitted
        // and stepped together, so the size of the first serves for both.
        EXPECT_NEAR(across.length(), ParticleSystem::sizeOf(ps->particles()[0]), 1e-4f);
    }
    // The system's own renderer never draws at the object.
    EXPECT_FALSE(ps->object()->getComponent<Renderer>()->visible);
}

TEST_F(ParticleSystemTest, SortsAmongOtherTransparentItemsByDistance) {
    SceneObject* g = engine.createObject("Glass");
    g->transform().localPosition = {0, 0, 20};
    auto* r = g->addComponent<Renderer>();
    r->mesh = Mesh::box();
    r->setSharedMaterial(std::make_shared<Material>("Glass", ShaderKind::Glass));
    // The glass shares queue 3000 with the smoke, leaving distance to decide the order. The
    // expected result puts the glass at 20 between particles at 30 and 10, so one system's
    // particles must sort singly, not as a block.
    r->sharedMaterial()->renderQueue = 3000;
    ps->emit(at({0, 0, 10}));
    ps->emit(at({0, 0, 30}));
    ps->step(0.3f);
    list.build(engine, 16.0f / 9.0f);
    std::vector<std::string> order;
    for (const DrawItem& it : list.items()) order.push_back(it.renderer->object()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Smoke", "Glass", "Smoke"}));
}

}  // namespace
}  // namespace skid
