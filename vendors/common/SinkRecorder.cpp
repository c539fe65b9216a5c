#include "vendors/common/SinkRecorder.h"

#include <chrono>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "platform/Platform.h"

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
               platform::Platform::DeviceClock().Now().time_since_epoch())
        .count();
}

}  // namespace

SinkRecorder::SinkRecorder(SinkRecorderSettings settings) : _settings(std::move(settings)) {
    _idPrefix = _settings.recordIdPrefix.value_or(
        std::random_device{}() ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32));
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

std::string_view SinkRecorder::PendingBatch::Sink(const PendingRecord& record) const {
    return std::string_view(text).substr(record.begin, record.sinkEnd - record.begin);
}

std::string_view SinkRecorder::PendingBatch::Name(const PendingRecord& record) const {
    return std::string_view(text).substr(record.sinkEnd, record.nameEnd - record.sinkEnd);
}

std::string_view SinkRecorder::PendingBatch::Payload(const PendingRecord& record) const {
    return std::string_view(text).substr(record.nameEnd, record.end - record.nameEnd);
}

void SinkRecorder::PendingBatch::Clear() {
    text.clear();
    records.clear();
}

std::string SinkRecorder::RecordId(std::uint64_t sequence) const {
    return fmt::format("{:016x}-{:x}", _idPrefix, sequence);
}

void SinkRecorder::Record(std::string_view sink, std::string_view name, const json& payload) {
    const std::string text = payload.dump(-1, ' ', false, json::error_handler_t::replace);
    std::unique_lock lock(_mutex);
    BeginRecord(sink, name);
    _incoming.text += text;
    FinishRecord(std::move(lock));
}

void SinkRecorder::BeginRecord(std::string_view sink, std::string_view name) {
    PendingRecord record;
    record.begin = _incoming.text.size();
    _incoming.text += sink;
    record.sinkEnd = _incoming.text.size();
    _incoming.text += name;
    record.nameEnd = _incoming.text.size();
    record.timeMs = UnixMilliseconds();
    record.sequence = _idCounter++;
    _incoming.records.push_back(record);
}

void SinkRecorder::AbandonRecord() {
    _incoming.text.resize(_incoming.records.back().begin);
    _incoming.records.pop_back();
    --_idCounter;
}

void SinkRecorder::FinishRecord(std::unique_lock<std::mutex> lock) {
    PendingRecord& record = _incoming.records.back();
    record.end = _incoming.text.size();
    if (_settings.keepInMemory) {
        // Tests read records back at once, so theirs are built now.
        _kept.push_back(SinkRecord{RecordId(record.sequence), std::string(_incoming.Sink(record)),
                                   std::string(_incoming.Name(record)), record.timeMs,
                                   json::parse(_incoming.Payload(record)),
                                   std::string(_incoming.Payload(record))});
    }
    ++_recorded;
    // The writer wakes by itself every round; a wake per record would cost the caller a system
    // call each.
    if (_incoming.records.size() < LargestBatch) {
        return;
    }
    lock.unlock();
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

std::string SinkRecorder::Line(const PendingBatch& batch, const PendingRecord& record) const {
    std::string line = R"({"record_id":")" + RecordId(record.sequence) + R"(","device_id":)";
    AppendJsonString(line, _settings.deviceId);
    line += R"(,"time_ms":)" + std::to_string(record.timeMs) + R"(,"name":)";
    AppendJsonString(line, batch.Name(record));
    line += R"(,"payload":)";
    line += batch.Payload(record);
    line += '}';
    return line;
}

void SinkRecorder::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait_for(lock, kPostInterval, [&] {
            return _stopping || _incoming.records.size() >= LargestBatch ||
                   (_flushesWaiting > 0 && _handled < _recorded);
        });
        std::swap(_writing, _incoming);
        const std::uint64_t handledAfter = _handled + _writing.records.size();
        const bool stopping = _stopping;
        lock.unlock();
        Handle(_writing);
        _writing.Clear();
        if (!_settings.backendUrl.empty() && _settings.web != nullptr) {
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

void SinkRecorder::Handle(const PendingBatch& batch) {
    const bool posting = !_settings.backendUrl.empty() && _settings.web != nullptr;
    const bool writing = !_settings.folder.empty();
    if (batch.records.empty() || (!posting && !writing)) {
        return;
    }
    std::map<std::string, std::string, std::less<>> linesBySink;
    for (const auto& record : batch.records) {
        std::string line = Line(batch, record);
        const std::string_view sink = batch.Sink(record);
        if (writing) {
            auto found = linesBySink.find(sink);
            if (found == linesBySink.end()) {
                found = linesBySink.emplace(std::string(sink), std::string()).first;
            }
            found->second += line;
            found->second += '\n';
        }
        if (posting) {
            auto& waiting = _waitingToPost[std::string(sink)];
            waiting.push_back(std::move(line));
            if (waiting.size() > MostWaitingToPost) {
                waiting.pop_front();
                ++_dropped;
            }
        }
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
            if (!PostBatch(sink, waiting, count, timeout)) {
                // The backend is away: keep everything for the next round, in order, and do
                // not wait on it once more for every other sink.
                return;
            }
            waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
        }
    }
}

bool SinkRecorder::PostBatch(const std::string& sink, const std::deque<std::string>& lines,
                             std::size_t count, std::chrono::milliseconds timeout) {
    std::string body = R"({"records":[)";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            body += ',';
        }
        body += lines[i];
    }
    body += "]}";
    platform::WebRequest request;
    request.method = "POST";
    request.url = _settings.backendUrl + "/sinks/" + sink;
    request.headers = {{"Authorization", "Bearer " + _settings.bearerToken},
                       {"Content-Type", "application/json"}};
    request.body = std::move(body);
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
        engine::Log::Warning(fmt::format("the backend refused {} {} records ({}); dropped", count,
                                         sink, response.responseCode));
        return true;
    }
    return false;
}

}  // namespace shoal::vendors
