#pragma once
/// The path of one run through a level, as the ghost of the best run replays it: where the
/// character's picture was, which way it faced and which frame of which animation state it
/// showed, one pose for each 1/60 s of the run's game time.
///
/// Kept in a text file of its own: a header naming the level and the run's time, the state names,
/// one line per pose ("time x y facing size state frame", the time written exactly) and a last line with a checksum of all that
/// comes before it, so a file cut short or changed by hand is known as damaged.
#include "rt/core/Math.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmoor {

struct RunPose {
    /// Game seconds since the run began.
    float time = 0.0f;
    rt::Vec2 position{0.0f};
    bool facingLeft = false;
    /// The picture's scale (the character grows out of the start vortex).
    float size = 1.0f;
    /// Index into RunPath::states; -1 when the character had no animation state.
    int state = -1;
    int frame = 0;
};

class RunPath {
public:
    /// Build index of the level.
    int level = 0;
    /// The run's time in milliseconds of game time.
    int milliseconds = 0;
    std::vector<std::string> states;
    /// In order of time.
    std::vector<RunPose> poses;

    /// Poses are kept one per this much game time at most: a faster screen adds none, and a long
    /// run grows the path by its length, not by its frame rate.
    static constexpr float kPoseInterval = 1.0f / 60.0f;
    /// Half an hour of poses; a longer run keeps its time but its ghost stops there.
    static constexpr size_t kMostPoses = 30 * 60 * 60;
    /// Room made at the start of a recording, so the first minutes record without allocating.
    static constexpr size_t kReservedPoses = 5 * 60 * 60;
    static constexpr size_t kReservedStates = 32;

    /// An empty path with room made for a recording.
    static RunPath forRecording();

    /// Adds a pose, showing the named animation state, unless the last one is less than
    /// kPoseInterval before it.
    void record(RunPose pose, std::string_view state);
    /// The pose at a run time: the place and size between the poses around it, the rest from the
    /// earlier one; before the first pose, the first. False past the last pose: the run was over.
    bool poseAt(float time, RunPose& pose) const;

    std::string serialize() const;
    /// Reads a serialized path; on a damaged text, none and the reason in error.
    static std::optional<RunPath> parse(std::string_view text, std::string& error);
};

} // namespace Quillmoor
