#pragma once

#include <memory>

namespace shoal::game {

// Lets a routine that outlives an object ask whether the object is still there: the token ends
// with its holder, and a copy (of a template) gets a token of its own.
class Lifetime {
  public:
    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<const void> Watch() const { return _token; }

  private:
    std::shared_ptr<const char> _token = std::make_shared<const char>('\0');
};

}  // namespace shoal::game
