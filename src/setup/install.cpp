// The installation steps. Each file is written under a temporary name first, so that a failure
// never leaves a file that looks finished. The database takes its name as soon as the tool has
// built it; the program and the settings file take theirs only at the end, when every other
// step is done, since they are what tells the next run that an installation stands in the
// folder. A later step's failure removes the files of the earlier ones again.
#include "setup/install.h"

#include "common/folders.h"
#include "setup/desktopentry.h"
#include "setup/keptdatabase.h"
#include "setup/texts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// An installation stands in the folder when it holds the settings file, or anything under the
// program's name other than a regular file with the bytes of the program that this run copies.
// Such a program file without a settings file beside it is what an installation cut off between
// its two renames leaves: the program cannot start without its settings, and the run that
// finds it finishes the installation.
bool installationThere(const std::string& program, const std::string& settings,
                       const std::string& source) {
    if (there(settings)) return true;
    if (!there(program)) return false;
    std::error_code ec;
    return !fs::is_regular_file(fs::symlink_status(program, ec)) || !sameContent(program, source);
}

// Writes the data of a file to its disk. False (with errno set) when that fails.
bool synced(const std::string& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

// Copies the program file with its run permission to temp, synced and checked against the
// original. Returns an empty text on success, else what went wrong (naming target, the file's
// final name); a failed copy is removed.
std::string writeProgramCopy(const std::string& source, const std::string& temp,
                             const std::string& target) {
    auto cannot = [&](const std::string& reason) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "The program " + source + " cannot be copied to " + target + ": " + reason;
    };
    std::error_code ec;
    fs::remove(temp, ec);  // left by an installation that was cut off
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
    if (!synced(temp)) return cannot(std::strerror(errno));
    if (!sameContent(source, temp)) return cannot("the copy differs from the program");
    return {};
}

// The outcome that refuses an existing database file, or Installed when it may be kept.
Outcome keptDatabaseOutcome(const std::string& database, const std::string& tool,
                            std::string& detail) {
    KeptDatabaseCheck check = checkKeptDatabase(database, tool);
    detail = check.toolWords.empty() ? database : database + "\n" + check.toolWords;
    switch (check.kind) {
        case KeptDatabase::Program: return Outcome::Installed;
        case KeptDatabase::NoDatabase: return Outcome::BadDatabase;
        case KeptDatabase::Foreign: return Outcome::ForeignDatabase;
        case KeptDatabase::Unread: return Outcome::UncheckedDatabase;
    }
    return Outcome::BadDatabase;
}

// What an installation works on: the paths it checks and writes.
struct Paths {
    std::string folder, databaseFolder, source, program, programTemp, settings, database;
};

Paths pathsOf(const InstallChoices& choices, const InstallPlace& place) {
    Paths p;
    p.folder = placedFolder(choices.folder, place.workingFolder);
    p.databaseFolder = placedFolder(choices.databaseFolder, place.workingFolder);
    p.source = inFolder(place.workingFolder, kProgramFile);
    p.program = inFolder(p.folder, kProgramFile);
    p.programTemp = inFolder(p.folder, kProgramTemporaryFile);
    p.settings = inFolder(p.folder, choices.settingsFile);
    p.database = inFolder(p.databaseFolder, kDatabaseFile);
    return p;
}

// The refusals before anything is written, in their order (Installed when none applies): an
// installation in the folder, no program to copy, a database file that cannot be kept.
// hadDatabase tells whether the database folder held Vimarel.db.
Outcome refusal(const Paths& p, const InstallPlace& place, bool& hadDatabase, std::string& detail) {
    if (installationThere(p.program, p.settings, p.source)) return Outcome::AlreadyInstalled;
    std::error_code ec;
    if (!fs::is_regular_file(p.source, ec)) {
        detail = p.source;
        return Outcome::NoProgram;
    }
    hadDatabase = there(p.database);
    if (hadDatabase) {
        Outcome kept = keptDatabaseOutcome(p.database, place.sqliteTool, detail);
        if (kept != Outcome::Installed) return kept;
        detail.clear();
    }
    return Outcome::Installed;
}

// The files of this run, removed again in reverse order when a later step fails.
class Written {
public:
    void add(std::string file) { files_.push_back(std::move(file)); }
    void removeAll() {
        for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
            std::error_code ec;
            fs::remove(*it, ec);
        }
        files_.clear();
    }

private:
    std::vector<std::string> files_;
};

}  // namespace

std::string placedFolder(const std::string& typed, const std::string& workingFolder) {
    if (typed.empty() || fs::path(typed).is_absolute()) return typed;
    return common::FOLDERSOSLASH(workingFolder) + typed;
}

InstallResult install(const InstallChoices& choices, const InstallPlace& place) {
    InstallResult result;
    const Paths p = pathsOf(choices, place);
    result.folder = p.folder;
    auto reached = [&](Step step) {
        if (place.afterStep) place.afterStep(step);
    };

    bool hadDatabase = false;
    result.outcome = refusal(p, place, hadDatabase, result.detail);
    if (result.outcome != Outcome::Installed) return result;
    reached(Step::Checked);
    if (!makeFolder(p.folder) || !makeFolder(p.databaseFolder)) {
        result.outcome = Outcome::CannotMakeFolder;
        return result;
    }
    reached(Step::FoldersMade);

    Written written;
    auto fail = [&](Outcome outcome, std::string detail) {
        written.removeAll();
        result.outcome = outcome;
        result.detail = std::move(detail);
        result.databaseBuilt = result.programCopied = false;
        return result;
    };

    if (!hadDatabase) {
        std::string error =
            common::buildDatabase(p.database, place.workingFolder, place.sqliteTool);
        if (!error.empty()) return fail(Outcome::DatabaseFailed, error);
        written.add(p.database);
        result.databaseBuilt = true;
    }
    reached(Step::DatabaseReady);

    // A writer that fails removes its temporary file itself.
    if (std::string error = writeProgramCopy(p.source, p.programTemp, p.program); !error.empty())
        return fail(Outcome::CopyFailed, error);
    written.add(p.programTemp);
    reached(Step::ProgramWritten);

    common::Settings values{.CJAZIK = choices.language,
                            .CVERZIJA = std::string(CVER),
                            .CFOLDERNAINSTALACIJABAZA = p.databaseFolder};
    if (std::string error = common::writeSettingsTemporary(p.settings, values); !error.empty())
        return fail(Outcome::SettingsFailed, error);
    written.add(common::settingsTemporaryFile(p.settings));
    reached(Step::SettingsWritten);

    if (choices.shortcut) {
        const std::string& name = TXT("CCAPTIONSHORTCUT");
        std::string error = writeDesktopEntry(place.desktopFolder, name, p.folder);
        if (!error.empty()) return fail(Outcome::ShortcutFailed, error);
        written.add(desktopEntryFile(place.desktopFolder, name));
    }
    reached(Step::ShortcutWritten);

    // The two names last, the settings file's at the very end: it is what marks the folder as
    // an installation.
    std::error_code ec;
    fs::rename(p.programTemp, p.program, ec);
    if (ec)
        return fail(Outcome::CopyFailed, "The program " + p.source + " cannot be copied to " +
                                             p.program + ": " + ec.message());
    written.add(p.program);
    reached(Step::ProgramPlaced);
    if (std::string error = common::placeSettings(p.settings); !error.empty())
        return fail(Outcome::SettingsFailed, error);
    reached(Step::SettingsPlaced);

    result.programCopied = true;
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
        case Outcome::ForeignDatabase: return withDetail("PORBAZANENAVIMAREL");
        case Outcome::UncheckedDatabase: return withDetail("PORNEMOZEDAPROVERIBAZA");
        case Outcome::CannotMakeFolder: return TXT("PORNEMOZEDAKREIRAFOLDER");
        case Outcome::DatabaseFailed: return withDetail("PORNEMOZEDAKREIRABAZA");
        case Outcome::CopyFailed: return withDetail("PORNEMOZEDAKOPIRAPROGRAMA");
        case Outcome::SettingsFailed: return withDetail("PORNEMOZEDAZAPISEPOSTAVKI");
        case Outcome::ShortcutFailed: return withDetail("PORNEMOZEDAKREIRASHORTCUT");
    }
    return {};
}

}  // namespace setup
