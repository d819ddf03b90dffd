// A file written under a temporary name in its target's folder and put in place under the
// target name only when it is complete, so that a failed export never leaves a half-written
// file that looks finished and never harms the file it was to replace.
#pragma once

#include <string>
#include <string_view>

namespace gridtoolbar {

class ReplacementFile {
public:
    enum class Fallback {
        // Nothing is written when no temporary file can be made beside the target.
        None,
        // When the folder refuses a temporary file beside the target (it takes no new file but
        // holds a file that may be written, or the name is so long that the temporary name
        // would be too long), the target itself is written: an existing file is emptied and
        // written again in place, a new file is created under its own name.
        InPlace,
    };

    // Opens the file to write. The file written is the one target leads to (resolvedPath): a
    // symbolic link stays a link, the file at the end of its chain of links is the one
    // replaced, or created when it does not exist yet (a dangling link), in the folder that
    // holds it; the temporary file is made beside that file. created() is false when that is
    // not possible (and, with the fallback, the file cannot be written in place either):
    // target ends in a separator, runs through more than kMaxLinks links (a loop), its folder
    // is missing or not writable or its path runs through a file that is no folder, the file
    // it leads to is not a regular file or may not be written, or it is one of the program's
    // own files (isProgramFile).
    explicit ReplacementFile(std::string target, Fallback fallback = Fallback::None);
    // Removes the temporary file unless it was put in place; written in place, removes a file
    // that it created itself unless it was committed, and leaves an existing one as it is.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool created() const { return created_; }
    // True when the target itself is being written (no temporary file).
    bool inPlace() const { return created_ && temporary_.empty(); }
    // The file being written: the temporary file, or the target when written in place.
    const std::string& writtenPath() const { return inPlace() ? target_ : temporary_; }
    // The open descriptor of the file being written; the caller takes it over (and closes it).
    int takeDescriptor();
    // Renames the temporary file over the target (written in place: the file is already
    // there), then syncs the target's folder. True when it is in place and its folder synced.
    bool commit();

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool created_ = false;
    bool createdTarget_ = false;  // in place: the target did not exist before
    bool committed_ = false;
};

// Writes bytes as the whole new content of target through a ReplacementFile: every byte
// written and flushed to the disk, then put in place. False when any step failed; the target is
// then as it was (written in place, an existing file may be left damaged).
bool writeReplacing(const std::string& target, std::string_view bytes,
                    ReplacementFile::Fallback fallback = ReplacementFile::Fallback::None);

}  // namespace gridtoolbar
