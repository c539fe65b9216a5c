// A stand-in's behaviour file, read as each stand-in reads it.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzInput.h"
#include "vendors/adjust/AdjustStandIn.h"
#include "vendors/common/VendorConfig.h"
#include "vendors/firebase/FirebaseStandIn.h"

// Parses the input into one configuration, builds both the Firebase and the Adjust behaviour from
// it, then reads two numbers from each section of "formats". The results are dropped, as the
// harness only exercises the reading.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shoal::fuzz::QuietLogs();
    const auto config = shoal::vendors::VendorConfig::Parse(shoal::fuzz::Text(data, size), "fuzz");
    shoal::vendors::FirebaseBehaviour::From(config);
    shoal::vendors::AdjustBehaviour::From(config);
    for (const auto& section : config.Sections("formats")) {
        section.Number("fillRate", 0.9, 0.0, 1.0);
        section.Integer("latencyMilliseconds", 100, 0, 60000);
    }
    return 0;
}
