#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvane {

// Each interface's device name from the last tick, kept for as long as the network tables
// and the connection names report the same generations and the interface shows the same
// type, address, description and hardware address: a name is looked up through the adapter
// and connection tables, which for every interface every second is most of what a tick does
// beside the counters. A port that cannot tell its generation (0) has every name made anew,
// and so does a dial-up connection, whose name comes from the dial-up directory.
class DeviceNameCache {
public:
    // At the start of a tick, after the tables were read.
    void begin_tick(uint64_t tables_generation, uint64_t names_generation);
    // The name of the interface, kept or made by `make`.
    const std::string& name(uint32_t if_index, std::string_view type, const std::string& ip,
                            const std::string& descr, std::string_view mac, bool may_keep,
                            const std::function<std::string()>& make);
    // At the end of a tick: forgets interfaces the tick did not see.
    void end_tick();

private:
    struct Entry {
        uint64_t tick = 0;
        std::string type, ip, descr, mac, name;
    };
    std::unordered_map<uint32_t, Entry> m_entries;
    uint64_t m_tick = 0;
    uint64_t m_tables = 0, m_names = 0;
    // Whether the generations are those the kept names were made under.
    bool m_same = false;
};

}  // namespace quorvane
