#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace shoal::sdk {

struct ExceptionStorageEntry {
    std::string Condition;
    std::string Stacktrace;
    int Type = 0;  // log-kind code
    std::chrono::system_clock::time_point Time;
};

// Log lines kept until the exception tracker may report them.
class ExceptionStorage {
  public:
    void AddEntry(std::string condition, std::string stacktrace, int type);
    bool HasEntries() const { return !_entries.empty(); }
    // Takes out the entries of `type`, in stored order, and keeps the others in theirs.
    std::vector<ExceptionStorageEntry> GetEntriesWithType(int type);
    void Clear() { _entries.clear(); }

  private:
    std::vector<ExceptionStorageEntry> _entries;
};

}  // namespace shoal::sdk
