#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "backend/BackendServer.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/ScratchFolder.h"

namespace shoal::fuzz {

// The development backend on a loopback port, and raw requests to it. The server is started
// once and replaced after every RequestsPerServer requests, so that the events the inputs store
// do not fill the temporary folder over a long run.
class LoopbackBackend {
  public:
    static constexpr const char* Token = "fuzz-token";
    static constexpr int RequestsPerServer = 2000;

    static LoopbackBackend& Shared() {
        static LoopbackBackend backend;
        return backend;
    }

    // Sends the bytes as they are and returns the whole answer. The server answers one request
    // per connection and then closes it; a request that is not complete gets no answer, so the
    // client gives up after `firstByteWait` and closes, which ends the server's wait as well.
    // (The sending side cannot be shut early: the server takes a half-closed connection for a
    // client that has gone and does not answer.)
    std::string Exchange(const std::string& request,
                         std::chrono::milliseconds firstByteWait = std::chrono::seconds(10)) {
        if (++requests_ > RequestsPerServer) {
            Restart();
        }
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string answer;
        if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            for (std::size_t sent = 0; sent < request.size();) {
                const auto n =
                    send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) {
                    break;
                }
                sent += static_cast<std::size_t>(n);
            }
            pollfd readable{socket, POLLIN, 0};
            if (poll(&readable, 1, static_cast<int>(firstByteWait.count())) > 0) {
                // A server that stops in the middle of an answer shows as a libFuzzer time-out
                // well before this.
                timeval wait{30, 0};
                setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                char buffer[4096];
                for (ssize_t n; (n = recv(socket, buffer, sizeof buffer, 0)) > 0;) {
                    answer.append(buffer, static_cast<std::size_t>(n));
                }
            }
        }
        close(socket);
        return answer;
    }

    // A well-formed request of the harness itself. One that gets no answer at all is sent once
    // more, so that a connection lost on a loaded machine is not taken for a fault; a server that
    // has stopped answering fails both.
    std::string Answered(const std::string& request) {
        auto answer = Exchange(request);
        if (answer.empty()) {
            usleep(100000);
            answer = Exchange(request);
        }
        return answer;
    }

    // Stops the run with what went wrong when `holds` is false.
    static void Require(bool holds, const char* what, const std::string& answer) {
        if (!holds) {
            std::fprintf(stderr, "%s; the answer was:\n%.400s\n", what, answer.c_str());
            __builtin_trap();
        }
    }

    static std::string Request(const std::string& method, const std::string& target,
                               const std::string& body = {}) {
        return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
               Token + "\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    // The status code of an HTTP answer, 0 when there is none.
    static int Status(const std::string& answer) {
        if (answer.compare(0, 9, "HTTP/1.1 ") != 0 || answer.size() < 12) {
            return 0;
        }
        return std::atoi(answer.substr(9, 3).c_str());
    }

  private:
    LoopbackBackend() {
        QuietLogs();
        Restart();
    }

    void Restart() {
        server_.reset();
        folder_ = std::make_unique<ScratchFolder>();
        backend::BackendServerSettings settings;
        settings.configsFolder = SHOAL_CONTENT_DIR "/backend/configs";
        settings.dataFolder = folder_->path;
        settings.token = Token;
        server_ = std::make_unique<backend::BackendServer>(settings);
        port_ = server_->Start();
        requests_ = 0;
    }

    // Declared first so that the server stops before its folder goes.
    std::unique_ptr<ScratchFolder> folder_;
    std::unique_ptr<backend::BackendServer> server_;
    int port_ = 0;
    int requests_ = 0;
};

}  // namespace shoal::fuzz
