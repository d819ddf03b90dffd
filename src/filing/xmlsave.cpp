// The XML file's folder, default name, save dialog and replacement of the target file.
#include "filing/xmlsave.h"

#include "common/folders.h"
#include "common/lettercode.h"
#include "common/replacefile.h"
#include "common/savetarget.h"
#include "common/text.h"
#include "shell/base/catalogue.h"
#include "shell/base/errorbox.h"
#include "shell/base/session.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <filesystem>
#include <system_error>

namespace filing {

using shell::TXT;

std::string xmlFolder() {
    return common::FOLDERSOSLASH(shell::CFOLDERNAINSTALACIJABAZA) + "Kvelxml";
}

std::string defaultXmlFileName(std::string_view payerName, std::string_view paymentDate) {
    std::string name = "f" + common::KONVLAT(common::firstCharacters(payerName, 3));
    name += paymentDate;
    name += ".xml";
    for (char& c : name)
        if (c == common::kSeparator) c = '_';
    return name;
}

namespace {

// Makes the folder when nothing of its name exists; a folder that cannot be made is not
// reported: the user chooses another one in the dialog.
void makeFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec))) fs::create_directory(folder, ec);
}

}  // namespace

bool writeXmlFile(const std::string& path, std::string_view bytes) {
    return common::writeReplacing(path, bytes, common::ReplacementFile::Fallback::InPlace);
}

std::optional<std::string> chooseXmlFile(const XmlHeader& header) {
    const std::string folder = xmlFolder();
    makeFolder(folder);
    auto chosen =
        ui::saveFileDialog({.title = TXT("CTITSAVEFILE"),
                            .filters = {{"", "*.xml"}},
                            .initialFolder = common::FOLDERSOSLASH(folder),
                            .defaultName = defaultXmlFileName(header.payerName, header.paymentDate),
                            .promptOverwrite = true,
                            .defaultSuffix = ""});
    if (!chosen || chosen->empty()) {
        shell::errorBox("CPORNEMAFILENAME");
        return std::nullopt;
    }
    // The write would refuse it too, but only after the caller has begun the marking, whose
    // own journal may be the very file named.
    if (common::isProgramFile(*chosen)) {
        shell::errorBox("CPORNEUSPEHSAVEFILE");
        return std::nullopt;
    }
    return chosen;
}

bool NAPRAVIXML(const std::string& path, const XmlHeader& header, std::span<const XmlItem> items) {
    // The window refuses such texts before it gets here; a document that a parser would refuse
    // is never written.
    if (xmlTextProblem(header, items) || !writeXmlFile(path, xmlDocument(header, items))) {
        shell::errorBox("CPORNEUSPEHSAVEFILE");
        return false;
    }
    ui::MSGINFO(TXT("CPORUSPEHSAVEFILE"), TXT("CPORUSPEH"));
    return true;
}

}  // namespace filing
