#pragma once
/// The persistent settings store: 32-bit integers and floats under case-sensitive string keys.
///
/// Reads and writes go to an in-memory map loaded when the store opens; the map is the truth.
/// A write marks its key dirty only when the value (or its type) changes, and commit() flushes every
/// dirty key in one transaction, so a frame's changes land together or not at all. The engine
/// commits at most once per frame, on scene change and on exit. Nothing here throws; a damaged file
/// is moved aside and replaced, and a location that cannot be written leaves the store in memory.
#include "rt/core/Engine.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

class SettingsStore {
public:
    SettingsStore() = default;
    /// Commits pending changes and closes the file.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Opens (or creates) the store at `path`; an empty path means defaultPath(). Closes any store
    /// opened before. Returns whether the store is backed by a file; on false it still works, in
    /// memory only, and the reason is in the log.
    bool open(const std::string& path);
    /// Commits pending changes, then closes the file. The values stay readable in memory.
    void close();
    /// Writes every changed key in one transaction; does nothing when nothing changed. A failed
    /// transaction keeps the changes pending for the next call.
    void commit();

    /// The value under `key` if it holds an integer, else `def`.
    int getInt(std::string_view key, int def = 0) const;
    /// The value under `key` if it holds a float, else `def`.
    float getFloat(std::string_view key, float def = 0.0f) const;
    void setInt(std::string_view key, int value);
    /// Stores `value`; NaN cannot be persisted and is refused (logged once).
    void setFloat(std::string_view key, float value);
    /// Whether `key` holds a value of either type.
    bool hasKey(std::string_view key) const;
    /// Erases every key; the next commit persists the empty store.
    void deleteAll();

    /// Transactions written to the file since the program started (a test hook for "no-op writes
    /// cost nothing").
    uint64_t commitCount() const { return commitCount_; }
    /// Whether changes reach a file (false before open and when the location cannot be written).
    bool persistent() const { return db_ != nullptr; }
    /// Whether the file the store was opened on cannot take the changes right now: it could not be
    /// opened for writing (its saved values were read if they could be, and opening is tried again
    /// every so many commits while changes wait) or its last commit failed.
    bool savesFailing() const { return offline_ || commitFailing_; }
    /// The file the store was opened on (empty before open).
    const std::string& path() const { return path_; }

    /// Calls fn(key, value) for every key in key order; value is an int32_t or a float.
    template <class Fn>
    void forEach(Fn fn) const {
        for (const auto& item : entries_) {
            const std::string& key = item.first;
            std::visit([&](auto v) { fn(key, v); }, item.second.value);
        }
    }

    /// `$XDG_DATA_HOME/quillmoor/settings.db` when XDG_DATA_HOME is absolute, else
    /// `~/.local/share/quillmoor/settings.db`; empty when no home directory is known.
    static std::string defaultPath();

private:
    using Value = std::variant<int32_t, float>;
    struct Entry {
        Value value;
        bool dirty = false;
    };
    enum class FileState { Valid, Fresh, Invalid, Unavailable };
    struct Check {
        FileState state;
        std::string reason;
    };

    void store(std::string_view key, Value value);
    /// Opens db_ on path_ (a read-only copy: the file as it is, never written); an error on failure.
    std::string openConnection(bool readOnlyCopy = false);
    void closeConnection(bool checkpoint);
    Check inspectFile();
    Check loadEntries();
    std::string prepareConnection(bool fresh);
    bool moveAside(const std::string& reason);
    void goMemoryOnly(const std::string& reason);
    /// Memory-only for now, with what the file holds read if it can be, and writing retried.
    void goOffline(const std::string& reason);
    /// Opens the file for writing again and marks every value for the next commit.
    bool reconnect();
    bool exec(const char* sql);
    bool writeDirty();
    void clearPending();

    std::map<std::string, Entry, std::less<>> entries_;
    size_t dirtyCount_ = 0;
    bool wipePending_ = false;
    bool commitFailing_ = false;
    bool offline_ = false;        ///< the file could not be opened for writing; retried
    bool unsavedOffline_ = false; ///< values changed while offline
    int retryCountdown_ = 0;
    bool nanRefusalLogged_ = false;
    uint64_t commitCount_ = 0;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* wipe_ = nullptr;
};

/// The process-wide store the game uses.
SettingsStore& settings();

/// The engine service of the store: commits at every Service::persist, and shows the store's
/// values in every state dump. Lives for the program's run.
std::shared_ptr<Service> makeSettingsService();

} // namespace rt
