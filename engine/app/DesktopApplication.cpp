#include "engine/app/DesktopApplication.h"

#include <sys/utsname.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace shoal::engine {
namespace {

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Resource names are plain file names ("GameConfig_shoal-dev_1.0.0" has dots): nothing that
// could climb out of the resource folders or name a hidden file.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.' ||
        name.find("..") != std::string::npos) {
        return false;
    }
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::string NewDeviceId(std::optional<std::uint64_t> seed) {
    std::random_device system;
    std::mt19937 seeded(static_cast<std::mt19937::result_type>(seed.value_or(0)));
    auto source = [&]() -> unsigned { return seed ? seeded() : system(); };
    std::array<unsigned, 4> words{source(), source(), source(), source()};
    char text[40];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", words[0], words[1], words[2], words[3]);
    return text;
}

}  // namespace

DesktopApplication::DesktopApplication(ApplicationSettings settings)
    : settings_(std::move(settings)) {
    if (settings_.dataFolder.empty()) {
        settings_.dataFolder = DefaultDataFolder();
    }
    std::error_code error;
    std::filesystem::create_directories(settings_.dataFolder, error);
    if (error) {
        Log::Error("cannot create the data folder " + settings_.dataFolder.string() + ": " +
                   error.message());
    }
    deviceModel_ = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (deviceModel_.empty()) {
        deviceModel_ = "Linux PC";
    }
    utsname system{};
    operatingSystem_ =
        uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "Linux";
    deviceId_ = LoadOrCreateDeviceId();
}

std::filesystem::path DesktopApplication::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "shoal";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "shoal";
    }
    return std::filesystem::temp_directory_path() / "shoal";
}

std::string DesktopApplication::LanguageName(const std::string& locale) {
    static const std::array<std::pair<const char*, const char*>, 16> names{{
        {"en", "English"},
        {"hi", "Hindi"},
        {"de", "German"},
        {"fr", "French"},
        {"es", "Spanish"},
        {"pt", "Portuguese"},
        {"it", "Italian"},
        {"ru", "Russian"},
        {"ja", "Japanese"},
        {"ko", "Korean"},
        {"zh", "Chinese"},
        {"ar", "Arabic"},
        {"tr", "Turkish"},
        {"nl", "Dutch"},
        {"pl", "Polish"},
        {"uk", "Ukrainian"},
    }};
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [known, name] : names) {
        if (code == known) {
            return name;
        }
    }
    return "Unknown";
}

std::string DesktopApplication::SystemLanguage() const {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return LanguageName(value);
        }
    }
    return "Unknown";
}

std::optional<std::string> DesktopApplication::LoadTextResource(const std::string& name) const {
    if (!IsPlainName(name)) {
        Log::Warning("refused the resource name '" + name + "'");
        return std::nullopt;
    }
    for (const auto& folder : settings_.resourceFolders) {
        for (const char* extension : {".json", ".txt", ""}) {
            std::filesystem::path path = folder / (name + extension);
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error)) {
                return ReadWholeFile(path);
            }
        }
    }
    return std::nullopt;
}

bool DesktopApplication::OpenUrl(const std::string& url) {
    // A desktop build has no store app to hand the page to; keeping the request lets the window
    // show it and tests check it.
    Log::Info("open URL requested: " + url);
    openedUrls_.push_back(url);
    return true;
}

std::string DesktopApplication::LoadOrCreateDeviceId() const {
    std::filesystem::path path = settings_.dataFolder / "device-id";
    std::string id = ReadFirstLine(path);
    if (id.size() == 32) {
        return id;
    }
    id = NewDeviceId(settings_.deviceIdSeed);
    std::ofstream file(path, std::ios::trunc);
    file << id << '\n';
    return id;
}

}  // namespace shoal::engine
