#include "android/AdvertisingIdLookup.h"

#include <fstream>
#include <system_error>

#include "android/NativeLog.h"
#include "android/RandomUuid.h"

namespace shoal::android {
namespace {

constexpr const char* kOrigin = "AdvertisingIdLookup";

std::string ReadFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Written beside the target and renamed over it, so a crash never leaves half an id behind.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    auto temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text << '\n';
        if (!out.flush()) {
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace

AdvertisingIdLookup::AdvertisingIdLookup(std::filesystem::path idFile,
                                         std::chrono::milliseconds delay,
                                         platform::IScheduler& scheduler)
    : idFile_(std::move(idFile)), delay_(delay), worker_(scheduler.NewWorker(kOrigin)) {}

void AdvertisingIdLookup::Start() {
    std::lock_guard lock(mutex_);
    if (running_) {
        return;
    }
    running_ = true;
    worker_->Post([this] { Lookup(); }, delay_);
}

bool AdvertisingIdLookup::Running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

std::string AdvertisingIdLookup::Id() const {
    std::lock_guard lock(mutex_);
    return id_;
}

void AdvertisingIdLookup::Lookup() {
    std::string id = LoadOrCreateId();
    std::lock_guard lock(mutex_);
    id_ = std::move(id);
    running_ = false;
}

std::string AdvertisingIdLookup::LoadOrCreateId() const {
    std::error_code error;
    if (std::filesystem::exists(idFile_, error)) {
        std::string stored = ReadFirstLine(idFile_);
        if (IsUuidText(stored)) {
            return stored;
        }
        LogNative(kOrigin, "ignoring malformed advertising id in " + idFile_.string() +
                               "; generating a new one");
    }
    std::string fresh = NewRandomUuid();
    if (!WriteAtomically(idFile_, fresh)) {
        // An id that changes every start would be worse than none.
        LogNative(kOrigin,
                  "could not store the advertising id in " + idFile_.string() + "; reporting none");
        return {};
    }
    return fresh;
}

}  // namespace shoal::android
