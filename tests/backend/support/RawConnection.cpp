/*
 * Talks to a server on loopback over a blocking TCP socket, with HTTP only as text that is put
 * together and cut apart here. Request writes the text, Exchange sends it on a connection of its
 * own, ends its sending side and reads until the server closes, and SplitAnswer cuts what came
 * back. Reading ends at the server's close or at the time limit, not at a Content-Length, so a
 * server that keeps the connection open costs the whole limit.
 */
#include "tests/backend/support/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace shoal::testing {

RawConnection::RawConnection(int port, const char* from) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The source port is left at 0, so the bind fixes only the address the server sees and the
    // system picks the port.
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&source), sizeof(source)) != 0 ||
        ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        // The destructor does not run for a constructor that throws, so the socket is closed by
        // hand.
        if (socket_ >= 0) {
            ::close(socket_);
        }
        throw std::runtime_error("cannot connect to the loopback port " + std::to_string(port));
    }
}

RawConnection::~RawConnection() {
    ::close(socket_);
}

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE and end the
        // test process. One call may take only part of the bytes, hence the loop.
        const auto sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void RawConnection::FinishSending() {
    ::shutdown(socket_, SHUT_WR);
}

std::string RawConnection::ReceiveUntilClosed(std::chrono::milliseconds limit) {
    std::string received;
    ReadUntilClosed(limit, received);
    return received;
}

bool RawConnection::ClosedByServer(std::chrono::milliseconds wait) {
    std::string ignored;
    return ReadUntilClosed(wait, ignored);
}

bool RawConnection::ReadUntilClosed(std::chrono::milliseconds limit, std::string& received) {
    // One deadline for the whole read: bytes that trickle in do not extend it.
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        pollfd watched{socket_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        const auto got = ::recv(socket_, buffer, sizeof(buffer), 0);
        // 0 is an orderly close, a negative result an error such as a reset; both count as closed.
        if (got <= 0) {
            return true;
        }
        received.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string Exchange(int port, std::string_view request) {
    RawConnection connection(port);
    connection.Send(request);
    connection.FinishSending();
    return connection.ReceiveUntilClosed();
}

std::string RawAnswer::Header(const std::string& name) const {
    // The leading line break ties the match to the start of a header line; the name must match in
    // case too.
    const std::string key = "\r\n" + name + ": ";
    const auto at = head.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + key.size();
    // The last header has no line break after it, as the head ends before the blank line; the
    // length is then huge and substr stops at the end of the text.
    return head.substr(start, head.find("\r\n", start) - start);
}

bool RawAnswer::HasHeader(const std::string& name) const {
    return head.find("\r\n" + name + ": ") != std::string::npos;
}

RawAnswer SplitAnswer(const std::string& raw) {
    RawAnswer answer;
    // Without a blank line the whole text becomes the head and the body stays empty.
    const auto split = raw.find("\r\n\r\n");
    answer.head = raw.substr(0, split);
    answer.body = split == std::string::npos ? "" : raw.substr(split + 4);
    if (raw.size() > 12) {
        // In "HTTP/1.1 200 OK" the three digits start at index 9. A shorter answer, such as an
        // empty one, keeps status 0.
        answer.status = std::stoi(raw.substr(9, 3));
    }
    return answer;
}

RawAnswer Request(int port, const std::string& method, const std::string& target,
                  const std::string& extraHeaders, const std::string& body,
                  const std::string& host) {
    // "Connection: close" asks for the close that Exchange reads up to.
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: " + host +
                          "\r\nConnection: close\r\n" + extraHeaders;
    if (method == "POST") {
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    return SplitAnswer(Exchange(port, request + "\r\n" + body));
}

}  // namespace shoal::testing
