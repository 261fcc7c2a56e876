/*
 * Turns changes of the fed input state into script events and writes them as text that InputScript
 * can parse back. Starting hooks the one change listener of InputFeed, each reported change
 * appends an event, and stopping unhooks it and writes the file. A file-local pointer names the
 * recorder that is running, at most one at a time; clicks reach it through that pointer.
 */
#include "rt/input/Recorder.hpp"

#include "rt/core/Log.hpp"

#include <fstream>

namespace rt {
namespace {
InputRecorder* running = nullptr;
}

InputRecorder::~InputRecorder() {
    if (recording()) stop();
}

void InputRecorder::start(std::string file) {
    // InputFeed holds a single listener, so another recorder must finish and write its file first.
    // Restarting the same recorder drops its unsaved events.
    if (running && running != this) running->stop();
    file_ = std::move(file);
    events_.clear();
    running = this;
    InputFeed::setChangeListener([this](const InputFeed::Change& change) { onChange(change); });
}

bool InputRecorder::stop() {
    if (!recording()) return true;
    InputFeed::setChangeListener({});
    running = nullptr;
    // Without a file name the events stay in memory, where script() still reads them.
    if (file_.empty()) return true;
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << script();
    // Closing flushes, so a late write error shows in the check below.
    out.close();
    if (!out) {
        log("--record: cannot write '" + file_ + "'");
        return false;
    }
    log("--record: wrote " + std::to_string(events_.size()) + " input events to '" + file_ + "'");
    return true;
}

bool InputRecorder::recording() const { return running == this; }

std::string InputRecorder::script() const {
    return "# input recorded with --record; replay with --headless --input FILE\n" + InputScript::format(events_);
}

void InputRecorder::recordClick(const std::string& objectPath) {
    if (!running) return;
    // A script word ends at white space; such a path could not be read back.
    if (objectPath.empty() || objectPath.find_first_of(" \t\r\n#") != std::string::npos) {
        log("--record: the click on '" + objectPath + "' cannot be written to an input script (spaces or '#' in the path)");
        return;
    }
    running->events_.push_back({InputEvent::Action::Click, InputFeed::changeFrame(), objectPath, 0.0f});
}

void InputRecorder::onChange(const InputFeed::Change& change) {
    using Kind = InputFeed::Change::Kind;
    InputEvent event{};
    event.frame = change.frame;
    event.name = std::string(change.name);
    if (change.kind == Kind::Axis) {
        event.action = InputEvent::Action::Axis;
        event.value = change.value;
    } else {
        // A tap is recorded as its two changes, a press and a release.
        event.action = change.down ? InputEvent::Action::Press : InputEvent::Action::Release;
    }
    events_.push_back(std::move(event));
}

} // namespace rt
