#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace shoal::testing {

// A PostgreSQL server of the tests' own: a new cluster in a temp folder, listening on a free
// loopback port, stopped and removed at the end. As root (CI) it runs as "nobody", since initdb
// refuses root.
class PostgresServer {
  public:
    // Throws std::runtime_error when the server binaries are there but it does not start.
    // `durable` keeps PostgreSQL's own fsync and synchronous commit, for measurements; tests
    // do without them.
    PostgresServer(const std::filesystem::path& binaries, bool durable);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // The folder of initdb and pg_ctl, empty when this machine has none: SHOAL_POSTGRES_BIN when
    // set (a folder without them stands for a machine without PostgreSQL), else the newest
    // /usr/lib/postgresql/<version>/bin.
    static std::filesystem::path FindBinaries();
    // One server for this test process, started on first use; nullptr where there are no
    // binaries.
    static PostgresServer* Shared();
    // The line a test skips with where there is no server.
    static constexpr const char* kMissing =
        "no PostgreSQL server binaries (initdb, pg_ctl): install Debian's postgresql";

    // Stops the server at once, as a crash would, and starts it again on the same port.
    void Restart();

    // The address of a new empty database of its own.
    std::string NewDatabase();
    std::string Address(const std::string& database) const;

  private:
    std::vector<std::string> Command(const std::string& what,
                                     const std::vector<std::string>& arguments) const;
    void Run(const std::string& what, const std::vector<std::string>& arguments) const;
    // Stops the server and removes its folder when this process ends before the destructor ran
    // (a crash, a time-out's kill).
    void WatchThisProcess();
    void Create(bool durable);
    void StartOn(int port);
    void Shutdown();
    void StopAtOnce() const;

    std::filesystem::path binaries_;
    std::filesystem::path folder_;
    std::string settings_;
    int lifeline_ = -1;  // the watchdog's input: closed when this process ends
    pid_t watchdog_ = 0;
    int port_ = 0;
    int databases_ = 0;
};

}  // namespace shoal::testing
