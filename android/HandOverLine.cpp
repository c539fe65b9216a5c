#include "android/HandOverLine.h"

#include <charconv>
#include <cstdint>

namespace shoal::android {
namespace {

constexpr int kFields = 15;

void AppendText(std::string& line, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\':
                line.append("\\\\");
                break;
            case '\t':
                line.append("\\t");
                break;
            case '\n':
                line.append("\\n");
                break;
            default:
                line.push_back(c);
        }
    }
}

template <class Integer>
void AppendNumber(std::string& line, Integer value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

// The next field of `rest`, unescaped; false at a malformed escape.
bool NextField(std::string_view& rest, std::string& field) {
    field.clear();
    std::size_t i = 0;
    for (; i < rest.size() && rest[i] != '\t'; ++i) {
        if (rest[i] != '\\') {
            field.push_back(rest[i]);
            continue;
        }
        if (++i == rest.size()) {
            return false;
        }
        switch (rest[i]) {
            case '\\':
                field.push_back('\\');
                break;
            case 't':
                field.push_back('\t');
                break;
            case 'n':
                field.push_back('\n');
                break;
            default:
                return false;
        }
    }
    rest.remove_prefix(i < rest.size() ? i + 1 : i);
    return true;
}

template <class Integer>
bool ToNumber(const std::string& text, Integer& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

void AppendHandOverLine(std::string& line, const engine::net::BackendEvent& event) {
    const auto text = [&](std::string_view value) {
        AppendText(line, value);
        line.push_back('\t');
    };
    text(event.eventId);
    text(event.gameId);
    text(event.eventName);
    AppendNumber(line, event.level);
    line.push_back('\t');
    AppendNumber(line, event.stage);
    line.push_back('\t');
    text(event.context);
    text(event.appVersion);
    text(event.device);
    text(event.deviceId);
    text(event.deviceIdfa);
    text(event.deviceOs);
    text(event.fps);
    text(event.source);
    text(event.campaign);
    AppendNumber(line, event.clientTimeMs);
    line.push_back('\n');
}

std::optional<engine::net::BackendEvent> ParseHandOverLine(std::string_view line) {
    std::string fields[kFields];
    for (std::string& field : fields) {
        if (line.empty() && &field != &fields[kFields - 1]) {
            return std::nullopt;
        }
        if (!NextField(line, field)) {
            return std::nullopt;
        }
    }
    engine::net::BackendEvent event;
    if (!line.empty() || fields[0].empty() || !ToNumber(fields[3], event.level) ||
        !ToNumber(fields[4], event.stage) || !ToNumber(fields[14], event.clientTimeMs)) {
        return std::nullopt;
    }
    event.eventId = std::move(fields[0]);
    event.gameId = std::move(fields[1]);
    event.eventName = std::move(fields[2]);
    event.context = std::move(fields[5]);
    event.appVersion = std::move(fields[6]);
    event.device = std::move(fields[7]);
    event.deviceId = std::move(fields[8]);
    event.deviceIdfa = std::move(fields[9]);
    event.deviceOs = std::move(fields[10]);
    event.fps = std::move(fields[11]);
    event.source = std::move(fields[12]);
    event.campaign = std::move(fields[13]);
    return event;
}

}  // namespace shoal::android
