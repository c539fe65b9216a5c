#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace shoal::backend {

// The open connections of a server: how many each client address holds, and until when each may
// still be sending its request. Times are given by the caller, so the rules can be checked
// without waiting. Thread-safe.
class ConnectionLedger {
  public:
    using Clock = std::chrono::steady_clock;
    using Key = const void*;

    explicit ConnectionLedger(std::chrono::milliseconds requestReadTime);

    // A connection was accepted from `address` and `port`; its request must be read by now + the
    // read time.
    void Opened(Key connection, int socket, const std::string& address, int port,
                Clock::time_point now);
    // Its request has been read in full: it is no longer overdue, whatever it does next.
    void RequestRead(Key connection);
    void Closed(Key connection);

    // How many connections `address` holds open now.
    std::size_t OpenFrom(const std::string& address) const;

    // Calls cut(socket, address, port) for each connection whose request is late at `now` and
    // forgets its deadline. `cut` runs with the ledger locked, so the connection cannot leave it
    // meanwhile; the address and port let `cut` check that the socket is still that connection's.
    template <class Cut>
    void CutOverdue(Clock::time_point now, Cut&& cut) {
        std::lock_guard lock(mutex_);
        for (auto& [key, open] : connections_) {
            if (open.reading && now > open.deadline) {
                open.reading = false;
                cut(open.socket, open.address, open.port);
            }
        }
    }

  private:
    struct Open {
        int socket = -1;
        std::string address;
        int port = 0;
        Clock::time_point deadline;
        bool reading = true;
    };

    std::chrono::milliseconds requestReadTime_;
    mutable std::mutex mutex_;
    std::map<Key, Open> connections_;
    std::map<std::string, std::size_t> perAddress_;
};

}  // namespace shoal::backend
