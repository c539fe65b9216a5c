/*
 * Turns each step's list of touching pairs into the pairs that began and ended, by comparing it
 * with the previous step's list. Call BeginStep, then Touching per pair, then EndStep before
 * reading the results.
 */
#include "engine/physics/TriggerContacts.h"

#include <algorithm>

namespace shoal::engine {

void TriggerContacts::BeginStep() {
    current_.clear();
    entered_.clear();
    exited_.clear();
}

void TriggerContacts::Touching(Pair pair) {
    // Lower serial first, so (7, 3) and (3, 7) become one pair that deduplication can merge.
    if (pair.secondSerial < pair.firstSerial) {
        std::swap(pair.firstSerial, pair.secondSerial);
        std::swap(pair.first, pair.second);
    }
    current_.push_back(pair);
}

void TriggerContacts::EndStep() {
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& a, const Pair& b) { return a.SameAs(b); }),
                   current_.end());
    // Both lists are sorted: one merge finds what began and what ended.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous_.size() || j < current_.size()) {
        // Previous {1-2, 1-3} against current {1-3, 2-4}: 1-2 exited, 2-4 entered, 1-3 continues
        // unreported.
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            exited_.push_back(previous_[i++]);
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            entered_.push_back(current_[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    previous_.swap(current_);
}

// Erasing keeps the order the next merge needs, and a forgotten pair yields no exit.
void TriggerContacts::Drop(std::uint64_t serial) {
    std::erase_if(previous_, [serial](const Pair& pair) {
        return pair.firstSerial == serial || pair.secondSerial == serial;
    });
}

}  // namespace shoal::engine
