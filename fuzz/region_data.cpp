// A region's tuning file from content/regions, as the scene builder loads it.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "content/scenes/RegionData.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/ScratchFolder.h"
#include "support/SdkHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shoal::fuzz::QuietLogs();
    const shoal::fuzz::ScratchFolder folder;
    const auto file = folder.path / "Lake1.json";
    shoal::sdk::testing::WriteText(file, shoal::fuzz::Text(data, size));
    shoal::content::LoadRegionData(file, "Lake1");
    return 0;
}
