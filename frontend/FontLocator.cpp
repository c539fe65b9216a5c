/*
 * Turns several sources into at most one font path. Each source answers with an optional path and
 * Find takes the first that holds one, so a source that fails just passes the question on.
 * DescribeSearch does no searching; it names the same sources, sharing the path list and the build
 * switch, for the error text.
 */
#include "frontend/FontLocator.h"

#include <cstdlib>
#include <system_error>

#ifdef SHOAL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace shoal::frontend {
namespace {

// Checks for a regular file, following links; the error_code overload makes a missing path or a
// failed lookup count as false instead of throwing.
bool IsReadableFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::filesystem::path> FromEnvironment() {
    const char* named = std::getenv(FontLocator::EnvironmentVariable);
    // An unset or empty variable, or one that names no regular file, gives nothing, and Find goes
    // on to fontconfig.
    if (named != nullptr && *named != '\0' && IsReadableFile(named)) {
        return std::filesystem::path(named);
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FromFontconfig() {
#ifdef SHOAL_HAVE_FONTCONFIG
    // A configuration of our own, destroyed after the question, leaves nothing of fontconfig's
    // behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book"));
    // Fontconfig needs both substitutions before a match: the configuration's rules, then defaults
    // for what the pattern leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
            // The string belongs to `match`, so it is copied into a path before that pattern is
            // destroyed.
            std::filesystem::path path(reinterpret_cast<const char*>(file));
            // fontconfig falls back to any font; only a TrueType file can be opened here.
            if (IsReadableFile(path) && path.extension() == ".ttf") {
                found = path;
            }
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
#else
    return std::nullopt;
#endif
}

}  // namespace

// Built on the first call and kept; earlier entries win in Find.
const std::vector<std::filesystem::path>& FontLocator::KnownPaths() {
    static const std::vector<std::filesystem::path> paths{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    };
    return paths;
}

std::optional<std::filesystem::path> FontLocator::Find() const {
    if (auto named = FromEnvironment()) {
        return named;
    }
    if (auto matched = FromFontconfig()) {
        return matched;
    }
    for (const auto& path : KnownPaths()) {
        if (IsReadableFile(path)) {
            return path;
        }
    }
    return std::nullopt;
}

std::string FontLocator::DescribeSearch() const {
    std::string text = std::string("no TrueType font found (looked at $") + EnvironmentVariable;
#ifdef SHOAL_HAVE_FONTCONFIG
    text += ", fontconfig \"DejaVu Sans\"";
#endif
    for (const auto& path : KnownPaths()) {
        text += ", " + path.string();
    }
    text += "); install one with: sudo apt-get install fonts-dejavu-core";
    return text;
}

}  // namespace shoal::frontend
