// A file written under a temporary name in its target's folder and put in place under the
// target name only when it is complete, so that a failed export never leaves a half-written
// file that looks finished and never harms the file it was to replace.
#pragma once

#include <string>

namespace gridtoolbar {

class ReplacementFile {
public:
    // Creates the temporary file beside target; when target is a symbolic link, beside the file
    // it names, which is then the one replaced (the link stays). created() is false when that
    // is not possible: the folder is missing or not writable, its path runs through a regular
    // file, or target names something that is not a regular file or a file that may not be
    // written.
    explicit ReplacementFile(std::string target);
    // Removes the temporary file unless it was put in place.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool created() const { return !temporary_.empty(); }
    const std::string& temporaryPath() const { return temporary_; }
    // The open descriptor of the temporary file; the caller takes it over (and closes it).
    int takeDescriptor();
    // Renames the temporary file over the target. True when it is in place.
    bool commit();

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace gridtoolbar
