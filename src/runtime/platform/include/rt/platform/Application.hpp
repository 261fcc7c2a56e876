#pragma once
/// Application-level requests from the game: quitting, and opening the store page in the browser.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

class Application {
public:
    /// Asks the engine loop to end after the current frame (logged).
    static void quit();
    /// Whether quit() was called; the engine loop reads it.
    static bool quitRequested();
    /// Forgets an earlier quit() (for a loop that starts again, and tests).
    static void clearQuitRequest();

    /// Opens `url` in the desktop's browser if it is a plain https address: no control characters,
    /// whitespace, quotes or other characters outside the URL alphabet that a script could act on.
    /// The address goes to `xdg-open` as one argument, never through a shell. Logs what it did or
    /// why it refused; returns whether an opener was started.
    static bool openUrl(const std::string& url);
    /// Whether openUrl would accept `url`.
    static bool isOpenableUrl(std::string_view url);
    /// Replaces the way accepted addresses are opened (tests inject one so no browser starts);
    /// an empty function restores `xdg-open`.
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
};

} // namespace rt
