#include "traffic/DeviceNameCache.h"

namespace quorvane {

void DeviceNameCache::begin_tick(uint64_t tables_generation, uint64_t names_generation) {
    ++m_tick;
    m_same = tables_generation != 0 && names_generation != 0 && tables_generation == m_tables &&
             names_generation == m_names;
    m_tables = tables_generation;
    m_names = names_generation;
}

const std::string& DeviceNameCache::name(uint32_t if_index, std::string_view type,
                                         const std::string& ip, const std::string& descr,
                                         std::string_view mac, bool may_keep,
                                         const std::function<std::string()>& make) {
    Entry& entry = m_entries[if_index];
    const bool kept = m_same && may_keep && entry.tick == m_tick - 1 && entry.type == type &&
                      entry.ip == ip && entry.descr == descr && entry.mac == mac;
    entry.tick = m_tick;
    if (kept) return entry.name;
    entry.name = make();
    if (may_keep) {
        entry.type = type;
        entry.ip = ip;
        entry.descr = descr;
        entry.mac = mac;
    } else {
        // Never kept: the next tick makes it anew.
        entry.tick = 0;
    }
    return entry.name;
}

void DeviceNameCache::end_tick() {
    std::erase_if(m_entries, [&](const auto& item) { return item.second.tick != m_tick; });
}

}  // namespace quorvane
