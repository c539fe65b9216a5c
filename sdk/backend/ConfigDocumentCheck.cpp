#include "sdk/backend/ConfigDocumentCheck.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace shoal::sdk {
namespace {

// Follows the parser's events only to count the depth; the parser itself keeps an explicit stack.
class DepthCounter final : public nlohmann::json::json_sax_t {
  public:
    int deepest = 0;
    std::string parseError;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::json::exception& error) override {
        parseError = error.what();
        return false;
    }

  private:
    bool Enter() {
        ++depth_;
        deepest = std::max(deepest, depth_);
        return depth_ <= ConfigDocumentLimits::MaxDepth;
    }
    bool Leave() {
        --depth_;
        return true;
    }

    int depth_ = 0;
};

}  // namespace

void CheckConfigDocument(std::string_view text) {
    if (text.size() > ConfigDocumentLimits::MaxBytes) {
        throw std::invalid_argument("configuration document of " + std::to_string(text.size()) +
                                    " bytes is larger than the limit of " +
                                    std::to_string(ConfigDocumentLimits::MaxBytes) + " bytes");
    }
    DepthCounter counter;
    nlohmann::json::sax_parse(text, &counter);
    if (counter.deepest > ConfigDocumentLimits::MaxDepth) {
        throw std::invalid_argument("configuration document nests deeper than " +
                                    std::to_string(ConfigDocumentLimits::MaxDepth) + " levels");
    }
    if (!counter.parseError.empty()) {
        throw std::invalid_argument("configuration document is not JSON: " + counter.parseError);
    }
}

}  // namespace shoal::sdk
