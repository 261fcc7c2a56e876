#pragma once
/// Files that are either wholly the old version or wholly the new one, whatever happens while
/// they are written: the bytes go to "<path>.tmp" in the same folder, are flushed to the disk,
/// and the finished file is renamed over the old one (a rename within one file system replaces
/// it in one step). A write that fails leaves the old file as it was and no temporary behind.
#include <string>
#include <string_view>

namespace rt {

/// Writes bytes to path as described above, creating the folder if needed. Returns an empty
/// string on success, else what failed.
std::string writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace rt
