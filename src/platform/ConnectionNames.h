#pragma once

#include <cstdint>
#include <string>

namespace quorvane {

// The connection name the system shows for an adapter. Never throws: empty text when the
// adapter is not known, "unknown" when the name exists but cannot be read.
class ConnectionNames {
public:
    virtual ~ConnectionNames() = default;
    virtual std::string connection_name(const std::string& adapter_name) = 0;
    // A number that stays the same for as long as every adapter's connection name stays the
    // same; 0 where that cannot be told.
    virtual uint64_t generation() { return 0; }
};

}  // namespace quorvane
