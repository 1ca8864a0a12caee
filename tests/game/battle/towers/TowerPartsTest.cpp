// The pieces towers are made of, on small scenes built by code: the targetter's choice,
// the fire timer, volleys and their firing points, the launchers' refusals, homing,
// hitscan delays, splashes, the contact destroyer's order, the speed cap, the end
// screen's stars, and towers that stand on no area.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Transform.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereShape.h"
#include "game/battle/affectors/AttackAffector.h"
#include "game/battle/projectiles/BallisticProjectile.h"
#include "game/battle/projectiles/ContactDestroyer.h"
#include "game/battle/health/Damager.h"
#include "game/battle/ui/EndGameScreen.h"
#include "game/battle/projectiles/HitscanAttack.h"
#include "game/battle/projectiles/Launchers.h"
#include "game/battle/projectiles/LinearProjectile.h"
#include "game/battle/health/SimpleAlignment.h"
#include "game/battle/projectiles/SplashDamager.h"
#include "game/battle/health/Targetable.h"
#include "game/battle/affectors/Targetter.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

// Writes down what it was asked to fire, and from where.
class RecordingLauncher : public Launcher {
public:
    // In firing order; the second pointer is the firing point the launcher chose.
    std::vector<std::pair<Targetable*, Transform*>> shots;

protected:
    // Launch() of the base class ends here for each shot, so the choice of targets and points is
    // the real one and only the flight is left out.
    void Fire(Targetable& enemy, SceneObject& copy, Transform& firingPoint) override {
        shots.emplace_back(&enemy, &firingPoint);
        // The copy is switched off, as nothing will ever fly it.
        copy.SetActive(false);
    }
};

class TowerPartsTest : public EngineFixture {
protected:
    // Each side names the other as its opponent, because targets are picked by that relation.
    TowerPartsTest() {
        InstallPhysics(engine);
        heroes.opponents = {&raiders};
        raiders.opponents = {&heroes};
    }
    // A target stands still unless a test moves it: its body is kinematic and without gravity.
    // Without a given side it belongs to the raiders, which makes it an enemy of the volumes
    // below.
    Targetable& Target(Vector3 at, SimpleAlignment* side = nullptr, float radius = 0.3f) {
        SceneObject& o = Create("Target");
        o.GetTransform().SetPosition(at);
        AddConfigured<PhysicsBody>(o, [](PhysicsBody& b) { b.isKinematic = true; b.useGravity = false; });
        AddConfigured<SphereShape>(o, [&](SphereShape& s) { s.radius = radius; });
        return AddConfigured<Targetable>(o, [&](Targetable& t) {
            t.configuration.alignment.objectReference = side ? side : &raiders;
        });
    }
    // The trigger sphere is what notices targets, so the targetter is handed that very shape. It
    // looks out for the heroes, and raiders are therefore what it collects.
    Targetter& Volume(Vector3 at, float radius, float searchRate = 0) {
        SceneObject& o = Create("Volume");
        o.GetTransform().SetPosition(at);
        auto& shape = AddConfigured<SphereShape>(o, [&](SphereShape& s) { s.radius = radius; s.isTrigger = true; });
        auto& t = AddConfigured<Targetter>(o, [&](Targetter& v) { v.attachedCollider = &shape; v.searchRate = searchRate; });
        t.alignment = &heroes;
        return t;
    }
    // A bare pattern for projectiles: it has a damager, and each test adds the kind of flight it
    // needs.
    SceneObject& Attack(const char* name) {
        SceneObject& o = Create(name);
        o.AddComponent<Damager>();
        return o;
    }
    SimpleAlignment heroes;
    SimpleAlignment raiders;
};

TEST_F(TowerPartsTest, TheNearestTargetIsAcquiredAndKeptWhileANearerOneArrives) {
    Targetter& volume = Volume({0, 0, 0}, 8);
    Targetable& far = Target({5, 0, 0});
    Targetable& near = Target({0, 0, 3});
    Target({0, 0, -2}, &heroes);  // the tower's own side never enters
    Step(3);
    EXPECT_EQ(volume.GetAllTargets().size(), 2u);
    // Of the raiders at distances 5 and 3 the one at 3 is chosen. The hero at distance 2 would be
    // nearer, but is not among the two collected targets.
    EXPECT_EQ(volume.GetTarget(), &near);
    Targetable& nearest = Target({1, 0, 0});
    Step(3);
    // The newcomer at distance 1 does not take over: a target is kept as long as it is there.
    EXPECT_EQ(volume.GetTarget(), &near);
    near.Remove();
    Step(2);
    // Only the loss of the target starts a new choice, and now 1 wins against 5.
    EXPECT_EQ(volume.GetTarget(), &nearest);
    (void)far;
    volume.ResetTargetter();
    EXPECT_TRUE(volume.GetAllTargets().empty());
    // Resetting must also end the listening to its targets, or a target removed later would still
    // call into the targetter.
    EXPECT_EQ(nearest.removed.SubscriberCount(), 0);
}

TEST_F(TowerPartsTest, FireRateTwoShootsAtOnceThenEveryHalfSecond) {
    Targetter& volume = Volume({0, 0, 0}, 8);
    SceneObject& point = Create("Muzzle");
    SceneObject& shell = Attack("Shell");
    // The affector is never told about the launcher; it has to find it on its own object.
    auto& launcher = volume.Owner().AddComponent<RecordingLauncher>();
    auto& affector = AddConfigured<AttackAffector>(volume.Owner(), [&](AttackAffector& a) {
        a.projectile = &shell;
        a.projectilePoints = {&point.GetTransform()};
        a.fireRate = 2;
        a.towerTargetter = &volume;
    });
    affector.Initialize(&heroes);
    // 60 steps are 1.2 seconds, more than the half second between shots, so the first shot is
    // ready and waits for a target.
    Step(60);  // the timer runs down with nothing to shoot at
    EXPECT_TRUE(launcher.shots.empty());
    Target({3, 0, 0});
    Step(3);
    // Three steps are enough to notice the target and fire, but not for a second shot.
    EXPECT_EQ(launcher.shots.size(), 1u);
    Step(25);  // 0.5 s
    EXPECT_EQ(launcher.shots.size(), 2u);
    Step(50);
    // Another second holds two more intervals of 25 steps, so two shots become four.
    EXPECT_EQ(launcher.shots.size(), 4u);
}

TEST_F(TowerPartsTest, AVolleyUsesTheFiringPointsInTurn) {
    auto& launcher = Create("Launcher").AddComponent<RecordingLauncher>();
    SceneObject& a = Create("A");
    SceneObject& b = Create("B");
    std::vector<Ref<Targetable>> targets = {&Target({1, 0, 0}), &Target({2, 0, 0}), &Target({3, 0, 0})};
    std::vector<Ref<Transform>> points = {&a.GetTransform(), &b.GetTransform()};
    // Three targets share two points, so the choice wraps round: A, B and A again.
    launcher.Launch(targets, Attack("Bolt"), points);
    ASSERT_EQ(launcher.shots.size(), 3u);
    EXPECT_EQ(launcher.shots[0].second, &a.GetTransform());
    EXPECT_EQ(launcher.shots[1].second, &b.GetTransform());
    EXPECT_EQ(launcher.shots[2].second, &a.GetTransform());
}

TEST_F(TowerPartsTest, TheSuperTowerFiresOneMissileHoweverManyTargets) {
    SceneObject& missile = Attack("Missile");
    AddConfigured<PhysicsBody>(missile, [](PhysicsBody& b) { b.useGravity = false; });
    missile.AddComponent<HomingLinearProjectile>();
    auto& launcher = Create("Super").AddComponent<SuperTowerLauncher>();
    std::vector<Ref<Targetable>> targets;
    for (int i = 0; i < 5; ++i) targets.emplace_back(&Target({float(i), 0, 4}));
    SceneObject& point = Create("Point");
    std::vector<Ref<Transform>> points = {&point.GetTransform()};
    // Counts by isFired(), since the pattern itself is also a missile in the scene but never
    // flies.
    auto fired = [&] {
        int n = 0;
        for (HomingLinearProjectile* m : engine.FindComponents<HomingLinearProjectile>()) n += m->isFired();
        return n;
    };
    launcher.Launch(targets, missile, points);
    EXPECT_EQ(fired(), 1);
}

TEST_F(TowerPartsTest, LaunchersRefuseWhatTheyCannotFireAndGiveTheCopyBack) {
    Targetable& enemy = Target({60, 0, 0});
    SceneObject& point = Create("Point");
    SceneObject& plain = Attack("Plain");
    // The pattern is switched off, so it takes no part in the scene and only its copies matter.
    plain.SetActive(false);
    auto& ballistic = Create("Mortar").AddComponent<BallisticLauncher>();
    ballistic.Launch(enemy, plain, point.GetTransform());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "No ballistic projectile attached to projectile"));
    auto& homing = Create("Rack").AddComponent<HomingLauncher>();
    homing.Launch(enemy, plain, point.GetTransform());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "No HomingLinearProjectile attached to attack object"));
    // A shell that cannot reach 60 units at its speed is not fired at all.
    SceneObject& shell = Attack("Shell");
    AddConfigured<PhysicsBody>(shell, [](PhysicsBody&) {});
    AddConfigured<BallisticProjectile>(shell, [](BallisticProjectile& p) { p.startSpeed = 5; });
    shell.SetActive(false);
    // Counted before the launch because the pattern is included. The copy made for the refused
    // shot must be gone again after one step.
    const size_t shells = engine.FindComponents<BallisticProjectile>().size();
    ballistic.Launch(enemy, shell, point.GetTransform());
    Step();
    EXPECT_EQ(engine.FindComponents<BallisticProjectile>().size(), shells);
    // Still the two errors from above: a target out of reach is refused without a message. At
    // speed 5 under ordinary gravity a shell gets about 2.5 units far, nowhere near 60.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(TowerPartsTest, AMissileWithoutTargetIsNotFiredAndOneWhoseTargetGoesFliesStraightOn) {
    SceneObject& o = Attack("Missile");
    auto& body = AddConfigured<PhysicsBody>(o, [](PhysicsBody& b) { b.useGravity = false; });
    auto& missile = AddConfigured<HomingLinearProjectile>(o, [](HomingLinearProjectile& m) {
        m.startSpeed = 4;
        m.acceleration = 5;
    });
    // A homing missile needs its target before it is fired, so this call logs an error and leaves
    // the missile unfired.
    missile.FireAtPoint({0, 0, 0}, {0, 0, 10});
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Homing target has not been specified. Aborting fire."));
    EXPECT_FALSE(missile.isFired());
    Targetable& enemy = Target({0, 0, 10});
    missile.SetHomingTarget(&enemy);
    missile.FireAtPoint({0, 0, 0}, enemy.position());
    // The missile listens for its target's removal, which is how it learns to stop homing.
    EXPECT_EQ(enemy.removed.SubscriberCount(), 1);
    // Ten steps are 0.2 seconds; an acceleration of 5 turns the starting speed of 4 into about 5.
    Step(10);
    const float speedUp = math::Magnitude(body.Velocity());
    EXPECT_GT(speedUp, 4.5f);
    enemy.Remove();
    EXPECT_EQ(enemy.removed.SubscriberCount(), 0);
    // Two steps let the change take effect before the speed is noted. Over the next 20 steps a
    // missile still accelerating would gain about 2, far beyond the tolerance.
    Step(2);
    const float coasting = math::Magnitude(body.Velocity());
    Step(20);
    EXPECT_NEAR(math::Magnitude(body.Velocity()), coasting, 1e-3f);
}

TEST_F(TowerPartsTest, AHitscanAttackStrikesAfterItsDelayOnceBackInItsPool) {
    Targetable& enemy = Target({2, 0, 0});
    enemy.configuration.SetMaxHealth(50);
    enemy.configuration.SetHealth(50);
    SceneObject& o = Create("Zap");
    AddConfigured<Damager>(o, [&](Damager& d) {
        d.damage = 7;
        d.alignment.objectReference = &heroes;
    });
    auto& attack = AddConfigured<HitscanAttack>(o, [](HitscanAttack& a) { a.delay = 0.2f; });
    bool poolFirst = false;
    // Looks at the attack at the very moment of the hit: by then it has to be switched off or on
    // its way to destruction.
    enemy.hit.Subscribe([&](HitInfo) { poolFirst = o.IsPendingDestroy() || !o.ActiveInHierarchy(); });
    attack.AttackEnemy({0, 0, 0}, enemy);
    // The delay of 0.2 seconds is ten steps, so nothing has happened after nine, and after eleven
    // the damage of 7 has left 43 of 50.
    Step(9);
    EXPECT_EQ(enemy.configuration.currentHealth(), 50);
    Step(2);
    EXPECT_EQ(enemy.configuration.currentHealth(), 43);
    EXPECT_TRUE(poolFirst);
}

TEST_F(TowerPartsTest, ASplashHitsEveryShapeInRangeAndTheContactDestroyerWaitsForIt) {
    Targetable& struck = Target({0, 0, 0});
    // Its centre lies outside the range of 0.6, so it is hit only because the splash measures to
    // the shape: 0.7 - 0.3 = 0.4.
    Targetable& beside = Target({0.7f, 0, 0});  // its shape is 0.4 units from the centre
    Targetable& away = Target({3, 0, 0});
    for (Targetable* t : {&struck, &beside, &away}) t->configuration.SetHealth(100);
    SceneObject& shell = Create("Shell");
    shell.GetTransform().SetPosition({0, 0.1f, 0});
    shell.AddComponent<ContactDestroyer>();  // first on the object: it must still not pool before the splash
    AddConfigured<SplashDamager>(shell, [&](SplashDamager& s) {
        s.attackRange = 0.6f;
        s.damageAmount = 10;
        s.alignment.objectReference = &heroes;
    });
    AddConfigured<PhysicsBody>(shell, [](PhysicsBody& b) { b.useGravity = false; });
    AddConfigured<SphereShape>(shell, [](SphereShape& s) { s.radius = 0.2f; });
    const ObjectHandle handle = shell.Handle();
    Step(4);
    // Hit once for 10, although it is both touched by the shell and inside the splash.
    EXPECT_EQ(struck.configuration.currentHealth(), 90);
    EXPECT_EQ(beside.configuration.currentHealth(), 90);
    EXPECT_EQ(away.configuration.currentHealth(), 100);
    EXPECT_FALSE(Object::IsAlive(handle));  // no pool here: the destroyer destroys it
}

TEST_F(TowerPartsTest, AProjectileBelowTheFloorGoesBack) {
    SceneObject& o = Create("Falling");
    // There is no body and no shape, so no contact can occur; the height alone must make the
    // destroyer act.
    o.GetTransform().SetPosition({0, -60, 0});
    const ObjectHandle handle = o.Handle();
    o.AddComponent<ContactDestroyer>();
    Step(2);
    EXPECT_FALSE(Object::IsAlive(handle));
}

TEST_F(TowerPartsTest, ProjectilesNeverOutrunOnePhysicsStep) {
    const float cap = MaxProjectileSpeed();
    // The cap follows from the step length: speed times step time gives the longest way allowed in
    // one step.
    EXPECT_NEAR(cap * Time::FixedDeltaTime(), k_MaxProjectileTravelPerStep, 1e-5f);
    EXPECT_NEAR(math::Magnitude(CapProjectileVelocity({0, 0, 1000})), cap, 1e-3f);
    // Velocities under the cap come back untouched, compared exactly.
    EXPECT_EQ(CapProjectileVelocity({1, 2, 3}), (Vector3{1, 2, 3}));
}

TEST(EndGameScoreTest, StarsFromTheShareOfHealthLeft) {
    struct Case {
        float remaining, maximum;
        int stars;
    };
    // Full health gives three stars, at least half gives two, anything above zero one. 299.99 of
    // 300 is not rounded up to full, and a maximum of zero gives no stars instead of a division by
    // zero.
    const Case cases[] = {{100, 100, 3}, {95, 100, 2}, {90, 100, 2}, {50, 100, 2}, {49, 100, 1},
                          {1, 100, 1},   {0, 100, 0},  {0, 0, 0},    {300, 300, 3}, {299.99f, 300, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.remaining << "/" << c.maximum);
        EXPECT_EQ(EndGameScreen::CalculateScore(c.remaining, c.maximum), c.stars);
    }
}

}  // namespace
}  // namespace hb::test
