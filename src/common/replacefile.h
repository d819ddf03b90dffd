// A file written under a temporary name in its target's folder and put in place under the
// target name only when it is complete, so that a failed save never leaves a half-written file
// that looks finished and never harms the file it was to replace. The temporary name has a fixed
// length (kTemporaryName), whatever the target's, so that a target of the longest name the
// folder takes gets one too. Only where the folder takes no new file at all (and the caller
// allows it, Fallback::InPlace) is the target itself written; an existing target is then
// written over without being emptied first, and a save that is not committed writes the old
// bytes back and cuts the file to its old length: a failed save leaves the old content as it
// was in either case.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The name of the temporary file beside a target: mkostemp's pattern, six random characters in
// place of the X's; 15 bytes, for a target of any name.
inline constexpr const char* kTemporaryName = ".vimarel-XXXXXX";

class ReplacementFile {
public:
    enum class Fallback {
        // Nothing is written when no temporary file can be made beside the target.
        None,
        // When the folder refuses a temporary file beside the target (it takes no new file but
        // holds a file that may be written, or its own path is so long that the temporary
        // file's path would be too long), the target itself is written. A new file is created
        // under its own name. An existing file is opened to read and write, its whole content
        // read into memory, and written over from its start without being emptied; commit cuts
        // it to what was written, and without a commit its old bytes are written back and it is
        // cut to its old length. An existing file that cannot be read as well is not written.
        InPlace,
    };

    // Opens the file to write. The file written is the one target leads to (resolvedPath): a
    // symbolic link stays a link, the file at the end of its chain of links is the one
    // replaced, or created when it does not exist yet (a dangling link), in the folder that
    // holds it; the temporary file is made beside that file. created() is false when that is
    // not possible (and, with the fallback, the file cannot be written in place either):
    // target ends in a separator, runs through more than kMaxLinks links (a loop), its folder
    // is missing or not writable or its path runs through a file that is no folder, the file
    // it leads to is not a regular file or may not be written (written in place over it: or
    // read), or it is one of the program's own files (isProgramFile).
    explicit ReplacementFile(std::string target, Fallback fallback = Fallback::None);
    // Removes the temporary file unless it was put in place. Written in place and not
    // committed: removes a file that it created itself, and gives an existing one its old
    // content again (its old bytes written back over what was written, the file cut to its old
    // length and synced to the disk).
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool created() const { return created_; }
    // True when the target itself is being written (no temporary file).
    bool inPlace() const { return created_ && temporary_.empty(); }
    // The file being written: the temporary file, or the target when written in place.
    const std::string& writtenPath() const { return inPlace() ? target_ : temporary_; }
    // The open descriptor of the file being written, at its start; the caller takes it over
    // (and closes it). The new content is what is written through it, from its start on, in
    // order: written in place, commit cuts the file where the descriptor's offset stands.
    int takeDescriptor();
    // Renames the temporary file over the target (written in place: cuts an existing file
    // where the writing ended and syncs it), then syncs the target's folder. True when the new
    // content is in place and its folder synced; false leaves the target to the destructor,
    // which keeps its old content.
    bool commit();

private:
    void restoreOldContent();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool created_ = false;
    bool createdTarget_ = false;  // in place: the target did not exist before
    bool committed_ = false;
    // In place over an existing file: a second descriptor of the same open file, which shares
    // the writer's offset and outlives the writer's, and the file's content before the save.
    int inPlaceFd_ = -1;
    std::string oldContent_;
};

// Writes bytes as the whole new content of target through a ReplacementFile: every byte
// written and flushed to the disk, then put in place. False when any step failed; the target
// then holds its old content (also written in place: see Fallback::InPlace).
bool writeReplacing(const std::string& target, std::string_view bytes,
                    ReplacementFile::Fallback fallback = ReplacementFile::Fallback::None);

}  // namespace common
