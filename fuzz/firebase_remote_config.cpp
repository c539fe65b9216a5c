// The Firebase stand-in's remote-config answer, from the development backend or a file.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz/support/FuzzInput.h"
#include "vendors/firebase/FirebaseStandIn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shoal::fuzz::QuietLogs();
    std::map<std::string, std::string> values;
    std::string problem;
    shoal::vendors::FirebaseStandIn::ParseRemoteConfig(shoal::fuzz::Text(data, size), values,
                                                       problem);
    return 0;
}
