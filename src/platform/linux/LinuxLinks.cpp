/*
 * Keeps the latest reading of the machine's network links and addresses. Links come from a link
 * source, addresses from an address source, and each link is completed with attributes under a
 * sysfs root. read() sorts the links by index and, when only the byte counters changed, copies the
 * new counters into the kept reading instead of building a new one. Any other change bumps a
 * generation number and rebuilds a name-sorted index of positions. find() then searches that index
 * against the kept reading.
 */
#include "platform/linux/LinuxLinks.h"

#include <algorithm>
#include <utility>

#include "platform/linux/NetlinkLinkDump.h"

namespace quorvane {

// The default constructor reads from the kernel's sources and "/sys/class/net".
LinuxLinks::LinuxLinks() : LinuxLinks(kernel_sources()) {}

LinuxLinks::LinuxLinks(KernelSources kernel)
    : LinuxLinks(std::move(kernel.links), "/sys/class/net", std::move(kernel.addresses)) {}

LinuxLinks::LinuxLinks(LinkSource links, std::filesystem::path sysfs_root, AddressSource addresses)
    : m_source(std::move(links)),
      m_addresses(std::move(addresses)),
      m_attributes(std::move(sysfs_root)) {}

namespace {

// A link of the last reading against a link as the kernel lists it: all that the kernel
// tells but the counters (what sysfs adds follows from these).
bool same_but_counters(const LinuxLink& a, const NetlinkLink& b) {
    // Byte counters are left out of the comparison, so a change in traffic alone leaves the
    // generation unchanged.
    return a.ifindex == b.ifindex && a.name == b.name && a.arphrd_type == b.arphrd_type &&
           a.flags == b.flags && a.operstate == b.operstate && a.address == b.address &&
           a.alias == b.alias;
}

bool same_but_counters(const LinuxLink& a, const LinuxLink& b) {
    // This overload also compares the attributes that sysfs adds.
    return same_but_counters(a, static_cast<const NetlinkLink&>(b)) && a.wireless == b.wireless &&
           a.speed_mbit == b.speed_mbit;
}

// Sequences of different lengths compare unequal.
bool same_but_counters(const std::vector<LinuxLink>& a, const std::vector<NetlinkLink>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const LinuxLink& x, const NetlinkLink& y) { return same_but_counters(x, y); });
}

bool same_addresses(const std::optional<std::vector<InterfaceAddress>>& a,
                    const std::optional<std::vector<InterfaceAddress>>& b) {
    // A missing address list equals only another missing list.
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return std::equal(a->begin(), a->end(), b->begin(), b->end(), [](const auto& x, const auto& y) {
        return x.address == y.address && x.name == y.name;
    });
}

bool same_but_counters(const LinkReading& a, const LinkReading& b) {
    return std::equal(
               a.links.begin(), a.links.end(), b.links.begin(), b.links.end(),
               [](const LinuxLink& x, const LinuxLink& y) { return same_but_counters(x, y); }) &&
           same_addresses(a.addresses, b.addresses);
}

}  // namespace

const LinkReading& LinuxLinks::read() {
    LinkReading reading;
    try {
        // An absent source gives nullopt, just as a failed read does.
        auto links = m_source ? m_source() : std::nullopt;
        auto addresses = m_addresses ? m_addresses() : std::nullopt;
        if (links) {
            const auto by_index = [](const auto& a, const auto& b) {
                // Equal indexes are ordered by name, so the order is deterministic.
                return a.ifindex != b.ifindex ? a.ifindex < b.ifindex : a.name < b.name;
            };
            // The kernel lists them so already.
            if (!std::is_sorted(links->begin(), links->end(), by_index))
                std::sort(links->begin(), links->end(), by_index);
            // As on nearly every tick, the links and addresses of the last reading with new
            // counters: those go into that reading, and nothing else is made again.
            if (m_reading && same_but_counters(m_reading->links, *links) &&
                same_addresses(m_reading->addresses, addresses)) {
                // Positions line up one to one because the comparison above matched both the
                // length and each pair in order.
                for (std::size_t i = 0; i < links->size(); ++i) {
                    m_reading->links[i].rx_bytes = (*links)[i].rx_bytes;
                    m_reading->links[i].tx_bytes = (*links)[i].tx_bytes;
                }
                // Neither the generation nor m_by_name changes here, which is correct because no
                // name moved.
                return *m_reading;
            }
            // The sysfs attributes are read only when something besides the counters changed.
            reading.links = m_attributes.complete(std::move(*links));
        }
        reading.addresses = std::move(addresses);
    } catch (const std::exception&) {
        // Any exception leaves an empty reading: no links and no address list.
        reading = LinkReading{};
    }
    const bool same = m_reading && same_but_counters(*m_reading, reading);
    m_reading = std::move(reading);
    if (same) return *m_reading;
    // The first reading always counts, because nothing came before it, so the generation becomes 1
    // after the first read().
    ++m_generation;
    const auto& links = m_reading->links;
    m_by_name.resize(links.size());
    for (std::size_t i = 0; i < links.size(); ++i) m_by_name[i] = i;
    // A stable sort keeps links that share a name in index order.
    std::stable_sort(m_by_name.begin(), m_by_name.end(),
                     [&](std::size_t a, std::size_t b) { return links[a].name < links[b].name; });
    return *m_reading;
}

// Reads once if nothing has been read yet.
const LinkReading& LinuxLinks::last() {
    if (!m_reading) return read();
    return *m_reading;
}

const LinuxLink* LinuxLinks::find(const std::string& name) {
    const auto& links = last().links;
    auto found = std::lower_bound(
        m_by_name.begin(), m_by_name.end(), name,
        [&](std::size_t at, const std::string& wanted) { return links[at].name < wanted; });
    // The pointer refers into the kept reading. It stays valid through counter-only updates, but
    // not past a read() that replaces the reading.
    return found != m_by_name.end() && links[*found].name == name ? &links[*found] : nullptr;
}

}  // namespace quorvane
