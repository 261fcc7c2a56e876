#pragma once
// Every test fails when a call point stops on an exception (the call guard logs a line with
// " stopped: " and the game goes on, so nothing else would notice), unless the test says it
// expects that fault with an ExpectStopped in scope.
#include <string>

namespace test {

/// Lines that contain this are call points the call guard stopped.
inline constexpr const char* kStoppedMarker = " stopped: ";

/// While in scope, "stopped:" lines containing `text` are expected: they are counted here
/// instead of failing the test. Leaving scope without having seen one fails the test.
class ExpectStopped {
public:
    explicit ExpectStopped(std::string text);
    ~ExpectStopped();
    ExpectStopped(const ExpectStopped&) = delete;
    ExpectStopped& operator=(const ExpectStopped&) = delete;

    /// How many matching lines were logged so far.
    int seen() const { return seen_; }
    /// Counts the line when it matches; the watch asks every expectation in scope.
    bool consume(const std::string& line);

private:
    std::string text_;
    int seen_ = 0;
};

} // namespace test
