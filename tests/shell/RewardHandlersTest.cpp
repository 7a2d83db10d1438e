#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/AdManager.h"

namespace skid {
namespace {

// Every handler of the dispatch table names a real component type, its operation and its
// static instance; what is listed here is not built yet and must shrink, never grow.
TEST(RewardHandlersTest, EveryHandlerOfTheTableExists) {
    std::vector<std::string> notBuiltYet = {};
    EXPECT_EQ(AdManager::checkRewardHandlers(), notBuiltYet);
}

}  // namespace
}  // namespace skid
