// The installation steps. Each step that writes a file writes it under a temporary name and
// renames it into place when complete, so that a failure never leaves a file that looks finished;
// a later step's failure removes the files of the earlier ones again.
#include "setup/install.h"

#include "common/folders.h"
#include "setup/desktopentry.h"
#include "setup/texts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>
#include <vector>

namespace setup {

namespace fs = std::filesystem;

namespace {

std::string inFolder(const std::string& folder, std::string_view name) {
    return common::FOLDERSOSLASH(folder) + std::string(name);
}

// True when anything, a dangling link included, stands at the path.
bool there(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Makes the folder when nothing stands there (one level: a missing parent is not made). True
// when the path now names a folder. A folder given with a trailing separator is empty when just
// made, so that a listing of it finds nothing: whether the folder is there is asked directly.
bool makeFolder(const std::string& folder) {
    std::error_code ec;
    if (!common::IMAFOLDER(folder)) fs::create_directory(folder, ec);
    return fs::is_directory(folder, ec);
}

// True for a regular file (a link followed) that starts as every SQLite database file does.
// A file of zero bytes, a folder or any other file under the database's name is not one: the
// installed program would refuse to start on it.
bool isSqliteDatabase(const std::string& path) {
    static constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    std::string start(kHeader.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return in.gcount() == static_cast<std::streamsize>(kHeader.size()) && start == kHeader;
}

// Same bytes in both files.
bool sameContent(const std::string& a, const std::string& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    if (!x || !y) return false;
    std::vector<char> bx(65536), by(65536);
    for (;;) {
        x.read(bx.data(), static_cast<std::streamsize>(bx.size()));
        y.read(by.data(), static_cast<std::streamsize>(by.size()));
        if (x.gcount() != y.gcount()) return false;
        if (!std::equal(bx.begin(), bx.begin() + x.gcount(), by.begin())) return false;
        if (x.gcount() == 0 || x.eof() || y.eof())
            return x.eof() == y.eof() && !x.bad() && !y.bad();
    }
}

// Copies the program file with its run permission, checks the copy against the original and
// puts it in place. Returns an empty text on success, else what went wrong.
std::string copyProgram(const std::string& source, const std::string& target) {
    const std::string temp = target + ".new";
    auto cannot = [&](const std::string& reason) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "The program " + source + " cannot be copied to " + target + ": " + reason;
    };
    std::error_code ec;
    fs::remove(temp, ec);  // left by a copy that was cut off
    if (ec) return cannot(ec.message());
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    if (ec) return cannot(ec.message());
    // The copy runs for whoever may read it.
    fs::perms p = fs::status(source, ec).permissions();
    if (ec) return cannot(ec.message());
    if ((p & fs::perms::owner_read) != fs::perms::none) p |= fs::perms::owner_exec;
    if ((p & fs::perms::group_read) != fs::perms::none) p |= fs::perms::group_exec;
    if ((p & fs::perms::others_read) != fs::perms::none) p |= fs::perms::others_exec;
    fs::permissions(temp, p, ec);
    if (ec) return cannot(ec.message());
    if (!sameContent(source, temp)) return cannot("the copy differs from the program");
    fs::rename(temp, target, ec);
    if (ec) return cannot(ec.message());
    return {};
}

}  // namespace

std::string placedFolder(const std::string& typed, const std::string& workingFolder) {
    if (typed.empty() || fs::path(typed).is_absolute()) return typed;
    return common::FOLDERSOSLASH(workingFolder) + typed;
}

InstallResult install(const InstallChoices& choices, const InstallPlace& place) {
    InstallResult result;
    const std::string folder = placedFolder(choices.folder, place.workingFolder);
    const std::string databaseFolder = placedFolder(choices.databaseFolder, place.workingFolder);
    result.folder = folder;
    const std::string program = inFolder(folder, kProgramFile);
    const std::string settings = inFolder(folder, choices.settingsFile);
    const std::string database = inFolder(databaseFolder, kDatabaseFile);

    if (there(program) || there(settings)) {
        result.outcome = Outcome::AlreadyInstalled;
        return result;
    }
    // Refusals of what the installation would start from, before anything is written.
    const std::string source = inFolder(place.workingFolder, kProgramFile);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        result.outcome = Outcome::NoProgram;
        result.detail = source;
        return result;
    }
    const bool hadDatabase = there(database);
    if (hadDatabase && !isSqliteDatabase(database)) {
        result.outcome = Outcome::BadDatabase;
        result.detail = database;
        return result;
    }
    if (!makeFolder(folder) || !makeFolder(databaseFolder)) {
        result.outcome = Outcome::CannotMakeFolder;
        return result;
    }

    // What this run wrote, removed again in reverse order when a later step fails.
    std::vector<std::string> written;
    auto fail = [&](Outcome outcome, std::string detail) {
        for (auto it = written.rbegin(); it != written.rend(); ++it) {
            std::error_code ec;
            fs::remove(*it, ec);
        }
        result.outcome = outcome;
        result.detail = std::move(detail);
        result.databaseBuilt = result.programCopied = false;
        return result;
    };

    if (!hadDatabase) {
        std::string error = common::buildDatabase(database, place.workingFolder, place.sqliteTool);
        if (!error.empty()) return fail(Outcome::DatabaseFailed, error);
        written.push_back(database);
        result.databaseBuilt = true;
    }

    if (std::string error = copyProgram(source, program); !error.empty())
        return fail(Outcome::CopyFailed, error);
    written.push_back(program);
    result.programCopied = true;

    common::Settings values{.CJAZIK = choices.language,
                            .CVERZIJA = std::string(CVER),
                            .CFOLDERNAINSTALACIJABAZA = databaseFolder};
    if (std::string error = common::writeSettings(settings, values); !error.empty())
        return fail(Outcome::SettingsFailed, error);
    written.push_back(settings);

    if (choices.shortcut) {
        std::string error = writeDesktopEntry(place.desktopFolder, TXT("CCAPTIONSHORTCUT"), folder);
        if (!error.empty()) return fail(Outcome::ShortcutFailed, error);
    }
    result.outcome = Outcome::Installed;
    return result;
}

std::string resultMessage(const InstallResult& result) {
    auto withDetail = [&](std::string_view name) {
        const std::string& text = TXT(name);
        return result.detail.empty() ? text : text + "\n" + result.detail;
    };
    switch (result.outcome) {
        case Outcome::Installed: return TXT("PORUSPESNAINSTALACIJA") + result.folder;
        case Outcome::AlreadyInstalled: return TXT("PORINSTALACIJAVEKJEPOSTOI");
        case Outcome::NoProgram: return withDetail("PORNEPOSTOIPROGRAMA");
        case Outcome::BadDatabase: return withDetail("PORNEISPRAVNABAZA");
        case Outcome::CannotMakeFolder: return TXT("PORNEMOZEDAKREIRAFOLDER");
        case Outcome::DatabaseFailed: return withDetail("PORNEMOZEDAKREIRABAZA");
        case Outcome::CopyFailed: return withDetail("PORNEMOZEDAKOPIRAPROGRAMA");
        case Outcome::SettingsFailed: return withDetail("PORNEMOZEDAZAPISEPOSTAVKI");
        case Outcome::ShortcutFailed: return withDetail("PORNEMOZEDAKREIRASHORTCUT");
    }
    return {};
}

}  // namespace setup
