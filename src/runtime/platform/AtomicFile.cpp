#include "rt/platform/AtomicFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace rt {

namespace {

std::string failure(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

/// Writes every byte (write may take fewer than asked) and makes them durable.
std::string writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return failure("cannot write", path);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    if (::fsync(fd) != 0) return failure("cannot flush", path);
    return {};
}

/// Makes the rename itself durable: the folder's entry list is flushed too.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string writeFileAtomically(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) return "cannot create " + target.parent_path().string() + ": " + ec.message();
    }
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("cannot create", temporary);
    std::string error = writeAll(fd, bytes, temporary);
    if (::close(fd) != 0 && error.empty()) error = failure("cannot close", temporary);
    if (error.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) error = failure("cannot replace", path);
    if (!error.empty()) {
        std::filesystem::remove(temporary, ec);
        return error;
    }
    syncFolder(target.parent_path());
    return {};
}

} // namespace rt
