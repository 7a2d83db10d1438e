#include <gtest/gtest.h>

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

TEST(ComponentRegistryTest, ListsFollowComponentsAsTheyComeAndGo) {
    Engine engine;
    SceneObject* a = engine.createObject("A");
    Leaf* early = a->addComponent<Leaf>();
    a->addComponent<Other>();
    // A list asked for late starts from what is enabled already; subclasses count.
    const std::vector<Base*>& list = engine.registered<Base>();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], early);

    SceneObject* b = engine.createObject("B", a);
    Leaf* late = b->addComponent<Leaf>();
    EXPECT_EQ(list.size(), 2u);
    a->setActive(false);
    EXPECT_TRUE(list.empty()) << "a hidden parent takes its children's off the list";
    a->setActive(true);
    EXPECT_EQ(list.size(), 2u);
    late->setEnabled(false);
    EXPECT_EQ(list.size(), 1u);
    late->setEnabled(true);
    engine.destroy(b);
    engine.frame(1.0 / 60);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], early);
    engine.clear();
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace skid
