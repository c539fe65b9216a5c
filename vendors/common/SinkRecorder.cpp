#include "vendors/common/SinkRecorder.h"

#include <chrono>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace shoal::vendors {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr auto kPostInterval = 250ms;
constexpr auto kPostTimeout = std::chrono::milliseconds(5000);
// At the end of the process a backend that does not answer must not hold the quit up: the
// records are in their files already.
constexpr auto kLastPostTimeout = std::chrono::milliseconds(1000);

std::int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SinkRecorder::SinkRecorder(SinkRecorderSettings settings) : _settings(std::move(settings)) {
    _idPrefix = std::random_device{}() ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32);
    if (!_settings.folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(_settings.folder, error);
        if (error) {
            engine::Log::Warning("cannot create " + _settings.folder.string() +
                                 "; what the stand-ins receive is not written to files");
            _settings.folder.clear();
        }
    }
    _writer = std::thread([this] { Run(); });
}

SinkRecorder::~SinkRecorder() {
    Flush();
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _writer.join();
}

void SinkRecorder::Complete(SinkRecord& record) const {
    if (record.recordId.empty()) {
        record.recordId = fmt::format("{:016x}-{:x}", _idPrefix, record.sequence);
    }
    if (record.makePayload) {
        record.payload = record.makePayload();
        record.makePayload = nullptr;
    }
}

void SinkRecorder::Record(std::string_view sink, std::string name, json payload) {
    Queue(SinkRecord{{}, std::string(sink), std::move(name), 0, std::move(payload), {}});
}

void SinkRecorder::RecordLater(std::string_view sink, std::string name,
                               std::function<json()> makePayload) {
    Queue(SinkRecord{{}, std::string(sink), std::move(name), 0, nullptr, std::move(makePayload)});
}

void SinkRecorder::Queue(SinkRecord record) {
    record.timeMs = UnixMilliseconds();
    {
        std::lock_guard lock(_mutex);
        record.sequence = _idCounter++;
        if (_settings.keepInMemory) {
            // Tests read records back at once, so theirs are built now.
            Complete(record);
            _kept.push_back(record);
        }
        _incoming.push_back(std::move(record));
        ++_recorded;
        // The writer wakes by itself every round; a wake per record would cost the caller a
        // system call each.
        if (_incoming.size() < LargestBatch) {
            return;
        }
    }
    _changed.notify_all();
}

void SinkRecorder::Flush() {
    std::unique_lock lock(_mutex);
    const std::uint64_t target = _recorded;
    ++_flushesWaiting;
    _changed.notify_all();
    _changed.wait(lock, [&] { return _handled >= target || _stopping; });
    --_flushesWaiting;
}

std::vector<SinkRecord> SinkRecorder::Records(std::string_view sink) const {
    std::lock_guard lock(_mutex);
    if (sink.empty()) {
        return _kept;
    }
    std::vector<SinkRecord> matching;
    for (const auto& record : _kept) {
        if (record.sink == sink) {
            matching.push_back(record);
        }
    }
    return matching;
}

json SinkRecorder::Line(const SinkRecord& record) const {
    return json{{"record_id", record.recordId},
                {"device_id", _settings.deviceId},
                {"time_ms", record.timeMs},
                {"name", record.name},
                {"payload", record.payload}};
}

void SinkRecorder::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait_for(lock, kPostInterval, [&] {
            return _stopping || _incoming.size() >= LargestBatch ||
                   (_flushesWaiting > 0 && _handled < _recorded);
        });
        std::vector<SinkRecord> batch;
        batch.swap(_incoming);
        const std::uint64_t handledAfter = _handled + batch.size();
        const bool stopping = _stopping;
        lock.unlock();
        for (auto& record : batch) {
            Complete(record);
        }
        WriteFiles(batch);
        if (!_settings.backendUrl.empty() && _settings.web != nullptr) {
            for (auto& record : batch) {
                auto& waiting = _waitingToPost[record.sink];
                waiting.push_back(std::move(record));
                if (waiting.size() > MostWaitingToPost) {
                    waiting.pop_front();
                    ++_dropped;
                }
            }
            Post(stopping ? kLastPostTimeout : kPostTimeout);
        }
        lock.lock();
        _handled = handledAfter;
        _changed.notify_all();
        if (stopping) {
            return;
        }
    }
}

void SinkRecorder::WriteFiles(const std::vector<SinkRecord>& batch) {
    if (_settings.folder.empty() || batch.empty()) {
        return;
    }
    std::map<std::string, std::string> linesBySink;
    for (const auto& record : batch) {
        linesBySink[record.sink] +=
            Line(record).dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    }
    for (const auto& [sink, lines] : linesBySink) {
        std::ofstream file(_settings.folder / (sink + ".jsonl"), std::ios::app | std::ios::binary);
        file << lines;
        if (!file) {
            engine::Log::Warning("cannot append to " +
                                 (_settings.folder / (sink + ".jsonl")).string());
        }
    }
}

void SinkRecorder::Post(std::chrono::milliseconds timeout) {
    for (auto& [sink, waiting] : _waitingToPost) {
        while (!waiting.empty()) {
            const std::size_t count = std::min(waiting.size(), LargestBatch);
            std::vector<SinkRecord> records(waiting.begin(), waiting.begin() + count);
            if (!PostBatch(sink, records, timeout)) {
                // The backend is away: keep everything for the next round, in order, and do
                // not wait on it once more for every other sink.
                return;
            }
            waiting.erase(waiting.begin(), waiting.begin() + count);
        }
    }
}

bool SinkRecorder::PostBatch(const std::string& sink, const std::vector<SinkRecord>& records,
                             std::chrono::milliseconds timeout) {
    json body{{"records", json::array()}};
    for (const auto& record : records) {
        body["records"].push_back(Line(record));
    }
    platform::WebRequest request;
    request.method = "POST";
    request.url = _settings.backendUrl + "/sinks/" + sink;
    request.headers = {{"Authorization", "Bearer " + _settings.bearerToken},
                       {"Content-Type", "application/json"}};
    request.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    request.timeout = timeout;
    const auto operation = _settings.web->Send(std::move(request));
    if (!operation->Wait(timeout + 1s)) {
        return false;
    }
    const auto& response = operation->Response();
    if (response.result == platform::WebResult::Success) {
        return true;
    }
    // A batch the backend refuses for good would block every later one: drop it, say so.
    if (response.responseCode >= 400 && response.responseCode < 500 &&
        response.responseCode != 429) {
        engine::Log::Warning(fmt::format("the backend refused {} {} records ({}); dropped",
                                         records.size(), sink, response.responseCode));
        return true;
    }
    return false;
}

}  // namespace shoal::vendors
