/*
 * Opens a TCP socket bound to the loopback address and returns it with the port the system chose;
 * closing the socket is then up to the caller.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace shoal::testing {

// A socket that listens on a free loopback port, for servers a test writes by hand.
struct LoopbackListener {
    int socket = -1;
    int port = 0;
};

inline LoopbackListener ListenOnLoopback(int backlog) {
    LoopbackListener listener{::socket(AF_INET, SOCK_STREAM, 0), 0};
    // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
    // later writes the chosen port into this same struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener.socket < 0 ||
        bind(listener.socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener.socket, backlog) != 0 ||
        getsockname(listener.socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // A failure after the socket was opened must close it here, since the caller gets an
        // exception and no descriptor.
        if (listener.socket >= 0) {
            close(listener.socket);
        }
        throw std::runtime_error("cannot listen on a loopback port");
    }
    listener.port = ntohs(address.sin_port);
    return listener;
}

}  // namespace shoal::testing
