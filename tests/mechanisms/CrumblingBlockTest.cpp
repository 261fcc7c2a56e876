// The crumbling block: a box stomper crumbles it after a short delay; the character's respawn
// brings every crumbled block back.
#include "support/LevelTestSupport.hpp"

#include "mechanisms/GDES.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/SpriteRenderer.hpp"

namespace {

using namespace leveltest;

// Blocks are built by hand and visitors are passed straight to onZoneEnter, so no collision has to
// happen and only the visitor's tag and the elapsed time decide. A crumbled block is switched off,
// not destroyed, which is why the same Block pointers can be checked again after a respawn. The
// level must be playing before a visitor enters, since the delay passes in its frames.
class CrumblingBlock : public LevelFixture {
protected:
    struct Block {
        GDES* block;
        rt::SpriteRenderer* sprite;
        rt::BoxCollider* box;
    };

    Block makeBlock(const std::string& name, float x) {
        rt::GameObject& object = *scene().createObject(name);
        object.setPosition({x, 0.0f, 0.0f});
        object.addComponent<rt::AnimationController>();
        Block made{nullptr, object.addComponent<rt::SpriteRenderer>(), object.addComponent<rt::BoxCollider>()};
        made.box->setTrigger(true);
        made.block = object.addComponent<GDES>();
        // The template is a live scene object, so it is counted along with its copies when the
        // effect is looked for.
        made.block->deathEffect = rt::Template(scene().createObject("Dust"));
        made.block->Destrou_Time = 0.5f;
        return made;
    }

    rt::Collider& visitor(const std::string& tag) {
        rt::GameObject& object = *rt::Engine::instance().scene().createObject(tag + "Visitor");
        object.setTag(tag);
        return *object.addComponent<rt::BoxCollider>();
    }

    static bool present(const Block& b) { return b.sprite->enabled() && b.box->enabled(); }
};

TEST_F(CrumblingBlock, AStomperCrumblesItAfterTheDelayAndOtherVisitorsDoNot) {
    Frame f = buildFrame();
    Block block = makeBlock("Block", 20.0f);
    play();
    frames(2);

    block.block->onZoneEnter(visitor("Player"));
    // Well past the 0.6 s a real crumble takes, so a late one would be caught.
    runFor(1.0f);
    EXPECT_TRUE(present(block)) << "only a box stomper crumbles a block";

    // Set to 1 beforehand so that the 0 below shows the crumble resetting it.
    GDES::Active = 1;
    block.block->onZoneEnter(visitor("BoxStomper"));
    // The delay is 0.1 + 0.5 = 0.6 s. The block is checked just before it, at 0.55 s, and just
    // after, at 0.65 s.
    runFor(0.55f);
    EXPECT_TRUE(present(block)) << "the crumble waits 0.1 s plus Destrou_Time";
    runFor(0.1f);
    EXPECT_FALSE(present(block));
    EXPECT_EQ(GDES::Active, 0);
    // One is the template object and one the spawned copy; a second spawn would make 3.
    EXPECT_EQ(countLive("Dust"), 2) << "the effect spawned once";
    (void)f;
}

TEST_F(CrumblingBlock, TheCharactersRespawnBringsEveryCrumbledBlockBack) {
    Frame f = buildFrame();
    Block first = makeBlock("First", 20.0f);
    Block second = makeBlock("Second", 24.0f);
    play();
    frames(2);
    for (const Block& b : {first, second}) b.block->onZoneEnter(visitor("BoxStomper"));
    runFor(1.0f);
    ASSERT_FALSE(present(first));
    ASSERT_FALSE(present(second));

    f.manager->RespawnPlayer();
    // Leaves time for the respawn to run its course.
    runFor(2.5f);
    EXPECT_TRUE(present(first));
    EXPECT_TRUE(present(second));
}

} // namespace
