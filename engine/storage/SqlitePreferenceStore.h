#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/storage/GuardedPreferenceStore.h"
#include "engine/storage/PrefsDatabase.h"

namespace shoal::engine {

// The persistent preference store: one SQLite file, prefs.db, in the folder given to the
// constructor (the application's persistent data folder; created when missing). The file's schema
// and its crash safety are described in PrefsDatabase.h.
//
// Reads are served from memory: the whole table is loaded when the store opens. A write updates
// memory and a set of pending changes (the latest value per key, deletes included) and returns at
// once: it never waits for the disk. A writer thread commits the pending set in one transaction, at
// most once per kCommitInterval (50 ms). A write is thus on disk at most 50 ms plus the time of
// one commit (one fsync, a few milliseconds) after it was made: within 100 ms as long as a commit
// takes under 50 ms. Save() commits on the calling thread and returns once every write made
// before it is on disk; the destructor does the same and stops the writer thread.
//
// A damaged prefs.db is never written over: it is moved aside with its side files (see
// MoveDamagedFileAside), the error is logged and the store starts from defaults (or the file's
// good rows) in a fresh file. A file the system lets this user read but not write (another user's,
// a read-only folder, a full disk) is read without writing and the store plays on with its
// values in memory; one it cannot read at all leaves the store on defaults in memory. Either is
// said in one line and left exactly as it is, as is whatever is on disk when no file can be used. A
// commit that fails keeps its changes pending and is retried; the error is logged once per run of
// failures.
//
// Thread-safe. The error log is called from the writer thread as well as the caller's.
class SqlitePreferenceStore final : public GuardedPreferenceStore {
  public:
    using ErrorLog = std::function<void(const std::string&)>;

    static constexpr const char* kFileName = "prefs.db";
    static constexpr std::chrono::milliseconds kCommitInterval{50};

    static void LogToStderr(const std::string& message);

    explicit SqlitePreferenceStore(const std::filesystem::path& folder,
                                   ErrorLog logError = LogToStderr);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

    void Save() override;

  private:
    PrefsDatabase::OpenResult OpenOrRecover();
    void Write(const std::string& key, std::optional<PreferenceValue> value);
    void RunWriter();
    void CommitPending();

    const std::filesystem::path file_;
    const ErrorLog logError_;

    // valuesMutex_ also guards pending_ and stopping_. Never held during disk work.
    std::condition_variable pendingChanged_;
    PendingChanges pending_;
    bool stopping_ = false;

    // Held from taking a batch until it is committed, so batches reach the file in the order they
    // were taken: an older batch can never overwrite a newer one. Serializes every call on
    // database_ and guards commitFailing_.
    std::mutex commitMutex_;
    // Set once by the constructor; null when no file could be used.
    std::unique_ptr<PrefsDatabase> database_;
    bool commitFailing_ = false;

    std::thread writer_;
};

}  // namespace shoal::engine
