// Durability of the settings file.
//
// The file runs in WAL mode with synchronous=FULL, and each commit() is one transaction:
// - SQLite makes a transaction atomic whatever moment the process dies. COMMIT returns only after
//   the transaction's WAL frames are written to the kernel, which keeps them when the process is
//   killed; a transaction cut short by a kill has no commit frame and is ignored when the file next
//   opens. So a killed process loses at most the frame it was committing, and the file stays valid.
// - FULL also syncs the WAL at every commit, so a committed frame survives a power cut as well
//   (NORMAL would stay consistent there but could drop the last few commits). Commits happen only on
//   frames that change a value, which are rare, so the sync cost is paid rarely.
// - WAL rather than a rollback journal: a commit appends to one file and syncs it once, instead of
//   writing and syncing a journal and then the database. synchronous=OFF is never used, because it is
//   the setting under which a power cut can corrupt the file.
// - A damaged file is closed without a checkpoint, so its -wal moves aside untouched with it; a stale
//   -wal left next to a fresh file could otherwise be replayed into it.
#include "rt/platform/SettingsStore.hpp"

#include "rt/core/Dump.hpp"
#include "rt/core/Log.hpp"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace rt {
namespace {

constexpr int kApplicationId = 0x514D5354; // "QMST"
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 250;
// Commits (about one a frame) between two tries to write a location that could not be written.
constexpr int kRetryEvery = 120;
constexpr const char* kCreateTable =
    "CREATE TABLE settings("
    "key TEXT PRIMARY KEY NOT NULL, "
    "value ANY NOT NULL CHECK ((typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
    " OR typeof(value) = 'real')"
    ") STRICT, WITHOUT ROWID";
// Files SQLite keeps beside the database; they move together or not at all.
constexpr const char* kCompanionSuffixes[] = {"", "-wal", "-shm", "-journal"};

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int step() { return stmt_ ? sqlite3_step(stmt_) : rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// A file name as the path of a file: URI, which SQLite decodes again.
std::string uriPath(const std::string& path) {
    std::string out;
    for (const char ch : path) {
        if (ch == '%' || ch == '?' || ch == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(ch));
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

} // namespace

SettingsStore::~SettingsStore() { close(); }

std::string SettingsStore::defaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {
        return std::string(dataHome) + "/quillmoor/settings.db";
    }
    std::string home;
    if (const char* homeVar = std::getenv("HOME"); homeVar && homeVar[0] == '/') {
        home = homeVar;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] == '/') {
        home = user->pw_dir;
    }
    return home.empty() ? std::string() : home + "/.local/share/quillmoor/settings.db";
}

bool SettingsStore::open(const std::string& path) {
    close();
    entries_.clear();
    dirtyCount_ = 0;
    wipePending_ = false;
    commitFailing_ = false;
    offline_ = false;
    unsavedOffline_ = false;
    retryCountdown_ = kRetryEvery;
    path_ = path.empty() ? defaultPath() : path;
    if (path_.empty()) {
        log("Settings store: no home directory to keep the settings file in; settings are kept in "
            "memory only and will not be saved");
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(path_, ec) && !std::filesystem::is_regular_file(path_, ec)) {
        // Never treat (and move aside) a folder or device as a damaged store.
        goMemoryOnly("it is not a regular file");
        return false;
    }
    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
    }
    if (ec) {
        goOffline("cannot create the folder " + parent.string() + ": " + ec.message());
        return false;
    }

    // The second pass opens the fresh file that replaces a damaged one.
    for (int pass = 0; pass < 2; ++pass) {
        if (const std::string error = openConnection(); !error.empty()) {
            goOffline(error);
            return false;
        }
        Check check = inspectFile();
        if (check.state == FileState::Valid) {
            check = loadEntries();
        }
        if (check.state == FileState::Invalid && pass == 0) {
            entries_.clear();
            if (!moveAside(check.reason)) {
                return false;
            }
            continue;
        }
        if (check.state == FileState::Invalid) {
            entries_.clear();
            goMemoryOnly(check.reason);
            return false;
        }
        if (check.state == FileState::Unavailable) {
            entries_.clear();
            goOffline(check.reason);
            return false;
        }
        if (sqlite3_db_readonly(db_, "main") == 1) {
            goOffline("the file is read-only");
            return false;
        }
        if (const std::string error = prepareConnection(check.state == FileState::Fresh); !error.empty()) {
            goOffline(error);
            return false;
        }
        return true;
    }
    return false;
}

std::string SettingsStore::openConnection(bool readOnlyCopy) {
    // A medium that cannot be written may still be read: as an unchanging file, without the
    // journal and locks a reader would otherwise need to create.
    const std::string name = readOnlyCopy ? "file:" + uriPath(path_) + "?immutable=1" : path_;
    const int flags = readOnlyCopy ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeConnection(false);
        return reason;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The file comes from disk and may have been tampered with: no schema tricks.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return {};
}

void SettingsStore::closeConnection(bool checkpoint) {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(wipe_);
    upsert_ = nullptr;
    wipe_ = nullptr;
    if (db_) {
        if (!checkpoint) {
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

void SettingsStore::close() {
    if (offline_ && unsavedOffline_) {
        retryCountdown_ = 0; // a last try before the changes are gone
    }
    commit();
    if (offline_ && unsavedOffline_) {
        log("Settings store: " + path_ + " could still not be written; this play's changes are lost");
    }
    offline_ = false;
    unsavedOffline_ = false;
    commitFailing_ = false;
    closeConnection(true);
}

SettingsStore::Check SettingsStore::inspectFile() {
    auto failure = [this](int rc) {
        return Check{isDamage(rc) ? FileState::Invalid : FileState::Unavailable, sqlite3_errmsg(db_)};
    };
    auto readHeaderValue = [&](const char* sql, int& out) {
        Statement pragma(db_, sql);
        const int rc = pragma.step();
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int(pragma.get(), 0);
            return SQLITE_OK;
        }
        return rc;
    };
    int applicationId = 0;
    int version = 0;
    if (int rc = readHeaderValue("PRAGMA application_id", applicationId); rc != SQLITE_OK) {
        return failure(rc);
    }
    if (int rc = readHeaderValue("PRAGMA user_version", version); rc != SQLITE_OK) {
        return failure(rc);
    }
    {
        Statement quickCheck(db_, "PRAGMA quick_check");
        const int rc = quickCheck.step();
        if (rc != SQLITE_ROW) {
            return failure(rc);
        }
        const std::string verdict = columnText(quickCheck.get(), 0);
        if (verdict != "ok") {
            return {FileState::Invalid, "integrity check: " + verdict};
        }
    }
    Statement schema(db_, "SELECT type, name, sql FROM sqlite_schema");
    int objects = 0;
    bool tableMatches = false;
    int rc = SQLITE_OK;
    while ((rc = schema.step()) == SQLITE_ROW) {
        ++objects;
        tableMatches = tableMatches || (columnText(schema.get(), 0) == "table" &&
                                        columnText(schema.get(), 1) == "settings" &&
                                        columnText(schema.get(), 2) == kCreateTable);
    }
    if (rc != SQLITE_DONE) {
        return failure(rc);
    }
    if (objects == 0 && applicationId == 0 && version == 0) {
        return {FileState::Fresh, {}};
    }
    if (applicationId != kApplicationId) {
        return {FileState::Invalid, "it belongs to another program: application id " + std::to_string(applicationId)};
    }
    if (version != kSchemaVersion) {
        return {FileState::Invalid, "unknown schema version " + std::to_string(version)};
    }
    if (objects != 1 || !tableMatches) {
        return {FileState::Invalid, "unexpected tables"};
    }
    return {FileState::Valid, {}};
}

SettingsStore::Check SettingsStore::loadEntries() {
    Statement rows(db_, "SELECT key, value FROM settings");
    int rc = SQLITE_OK;
    while ((rc = rows.step()) == SQLITE_ROW) {
        std::string key = columnText(rows.get(), 0);
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
            if (value < INT32_MIN || value > INT32_MAX) {
                return {FileState::Invalid, "integer out of range under key " + key};
            }
            entries_.insert_or_assign(std::move(key), Entry{static_cast<int32_t>(value)});
            break;
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(rows.get(), 1);
            if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
                return {FileState::Invalid, "float out of range under key " + key};
            }
            entries_.insert_or_assign(std::move(key), Entry{static_cast<float>(value)});
            break;
        }
        default:
            return {FileState::Invalid, "value of the wrong type under key " + key};
        }
    }
    if (rc != SQLITE_DONE) {
        return {isDamage(rc) ? FileState::Invalid : FileState::Unavailable, sqlite3_errmsg(db_)};
    }
    return {FileState::Valid, {}};
}

std::string SettingsStore::prepareConnection(bool fresh) {
    // WAL may be refused (a file system without shared memory); the rollback journal that remains
    // is just as safe against a killed process.
    exec("PRAGMA journal_mode=WAL");
    if (!exec("PRAGMA synchronous=FULL")) {
        return sqlite3_errmsg(db_);
    }
    if (fresh) {
        const std::string setup = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                                  "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                                  "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
        if (!exec(setup.c_str())) {
            std::string reason = sqlite3_errmsg(db_);
            exec("ROLLBACK");
            return reason;
        }
    }
    const bool prepared =
        sqlite3_prepare_v2(db_,
                           "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM settings", -1, &wipe_, nullptr) == SQLITE_OK;
    return prepared ? std::string() : std::string(sqlite3_errmsg(db_));
}

bool SettingsStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SettingsStore::moveAside(const std::string& reason) {
    closeConnection(false);
    const std::string stem = path_ + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stem;
    for (int n = 1; fileExists(aside) || fileExists(aside + "-wal"); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    for (const char* suffix : kCompanionSuffixes) {
        const std::string from = path_ + suffix;
        if (!fileExists(from)) {
            continue;
        }
        std::error_code ec;
        std::filesystem::rename(from, aside + suffix, ec);
        if (ec) {
            goMemoryOnly("it is not a valid settings store (" + reason + ") and moving " + from +
                         " aside failed: " + ec.message());
            return false;
        }
    }
    log("Settings store: " + path_ + " is not a valid settings store (" + reason + "); moved it to " + aside +
        " and started fresh");
    return true;
}

void SettingsStore::goMemoryOnly(const std::string& reason) {
    closeConnection(true);
    log("Settings store: cannot use " + path_ + " (" + reason +
        "); settings are kept in memory only and will not be saved");
}

void SettingsStore::goOffline(const std::string& reason) {
    closeConnection(true);
    offline_ = true;
    if (entries_.empty() && fileExists(path_) && openConnection(true).empty()) {
        if (inspectFile().state != FileState::Valid || loadEntries().state != FileState::Valid) entries_.clear();
        closeConnection(false);
    }
    log("Settings store: cannot write " + path_ + " (" + reason + "); read " + std::to_string(entries_.size()) +
        " saved values, changes are kept in memory and saving is retried");
}

bool SettingsStore::reconnect() {
    if (!openConnection().empty()) {
        return false;
    }
    const Check check = inspectFile();
    const bool usable = (check.state == FileState::Valid || check.state == FileState::Fresh) &&
                        sqlite3_db_readonly(db_, "main") != 1 && prepareConnection(check.state == FileState::Fresh).empty();
    if (!usable) {
        closeConnection(false);
        return false;
    }
    // What is in memory is the truth: the file is made to hold exactly that.
    offline_ = false;
    unsavedOffline_ = false;
    for (auto& [key, entry] : entries_) {
        entry.dirty = true;
    }
    dirtyCount_ = entries_.size();
    wipePending_ = true;
    return true;
}

void SettingsStore::commit() {
    if (offline_ && unsavedOffline_ && --retryCountdown_ <= 0) {
        retryCountdown_ = kRetryEvery;
        if (reconnect()) {
            log("Settings store: " + path_ + " can be written again; saving");
        }
    }
    if (dirtyCount_ == 0 && !wipePending_) {
        return;
    }
    if (!db_) {
        // The file went away (memory-only from here on): nothing can be flushed.
        clearPending();
        return;
    }
    if (!writeDirty()) {
        const std::string reason = sqlite3_errmsg(db_);
        exec("ROLLBACK");
        if (!commitFailing_) {
            log("Settings store: saving to " + path_ + " failed (" + reason + "); will retry");
            commitFailing_ = true;
        }
        return;
    }
    clearPending();
    ++commitCount_;
    if (commitFailing_) {
        log("Settings store: saving to " + path_ + " works again");
        commitFailing_ = false;
    }
}

void SettingsStore::clearPending() {
    for (auto& [key, entry] : entries_) {
        entry.dirty = false;
    }
    dirtyCount_ = 0;
    wipePending_ = false;
}

bool SettingsStore::writeDirty() {
    if (!exec("BEGIN IMMEDIATE")) {
        return false;
    }
    if (wipePending_) {
        const int rc = sqlite3_step(wipe_);
        sqlite3_reset(wipe_);
        if (rc != SQLITE_DONE) {
            return false;
        }
    }
    for (const auto& [key, entry] : entries_) {
        if (!entry.dirty) {
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* number = std::get_if<int32_t>(&entry.value)) {
            sqlite3_bind_int(upsert_, 2, *number);
        } else {
            sqlite3_bind_double(upsert_, 2, static_cast<double>(std::get<float>(entry.value)));
        }
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc != SQLITE_DONE) {
            return false;
        }
    }
    return exec("COMMIT");
}

void SettingsStore::store(std::string_view key, Value value) {
    // Only a file-backed store has anything to flush; an offline one writes everything once it can.
    const bool track = db_ != nullptr;
    unsavedOffline_ = unsavedOffline_ || offline_;
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        entries_.emplace(std::string(key), Entry{value, track});
        dirtyCount_ += track ? 1 : 0;
        return;
    }
    Entry& entry = found->second;
    const bool same = entry.value.index() == value.index() &&
                      (std::holds_alternative<int32_t>(value)
                           ? std::get<int32_t>(entry.value) == std::get<int32_t>(value)
                           : std::bit_cast<uint32_t>(std::get<float>(entry.value)) ==
                                 std::bit_cast<uint32_t>(std::get<float>(value)));
    if (same) {
        return;
    }
    entry.value = value;
    if (track && !entry.dirty) {
        entry.dirty = true;
        ++dirtyCount_;
    }
}

int SettingsStore::getInt(std::string_view key, int def) const {
    const auto found = entries_.find(key);
    const auto* number = found == entries_.end() ? nullptr : std::get_if<int32_t>(&found->second.value);
    return number ? *number : def;
}

float SettingsStore::getFloat(std::string_view key, float def) const {
    const auto found = entries_.find(key);
    const auto* number = found == entries_.end() ? nullptr : std::get_if<float>(&found->second.value);
    return number ? *number : def;
}

void SettingsStore::setInt(std::string_view key, int value) { store(key, static_cast<int32_t>(value)); }

void SettingsStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite stores NaN as NULL, which the table refuses; the whole frame's commit would fail.
        if (!nanRefusalLogged_) {
            log("Settings store: refused NaN for key " + std::string(key));
            nanRefusalLogged_ = true;
        }
        return;
    }
    store(key, value);
}

bool SettingsStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void SettingsStore::deleteAll() {
    if (entries_.empty()) {
        return;
    }
    unsavedOffline_ = unsavedOffline_ || offline_;
    entries_.clear();
    dirtyCount_ = 0;
    wipePending_ = db_ != nullptr;
}

SettingsStore& settings() {
    static SettingsStore store;
    return store;
}

namespace {
class SettingsService : public Service {
public:
    SettingsService() {
        Dump::setSettingsSource([] {
            Json values = Json::object();
            settings().forEach([&](const std::string& key, auto value) { values[key] = value; });
            return values;
        });
    }
    void persist() override { settings().commit(); }
};
} // namespace

std::shared_ptr<Service> makeSettingsService() { return std::make_shared<SettingsService>(); }

} // namespace rt
