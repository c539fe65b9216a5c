/*
 * Starts a real backend inside the test process and offers the small helpers that tests of it
 * share: writing files, finding a port, waiting and building a request with the right token.
 * SettingsFor and AuthorizedGet both take TestBackend::kToken, which is what makes the requests
 * match the server.
 */
#include "tests/backend/support/TestBackend.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace shoal::testing {

namespace {

backend::BackendServerSettings SettingsFor(const std::filesystem::path& root, int port,
                                           backend::HttpServerLimits limits,
                                           std::vector<std::string> allowedOrigins) {
    backend::BackendServerSettings settings;
    settings.port = port;
    settings.configsFolder = root / "configs";
    settings.dataFolder = root / "data";
    settings.token = TestBackend::kToken;
    settings.limits = limits;
    settings.allowedOrigins = std::move(allowedOrigins);
    // Only the configs folder is made here, before the server is constructed from these settings.
    std::filesystem::create_directories(settings.configsFolder);
    return settings;
}

}  // namespace

// The members are initialised in the order of their declaration: the server is started before its
// URL is read, so that with port 0 the port is already chosen.
TestBackend::TestBackend(const std::filesystem::path& root, int port,
                         backend::HttpServerLimits limits, std::vector<std::string> allowedOrigins)
    : server_(SettingsFor(root, port, limits, std::move(allowedOrigins))),
      port_(server_.Start()),
      url_(server_.Url()) {}

void TestBackend::WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file when
    // this returns.
    std::ofstream(file, std::ios::trunc) << text;
}

int UnusedLoopbackPort() {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Binding to port 0 lets the system choose; getsockname then reads the choice back into the
    // same address.
    if (sock < 0 || bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot find a free loopback port");
    }
    close(sock);
    return ntohs(address.sin_port);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            // One last look: the condition may have come true during the final sleep.
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

platform::WebRequest AuthorizedGet(const std::string& url) {
    platform::WebRequest request;
    request.url = url;
    request.headers = {{"Authorization", std::string("Bearer ") + TestBackend::kToken}};
    request.timeout = std::chrono::seconds(5);
    return request;
}

}  // namespace shoal::testing
