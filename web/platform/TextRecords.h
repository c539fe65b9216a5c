#pragma once

#include <optional>
#include <string>

namespace shoal::web {

// Named text records that outlive the page (the browser's localStorage); a store in memory
// stands in for it in tests.
class TextRecords {
  public:
    virtual ~TextRecords() = default;
    virtual std::optional<std::string> Read(const std::string& name) const = 0;
    // False when the browser refused the write (storage full or disabled).
    virtual bool Write(const std::string& name, const std::string& text) = 0;
};

}  // namespace shoal::web
