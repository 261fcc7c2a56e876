#include "CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

// Accepts plain decimal digits only and requires that they use up the whole text. Empty text,
// "-1", " 5", "12x" and numbers beyond 64 bits all fail. After a failure such as "12x", out may
// already hold 12, so callers must go by the result.
bool parseUnsigned(const std::string& text, uint64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}

const char* usage() {
    return "usage: quillmoor [--level N | --scene NAME|FILE] [--save FILE] [--record FILE]\n"
           "       quillmoor --headless --frames N [--dt S] [--seed N] [--input FILE] [--dump FILE] [--dump-at F1,F2,...]\n"
           "       quillmoor --screenshot FILE --frames N [--level N | --scene NAME|FILE] [--input FILE]\n"
           "       quillmoor --check [PATH...]\n"
           "       quillmoor --export-tiled-types FILE.tiled-project\n";
}

bool playersOwnGame(const Options& options) { return options.mode == Options::Mode::Play; }

std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    bool headless = false;
    bool framesGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--level") {
            uint64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseUnsigned(v, n) || n > 1000) {
                error = "--level needs a build index, got '" + v + "'";
                return std::nullopt;
            }
            o.level = static_cast<int>(n);
        } else if (arg == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (arg == "--save") {
            if (!value(o.saveFile)) return std::nullopt;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseUnsigned(v, o.frames) || o.frames > 100000000) {
                error = "--frames needs a whole number of frames, got '" + v + "'";
                return std::nullopt;
            }
            framesGiven = true;
        } else if (arg == "--dt") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            const float dt = std::strtof(v.c_str(), &end);
            if (end != v.c_str() + v.size() || !std::isfinite(dt) || dt <= 0.0f || dt > 1.0f) {
                error = "--dt needs seconds per frame between 0 and 1, got '" + v + "'";
                return std::nullopt;
            }
            o.dt = dt;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseUnsigned(v, o.seed)) {
                error = "--seed needs a whole number, got '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (arg == "--dump") {
            if (!value(o.dumpFile)) return std::nullopt;
        } else if (arg == "--dump-at") {
            if (!value(v)) return std::nullopt;
            size_t start = 0;
            while (start <= v.size()) {
                const size_t comma = v.find(',', start);
                const std::string part = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                uint64_t frame = 0;
                if (!parseUnsigned(part, frame)) {
                    error = "--dump-at needs frame numbers separated by commas, got '" + v + "'";
                    return std::nullopt;
                }
                o.dumpAt.push_back(frame);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (arg == "--record") {
            if (!value(o.recordFile)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotFile)) return std::nullopt;
            o.mode = Options::Mode::Screenshot;
        } else if (arg == "--export-tiled-types") {
            if (!value(o.tiledProjectFile)) return std::nullopt;
            o.mode = Options::Mode::ExportTiledTypes;
        } else if (arg == "--check") {
            o.mode = Options::Mode::Check;
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkPaths.push_back(args[++i]);
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    if (headless) {
        if (o.mode != Options::Mode::Play) {
            error = "--headless cannot be combined with --screenshot, --check or --export-tiled-types";
            return std::nullopt;
        }
        o.mode = Options::Mode::Headless;
        if (!framesGiven) {
            error = "--headless needs --frames N";
            return std::nullopt;
        }
    }
    if (o.mode == Options::Mode::Screenshot && !framesGiven) {
        error = "--screenshot needs --frames N";
        return std::nullopt;
    }
    if (o.level && !o.scene.empty()) {
        error = "give --level or --scene, not both";
        return std::nullopt;
    }
    if (o.mode != Options::Mode::Headless && (!o.dumpFile.empty() || !o.dumpAt.empty())) {
        error = "--dump and --dump-at belong to --headless runs";
        return std::nullopt;
    }
    if (o.mode != Options::Mode::Headless && o.mode != Options::Mode::Screenshot && !o.inputFile.empty()) {
        error = "--input belongs to --headless and --screenshot runs";
        return std::nullopt;
    }
    return o;
}

} // namespace app
