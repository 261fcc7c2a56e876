#pragma once
/// `--record FILE`: writes the input a play session feeds as an input script that
/// `--headless --input FILE` replays.
///
/// The recorder listens where devices, on-screen controls and scripts meet (InputFeed), so it sees
/// keys, virtual buttons and axis values after bindings have been applied, each in the frame it
/// counts in; a replay feeds the same values in the same frames. Start it before the first frame
/// of the session. The replay matches when the session's frames have the replay's frame time
/// (a windowed session with varying frame times drifts from a fixed-step replay).
#include "rt/input/Input.hpp"
#include "rt/input/Script.hpp"

#include <string>
#include <vector>

namespace rt {

class InputRecorder {
public:
    InputRecorder() = default;
    /// Stops a recording still running, writing its file.
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Starts recording, replacing any recorder already running; file (may be empty) is written
    /// by stop(). Earlier events are dropped.
    void start(std::string file = {});
    /// Stops and writes the script to the file given to start. Returns false, with one log line,
    /// when the file cannot be written.
    bool stop();
    bool recording() const;

    const std::vector<InputEvent>& events() const { return events_; }
    /// The events as an input script, under a comment line.
    std::string script() const;

    /// Notes a UI button pressed by a pointer, for the recording running (if any); the UI calls
    /// this when a pointer click lands on a button.
    static void recordClick(const std::string& objectPath);

private:
    void onChange(const InputFeed::Change& change);

    std::string file_;
    std::vector<InputEvent> events_;
};

} // namespace rt
