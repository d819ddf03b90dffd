// Reading and writing of the settings file Vimarel.mem.
#include "common/settings.h"

#include "common/text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace common {

namespace {

std::string fileText(const std::string& path) { return "The settings file " + path; }

// The three names in file order, each with the member it fills.
std::vector<std::pair<std::string_view, std::string Settings::*>> fields() {
    return {{"CJAZIK", &Settings::CJAZIK},
            {"CVERZIJA", &Settings::CVERZIJA},
            {"CFOLDERNAINSTALACIJABAZA", &Settings::CFOLDERNAINSTALACIJABAZA}};
}

// The temporary file is removed: a failed write leaves nothing of its own.
std::string cannotWrite(const std::string& path, const std::string& reason) {
    std::error_code ec;
    std::filesystem::remove(settingsTemporaryFile(path), ec);
    return fileText(path) + " cannot be written: " + reason + "!";
}

SettingsRead failure(std::string message) {
    SettingsRead r;
    r.error = std::move(message);
    return r;
}

}  // namespace

SettingsRead readSettings(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (!fs::exists(status)) return failure(fileText(path) + " does not exist!");
    if (!fs::is_regular_file(status)) return failure(fileText(path) + " cannot be read!");

    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return failure(fileText(path) + " cannot be read!");
    // Read at most one byte more than the limit, whatever size the file system reports, so that
    // no file can make the program take all its memory.
    std::string content(kSettingsFileMaxBytes + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (in.bad()) return failure(fileText(path) + " cannot be read!");
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > kSettingsFileMaxBytes) return failure(fileText(path) + " cannot be read!");

    std::string_view text = content;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (!common::isValidUtf8(text)) return failure(fileText(path) + " is not UTF-8 text!");

    SettingsRead r;
    std::vector<bool> seen(fields().size(), false);
    int lineNo = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // A NUL or a CR that ends no line is damage: no value may hold one (the writer refuses
        // them), and a file with CR-only line ends would otherwise read as one long value.
        if (line.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos)
            return failure(fileText(path) + ": line " + std::to_string(lineNo) +
                           " holds a NUL or a lone CR!");
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return failure(fileText(path) + ": line " + std::to_string(lineNo) +
                           " is not NAME=value!");
        std::string_view name = line.substr(0, eq);
        auto all = fields();
        for (std::size_t k = 0; k < all.size(); ++k) {
            if (all[k].first != name) continue;
            if (seen[k]) return failure(fileText(path) + " gives " + std::string(name) + " twice!");
            seen[k] = true;
            r.settings.*all[k].second = std::string(line.substr(eq + 1));
        }
    }
    for (const auto& [name, member] : fields()) {
        if ((r.settings.*member).empty())
            return failure(fileText(path) + " has no value for " + std::string(name) + "!");
    }
    r.ok = true;
    return r;
}

std::string settingsTemporaryFile(const std::string& path) { return path + ".tmp"; }

std::string writeSettingsTemporary(const std::string& path, const Settings& settings) {
    std::string content;
    for (const auto& [name, member] : fields()) {
        const std::string& value = settings.*member;
        std::string what;
        if (value.empty())
            what = "is empty";
        else if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            what = "holds a line break";
        else if (!common::isValidUtf8(value))
            what = "is not UTF-8 text";
        if (!what.empty())
            return "The value of " + std::string(name) + " " + what + "; " + fileText(path) +
                   " was not written!";
        content.append(name).append("=").append(value).append("\n");
    }
    if (content.size() > kSettingsFileMaxBytes)
        return "The values are too long; " + fileText(path) + " was not written!";

    const std::string temp = settingsTemporaryFile(path);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return cannotWrite(path, std::strerror(errno));
    bool written =
        std::fwrite(content.data(), 1, content.size(), f) == content.size() && std::fflush(f) == 0;
#if defined(__unix__) || defined(__APPLE__)
    written = written && ::fsync(fileno(f)) == 0;
#endif
    int err = errno;
    if (std::fclose(f) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) return cannotWrite(path, std::strerror(err));
    return {};
}

std::string placeSettings(const std::string& path) {
    std::error_code ec;
    std::filesystem::rename(settingsTemporaryFile(path), path, ec);
    if (ec) return cannotWrite(path, ec.message());
    return {};
}

std::string writeSettings(const std::string& path, const Settings& settings) {
    // Everything goes to a file beside the target first, which is then put in place in one step.
    if (std::string error = writeSettingsTemporary(path, settings); !error.empty()) return error;
    return placeSettings(path);
}

}  // namespace common
