#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/IWebRequests.h"

namespace shoal::vendors {

struct SinkRecord {
    std::string recordId;
    std::string sink;
    std::string name;
    std::int64_t timeMs = 0;
    nlohmann::json payload;
    // Made on the writer thread, where a payload given this way is built.
    std::function<nlohmann::json()> makePayload;
    // The record's number in this process; its id is written out from it on the writer thread.
    std::uint64_t sequence = 0;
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
};

// What every outside-SDK stand-in received, kept where a person can see it: a file of JSON lines
// per sink in the data folder and the development backend's sinks page. Recording only queues;
// a writer thread of its own appends and posts, so a burst of events costs the caller little.
// Records that cannot be posted are tried again later; the backend stores each record once.
class SinkRecorder {
  public:
    static constexpr std::size_t LargestBatch = 500;
    static constexpr std::size_t MostWaitingToPost = 20000;

    explicit SinkRecorder(SinkRecorderSettings settings);
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    void Record(std::string_view sink, std::string name, nlohmann::json payload);
    // The same, with the payload built later on the writer thread: for callers on the main
    // thread, who should not pay for building JSON.
    void RecordLater(std::string_view sink, std::string name,
                     std::function<nlohmann::json()> makePayload);
    // Blocks until what was recorded so far is in its files and one post of it was tried.
    void Flush();
    // Kept only with `keepInMemory`; every sink when `sink` is empty.
    std::vector<SinkRecord> Records(std::string_view sink = {}) const;

  private:
    void Queue(SinkRecord record);
    void Run();
    void WriteFiles(const std::vector<SinkRecord>& batch);
    void Post(std::chrono::milliseconds timeout);
    bool PostBatch(const std::string& sink, const std::vector<SinkRecord>& records,
                   std::chrono::milliseconds timeout);
    nlohmann::json Line(const SinkRecord& record) const;
    // Builds what the caller left to the writer thread: the id and the payload.
    void Complete(SinkRecord& record) const;

    SinkRecorderSettings _settings;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<SinkRecord> _incoming;
    std::vector<SinkRecord> _kept;
    std::uint64_t _recorded = 0;
    std::uint64_t _handled = 0;
    int _flushesWaiting = 0;
    bool _stopping = false;
    // Writer thread only.
    std::map<std::string, std::deque<SinkRecord>> _waitingToPost;
    std::uint64_t _dropped = 0;
    std::uint64_t _idPrefix = 0;
    std::uint64_t _idCounter = 0;
    std::thread _writer;
};

}  // namespace shoal::vendors
