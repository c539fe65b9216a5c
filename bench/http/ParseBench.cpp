// What parsing a body costs as it grows: time and the most heap it holds at once, for batches of
// 10k, 100k and 1M objects, with the depth-counting parser the backend uses and, for comparison
// on the smaller ones, the JSON library's callback parser (the other way to bound depth), whose
// cost grows with the square of an array's length.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/net/BackendEvent.h"
#include "engine/net/DepthLimitedJson.h"

namespace {

// Both totals are atomic because operator new and delete can be called from several threads at
// once.
std::atomic<std::size_t> heldBytes{0};
std::atomic<std::size_t> mostHeldBytes{0};

// Adds a block to the running total and raises the peak if needed. A failed exchange reloads
// `most`, so the loop ends either when this thread stores its total or when another has already
// recorded one at least as high.
void Held(std::size_t bytes) {
    const std::size_t now = heldBytes += bytes;
    std::size_t most = mostHeldBytes;
    while (now > most && !mostHeldBytes.compare_exchange_weak(most, now)) {
    }
}

}  // namespace

void* operator new(std::size_t size) {
    // malloc may return null for a size of 0, which would look like running out of memory, so one
    // byte is requested instead.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    // The usable size can be larger than the size asked for. Delete subtracts the same measure, so
    // a block adds and removes equal amounts.
    Held(malloc_usable_size(block));
    return block;
}
void operator delete(void* block) noexcept {
    if (block != nullptr) {
        // The size has to be read before free, while the block is still valid.
        heldBytes -= malloc_usable_size(block);
        std::free(block);
    }
}
// The size passed in is ignored: it is the requested size, and subtracting it would not match what
// operator new added.
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kDeepestNesting = 8;

// Builds an object with one array of `count` copies of `item`: "records", "{}" and 2 give
// {"records":[{},{}]}. The reservation allows for a comma per item and the two closing characters.
std::string Batch(const char* key, const std::string& item, std::size_t count) {
    std::string body = std::string("{\"") + key + "\":[";
    body.reserve(body.size() + count * (item.size() + 1) + 2);
    for (std::size_t i = 0; i < count; ++i) {
        body += (i == 0 ? "" : ",") + item;
    }
    return body + "]}";
}

std::string RealEvent() {
    shoal::engine::net::BackendEvent event;
    event.eventId = "2f1c6a1e-3b4d-4f5e-8a9b-0c1d2e3f4a5b";
    event.gameId = "shoal-dev";
    event.eventName = "level_start";
    event.level = 3;
    event.stage = 1;
    event.appVersion = "0.1.0";
    event.device = "desktop";
    event.deviceId = "5b4a3f2e-1d0c-4b9a-8e5f-4d3c2b1a0f9e";
    event.deviceOs = "Linux";
    event.fps = "60";
    event.source = "organic";
    event.clientTimeMs = 1767070000000;
    return shoal::engine::net::EncodeEvent(event);
}

struct Cost {
    double milliseconds = 0;
    std::size_t mostHeldBytes = 0;
};

// Lowers the peak to what is held now, so the result is only what the parse adds; the body itself
// is already in `before`. With 5 MB held before and a peak of 25 MB, the cost is 20 MB.
template <class Parse>
Cost Measure(const std::string& body, Parse parse) {
    const std::size_t before = heldBytes;
    mostHeldBytes = before;
    const auto start = Clock::now();
    // The parse functions keep their result in a local, so the time includes destroying the
    // document as well as building it.
    parse(body);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return {ms, mostHeldBytes - before};
}

void DepthLimited(const std::string& body) {
    const json document = shoal::engine::net::ParseDepthLimited(body, kDeepestNesting);
    (void)document;
}

void WithCallback(const std::string& body) {
    const json document = json::parse(body, [](int depth, json::parse_event_t, json&) {
        // Throwing abandons the whole parse, whereas returning false would only discard the value
        // and carry on. Returning true keeps every element.
        if (depth > kDeepestNesting) {
            throw std::invalid_argument("too deep");
        }
        return true;
    });
    (void)document;
}

void Events(const std::string& body) {
    const auto batch = shoal::engine::net::DecodeEventBatch(body);
    (void)batch;
}

struct Row {
    std::string what;
    std::size_t objects;
    std::size_t bytes;
    Cost cost;
};

void Print(const std::vector<Row>& rows) {
    std::printf(
        "| body | objects | MB | ms | ns per object | peak heap MB | heap per body byte |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const auto& row : rows) {
        std::printf("| %s | %zu | %.1f | %.1f | %.0f | %.1f | %.1f |\n", row.what.c_str(),
                    row.objects, row.bytes / 1e6, row.cost.milliseconds,
                    row.cost.milliseconds * 1e6 / static_cast<double>(row.objects),
                    row.cost.mostHeldBytes / 1e6,
                    static_cast<double>(row.cost.mostHeldBytes) / static_cast<double>(row.bytes));
    }
}

// Linear: the cost per object of the largest batch within twice that of the smallest.
void Verdict(const char* what, const std::vector<Row>& rows) {
    const auto perObject = [](const Row& row, auto field) {
        return field(row.cost) / static_cast<double>(row.objects);
    };
    const auto ms = [](const Cost& c) { return c.milliseconds; };
    const auto heap = [](const Cost& c) { return static_cast<double>(c.mostHeldBytes); };
    // Takes the first row as the smallest batch and the last as the largest, so the rows must be
    // in ascending order. If 10,000 objects cost 100 ns each, the largest batch may cost up to 200
    // ns each.
    const bool time = perObject(rows.back(), ms) <= 2 * perObject(rows.front(), ms);
    const bool memory = perObject(rows.back(), heap) <= 2 * perObject(rows.front(), heap);
    std::printf("%s: time linear from %zu to %zu objects: %s; memory linear: %s\n", what,
                rows.front().objects, rows.back().objects, time ? "met" : "NOT met",
                memory ? "met" : "NOT met");
}

}  // namespace

int main() {
    const std::vector<std::size_t> sizes = {10000, 100000, 1000000};
    // Each parser keeps its own vector because Verdict compares the first and last rows of a
    // single series; `all` is only for the table.
    std::vector<Row> empty;
    std::vector<Row> events;
    const std::string event = RealEvent();
    for (const std::size_t objects : sizes) {
        const std::string body = Batch("records", "{}", objects);
        empty.push_back(
            {"empty objects, depth-counting", objects, body.size(), Measure(body, DepthLimited)});
    }
    for (const std::size_t objects : sizes) {
        const std::string body = Batch("events", event, objects);
        events.push_back({"game events, decoded", objects, body.size(), Measure(body, Events)});
    }
    std::vector<Row> callback;
    // From 10,000 to 160,000 is 16 times the objects, so quadratic time grows 256 times and the
    // cost per object 16 times, well past the factor of 2 that Verdict allows.
    for (const std::size_t objects : {10000, 40000, 160000}) {
        const std::string body = Batch("records", "{}", objects);
        callback.push_back({"empty objects, callback parser", static_cast<std::size_t>(objects),
                            body.size(), Measure(body, WithCallback)});
    }
    std::vector<Row> all = empty;
    all.insert(all.end(), events.begin(), events.end());
    all.insert(all.end(), callback.begin(), callback.end());
    std::printf("\nParsing a body (shoal_bench_parse)\n\n");
    Print(all);
    std::printf("\n");
    Verdict("depth-counting parser", empty);
    Verdict("event batch decode", events);
    Verdict("callback parser (for comparison)", callback);
    return 0;
}
