// Prints the saved game of the richest region's player as the page keeps it in the browser's
// storage: the benchmarks' own seed written through the page's own store, so the page and the
// native benchmarks play the same save and its format cannot drift from what the page reads.
// One JSON line on standard output: {"record": name, "text": the record, "region": the region,
// "regionKey": the key that names the region to open}.
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "bench/game/RichestRegion.h"
#include "game/session/Level.h"
#include "web/platform/BrowserPreferenceStore.h"

namespace {

// Keeps what the store writes instead of handing it to the browser.
class KeptRecords final : public shoal::web::TextRecords {
  public:
    std::optional<std::string> Read(const std::string& name) const override {
        const auto found = records_.find(name);
        return found == records_.end() ? std::nullopt : std::optional(found->second);
    }
    bool Write(const std::string& name, const std::string& text) override {
        records_[name] = text;
        return true;
    }

  private:
    std::map<std::string, std::string> records_;
};

}  // namespace

int main() {
    KeptRecords records;
    shoal::web::BrowserPreferenceStore prefs(
        records, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    shoal::bench::SeedRichestRegion(prefs, shoal::bench::LoadRichestRegion());
    const char* name = shoal::web::BrowserPreferenceStore::kRecordName;
    const std::optional<std::string> text =
        prefs.Flush() ? records.Read(name) : std::optional<std::string>();
    if (!text) {
        std::fprintf(stderr, "richest save: the store wrote no record\n");
        return 1;
    }
    const nlohmann::json line = {{"record", name},
                                 {"text", *text},
                                 {"region", shoal::bench::RichestRegion},
                                 {"regionKey", shoal::game::Level::LastLevelKey}};
    std::printf("%s\n", line.dump().c_str());
    return 0;
}
