#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/IWebRequests.h"
#include "vendors/common/JsonText.h"

namespace shoal::vendors {

// One record as tests read it back.
struct SinkRecord {
    std::string recordId;
    std::string sink;
    std::string name;
    std::int64_t timeMs = 0;
    nlohmann::json payload;
    std::string payloadText;  // as recorded: the members in the order the stand-in added them
};

struct SinkRecorderSettings {
    // JSON lines go to `<folder>/<sink>.jsonl`; no files without a folder.
    std::filesystem::path folder;
    // Records are also posted to `<backendUrl>/sinks/<sink>`; not posted without a URL.
    std::string backendUrl;
    std::string bearerToken;
    std::string deviceId;
    platform::IWebRequests* web = nullptr;
    // Tests read what was recorded back with Records().
    bool keepInMemory = false;
    // Record ids begin with this (in hex) when given, so a seeded run writes the same records;
    // otherwise with a random number, so that runs posting to one backend never share an id.
    std::optional<std::uint64_t> recordIdPrefix;
};

// What every outside-SDK stand-in received, kept where a person can see it: a file of JSON lines
// per sink in the data folder and the development backend's sinks page. Recording only appends
// the record's text to a buffer; a writer thread of its own takes the buffer, appends and posts,
// so a burst of events costs the caller little. The two buffers keep their capacity as they are
// swapped, so recording allocates nothing once warmed up, and no block allocated by the caller is
// freed on the writer thread, which would make every later allocation of the caller slow.
// Records that cannot be posted are tried again later; the backend stores each record once.
class SinkRecorder {
  public:
    static constexpr std::size_t LargestBatch = 500;
    static constexpr std::size_t MostWaitingToPost = 20000;

    explicit SinkRecorder(SinkRecorderSettings settings);
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    void Record(std::string_view sink, std::string_view name, const nlohmann::json& payload);
    // The same for a flat object whose members `fill` adds to the JsonObjectText it is given:
    // for callers on the main thread, who should not pay for building a JSON document.
    template <class Fill>
    void RecordObject(std::string_view sink, std::string_view name, Fill&& fill) {
        std::unique_lock lock(_mutex);
        BeginRecord(sink, name);
        try {
            JsonObjectText object(_incoming.text);
            fill(object);
            object.Close();
        } catch (...) {
            AbandonRecord();
            throw;
        }
        FinishRecord(std::move(lock));
    }
    // Blocks until what was recorded so far is in its files and one post of it was tried.
    void Flush();
    // Kept only with `keepInMemory`; every sink when `sink` is empty.
    std::vector<SinkRecord> Records(std::string_view sink = {}) const;

  private:
    // Where one record lies in its batch's text: the sink's name, the record's name and its
    // payload, one after another.
    struct PendingRecord {
        std::size_t begin = 0;
        std::size_t sinkEnd = 0;
        std::size_t nameEnd = 0;
        std::size_t end = 0;
        std::int64_t timeMs = 0;
        std::uint64_t sequence = 0;
    };
    struct PendingBatch {
        std::string text;
        std::vector<PendingRecord> records;
        std::string_view Sink(const PendingRecord& record) const;
        std::string_view Name(const PendingRecord& record) const;
        std::string_view Payload(const PendingRecord& record) const;
        // Empty, with the capacity kept.
        void Clear();
    };

    // Under the lock: the record's sink and name go into the buffer, its payload follows.
    void BeginRecord(std::string_view sink, std::string_view name);
    void AbandonRecord();
    void FinishRecord(std::unique_lock<std::mutex> lock);
    void Run();
    void Handle(const PendingBatch& batch);
    void Post(std::chrono::milliseconds timeout);
    bool PostBatch(const std::string& sink, const std::deque<std::string>& lines, std::size_t count,
                   std::chrono::milliseconds timeout);
    std::string RecordId(std::uint64_t sequence) const;
    std::string Line(const PendingBatch& batch, const PendingRecord& record) const;

    SinkRecorderSettings _settings;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    PendingBatch _incoming;
    std::vector<SinkRecord> _kept;
    std::uint64_t _recorded = 0;
    std::uint64_t _handled = 0;
    int _flushesWaiting = 0;
    bool _stopping = false;
    std::uint64_t _idPrefix = 0;
    std::uint64_t _idCounter = 0;
    // Writer thread only.
    PendingBatch _writing;
    std::map<std::string, std::deque<std::string>> _waitingToPost;
    std::uint64_t _dropped = 0;
    std::thread _writer;
};

}  // namespace shoal::vendors
