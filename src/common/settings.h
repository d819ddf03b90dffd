// The settings file Vimarel.mem: the three values the main program starts from, written by the
// installer into the installation folder and read by the start-up from the working folder.
//
// Format: UTF-8 text without byte-order mark, one NAME=value a line ending in a line feed, the
// names CJAZIK, CVERZIJA and CFOLDERNAINSTALACIJABAZA. The value is everything after the first
// "=" up to the line end, blanks and further "=" included. Reading also accepts a byte-order
// mark, CR LF line ends, empty lines and lines starting with "#", and ignores names it does not
// know.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

inline constexpr std::string_view kSettingsFileName = "Vimarel.mem";

// The largest settings file read: far above any real one (three short values), small enough to
// read whole at once. A larger file is refused as unreadable without being read, and no file
// this large is written.
inline constexpr std::size_t kSettingsFileMaxBytes = 1024 * 1024;

struct Settings {
    std::string CJAZIK;                    // interface language code, "MK"
    std::string CVERZIJA;                  // version text shown in the about window
    std::string CFOLDERNAINSTALACIJABAZA;  // folder of the database file
};

// Result of reading: the values, or (ok false) a message that names the file and what is wrong.
struct SettingsRead {
    bool ok = false;
    Settings settings;
    std::string error;
};

// Reads the settings file at path. Fails for a missing or unreadable file, one larger than
// kSettingsFileMaxBytes, a file that is not UTF-8, a line without "=" or with a NUL or a CR
// that ends no line, a name given twice, and a missing or empty value.
SettingsRead readSettings(const std::string& path);

// Writes the settings file at path: into a temporary file beside it, renamed over the old file
// when complete, so that a failure leaves the old file (or none) and no half-written one.
// Returns an empty text on success, else a message that names the file and what is wrong.
// Refuses (writing nothing) an empty value, a value with a line break or NUL, text that is not
// UTF-8, and values too long for a file that readSettings reads.
std::string writeSettings(const std::string& path, const Settings& settings);

// The two halves of writeSettings, for a writer that puts the file in place later than it
// writes it. The temporary file has a fixed name (path followed by ".tmp"), so that one left by
// an interrupted write is replaced by the next. writeSettingsTemporary writes it complete and
// synced (refusing the values writeSettings refuses) and removes it again when that fails;
// placeSettings renames it to path. Both return what writeSettings returns.
std::string settingsTemporaryFile(const std::string& path);
std::string writeSettingsTemporary(const std::string& path, const Settings& settings);
std::string placeSettings(const std::string& path);

}  // namespace common
