#include "rt/input/Script.hpp"

#include "rt/core/Log.hpp"
#include "rt/input/Input.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rt {
namespace {

// The views point into the given line, so they are valid only as long as its text. Carriage
// returns count as blanks, which lets files with Windows line ends parse.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

/// A word of the script as an error message shows it: quoted, cut short, control bytes masked, so
/// a binary file still gives one readable line.
std::string shownWord(std::string_view word) {
    constexpr size_t kLongest = 40;
    std::string out = "'";
    for (size_t i = 0; i < word.size() && i < kLongest; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    if (word.size() > kLongest) out += "...";
    return out + "'";
}

// Key names are tried first, then virtual buttons. Buttons are fed as the default Script source,
// so a release here does not let go of a button that a pad still holds.
void setDown(const std::string& name, bool down) {
    if (const Key k = keyByName(name); k != Key::None) {
        InputFeed::setKey(k, down);
    } else {
        InputFeed::setButton(name, down);
    }
}

// These words must match the ones parse() accepts, or formatted events could not be read back.
const char* actionName(InputEvent::Action a) {
    switch (a) {
    case InputEvent::Action::Press: return "press";
    case InputEvent::Action::Release: return "release";
    case InputEvent::Action::Tap: return "tap";
    case InputEvent::Action::Axis: return "axis";
    case InputEvent::Action::Click: return "click";
    }
    return "?";
}

} // namespace

bool InputScript::parse(std::string_view text, const std::string& file, std::string& error) {
    // Events collect in a local list, so a faulty line leaves the events loaded earlier untouched.
    std::vector<InputEvent> parsed;
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline takes all remaining text; emptying the view then ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto parts = words(line);
        if (parts.empty()) continue;
        const std::string where = file + ":" + std::to_string(lineNumber) + ": ";
        auto fail = [&](const std::string& what) {
            error = where + what;
            return false;
        };
        // Checked before any indexing: the code below reads the first three words freely.
        if (parts.size() < 3) return fail("expected FRAME ACTION NAME [VALUE]");
        InputEvent event{};
        const auto [fp, fec] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), event.frame);
        // The end pointer must reach the end of the word, otherwise "12x" would pass as frame 12.
        if (fec != std::errc() || fp != parts[0].data() + parts[0].size() || event.frame == 0) {
            return fail("expected a frame number of 1 or more, got " + shownWord(parts[0]));
        }
        const std::string_view action = parts[1];
        event.name = std::string(parts[2]);
        if (action == "press" || action == "release" || action == "tap") {
            event.action = action == "press" ? InputEvent::Action::Press
                         : action == "release" ? InputEvent::Action::Release : InputEvent::Action::Tap;
            // Unknown names are refused here because setButton() ignores them silently during
            // replay.
            if (keyByName(event.name) == Key::None && !InputFeed::isButtonName(event.name)) {
                return fail("expected a key or on-screen button, got " + shownWord(event.name));
            }
            if (parts.size() != 3) return fail("expected nothing after the name");
        } else if (action == "axis") {
            event.action = InputEvent::Action::Axis;
            if (!InputFeed::isAxisName(event.name)) return fail("expected an axis name, got " + shownWord(event.name));
            if (parts.size() != 4) return fail("expected an axis value");
            const std::string_view value = parts[3];
            // from_chars, not strtof: the result must not depend on the process locale.
            const auto [vp, vec] = std::from_chars(value.data(), value.data() + value.size(), event.value);
            // NaN needs the finite check, since both range comparisons are false for it.
            if (vec != std::errc() || vp != value.data() + value.size() || !std::isfinite(event.value) ||
                event.value < -1.0f || event.value > 1.0f) {
                return fail("expected an axis value from -1 to 1, got " + shownWord(value));
            }
        } else if (action == "click") {
            event.action = InputEvent::Action::Click;
            if (parts.size() != 3) return fail("expected one object path (no spaces)");
        } else {
            return fail("expected press, release, tap, axis or click, got " + shownWord(action));
        }
        parsed.push_back(std::move(event));
    }
    // The order by frame is what the binary search in apply() relies on. A stable sort keeps
    // events of one frame in file order, so a press written before a release is also fed first.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    events_ = std::move(parsed);
    return true;
}

bool InputScript::load(const std::string& file, std::string& error) {
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = file + ": is a folder, not an input script";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), file, error);
}

// Meant to be called once per frame: a second call with the same frame would feed its events
// again. Events of a frame that is skipped are never fed, as only exact matches count.
void InputScript::apply(uint64_t frame) {
    // Taps from the previous call are released before new events are fed. A tap at frame 10 is
    // thus let go at frame 11, and a press of the same name at 11 still registers as a new one.
    for (const auto& name : tapsToRelease_) setDown(name, false);
    tapsToRelease_.clear();
    // With events at frames 3, 5, 5 and 9, frame 5 starts at the second event and the loop stops
    // at 9.
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const InputEvent& e, uint64_t f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        switch (it->action) {
        case InputEvent::Action::Press: setDown(it->name, true); break;
        case InputEvent::Action::Release: setDown(it->name, false); break;
        case InputEvent::Action::Tap:
            setDown(it->name, true);
            tapsToRelease_.push_back(it->name);
            break;
        case InputEvent::Action::Axis: InputFeed::setAxis(it->name, it->value); break;
        case InputEvent::Action::Click:
            if (clickHandler) clickHandler(it->name);
            else log("input script: click '" + it->name + "': no UI to click in this run");
            break;
        }
    }
}

std::string InputScript::format(const std::vector<InputEvent>& events) {
    std::ostringstream out;
    for (const auto& e : events) {
        out << e.frame << ' ' << actionName(e.action) << ' ' << e.name;
        // Only axis events get a fourth word; parse() rejects one after the other actions. An axis
        // event reads like "12 axis Horizontal 0.5".
        if (e.action == InputEvent::Action::Axis) {
            // Shortest text that reads back as the same float, so a replay feeds identical values.
            char buffer[32];
            const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, e.value);
            // to_chars writes no terminating zero, so the length comes from its end pointer.
            out << ' ' << std::string_view(buffer, ec == std::errc() ? end - buffer : 0);
        }
        out << '\n';
    }
    return out.str();
}

} // namespace rt
