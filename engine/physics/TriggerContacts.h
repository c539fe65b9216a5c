#pragma once

#include <cstdint>
#include <vector>

namespace shoal::engine {

class Collider;

// Which trigger pairs touch, step after step: feed the pairs overlapping now, then read which
// pairs began and which ended since the previous step. Pairs are keyed by registration serials,
// so a collider that went away and a new one at the same address never match.
class TriggerContacts {
  public:
    struct Pair {
        std::uint64_t firstSerial;
        std::uint64_t secondSerial;
        Collider* first;
        Collider* second;
        bool operator<(const Pair& other) const {
            return firstSerial != other.firstSerial ? firstSerial < other.firstSerial
                                                    : secondSerial < other.secondSerial;
        }
        bool SameAs(const Pair& other) const {
            return firstSerial == other.firstSerial && secondSerial == other.secondSerial;
        }
    };

    void BeginStep();
    void Touching(Pair pair);
    // Sorts this step's pairs and works out the changes.
    void EndStep();
    const std::vector<Pair>& entered() const { return entered_; }
    const std::vector<Pair>& exited() const { return exited_; }
    // Forgets every pair of a collider that left the world.
    void Drop(std::uint64_t serial);
    std::size_t touchingCount() const { return previous_.size(); }

  private:
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Pair> entered_;
    std::vector<Pair> exited_;
};

}  // namespace shoal::engine
