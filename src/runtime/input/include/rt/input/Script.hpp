#pragma once
/// Input scripts: scripted play for headless runs and tests, and what --record writes.
///
/// One event a line, `FRAME ACTION NAME [VALUE]`, `#` starts a comment. ACTION is press (down
/// from that frame, held until released), release, tap (down that frame, up the next), axis
/// (value from that frame on) or click (a UI button, by object path, pressed as a pointer
/// would). NAME is a key, an on-screen control or an input axis.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct InputEvent {
    enum class Action { Press, Release, Tap, Axis, Click } action;
    uint64_t frame = 0;
    std::string name;
    float value = 0.0f;
};

class InputScript {
public:
    /// Parses a script; on a fault returns false and sets error to one line naming the file and
    /// line number.
    bool parse(std::string_view text, const std::string& file, std::string& error);
    bool load(const std::string& file, std::string& error);

    /// Feeds the events of this frame (frames count from 1) into the input state. Clicks go to
    /// clickHandler (the UI layer finds and presses the button).
    void apply(uint64_t frame);
    std::function<void(const std::string& path)> clickHandler;

    const std::vector<InputEvent>& events() const { return events_; }
    /// Writes events back in script form.
    static std::string format(const std::vector<InputEvent>& events);

private:
    std::vector<InputEvent> events_;
    std::vector<std::string> tapsToRelease_;
};

} // namespace rt
