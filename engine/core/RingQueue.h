#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace shoal::engine {

// A first-in first-out queue over one growing buffer. Unlike std::deque, whose blocks come and go
// as a queue moves through them, it allocates only when it holds more than ever before: pools
// that take and give back objects all the time then cost nothing in steady play.
template <class T>
class RingQueue {
  public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    T& front() { return buffer_[head_]; }

    void push_back(T value) {
        if (count_ == buffer_.size()) {
            Grow();
        }
        buffer_[(head_ + count_) % buffer_.size()] = std::move(value);
        ++count_;
    }

    void pop_front() {
        buffer_[head_] = T();
        head_ = (head_ + 1) % buffer_.size();
        --count_;
    }

  private:
    void Grow() {
        std::vector<T> larger(buffer_.empty() ? 8 : buffer_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) {
            larger[i] = std::move(buffer_[(head_ + i) % buffer_.size()]);
        }
        buffer_ = std::move(larger);
        head_ = 0;
    }

    std::vector<T> buffer_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace shoal::engine
