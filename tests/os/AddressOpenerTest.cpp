#include <gtest/gtest.h>

#include "platform/os/AddressOpener.h"

namespace skid {
namespace {

TEST(AddressOpener, QueryValuesArePercentEncoded) {
    EXPECT_EQ(buildAddress("store.example.com", "/store/apps/details", {{"id", "com.skidline.game"}}),
              "https://store.example.com/store/apps/details?id=com.skidline.game");
    // A value cannot add parameters or break out of the query.
    EXPECT_EQ(buildAddress("h", "/p", {{"id", "a b&x=1#frag"}}), "https://h/p?id=a%20b%26x%3D1%23frag");
    EXPECT_EQ(percentEncode("caf\xc3\xa9~-._"), "caf%C3%A9~-._");
}

TEST(AddressOpener, SystemOpenerRefusesOptionLikeAddresses) {
    SystemAddressOpener opener;
    EXPECT_FALSE(opener.open("--help"));
    EXPECT_EQ(opener.lastAddress(), "--help");
}

}  // namespace
}  // namespace skid
