/*
 * Parses JSON through the library's event interface, with a builder that counts open containers
 * and throws when the limit is passed. Malformed and too deeply nested text both end as
 * std::invalid_argument.
 */
#include "engine/net/DepthLimitedJson.h"

#include <stdexcept>
#include <string>

namespace shoal::engine::net {
namespace {

using nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<json>;

// The library's own document builder, with a count of open objects and arrays.
class DepthCountingBuilder : public DomBuilder {
  public:
    DepthCountingBuilder(json& root, int deepest) : DomBuilder(root), deepest_(deepest) {}

    bool start_object(std::size_t size) {
        Enter();
        return DomBuilder::start_object(size);
    }
    bool end_object() {
        --depth_;
        return DomBuilder::end_object();
    }
    bool start_array(std::size_t size) {
        Enter();
        return DomBuilder::start_array(size);
    }
    bool end_array() {
        --depth_;
        return DomBuilder::end_array();
    }

  private:
    void Enter() {
        // Runs before the base class adds the container. With a limit of 2, [[1]] parses and
        // [[[1]]] throws at the third bracket.
        if (++depth_ > deepest_) {
            throw std::invalid_argument("nested deeper than " + std::to_string(deepest_) +
                                        " levels");
        }
    }

    int deepest_;
    int depth_ = 0;
};

}  // namespace

json ParseDepthLimited(std::string_view text, int deepest) {
    json root;
    DepthCountingBuilder builder(root, deepest);
    try {
        json::sax_parse(text, &builder);
    } catch (const json::exception& error) {
        throw std::invalid_argument(error.what());
    }
    return root;
}

}  // namespace shoal::engine::net
