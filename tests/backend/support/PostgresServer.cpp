/*
 * Runs a throwaway PostgreSQL server in a temporary folder and hands out connection addresses for
 * new databases on it. The constructor makes the folder, starts a watchdog shell, then runs initdb
 * and pg_ctl as child processes, under another user when this process is root. The watchdog holds
 * the read end of a pipe and cleans up if this process dies early. Shutdown stops the server and
 * removes the folder first, and only then releases the watchdog.
 */
#include "tests/backend/support/PostgresServer.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "backend/PostgresDatabase.h"
#include "tests/backend/support/TestBackend.h"

extern char** environ;

namespace shoal::testing {
namespace {

// PostgreSQL refuses to run as root, so root hands the folder to this user and runs the programs
// through runuser.
constexpr const char* kUnprivilegedUser = "nobody";

// Starts the program; 0 when it cannot be.
pid_t Spawn(std::vector<std::string>& command, const posix_spawn_file_actions_t& actions) {
    std::vector<char*> argv;
    for (auto& argument : command) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    return posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0 ? child : 0;
}

bool IsRoot() {
    return geteuid() == 0;
}

std::string LogOf(const std::filesystem::path& folder) {
    std::ifstream in(folder / "server.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::filesystem::path PostgresServer::FindBinaries() {
    std::error_code error;
    const auto hasServer = [&error](const std::filesystem::path& folder) {
        return std::filesystem::exists(folder / "initdb", error) &&
               std::filesystem::exists(folder / "pg_ctl", error);
    };
    // A non-empty variable decides alone: if its folder lacks the programs the result is empty,
    // with no search elsewhere.
    if (const char* named = std::getenv("SHOAL_POSTGRES_BIN"); named != nullptr && *named) {
        return hasServer(named) ? std::filesystem::path(named) : std::filesystem::path();
    }
    std::filesystem::path newest;
    int newestVersion = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        // Compared as numbers, so 16 beats 9, which text order would reverse. A name without a
        // leading number gives 0 and is passed over.
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > newestVersion && hasServer(entry.path() / "bin")) {
            newest = entry.path() / "bin";
            newestVersion = version;
        }
    }
    return newest;
}

PostgresServer* PostgresServer::Shared() {
    // Built on the first call and shared afterwards, null when no binaries are found. If the
    // constructor throws, the next call tries again.
    static const std::unique_ptr<PostgresServer> server = [] {
        const auto binaries = FindBinaries();
        return binaries.empty() ? nullptr : std::make_unique<PostgresServer>(binaries, false);
    }();
    return server.get();
}

PostgresServer::PostgresServer(const std::filesystem::path& binaries, bool durable)
    : binaries_(binaries) {
    std::string pattern = (std::filesystem::temp_directory_path() / "shoal-postgres-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a folder for PostgreSQL from " + pattern);
    }
    folder_ = pattern;
    // Started before Create, so a death during initdb is covered too.
    WatchThisProcess();
    try {
        Create(durable);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so cleanup is called here.
        Shutdown();
        throw;
    }
}

void PostgresServer::Create(bool durable) {
    if (IsRoot()) {
        const passwd* user = getpwnam(kUnprivilegedUser);
        // mkdtemp opens the folder to its owner alone, so the other user could not enter it
        // without this.
        if (user == nullptr || chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            throw std::runtime_error("cannot hand " + folder_.string() + " to " +
                                     kUnprivilegedUser);
        }
    }
    Run("initdb", {"-D", (folder_ / "data").string(), "-U", "shoal", "-A", "trust", "-E", "UTF8",
                   "--locale=C.UTF-8", "-N", "--no-instructions"});
    settings_ = "-c listen_addresses=127.0.0.1 -c max_connections=200 -k " + folder_.string();
    // These trade durability for speed. With synchronous_commit off, the immediate stop in Restart
    // may lose the latest commits, so checks of crash survival need a durable server.
    if (!durable) {
        settings_ += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
        settings_ += " -c shared_buffers=16MB";
    }
    // The port was free a moment ago; another process may take it first, so a few are tried.
    for (int attempt = 0;; ++attempt) {
        try {
            StartOn(UnusedLoopbackPort());
            return;
        } catch (const std::runtime_error&) {
            if (attempt == 2) {
                throw std::runtime_error("PostgreSQL did not start:\n" + LogOf(folder_));
            }
        }
    }
}

// With -w pg_ctl waits, up to 60 s, until the server accepts connections, so it can be used on
// return.
void PostgresServer::StartOn(int port) {
    port_ = port;
    Run("pg_ctl", {"-D", (folder_ / "data").string(), "-l", (folder_ / "server.log").string(), "-w",
                   "-t", "60", "-o", settings_ + " -p " + std::to_string(port_), "start"});
}

// Immediate mode skips the shutdown checkpoint, much like a crash, and the next start recovers
// from the write-ahead log.
void PostgresServer::StopAtOnce() const {
    Run("pg_ctl", {"-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"});
}

void PostgresServer::Restart() {
    StopAtOnce();
    // The same port keeps addresses already handed out valid.
    StartOn(port_);
}

PostgresServer::~PostgresServer() {
    Shutdown();
}

void PostgresServer::Shutdown() {
    try {
        StopAtOnce();
    } catch (const std::exception&) {
        // Removing the folder is all that is left to do.
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    if (lifeline_ >= 0) {
        // Ends the shell's read; it then runs its own stop and removal over whatever is left, and
        // waitpid() reaps it.
        close(lifeline_);
        waitpid(watchdog_, nullptr, 0);
        lifeline_ = -1;
    }
}

std::vector<std::string> PostgresServer::Command(const std::string& what,
                                                 const std::vector<std::string>& arguments) const {
    std::vector<std::string> command;
    if (IsRoot()) {
        command = {"/usr/sbin/runuser", "-u", kUnprivilegedUser, "--"};
    }
    command.push_back((binaries_ / what).string());
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

void PostgresServer::Run(const std::string& what, const std::vector<std::string>& arguments) const {
    auto command = Command(what, arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const auto output = (folder_ / (what + ".out")).string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    int status = 0;
    const pid_t child = Spawn(command, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (child <= 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::ifstream in(output);
        std::ostringstream text;
        text << in.rdbuf();
        throw std::runtime_error(what + " failed: " + text.str());
    }
}

void PostgresServer::WatchThisProcess() {
    int ends[2];
    // Close-on-exec keeps the write end out of the programs started here. If the server inherited
    // it, the shell would not see the end of its input while the server ran.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the PostgreSQL watchdog");
    }
    // The shell waits for the end of its input, which comes when this process ends however it
    // ends, then stops the server and removes its folder.
    std::vector<std::string> command = {
        "/bin/sh", "-c", "read line; \"$@\" >/dev/null 2>&1; rm -rf \"$0\"", folder_.string()};
    // sh -c takes the word after its script as $0, the folder here; the words added now become $@,
    // the stop command.
    for (auto& part :
         Command("pg_ctl", {"-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"})) {
        command.push_back(std::move(part));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    watchdog_ = Spawn(command, actions);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    lifeline_ = ends[1];
}

std::string PostgresServer::Address(const std::string& database) const {
    return "postgresql://shoal@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string PostgresServer::NewDatabase() {
    // The first name in process 4242 is shoal_4242_1. The statement goes through the postgres
    // database, which initdb creates, because a connection needs an existing one.
    const std::string name =
        "shoal_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    backend::PostgresConnection(Address("postgres")).Run("CREATE DATABASE " + name);
    return Address(name);
}

}  // namespace shoal::testing
