// The desktop entry of the installed program and the lookup of the desktop folder.
#include "setup/desktopentry.h"

#include "common/folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

namespace setup {

namespace {

constexpr std::string_view kBlanks = " \t";

// The rest of the line after the expected word and the blanks around it; nothing when the
// word is not there.
bool take(std::string_view& line, std::string_view word) {
    // Leading blanks are dropped; the min turns npos (a line of blanks only) into the whole size,
    // leaving the line empty. For "  XDG_DESKTOP_DIR = \"x\"" the two calls for the key and "="
    // leave "\"x\"".
    line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
    if (!line.starts_with(word)) return false;
    line.remove_prefix(word.size());
    line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
    return true;
}

// The user-dirs file is small; a larger one is not the desktop's and is not read.
constexpr std::uintmax_t kUserDirsLimit = 64 * 1024;

}  // namespace

// Each matching line overwrites found, so the last usable line wins. A line in neither form is
// skipped and keeps the earlier result.
std::string desktopDirFromUserDirs(std::string_view text, const std::string& home) {
    std::string found;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline has end npos: substr takes the rest and text becomes
        // empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // XDG_DESKTOP_DIR="$HOME/..." or XDG_DESKTOP_DIR="/...", backslashes escaping the next
        // character; any other line is not the desktop's folder.
        if (!take(line, "XDG_DESKTOP_DIR") || !take(line, "=") || !line.starts_with('"')) continue;
        line.remove_prefix(1);
        std::string folder;
        // "$HOME" must be followed by '/' or the closing quote, so "$HOMEX" is skipped.
        if (line.starts_with("$HOME")) {
            line.remove_prefix(5);
            if (line.starts_with('/'))
                line.remove_prefix(1);
            else if (!line.starts_with('"'))
                continue;
            folder = home;
            // "$HOME\"" names home unchanged. "$HOME/Desktop\"" appends Desktop to
            // FOLDERSOSLASH(home).
            if (!line.starts_with('"')) folder = common::FOLDERSOSLASH(folder);
        } else if (!line.starts_with('/')) {
            continue;
        }
        // Copies up to the closing quote, or to the line's end when none comes. A backslash copies
        // the next character as it stands, so "a\\\"b" gives a"b. A backslash at the very end is
        // copied itself.
        for (std::size_t i = 0; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            folder += line[i];
        }
        found = folder;
    }
    return found;
}

std::string desktopFolder(const std::string& home, const std::string& configHome) {
    namespace fs = std::filesystem;
    const std::string file = common::FOLDERSOSLASH(configHome) + "user-dirs.dirs";
    std::error_code ec;
    // A failed file_size sets ec, which rejects the file. A missing, oversized or unreadable file,
    // or one without a usable line, falls back to home/Desktop.
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) <= kUserDirsLimit && !ec) {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string folder = desktopDirFromUserDirs(text, home);
        if (!folder.empty()) return folder;
    }
    return common::FOLDERSOSLASH(home) + "Desktop";
}

// For /opt/a$b%x this gives "/opt/a\$b%%x": the backslash goes before the character and the second
// '%' after it.
std::string execArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
        if (c == '%') quoted += '%';
    }
    return quoted + "\"";
}

std::string escapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            // Only a blank in the first position becomes \s. Blanks further on stay as they are.
            case ' ': out += i == 0 ? "\\s" : " "; break;
            default: out += c;
        }
    }
    return out;
}

std::string desktopEntryText(std::string_view name, const std::string& programFile,
                             const std::string& workingFolder) {
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=" + escapeValue(name) + "\n";
    text += "Comment=Vimarel\n";
    // The string rules apply to the Exec value after its quoting: a backslash of the path
    // ends up as four.
    text += "Exec=" + escapeValue(execArgument(programFile)) + "\n";
    text += "Path=" + escapeValue(workingFolder) + "\n";
    return text;
}

std::string desktopEntryFile(const std::string& desktopFolder, std::string_view name) {
    return common::FOLDERSOSLASH(desktopFolder) + std::string(name) + ".desktop";
}

std::string writeDesktopEntry(const std::string& desktop, std::string_view name,
                              const std::string& installationFolder) {
    namespace fs = std::filesystem;
    const std::string path = desktopEntryFile(desktop, name);
    // Hidden while it is written: a desktop shows the folder's launchers as they appear.
    const std::string temp =
        common::FOLDERSOSLASH(desktop) + "." + std::string(name) + ".desktop.tmp";
    auto cannot = [&](const std::string& reason) {
        std::error_code ec;
        fs::remove(temp, ec);
        return "The desktop entry " + path + " cannot be written: " + reason;
    };

    std::error_code ec;
    fs::create_directories(desktop, ec);
    if (ec) return cannot(ec.message());
    const std::string text = desktopEntryText(
        name, common::FOLDERSOSLASH(installationFolder) + "Vimarel", installationFolder);

    // "wb" truncates a temporary file left by an earlier run.
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return cannot(std::strerror(errno));
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() &&
                   std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    // errno is saved before fclose can change it. A close failure replaces it only when the writes
    // themselves succeeded, so the first error is the one reported.
    int err = errno;
    if (std::fclose(f) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) return cannot(std::strerror(err));
    // rwxr-xr-x, the run permission of a launcher.
    fs::permissions(temp,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ec);
    if (ec) return cannot(ec.message());
    // rename replaces an existing entry of that name, so a rerun overwrites the previous launcher
    // in one step.
    fs::rename(temp, path, ec);
    if (ec) return cannot(ec.message());
    return {};
}

}  // namespace setup
