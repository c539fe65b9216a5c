// The backend client's outbox over a long offline spell: a million events added with the backend
// away, the files' size beside the payload they keep, sampled every 10,000 events (before and
// after the sender's next look moves the hand-over in: events come far faster here than in play,
// where the writer keeps up), then the outbox drained in the sender's batches and the files' size
// once it is empty. Once with the
// shipped cap (the oldest low-value events dropped past it), once with a cap that keeps them all.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "android/SqliteEventOutbox.h"
#include "tests/support/TempFolder.h"

namespace {

using shoal::android::SqliteEventOutbox;
using Clock = std::chrono::steady_clock;

constexpr int kEvents = 1000000;
constexpr int kSampleEvery = 10000;
constexpr double kGoalRatio = 2.0;
constexpr double kGoalDrainedMiB = 1.0;

double MiB(std::uintmax_t bytes) {
    return static_cast<double>(bytes) / 1048576.0;
}

std::uintmax_t FolderBytes(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::error_code gone;  // a hand-over file may be moved in meanwhile
        const auto size = entry.file_size(gone);
        bytes += gone ? 0 : size;
    }
    return bytes;
}

shoal::engine::net::BackendEvent Event(int number) {
    shoal::engine::net::BackendEvent event;
    event.eventId = "7f3c9a2e-0000-4000-8000-" + std::to_string(100000000000 + number);
    event.gameId = "shoal-dev";
    event.eventName = number % 4 == 0 ? "level_start" : "soft_income";
    event.level = number % 50;
    event.stage = number % 7;
    event.context = R"({"currency":"coins","amount":1250,"placement":"boat_haul"})";
    event.appVersion = "0.1.0";
    event.device = "desk";
    event.deviceId = "device-0001";
    event.deviceIdfa = "00000000-0000-0000-0000-000000000000";
    event.deviceOs = "Linux 6.1";
    event.fps = "[60,60,59]";
    event.source = "Organic";
    event.clientTimeMs = 1767225600000 + number;
    return event;
}

struct Spell {
    double payloadMiB = 0.0;  // what the outbox keeps at the end of the spell
    double worstRatio = 0.0;  // the files over the payload kept, at the worst sample
    double drainedMiB = 0.0;  // the files once drained
    std::uint64_t dropped = 0;
    double addMicroseconds = 0.0;
};

Spell Offline(std::uint64_t cap) {
    shoal::testing::TempFolder folder;
    SqliteEventOutbox outbox(folder.Path() / SqliteEventOutbox::kFileName, std::chrono::seconds(30),
                             cap);
    Spell spell;
    std::uintmax_t payload = 0;
    Clock::duration adding{};
    for (int i = 0; i < kEvents; ++i) {
        const auto event = Event(i);
        payload += shoal::engine::net::EncodeEvent(event).size();
        const auto start = Clock::now();
        outbox.Add(event);
        adding += Clock::now() - start;
        if ((i + 1) % kSampleEvery == 0) {
            // The payload kept: all of it below the cap, the cap above it.
            const double kept = static_cast<double>(std::min<std::uintmax_t>(payload, cap));
            for (int sample = 0; sample < 2; ++sample) {
                spell.worstRatio = std::max(spell.worstRatio,
                                            static_cast<double>(FolderBytes(folder.Path())) / kept);
                outbox.Count();
            }
        }
    }
    outbox.Count();  // the last of the hand-over moved in
    spell.payloadMiB = MiB(std::min<std::uintmax_t>(payload, cap));
    spell.worstRatio =
        std::max(spell.worstRatio, MiB(FolderBytes(folder.Path())) / spell.payloadMiB);
    spell.dropped = outbox.DroppedAtCap();
    spell.addMicroseconds = std::chrono::duration<double, std::micro>(adding).count() / kEvents;
    for (auto batch = outbox.Oldest(100, 1024 * 1024); batch.lastSequence != 0;
         batch = outbox.Oldest(100, 1024 * 1024)) {
        outbox.RemoveThrough(batch.lastSequence);
    }
    spell.drainedMiB = MiB(FolderBytes(folder.Path()));
    return spell;
}

}  // namespace

int main() {
    std::printf("\nShoal outbox: %d events added offline, files sampled every %d events\n", kEvents,
                kSampleEvery);
    std::printf("%-22s %12s %10s %14s %12s %12s %10s  %s\n", "cap", "payload MiB", "dropped",
                "worst files/", "drained MiB", "Add us", "", "goals");
    std::printf("%-22s %12s %10s %14s\n", "", "kept", "", "payload");
    for (const std::uint64_t cap : {SqliteEventOutbox::kPayloadCap, std::uint64_t{1} << 30}) {
        const Spell spell = Offline(cap);
        const bool met = spell.worstRatio < kGoalRatio && spell.drainedMiB < kGoalDrainedMiB;
        std::printf("%-22s %12.1f %10llu %14.2f %12.2f %12.2f %10s  %s\n",
                    (std::to_string(cap >> 20) + " MiB" +
                     (cap == SqliteEventOutbox::kPayloadCap ? " (shipped)" : ""))
                        .c_str(),
                    spell.payloadMiB, static_cast<unsigned long long>(spell.dropped),
                    spell.worstRatio, spell.drainedMiB, spell.addMicroseconds, "",
                    met ? "met" : "NOT met");
    }
    std::printf(
        "goals: the files under %.0fx the payload kept at every sample; under %.0f MiB "
        "once drained\n",
        kGoalRatio, kGoalDrainedMiB);
    return 0;
}
