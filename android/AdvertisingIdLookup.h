#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace shoal::android {

// The desktop stand-in for the platform's advertising-id service: an id generated once per
// installation and kept in a file, handed out by a background lookup that may be slowed down to
// behave like the real, asynchronous one.
class AdvertisingIdLookup {
  public:
    AdvertisingIdLookup(std::filesystem::path idFile, std::chrono::milliseconds delay);
    ~AdvertisingIdLookup();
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
    std::condition_variable stop_;
    bool stopping_ = false;
    bool running_ = false;
    std::string id_;
    std::thread thread_;
};

}  // namespace shoal::android
