#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace skid {
namespace {

class Base : public Component {};
class Leaf : public ComponentOf<Leaf, Base> {
    SKID_COMPONENT(Leaf)
};
class Other : public ComponentOf<Other> {
    SKID_COMPONENT(Other)
};

std::vector<std::string> names(const std::vector<Base*>& list) {
    std::vector<std::string> out;
    for (Base* b : list) out.push_back(b->object()->name());
    return out;
}
using Names = std::vector<std::string>;

// The one list a system reads for every enabled component of a kind: it follows components
// as they are enabled, disabled, hidden with a parent, destroyed and unloaded with a scene;
// subclasses count, other types stay out.
TEST(ComponentRegistryTest, ListsFollowComponentsAsTheyComeAndGo) {
    Engine engine;
    SceneObject* a = engine.createObject("A");
    a->addComponent<Leaf>();
    a->addComponent<Other>();
    engine.createObject("hidden")->addComponent<Leaf>()->object()->setActive(false);
    // A list asked for late starts from what is enabled already.
    const std::vector<Base*>& list = engine.componentsOf<Base>();
    EXPECT_EQ(names(list), (Names{"A"}));
    EXPECT_EQ(engine.componentsOf<Leaf>().size(), 1u) << "the exact type has its own list";
    EXPECT_EQ(engine.componentsOf<Other>().size(), 1u);

    SceneObject* b = engine.createObject("B", a);
    Leaf* late = b->addComponent<Leaf>();
    EXPECT_EQ(names(list), (Names{"A", "B"}));
    a->setActive(false);
    EXPECT_TRUE(list.empty()) << "a hidden parent takes its children's off the list";
    a->setActive(true);
    EXPECT_EQ(list.size(), 2u);
    late->setEnabled(false);
    EXPECT_EQ(names(list), (Names{"A"}));
    late->setEnabled(true);
    EXPECT_EQ(names(list), (Names{"A", "B"}));

    {
        // Made in a batch (a scene build): listed once the batch wakes them.
        Engine::Batch batch(engine);
        engine.createObject("batched")->addComponent<Leaf>();
        EXPECT_EQ(list.size(), 2u);
    }
    EXPECT_EQ(names(list), (Names{"A", "B", "batched"}));

    engine.destroy(late);
    EXPECT_EQ(list.size(), 3u) << "a destroyed component stays listed until the frame ends";
    EXPECT_FALSE(late->isActiveAndEnabled());
    engine.frame(1.0 / 60);
    EXPECT_EQ(names(list), (Names{"A", "batched"}));
    engine.destroy(a);
    engine.frame(1.0 / 60);
    EXPECT_EQ(names(list), (Names{"batched"}));

    engine.scenes().addScene("Fresh", [](Engine& e) { e.createObject("fresh")->addComponent<Leaf>(); });
    ASSERT_TRUE(engine.scenes().loadNow(0));
    EXPECT_EQ(names(list), (Names{"fresh"}));
    engine.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(engine.componentsOf<Other>().empty());
}

}  // namespace
}  // namespace skid
