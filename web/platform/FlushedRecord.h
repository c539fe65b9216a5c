#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "web/platform/TextRecords.h"

namespace shoal::web {

using ReportLine = std::function<void(const std::string&)>;

// A store the browser keeps as one record of its storage, written whole, so that a reload sees
// the old or the new text and never half of it. The store reads the record once at start
// (LoadRecord); one that cannot be read is kept aside under its name plus ".damaged" (never
// written over) and reported, and the store starts empty. Flush writes the store's text when it
// changed; a write the browser refuses stays pending, is retried by the next Flush and is reported
// once per run of failures.
//
// Flush runs on the page's main thread, where the browser's storage is, and one writer there keeps
// an older text from landing after a newer one; a call from another thread waits for it there.
class FlushedRecord {
  public:
    FlushedRecord(const FlushedRecord&) = delete;
    FlushedRecord& operator=(const FlushedRecord&) = delete;
    virtual ~FlushedRecord() = default;

    // Persists every change made so far; true when nothing is left pending.
    bool Flush();

  protected:
    // `what` names the store in reports ("the saved game"); `fresh` says what happens without
    // its record ("the game starts from defaults").
    FlushedRecord(TextRecords& records, std::string name, std::string what, std::string fresh,
                  ReportLine report);

    // Hands the stored text, if any, to `read`, which throws std::exception when it cannot read it.
    void LoadRecord(const std::function<void(const std::string&)>& read);

    // The text to store now, or nothing when the stored one is current. Called by Flush on the
    // main thread, followed by Stored once that text is in the browser's storage.
    virtual std::optional<std::string> PendingText() = 0;
    // True when nothing changed since the matching PendingText.
    virtual bool Stored() = 0;

    void Report(const std::string& line) const { report_(line); }

  private:
    TextRecords& records_;
    const std::string name_;
    const std::string what_;
    const std::string fresh_;
    ReportLine report_;
    bool failing_ = false;  // touched only by Flush, on the main thread
};

// How many changes a store has had, made and stored, so that it knows whether its record is
// current. Guarded by the store's own lock.
class ChangeCount {
  public:
    void Made() { ++made_; }
    bool Pending() const { return made_ != stored_; }
    // What `write` gives, as the text holding every change so far; nothing when the stored text
    // holds them already.
    template <class Write>
    std::optional<std::string> TextIfPending(Write write) {
        if (!Pending()) {
            return std::nullopt;
        }
        taken_ = made_;
        return write();
    }
    // The taken text is stored; true when nothing changed since.
    bool Stored() {
        stored_ = taken_;
        return !Pending();
    }

  private:
    std::uint64_t made_ = 0;
    std::uint64_t taken_ = 0;
    std::uint64_t stored_ = 0;
};

}  // namespace shoal::web
