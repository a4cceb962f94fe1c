// The engine over the tables and connection names of a machine's links: a device keeps its
// name from tick to tick while the links stay the same, and takes the new one at the first
// tick after an alias is set, changed or cleared.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FakeSysfs.h"
#include "logdb/LogDatabase.h"
#include "platform/linux/LinkConnectionNames.h"
#include "platform/linux/NetlinkNetworkTables.h"
#include "support/FakeClock.h"
#include "support/FakeNetwork.h"
#include "support/FakeRandom.h"
#include "support/LogDbFixture.h"
#include "traffic/TrafficEngine.h"

namespace quorvane::test {
namespace {

TEST(LinkDeviceNames, FollowTheAliasFromTickToTick) {
    TempDir machine;
    FakeSysfs sysfs(machine);
    FakeLink eth;
    sysfs.add(eth);
    LinuxLinks links = sysfs.machine();
    NetlinkNetworkTables tables(links);
    LinkConnectionNames names(links);
    FakeNetwork dialup;
    FakeClock clock;
    FakeRandom random;
    TempDir data;
    provision_data_dir(data.str());
    LogDatabase log(data.str() + "/config/log.db");
    TrafficEngine engine(TrafficPorts{tables, names, dialup, clock, random}, RegionalSettings{},
                         data.str(), log);

    const std::vector<std::pair<std::string, std::string>> ticks = {
        {"", "eth0"},
        {"", "eth0"},
        {"Home LAN", "Home LAN"},
        {"Home LAN", "Home LAN"},
        {"Office", "Office"},
        {"", "eth0"},
        {"Bob's \"50%\"", "Bob's \"50%\""}};
    for (const auto& [alias, expected] : ticks) {
        sysfs.remove_link(eth.name);
        eth.alias = alias;
        sysfs.add(eth);
        engine.run_tick();
        ASSERT_EQ(engine.mibarray().size(), 1u);
        EXPECT_EQ(engine.mibarray()[0].deventry, expected) << "alias \"" << alias << "\"";
    }
}

}  // namespace
}  // namespace quorvane::test
