#include "rt/platform/Application.hpp"

#include "rt/core/Log.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace rt {
namespace {

bool quitFlag = false;
std::function<bool(const std::string&)> urlOpener;

constexpr std::string_view kScheme = "https://";
constexpr size_t kMaxUrlLength = 2048;
constexpr size_t kMaxLoggedLength = 200;

// The URL alphabet (letters, digits and RFC 3986 punctuation) minus what a script that mishandles
// its argument could act on: quotes, backquote, `$`, parentheses, `*`, backslash, `<>`, `|`, `^`,
// `{}`, and every space or control character.
bool isAllowedUrlChar(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return std::string_view("-._~:/?#[]@!&+,;=%").find(static_cast<char>(c)) != std::string_view::npos;
}

// Refused addresses may hold anything; the log line shows them escaped and on one line.
std::string printable(std::string_view text) {
    std::string out;
    for (const char ch : text.substr(0, kMaxLoggedLength)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += ch;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (text.size() > kMaxLoggedLength) {
        out += "...";
    }
    return out;
}

const char* refusalReason(std::string_view url) {
    if (url.substr(0, kScheme.size()) != kScheme) {
        return "only https addresses are opened";
    }
    if (url.size() > kMaxUrlLength) {
        return "the address is too long";
    }
    for (const char ch : url) {
        if (!isAllowedUrlChar(static_cast<unsigned char>(ch))) {
            return "the address holds a space, control character, quote or other unsafe character";
        }
    }
    const char hostStart = url.size() > kScheme.size() ? url[kScheme.size()] : '\0';
    if (!std::isalnum(static_cast<unsigned char>(hostStart)) && hostStart != '[') {
        return "the address names no host";
    }
    // "https://trusted.example@other.example/" goes to other.example: a name before the host only
    // hides where the address leads.
    const std::string_view authority = url.substr(kScheme.size(), url.find_first_of("/?#", kScheme.size()) - kScheme.size());
    if (authority.find('@') != std::string_view::npos) {
        return "the address holds user information (name@host), which hides its real host";
    }
    return nullptr;
}

bool spawnXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log("Application: could not start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    // xdg-open may run for a while (it can wait for the browser); reap it off the main thread so it
    // leaves no zombie and the frame never waits.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

void Application::quit() {
    log("Application: quit requested");
    quitFlag = true;
}

bool Application::quitRequested() { return quitFlag; }

void Application::clearQuitRequest() { quitFlag = false; }

bool Application::isOpenableUrl(std::string_view url) { return refusalReason(url) == nullptr; }

bool Application::openUrl(const std::string& url) {
    if (const char* reason = refusalReason(url)) {
        log("Application: refused to open \"" + printable(url) + "\": " + reason);
        return false;
    }
    log("Application: opening " + url);
    return urlOpener ? urlOpener(url) : spawnXdgOpen(url);
}

void Application::setUrlOpener(std::function<bool(const std::string&)> opener) { urlOpener = std::move(opener); }

} // namespace rt
