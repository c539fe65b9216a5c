#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/IScheduler.h"

namespace shoal::android {

// The desktop stand-in for the platform's advertising-id service: an id generated once per
// installation and kept in a file, handed out by a lookup on a worker of the scheduler that may be
// slowed down to behave like the real, asynchronous one.
class AdvertisingIdLookup {
  public:
    AdvertisingIdLookup(std::filesystem::path idFile, std::chrono::milliseconds delay,
                        platform::IScheduler& scheduler);
    AdvertisingIdLookup(const AdvertisingIdLookup&) = delete;
    AdvertisingIdLookup& operator=(const AdvertisingIdLookup&) = delete;

    // Starts a lookup unless one is running.
    void Start();
    bool Running() const;
    // Empty until a lookup has finished, and when the id could not be stored.
    std::string Id() const;

  private:
    void Lookup();
    std::string LoadOrCreateId() const;

    const std::filesystem::path idFile_;
    const std::chrono::milliseconds delay_;
    mutable std::mutex mutex_;
    bool running_ = false;
    std::string id_;
    // Last: it ends first, dropping a lookup that has not begun.
    std::unique_ptr<platform::IWorker> worker_;
};

}  // namespace shoal::android
