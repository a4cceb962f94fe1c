// A device's name is made once and kept while nothing it comes from changed; any change of
// the tables' or the names' generation, of the interface's type, address, description or
// hardware address, or a tick without the interface, makes it anew. So does a port that
// cannot tell its generation, and a dial-up connection.
#include "traffic/DeviceNameCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quorvane::test {
namespace {

struct Look {
    uint64_t tables = 7, names = 7;
    uint32_t index = 2;
    std::string type = "Ethernet", ip = "10.0.0.1", descr = "eth0", mac = "00-0C-29-AB-CD-EF";
    bool may_keep = true;
};

struct KeepCase {
    const char* test_name;
    Look second;
    bool kept;
};

class DeviceNameCacheTest : public ::testing::TestWithParam<KeepCase> {};

void PrintTo(const KeepCase& c, std::ostream* out) {
    *out << c.test_name;
}

TEST_P(DeviceNameCacheTest, KeepsTheNameOnlyWhileNothingChanged) {
    DeviceNameCache cache;
    int made = 0;
    const auto tick = [&](const Look& look) {
        cache.begin_tick(look.tables, look.names);
        const std::string name =
            cache.name(look.index, look.type, look.ip, look.descr, look.mac, look.may_keep,
                       [&] { return "name " + std::to_string(++made); });
        cache.end_tick();
        return name;
    };
    Look first;
    first.may_keep = GetParam().second.may_keep;
    if (GetParam().second.tables == 0 || GetParam().second.names == 0) {
        first.tables = GetParam().second.tables;
        first.names = GetParam().second.names;
    }
    EXPECT_EQ(tick(first), "name 1");
    EXPECT_EQ(tick(GetParam().second), GetParam().kept ? "name 1" : "name 2");
    EXPECT_EQ(made, GetParam().kept ? 1 : 2);
}

Look changed(void (*change)(Look&)) {
    Look look;
    change(look);
    return look;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DeviceNameCacheTest,
    ::testing::Values(KeepCase{"NothingChanged", Look{}, true},
                      KeepCase{"TablesGeneration", changed([](Look& l) { l.tables = 8; }), false},
                      KeepCase{"NamesGeneration", changed([](Look& l) { l.names = 8; }), false},
                      KeepCase{"TablesCannotTell", changed([](Look& l) { l.tables = 0; }), false},
                      KeepCase{"NamesCannotTell", changed([](Look& l) { l.names = 0; }), false},
                      KeepCase{"Type", changed([](Look& l) { l.type = "PPP"; }), false},
                      KeepCase{"Address", changed([](Look& l) { l.ip = "0.0.0.0"; }), false},
                      KeepCase{"Description", changed([](Look& l) { l.descr = "eth1"; }), false},
                      KeepCase{"HardwareAddress",
                               changed([](Look& l) { l.mac = "00-0C-29-AB-CD-F0"; }), false},
                      KeepCase{"AnotherInterface", changed([](Look& l) { l.index = 3; }), false},
                      KeepCase{"NeverKept", changed([](Look& l) { l.may_keep = false; }), false}),
    [](const auto& info) { return std::string(info.param.test_name); });

// An interface missing from a tick is forgotten: when it comes back, its name is made anew
// even though nothing else changed.
TEST(DeviceNameCache, ForgetsAnInterfaceATickLeftOut) {
    DeviceNameCache cache;
    int made = 0;
    const auto make = [&] { return "name " + std::to_string(++made); };
    const auto tick = [&](bool with_eth0) {
        cache.begin_tick(7, 7);
        if (with_eth0) cache.name(2, "Ethernet", "10.0.0.1", "eth0", "00-0C", true, make);
        cache.name(3, "Ethernet", "10.0.0.2", "eth1", "00-0D", true, make);
        cache.end_tick();
    };
    tick(true);
    tick(true);
    EXPECT_EQ(made, 2);
    tick(false);
    tick(true);
    EXPECT_EQ(made, 3);
}

}  // namespace
}  // namespace quorvane::test
