/*
 * Serves preferences from memory and commits changes to a SQLite file in batches. A write updates
 * the values and the pending map under one lock, then a background thread commits what is pending,
 * while Save commits on the calling thread. A commit locks commitMutex_ first and valuesMutex_
 * second, and holds the second just to swap or merge the pending map, so reads and writes do not
 * wait for the disk. Without a database no thread is started and the values stay in memory.
 */
#include "engine/storage/SqlitePreferenceStore.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/storage/DamagedFileMover.h"

namespace shoal::engine {

void SqlitePreferenceStore::LogToStderr(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& folder, ErrorLog logError)
    : file_(folder / kFileName), logError_(std::move(logError)) {
    std::error_code ignored;  // a folder that cannot be created makes the open below fail
    std::filesystem::create_directories(folder, ignored);

    PrefsDatabase::OpenResult opened = OpenOrRecover();
    values_ = std::move(opened.values);
    database_ = std::move(opened.database);
    // The thread starts last, once the values, the pending map and the database are in place, so
    // the setup above needs no lock.
    if (database_) {
        writer_ = std::thread(&SqlitePreferenceStore::RunWriter, this);
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    {
        // Setting the flag under the lock keeps the writer from missing it between testing its
        // condition and going to sleep.
        std::lock_guard lock(valuesMutex_);
        stopping_ = true;
    }
    pendingChanged_.notify_all();
    if (writer_.joinable()) {
        writer_.join();
    }
    // The writer has ended by now; a batch that fails here goes back into pending_, which is what
    // the message below counts.
    CommitPending();
    std::lock_guard lock(valuesMutex_);
    if (!database_) {
        logError_(
            "Quitting: preferences were kept in memory only, so the progress of this run is "
            "NOT saved to " +
            file_.string());
    } else if (!pending_.empty()) {
        logError_("Quitting with " + std::to_string(pending_.size()) +
                  " preference changes that could not be written to " + file_.string() +
                  ": that progress is NOT saved");
    }
}

PrefsDatabase::OpenResult SqlitePreferenceStore::OpenOrRecover() {
    std::error_code noSize;
    // For a missing file file_size sets the error, so a first run is not reported as an empty
    // file.
    if (std::filesystem::file_size(file_, noSize) == 0 && !noSize) {
        logError_("Preference file " + file_.string() +
                  " is empty (0 bytes); starting from defaults");
    }
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(file_);
    if (opened.problem == PrefsDatabase::Problem::kDamaged) {
        // The good rows of a file damaged in some rows only go on in the fresh file.
        PreferenceTable rescued = std::move(opened.values);
        const std::size_t kept = rescued.Entries().size();
        try {
            const auto aside = MoveDamagedFileAside(file_, std::chrono::system_clock::now());
            logError_("Preference file " + file_.string() + " is damaged (" + opened.detail +
                      "); moved it to " + aside.string() + " and starting from " +
                      (kept > 0 ? "its " + std::to_string(kept) + " good values" : "defaults"));
        } catch (const std::filesystem::filesystem_error& error) {
            logError_("Preference file " + file_.string() + " is damaged (" + opened.detail +
                      ") and could not be moved aside (" + error.what() +
                      "); preferences are kept in memory only for this run");
            // The damaged file is still in its place, so returning before the second open keeps it
            // from being written to.
            return {nullptr, std::move(rescued), PrefsDatabase::Problem::kDamaged, opened.detail};
        }
        opened = PrefsDatabase::Open(file_);
        // The fresh file has none of the rescued rows, so they are also queued as changes for the
        // writer's first commit.
        for (const auto& [key, value] : rescued.Entries()) {
            opened.values.Set(key, value);
            if (opened.database) {
                pending_.insert_or_assign(key, value);
            }
        }
    }
    if (opened.problem == PrefsDatabase::Problem::kUnwritable) {
        logError_("Preference file " + file_.string() + " cannot be written (" + opened.detail +
                  "): playing on with its " + std::to_string(opened.values.Entries().size()) +
                  " saved values in memory only, so progress is NOT being saved; the file is "
                  "left as it is");
    } else if (opened.problem != PrefsDatabase::Problem::kNone) {
        logError_("Preference file " + file_.string() + " cannot be used (" + opened.detail +
                  "); preferences are kept in memory only for this run, so progress is NOT "
                  "being saved");
    }
    return opened;
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    Write(key, value);
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    Write(key, value);
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    Write(key, std::nullopt);
}

void SqlitePreferenceStore::Save() {
    CommitPending();
}

void SqlitePreferenceStore::Write(const std::string& key, std::optional<PreferenceValue> value) {
    bool wakeWriter = false;
    {
        std::lock_guard lock(valuesMutex_);
        if (value.has_value()) {
            values_.Set(key, *value);
        } else {
            values_.Delete(key);
        }
        if (database_) {
            // The writer sleeps only while nothing is pending, so only the first write of a batch
            // needs to wake it.
            wakeWriter = pending_.empty();
            // The latest change per key wins: SetInt("a", 1) and then DeleteKey("a") leave one
            // nullopt entry, which commits as a delete.
            pending_.insert_or_assign(key, std::move(value));
        }
    }
    if (wakeWriter) {
        pendingChanged_.notify_one();
    }
}

void SqlitePreferenceStore::RunWriter() {
    // Starting one interval in the past lets the first batch go out without a delay.
    auto lastCommit = std::chrono::steady_clock::now() - kCommitInterval;
    std::unique_lock lock(valuesMutex_);
    while (true) {
        pendingChanged_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        // Writes that arrive until the interval since the last commit is over join this batch.
        pendingChanged_.wait_until(lock, lastCommit + kCommitInterval,
                                   [this] { return stopping_; });
        if (stopping_) {
            return;  // the destructor commits what is left
        }
        // CommitPending locks valuesMutex_ itself, and a std::mutex cannot be locked twice by one
        // thread.
        lock.unlock();
        // Taken whether or not the commit succeeds, so a failed batch is retried after the
        // interval and not in a tight loop.
        lastCommit = std::chrono::steady_clock::now();
        CommitPending();
        lock.lock();
    }
}

void SqlitePreferenceStore::CommitPending() {
    // Held for the whole commit: the database needs its calls serialized, and an older batch must
    // not land after a newer one.
    std::lock_guard commitLock(commitMutex_);
    if (!database_) {
        return;
    }
    PendingChanges batch;
    {
        std::lock_guard lock(valuesMutex_);
        // This leaves pending_ empty, so the next write sees that and wakes the writer again.
        batch.swap(pending_);
    }
    if (batch.empty()) {
        return;
    }
    try {
        database_->Commit(batch);
        commitFailing_ = false;
    } catch (const SqliteError& error) {
        // A run of failures is logged once; the next success rearms the message.
        if (!commitFailing_) {
            logError_("Could not write preferences to " + file_.string() + " (" + error.what() +
                      "): progress is NOT being saved until a write succeeds; retrying");
        }
        commitFailing_ = true;
        {
            // With a=1 and b=2 in the failed batch and a=3 written meanwhile, pending_ ends up as
            // a=3 and b=2.
            std::lock_guard lock(valuesMutex_);
            // Keys written since the batch was taken hold newer values, so merge keeps those.
            pending_.merge(batch);
        }
        // When the failed commit came from Save, the writer may be asleep, and later writes would
        // not wake it because pending_ is no longer empty.
        pendingChanged_.notify_one();
    }
}

}  // namespace shoal::engine
