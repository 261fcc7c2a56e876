#include "options/RunPath.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Quillmoor {

namespace {

constexpr std::string_view kHeader = "quillmoor run path 1";
constexpr std::string_view kCheck = "check ";

std::string checksum(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

/// Reads the text line by line, each split into words at single spaces.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}

    bool next(std::string_view& line) {
        if (rest_.empty()) return false;
        const size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return false; // every line ends with a line break
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    std::string_view rest_;
    int number_ = 0;
};

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    while (!line.empty()) {
        const size_t end = line.find(' ');
        out.push_back(line.substr(0, end));
        if (end == std::string_view::npos) break;
        line.remove_prefix(end + 1);
    }
    return out;
}

template <class T>
bool number(std::string_view word, T& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    if (error != std::errc() || end != word.data() + word.size()) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

/// "level N time MS"
bool readHeader(std::string_view line, RunPath& path) {
    const auto w = words(line);
    return w.size() == 4 && w[0] == "level" && number(w[1], path.level) && w[2] == "time" &&
           number(w[3], path.milliseconds) && path.milliseconds > 0;
}

/// "time x y L|R size state frame"
bool readPose(std::string_view line, const RunPath& path, RunPose& pose) {
    const auto w = words(line);
    if (w.size() != 7 || (w[3] != "L" && w[3] != "R")) return false;
    pose.facingLeft = w[3] == "L";
    return number(w[0], pose.time) && number(w[1], pose.position.x) && number(w[2], pose.position.y) &&
           number(w[4], pose.size) && pose.size >= 0.0f && number(w[5], pose.state) && pose.state >= -1 &&
           pose.state < static_cast<int>(path.states.size()) && number(w[6], pose.frame) && pose.frame >= 0 &&
           (path.poses.empty() || pose.time >= path.poses.back().time);
}

} // namespace

RunPath RunPath::forRecording() {
    RunPath path;
    path.poses.reserve(kReservedPoses);
    path.states.reserve(kReservedStates);
    return path;
}

void RunPath::record(RunPose pose, std::string_view state) {
    if (poses.size() >= kMostPoses) return;
    // A little slack, so frames of exactly the interval are not lost to rounding.
    if (!poses.empty() && pose.time - poses.back().time < kPoseInterval * 0.99f) return;
    pose.state = -1;
    if (!state.empty()) {
        const auto known = std::ranges::find(states, state);
        pose.state = static_cast<int>(known - states.begin());
        if (known == states.end()) states.emplace_back(state);
    }
    poses.push_back(pose);
}

bool RunPath::poseAt(float time, RunPose& pose) const {
    if (poses.empty() || time > poses.back().time) return false;
    const auto after = std::ranges::upper_bound(poses, time, {}, &RunPose::time);
    if (after == poses.begin()) {
        pose = poses.front();
        return true;
    }
    const RunPose& before = *(after - 1);
    pose = before;
    if (after != poses.end() && after->time > before.time) {
        const float share = (time - before.time) / (after->time - before.time);
        pose.position = before.position + (after->position - before.position) * share;
        pose.size = before.size + (after->size - before.size) * share;
    }
    pose.time = time;
    return true;
}

std::string RunPath::serialize() const {
    std::string out(kHeader);
    out += "\nlevel " + std::to_string(level) + " time " + std::to_string(milliseconds) + "\n";
    out += "states " + std::to_string(states.size()) + "\n";
    for (const std::string& state : states) out += state + "\n";
    out += "poses " + std::to_string(poses.size()) + "\n";
    char line[128];
    for (const RunPose& p : poses) {
        std::snprintf(line, sizeof line, "%.9g %.4f %.4f %c %.3f %d %d\n", p.time, p.position.x, p.position.y,
                      p.facingLeft ? 'L' : 'R', p.size, p.state, p.frame);
        out += line;
    }
    out += std::string(kCheck) + checksum(out) + "\n";
    return out;
}

std::optional<RunPath> RunPath::parse(std::string_view text, std::string& error) {
    const size_t checkAt = text.rfind(kCheck);
    if (checkAt == std::string_view::npos || (checkAt > 0 && text[checkAt - 1] != '\n') ||
        text.substr(checkAt + kCheck.size()) != checksum(text.substr(0, checkAt)) + "\n") {
        error = "its checksum does not match";
        return std::nullopt;
    }
    RunPath path;
    Lines lines(text.substr(0, checkAt));
    std::string_view line;
    const auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lines.number()) + ": " + what;
        return std::nullopt;
    };
    if (!lines.next(line) || line != kHeader) return fail("not a run path");
    if (!lines.next(line) || !readHeader(line, path)) return fail("expected level and time");
    size_t count = 0;
    if (!lines.next(line) || !line.starts_with("states ") || !number(line.substr(7), count)) {
        return fail("expected the number of states");
    }
    for (size_t i = 0; i < count; ++i) {
        if (!lines.next(line) || line.empty() || line.find(' ') != std::string_view::npos) return fail("expected a state name");
        path.states.emplace_back(line);
    }
    if (!lines.next(line) || !line.starts_with("poses ") || !number(line.substr(6), count) || count > kMostPoses) {
        return fail("expected the number of poses");
    }
    path.poses.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        RunPose pose;
        if (!lines.next(line) || !readPose(line, path, pose)) return fail("expected a pose");
        path.poses.push_back(pose);
    }
    if (lines.next(line)) return fail("more than its poses");
    return path;
}

} // namespace Quillmoor
