/*
 * Loads a store's text at start and writes it back whole when the store has something pending. The
 * store's constructor calls LoadRecord with its own reader; Flush then asks PendingText for the
 * text, writes it, and calls Stored only after the browser accepted it.
 */
#include "web/platform/FlushedRecord.h"

#include <emscripten/threading.h>

#include <exception>
#include <utility>

namespace shoal::web {

FlushedRecord::FlushedRecord(TextRecords& records, std::string name, std::string what,
                             std::string fresh, ReportLine report)
    : records_(records),
      name_(std::move(name)),
      what_(std::move(what)),
      fresh_(std::move(fresh)),
      report_(std::move(report)) {}

void FlushedRecord::LoadRecord(const std::function<void(const std::string&)>& read) {
    const std::optional<std::string> text = records_.Read(name_);
    if (!text) {
        return;
    }
    try {
        read(*text);
    } catch (const std::exception& error) {
        const std::string aside = name_ + ".damaged";
        // Copied now because the next successful Flush writes over the damaged text under name_.
        const bool kept = records_.Read(aside).has_value() || records_.Write(aside, *text);
        report_(what_ + " in the browser is damaged (" + error.what() + "); " +
                (kept ? "it is kept aside as " + aside : "it could not be kept aside") + " and " +
                fresh_);
    }
}

bool FlushedRecord::Flush() {
    if (!emscripten_is_main_runtime_thread()) {
        // The calling thread blocks until the main thread has run Flush, so it must not hold the
        // lock that PendingText takes, or both would wait forever.
        return emscripten_sync_run_in_main_runtime_thread(
                   EM_FUNC_SIG_II, +[](FlushedRecord* record) { return record->Flush() ? 1 : 0; },
                   this) != 0;
    }
    const std::optional<std::string> text = PendingText();
    if (!text) {
        return true;
    }
    if (!records_.Write(name_, *text)) {
        if (!failing_) {
            report_("the browser refused to store " + what_ + "; the game retries");
        }
        failing_ = true;
        // Stored is not called, so the changes stay pending.
        return false;
    }
    failing_ = false;
    return Stored();
}

}  // namespace shoal::web
