// The behaviour files of the ads stack's stand-ins: mediation, pre-bid, ad quality, consent.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzInput.h"
#include "vendors/adquality/AdQualityStandIn.h"
#include "vendors/googleads/ConsentStandIn.h"
#include "vendors/mediation/MediationBehaviour.h"
#include "vendors/prebid/PrebidStandIn.h"

// Gives the same input text to four behaviour parsers in turn, with the logs quieted first. Their
// results are dropped, so an input fails through a crash or an exception that escapes, not through
// a comparison.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shoal::fuzz::QuietLogs();
    const std::string text = shoal::fuzz::Text(data, size);
    shoal::vendors::ParseMediationBehaviour(text);
    shoal::vendors::ParsePrebidBehaviour(text);
    shoal::vendors::ParseAdQualityBehaviour(text);
    shoal::vendors::ParseConsentBehaviour(text);
    return 0;
}
