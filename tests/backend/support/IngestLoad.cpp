/*
 * Drives HTTP load at several backend processes, kills and restarts them while it runs, then
 * checks the database against what was acknowledged. RunIngest starts the processes and one client
 * thread per connection; the threads post batches of events, move on to the next process on
 * failure and count acknowledgements. The calling thread follows that count, under one mutex, to
 * time its kills. Event ids are computed from run, connection, batch and index, so the final check
 * rebuilds them instead of keeping a list. Clients must be joined before the processes are finally
 * ended.
 */
#include "tests/backend/support/IngestLoad.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <unordered_set>
#include <vector>

#include "backend/PostgresDatabase.h"
#include "engine/net/BackendEvent.h"
#include "tests/backend/support/TestBackend.h"

extern char** environ;

namespace shoal::bench {
namespace {

constexpr const char* kToken = "ingest-load-token";
using Clock = std::chrono::steady_clock;

// A blocking HTTP/1.1 connection kept alive between requests; any failure closes it.
class HttpConnection {
  public:
    ~HttpConnection() { Close(); }

    // May be called again on an open connection, whose old descriptor is closed first. When
    // socket() fails it leaves -1, connect() then fails on it too, so the one check at the end
    // covers both.
    bool Connect(int port) {
        Close();
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        // A killed instance's connection ends at once; a hung one within this.
        timeval limit{10, 0};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        if (connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            Close();
            return false;
        }
        return true;
    }

    bool IsOpen() const { return socket_ >= 0; }

    // The status and body of the answer; status 0 when the connection failed.
    std::pair<int, std::string> Post(const std::string& path, const std::string& body) {
        const std::string request =
            "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + kToken +
            "\r\nContent-Type: application/json\r\n" +
            "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        if (!SendAll(request)) {
            return Fail();
        }
        std::string received;
        std::size_t headEnd = std::string::npos;
        while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
            if (!ReceiveMore(received)) {
                return Fail();
            }
        }
        const std::string head = received.substr(0, headEnd);
        const auto lengthAt = head.find("Content-Length: ");
        const std::size_t length =
            lengthAt == std::string::npos ? 0 : std::stoul(head.substr(lengthAt + 16));
        // The 4 is the length of the blank line that ends the head. With the head ending at 120
        // and a length of 30, reading goes on until 154 bytes are in.
        while (received.size() < headEnd + 4 + length) {
            if (!ReceiveMore(received)) {
                return Fail();
            }
        }
        // In "HTTP/1.1 200 OK" the code starts at offset 9 and atoi stops at the space after it. A
        // head of 12 characters or fewer gives 0, the same as a failed connection.
        const int status = head.size() > 12 ? std::atoi(head.c_str() + 9) : 0;
        if (head.find("Connection: close") != std::string::npos) {
            Close();
        }
        return {status, received.substr(headEnd + 4, length)};
    }

    void Close() {
        if (socket_ >= 0) {
            close(socket_);
            socket_ = -1;
        }
    }

  private:
    // send() may take only part of the bytes, so the rest is offered again. MSG_NOSIGNAL turns a
    // write to a killed instance into an error, where SIGPIPE would by default end the whole load.
    bool SendAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const auto sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    bool ReceiveMore(std::string& received) {
        char buffer[16384];
        const auto got = recv(socket_, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            return false;
        }
        received.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
    // Closing matters because a late answer on a kept connection would be read as the answer to
    // the next request.
    std::pair<int, std::string> Fail() {
        Close();
        return {0, {}};
    }

    int socket_ = -1;
};

// One shoal_backend process on a fixed loopback port, so it comes back where it was.
class BackendInstance {
  public:
    // The port is chosen once and reused by each Start, so clients can keep their list of ports
    // through the kills. The settings are held by reference and must outlive the instance.
    BackendInstance(const IngestSettings& settings)
        : settings_(settings), port_(testing::UnusedLoopbackPort()) {}
    ~BackendInstance() { Kill(); }

    // Arguments and environment are built before fork() because client threads are running during
    // a restart: a child forked from a threaded process may make only async-signal-safe calls
    // until exec, and allocating memory there could deadlock.
    void Start() {
        std::vector<std::string> command = {
            settings_.backend.string(), "--host",  "127.0.0.1",    "--port",
            std::to_string(port_),      "--store", settings_.store};
        std::vector<char*> argv;
        for (auto& argument : command) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables = {std::string("SHOAL_BACKEND_TOKEN=") + kToken};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::string_view(*variable).substr(0, 20) != "SHOAL_BACKEND_TOKEN=") {
                variables.emplace_back(*variable);
            }
        }
        // Filled only once the list is complete, since a growing vector moves its strings and
        // would leave these pointers dangling.
        std::vector<char*> envp;
        for (auto& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // The instance ends with the load's process, however that ends.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the parent died between fork() and prctl(), no death signal will come; a changed
            // parent id shows that case. The signal also fires when the forking thread ends, so
            // Start belongs on a thread that outlasts the instance.
            if (getppid() != parent) {
                _exit(1);
            }
            // A line per request would be the load's own bottleneck; failures show in the
            // results.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (pid_ < 0) {
            pid_ = 0;
            throw std::runtime_error("cannot start " + settings_.backend.string());
        }
        WaitUntilServing();
    }

    // Returns false when the instance had ended before it was killed.
    bool Kill() {
        if (pid_ <= 0) {
            return true;
        }
        // WNOHANG gives 0 while the process runs; otherwise the call has already reaped it, and no
        // signal may go to that id.
        const bool running = waitpid(pid_, nullptr, WNOHANG) == 0;
        if (running) {
            kill(pid_, SIGKILL);
            // Waiting here means the old process has let go of the port before Start brings up a
            // new one on it.
            waitpid(pid_, nullptr, 0);
        }
        pid_ = 0;
        return running;
    }

    int Port() const { return port_; }

  private:
    void WaitUntilServing() {
        const auto giveUp = Clock::now() + std::chrono::seconds(60);
        HttpConnection probe;
        while (Clock::now() < giveUp) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // The exited child is reaped, so its id must not be waited for or signalled later.
                // After a timeout pid_ is kept instead, and the destructor kills the process.
                pid_ = 0;
                throw std::runtime_error("a backend instance exited at start");
            }
            if (probe.Connect(port_) && probe.Post("/events", R"({"events":[]})").first == 200) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        throw std::runtime_error("a backend instance did not start serving within 60 s");
    }

    const IngestSettings& settings_;
    int port_;
    pid_t pid_ = 0;
};

// The event ids a connection sent: batch b of connection c holds ids c-b-0 .. c-b-(n-1), under
// a prefix of the run's own.
std::string EventId(const std::string& run, int connection, std::size_t batch, int index) {
    char id[96];
    std::snprintf(id, sizeof(id), "%s-%04x-4%03x-a%03x-%012zx", run.c_str(), connection & 0xFFFF,
                  index & 0xFFF, 0, batch);
    return id;
}

// A batch as the game sends one: the events of one installation playing.
std::string BatchOf(const std::string& run, int connection, std::size_t batch, int events) {
    std::vector<engine::net::BackendEvent> list;
    for (int i = 0; i < events; ++i) {
        engine::net::BackendEvent e;
        e.eventId = EventId(run, connection, batch, i);
        e.gameId = "shoal";
        e.eventName = i % 3 == 0 ? "level_up" : "fish_caught";
        e.level = static_cast<std::int32_t>(batch % 60) + 1;
        e.stage = i + 1;
        e.context = R"({"region":"reef","boats":3})";
        e.appVersion = "1.4.0";
        e.device = "Pixel 8";
        e.deviceId = "device-" + std::to_string(connection);
        e.deviceIdfa = "6f1c2a4e-8b0d-4c3e-9a1f-2d7b5e8c0a11";
        e.deviceOs = "Android 14";
        e.fps = "60";
        e.source = "organic";
        e.campaign = "";
        e.clientTimeMs = 1'767'225'600'000 + static_cast<std::int64_t>(batch) * 1000 + i;
        list.push_back(std::move(e));
    }
    return engine::net::EncodeEventBatch(list);
}

struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t acknowledgedBatches = 0;
    bool measuring = false;
    bool stopping = false;
};

// Each is written by its own client thread, partly without the lock, and read by RunIngest only
// after the join.
struct ConnectionTally {
    std::size_t batches = 0;  // acknowledged, numbered 0..batches-1
    std::size_t measuredEvents = 0;
    std::vector<double> measuredMs;
};

}  // namespace

// Needs at least one instance, because ports are picked modulo their number, and at least one
// connection, because the waits below end on acknowledgements.
IngestResult RunIngest(const IngestSettings& settings) {
    std::vector<std::unique_ptr<BackendInstance>> instances;
    for (int i = 0; i < settings.instances; ++i) {
        instances.push_back(std::make_unique<BackendInstance>(settings));
        instances.back()->Start();
    }
    std::vector<int> ports;
    for (const auto& instance : instances) {
        ports.push_back(instance->Port());
    }
    const std::string run = std::to_string(std::random_device{}() & 0xFFFFFF);

    Shared shared;
    std::vector<ConnectionTally> tallies(static_cast<std::size_t>(settings.connections));
    std::vector<std::thread> clients;
    for (int c = 0; c < settings.connections; ++c) {
        clients.emplace_back([&, c] {
            auto& tally = tallies[static_cast<std::size_t>(c)];
            HttpConnection connection;
            std::size_t next = static_cast<std::size_t>(c) % ports.size();
            while (true) {
                {
                    std::lock_guard lock(shared.mutex);
                    // Checked only between batches, so a batch already taken up is sent until it
                    // is acknowledged.
                    if (shared.stopping) {
                        return;
                    }
                }
                // Built once, so each resend carries the same event ids; a batch stored twice then
                // shows in the duplicate count.
                const std::string body = BatchOf(run, c, tally.batches, settings.eventsPerBatch);
                // Until one instance acknowledges the batch, the same batch goes to the next.
                while (true) {
                    if (!connection.IsOpen() && !connection.Connect(ports[next])) {
                        next = (next + 1) % ports.size();
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        continue;
                    }
                    // Taken anew for each try, so connecting and earlier failed tries are left out
                    // of the latency.
                    const auto sent = Clock::now();
                    const auto [status, answer] = connection.Post("/events", body);
                    const double ms =
                        std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                    if (status == 200) {
                        std::lock_guard lock(shared.mutex);
                        // What counts is when the answer arrives: a request sent before the phase
                        // and answered in it is included.
                        if (shared.measuring) {
                            tally.measuredMs.push_back(ms);
                            tally.measuredEvents +=
                                static_cast<std::size_t>(settings.eventsPerBatch);
                        }
                        ++shared.acknowledgedBatches;
                        break;
                    }
                    connection.Close();
                    next = (next + 1) % ports.size();
                }
                ++tally.batches;
                // The count changed under the mutex, so a waiter cannot miss it although this call
                // is made without the lock.
                shared.changed.notify_all();
            }
        });
    }

    IngestResult result;
    {
        std::unique_lock lock(shared.mutex);
        shared.measuring = true;
    }
    const auto measureStart = Clock::now();
    std::this_thread::sleep_for(settings.measuredFor);
    {
        std::lock_guard lock(shared.mutex);
        shared.measuring = false;
    }
    const double measuredSeconds =
        std::chrono::duration<double>(Clock::now() - measureStart).count();

    for (int k = 0; k < settings.kills; ++k) {
        {
            std::unique_lock lock(shared.mutex);
            // Counted from now: at 950 acknowledged batches with 200 between kills, the wait ends
            // at 1150. Batches acknowledged while an instance was restarting do not shorten the
            // next wait.
            const std::size_t target = shared.acknowledgedBatches + settings.batchesBetweenKills;
            shared.changed.wait(lock, [&] { return shared.acknowledgedBatches >= target; });
        }
        auto& victim = *instances[static_cast<std::size_t>(k) % instances.size()];
        result.crashes += !victim.Kill();
        ++result.kills;
        victim.Start();
    }
    {
        // Some load after the last instance came back, so its answers count too.
        std::unique_lock lock(shared.mutex);
        const std::size_t target = shared.acknowledgedBatches + settings.batchesBetweenKills;
        shared.changed.wait(lock, [&] { return shared.acknowledgedBatches >= target; });
        shared.stopping = true;
    }
    // The instances must still be up here, because a client leaves only after its current batch is
    // acknowledged.
    for (auto& client : clients) {
        client.join();
    }
    for (auto& instance : instances) {
        result.crashes += !instance->Kill();
    }
    instances.clear();

    std::vector<double> latencies;
    std::size_t measuredEvents = 0;
    for (const auto& tally : tallies) {
        result.acknowledged += tally.batches * static_cast<std::size_t>(settings.eventsPerBatch);
        measuredEvents += tally.measuredEvents;
        latencies.insert(latencies.end(), tally.measuredMs.begin(), tally.measuredMs.end());
    }
    if (!latencies.empty()) {
        // For 250 latencies the index is 250 * 99 / 100 = 247, the 248th smallest; it stays below
        // the size for any non-empty list. nth_element guarantees the sorted place of that one
        // only, which is enough.
        const auto at =
            latencies.begin() + static_cast<std::ptrdiff_t>(latencies.size() * 99 / 100);
        std::nth_element(latencies.begin(), at, latencies.end());
        result.p99Ms = *at;
        result.eventsPerSecond = static_cast<double>(measuredEvents) / measuredSeconds;
    }

    backend::PostgresConnection database(settings.store);
    const auto counts = database.Run("SELECT COUNT(*), COUNT(DISTINCT event_id) FROM events");
    result.duplicated = static_cast<std::size_t>(counts.Integer(0, 0) - counts.Integer(0, 1));
    const auto stored = database.Run("SELECT event_id FROM events").Texts();
    std::unordered_set<std::string> storedIds(stored.begin(), stored.end());
    std::size_t sentAndStored = 0;
    for (int c = 0; c < settings.connections; ++c) {
        const auto& tally = tallies[static_cast<std::size_t>(c)];
        // The batch a connection was sending when the load stopped may be stored unacknowledged.
        for (std::size_t b = 0; b <= tally.batches; ++b) {
            for (int i = 0; i < settings.eventsPerBatch; ++i) {
                const bool found = storedIds.count(EventId(run, c, b, i)) > 0;
                sentAndStored += found;
                // Only acknowledged batches can be lost; a missing id from the extra batch counts
                // nowhere.
                result.lost += !found && b < tally.batches;
            }
        }
    }
    // Counts distinct ids, not rows. The rebuilt ids must differ from one another, or a stored one
    // would be subtracted twice.
    result.unknown = storedIds.size() - sentAndStored;
    return result;
}

}  // namespace shoal::bench
