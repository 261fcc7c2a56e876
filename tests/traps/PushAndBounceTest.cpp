// Things the character moves or is moved by: the pushable box, the bridge piece, the spring pad,
// and the danger zone and copy spawner that level data wires to other objects.
#include "traps/TrapFixture.hpp"

#include "traps/Bounce_Mobile.hpp"
#include "traps/BridgeTrap_Mobile.hpp"
#include "traps/Lightning_Danger.hpp"
#include "traps/MovBox.hpp"
#include "traps/RespObjekt.hpp"
#include "traps/logDanger.hpp"

namespace {

using namespace traptest;

class PushAndBounce : public TrapFixture {
protected:
    rt::Body* makeBody(const std::string& name, const std::string& tag, rt::Vec3 at, rt::Vec2 size) {
        rt::GameObject& object = *scene().createObject(name);
        object.setTag(tag);
        object.setPosition(at);
        object.addComponent<rt::BoxCollider>()->setSize(size);
        return object.addComponent<rt::Body>();
    }
};

TEST_F(PushAndBounce, APushedBoxSlidesOnGroundAndFallsStraightOffTheLedge) {
    groundUnderStart = false;
    Frame f = buildFrame();
    holdCharacter(f);
    // A ledge whose edge is at x = 2, with a floor far below.
    rt::GameObject& ledge = *scene().createObject("Ledge");
    ledge.setTag("Ground");
    ledge.setPosition({-3.0f, -0.5f, 0.0f});
    ledge.addComponent<rt::BoxCollider>()->setSize({10.0f, 1.0f});
    rt::Body* box = makeBody("Box", "MetalBox", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f});
    box->setConstraints({.freezeX = true, .freezeY = false, .freezeRotation = true});
    box->gameObject().addComponent<MovBox>();
    play();
    runFor(0.3f);
    EXPECT_FALSE(box->constraints().freezeX) << "resting on ground frees it sideways";

    float leftGroundAt = 0.0f;
    for (int i = 0; i < 120; ++i) {
        box->addForce({40.0f, 0.0f});
        frames(1);
        if (box->constraints().freezeX) {
            leftGroundAt = box->position().x;
            break;
        }
    }
    ASSERT_GT(leftGroundAt, 2.0f) << "pushed along the ledge to its edge";
    EXPECT_TRUE(box->constraints().freezeRotation);
    const float y = box->position().y;
    for (int i = 0; i < 30; ++i) {
        box->addForce({40.0f, 0.0f});
        frames(1);
    }
    EXPECT_FLOAT_EQ(box->position().x, leftGroundAt) << "off the ground it only moves up and down";
    EXPECT_LT(box->position().y, y - 0.5f);
}

TEST_F(PushAndBounce, ABridgePieceGivesWayOnlyUnderTheCharacter) {
    Frame f = buildFrame();
    rt::Body* piece = makeBody("Piece", "Ground", {20.0f, 3.0f, 0.0f}, {3.0f, 0.3f});
    piece->setConstraints({true, true, true});
    piece->gameObject().addComponent<Corvane::Ledgeworks::BridgeTrap_Mobile>();
    play();
    frames(1);
    makeBody("Rock", "Rocks", {21.0f, 4.0f, 0.0f}, {0.5f, 0.5f});
    runFor(1.0f);
    EXPECT_NEAR(piece->position().y, 3.0f, 1e-4f) << "a rock landing on it changes nothing";

    f.player->setPosition({19.5f, 5.5f, 0.0f});
    runFor(1.0f);
    EXPECT_EQ(piece->constraints(), rt::BodyConstraints{});
    EXPECT_LT(piece->position().y, 2.0f) << "it falls freely";
}

TEST_F(PushAndBounce, ASpringPadThrowsTheCharacterItFoundAtJumpHeightKeepingItsSpeedAcross) {
    Frame f = buildFrame();
    rt::GameObject& pad = *scene().createObject("Pad");
    pad.addComponent<rt::BoxCollider>();
    pad.addComponent<rt::AnimationController>();
    auto* bounce = pad.addComponent<Quillmoor::Bounce_Mobile>();
    bounce->jumpHeight = 24.0f;
    play();
    frames(1);
    rt::Body& body = *f.player->getComponent<rt::Body>();
    body.setVelocity({3.0f, -40.0f});
    bounce->onContactEnter(visitor("Enemy"));
    EXPECT_EQ(body.velocity(), rt::Vec2(3.0f, -40.0f));
    // Whatever tagged "Player" touches the pad, the character found on creation is thrown.
    bounce->onContactEnter(visitor("Player"));
    EXPECT_EQ(body.velocity(), rt::Vec2(3.0f, 24.0f));
}

TEST_F(PushAndBounce, TheDangerZoneRaisesItsEventWhenTheCharacterEnters) {
    buildFrame();
    rt::GameObject& zone = *scene().createObject("Zone");
    auto* danger = zone.addComponent<logDanger>();
    rt::GameObject& trap = *scene().createObject("Lightning");
    rt::GameObject& bolt = *scene().createObject("Bolt", &trap);
    bolt.setActive(false);
    auto* lightning = trap.addComponent<Lightning_Danger>();
    lightning->lightning = &bolt;
    lightning->Time = 100.0f;
    danger->OnEnter.add({&trap, lightning->type(), lightning->type()->op("Light_TRU"), {}});
    play();
    frames(1);
    danger->onZoneEnter(visitorCollider("Enemy"));
    EXPECT_FALSE(bolt.activeSelf());
    danger->onZoneEnter(visitorCollider("Player"));
    EXPECT_TRUE(bolt.activeSelf());
}

TEST_F(PushAndBounce, TheSpawnerScalesItsSourceAndCopiesIt) {
    buildFrame();
    rt::GameObject& source = *scene().createObject("Boulder");
    source.setPosition({1.0f, 1.0f, 0.0f});
    rt::GameObject& spawner = *scene().createObject("Spawner");
    spawner.setPosition({15.0f, 6.0f, 0.0f});
    auto* resp = spawner.addComponent<RespObjekt>();
    resp->Objekt = rt::Template(&source);
    resp->Scale = 2.5f;
    play();
    frames(1);
    resp->Respaun();
    const auto boulders = live("Boulder");
    ASSERT_EQ(boulders.size(), 2u);
    EXPECT_EQ(source.localScale(), rt::Vec3(2.5f)) << "the source itself is scaled";
    EXPECT_EQ(boulders[1]->localScale(), rt::Vec3(2.5f));
    EXPECT_EQ(boulders[1]->position(), spawner.position());
}

} // namespace
