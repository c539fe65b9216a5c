/*
 * Keeps two maps in step under one mutex: open connections by key, and a count per client address.
 * Opened adds to both and Closed takes from both, so a key must be closed before it is opened
 * again. RequestRead only clears the flag that CutOverdue tests.
 */
#include "backend/ConnectionLedger.h"

namespace shoal::backend {

ConnectionLedger::ConnectionLedger(std::chrono::milliseconds requestReadTime)
    : requestReadTime_(requestReadTime) {}

void ConnectionLedger::Opened(Key connection, int socket, const std::string& address, int port,
                              Clock::time_point now) {
    std::lock_guard lock(mutex_);
    connections_[connection] = Open{socket, address, port, now + requestReadTime_, true};
    ++perAddress_[address];
}

void ConnectionLedger::RequestRead(Key connection) {
    std::lock_guard lock(mutex_);
    if (const auto found = connections_.find(connection); found != connections_.end()) {
        found->second.reading = false;
    }
}

void ConnectionLedger::Closed(Key connection) {
    std::lock_guard lock(mutex_);
    const auto found = connections_.find(connection);
    // Closing an unknown or already closed key changes nothing, so the count never drops twice for
    // one connection.
    if (found == connections_.end()) {
        return;
    }
    // Needs the address stored in the entry, so the entry is erased last. Dropping zero counts
    // keeps the map from growing with every address ever seen.
    const auto counted = perAddress_.find(found->second.address);
    if (counted != perAddress_.end() && --counted->second == 0) {
        perAddress_.erase(counted);
    }
    connections_.erase(found);
}

std::size_t ConnectionLedger::OpenFrom(const std::string& address) const {
    std::lock_guard lock(mutex_);
    const auto found = perAddress_.find(address);
    return found != perAddress_.end() ? found->second : 0;
}

}  // namespace shoal::backend
