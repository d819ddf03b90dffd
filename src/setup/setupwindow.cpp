// The installer's window and its three operations.
#include "setup/setupwindow.h"

#include "common/folders.h"
#include "common/settings.h"
#include "common/text.h"
#include "setup/desktopentry.h"
#include "setup/install.h"
#include "setup/texts.h"
#include "ui/boxes.h"
#include "ui/toolkit.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace setup {

namespace {

// The name under which FOLDERZACOPY and POTVRDI look the window up again; both return without
// doing anything when no window of this name is defined.
constexpr const char* kMain = "frmMain";

// What the open window keeps: where the installer runs, and the exit code MAIN gives.
struct SetupState {
    SetupPlace place;
    // Stays kExitNormal unless POTVRDI's failure branch changes it, so leaving with "&Откажи" or
    // the close box makes MAIN return 0.
    int exitCode = kExitNormal;
};

// $HOME counts only when it is an absolute path (an empty or relative value is passed over); then
// the home folder of the user's system entry; "/" when both are missing.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

}  // namespace

SetupPlace currentPlace() {
    SetupPlace place;
    std::error_code ec;
    // The error_code overload reports a failure through ec and gives an empty path, so
    // workingFolder is then an empty string; sqliteTool keeps the struct's default.
    place.workingFolder = std::filesystem::current_path(ec).string();
    place.home = homeFolder();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME is taken only when absolute; otherwise ".config" is appended to the home
    // folder as FOLDERSOSLASH returns it.
    place.configHome = config && config[0] == '/' ? std::string(config)
                                                  : common::FOLDERSOSLASH(place.home) + ".config";
    for (std::string_view root : kDataRoots) place.defaultRoots.emplace_back(root);
    // The home is pushed last, so it is the fallback root that defaultFolder takes without any
    // check.
    place.defaultRoots.push_back(common::FOLDERSOSLASH(place.home));
    return place;
}

std::string defaultFolder(const std::vector<std::string>& roots) {
    const std::string& name = TXT("CVALUETXBFOLDER");
    if (roots.empty()) return name;
    // The loop stops before the last root. For the roots {"/data/", "/mnt/data/", home}: if only
    // "/mnt/data/" passes IMAFOLDER, the result is "/mnt/data/" followed by CVALUETXBFOLDER. An
    // empty list gives the bare name, a relative folder.
    for (std::size_t i = 0; i + 1 < roots.size(); ++i)
        if (common::IMAFOLDER(roots[i])) return roots[i] + name;
    return roots.back() + name;
}

void FOLDERZACOPY(const std::string& boxName) {
    ui::Window* w = ui::findWindow(kMain);
    if (!w) return;
    ui::Control& box = (*w)[boxName];
    // Any box name other than "txtFolderBaza" gets the installation folder's label as the dialog's
    // title.
    const std::string& title =
        TXT(boxName == "txtFolderBaza" ? "CVALUELBLFOLDERBAZA" : "CVALUELBLFOLDER");
    std::optional<std::string> chosen = ui::browseFolderDialog(title, box.text);
    box.setText(chosen ? std::string(common::trimmedView(*chosen)) : std::string());
}

void POTVRDI(const std::string& settingsFile) {
    ui::Window* w = ui::findWindow(kMain);
    if (!w) return;
    SetupState& state = w->state<SetupState>();

    // The desktop folder is worked out even when the shortcut box is unchecked; install receives
    // it either way.
    InstallPlace place{.workingFolder = state.place.workingFolder,
                       .desktopFolder = desktopFolder(state.place.home, state.place.configHome),
                       .sqliteTool = state.place.sqliteTool};
    const auto& languages = AJAZICI2();
    const int chosen = (*w)["cbJazik"].value;
    // The combo box's value is 1-based. Value 1 gives row 0, the first language. Zero, a negative
    // value or one past the table also fall back to row 0, so languages[row] stays in range.
    const std::size_t row =
        chosen >= 1 && static_cast<std::size_t>(chosen) <= languages.size() ? chosen - 1 : 0;
    InstallChoices choices{.folder = (*w)["txtFolder"].text,
                           .databaseFolder = (*w)["txtFolderBaza"].text,
                           .language = languages[row].code,
                           .shortcut = (*w)["cbKreiraShortCut"].checked,
                           .settingsFile = settingsFile};

    InstallResult result = install(choices, place);
    if (result.outcome == Outcome::Installed) {
        ui::MSGINFO(resultMessage(result), TXT("CTITUSPESNAINSTALACIJA"));
    } else {
        ui::MSGBOX(resultMessage(result));
        // Set before releaseAll, so that MAIN reads kExitFailed once activate returns.
        state.exitCode = kExitFailed;
    }
    // Runs on success and on failure alike, which ends the installer after a single attempt.
    ui::releaseAll();
}

int MAIN(const SetupPlace& place) {
    // Shared by MAIN and the window (setState), so exitCode can still be read after the window is
    // released.
    auto state = std::make_shared<SetupState>();
    state->place = place;
    const std::string folder = defaultFolder(place.defaultRoots);  // STRFOLDER
    // A reference to folder: both boxes start with the same default path.
    const std::string& databaseFolder = folder;                    // STRFOLDERBAZA

    ui::Window& w = ui::defineWindow({.name = kMain,
                                      .kind = ui::WindowKind::Main,
                                      .title = TXT("CTITSETUP"),
                                      .rect = {200, 200, 600, 400},
                                      .sizable = true,
                                      .closeBox = true,
                                      .hasBackground = true});
    w.setState(state);
    // The controls stay where they are placed: the window has no resize handler.
    w.addLabel("lblPateka", {20, 22, 175, 20}, TXT("CVALUELBLFOLDER"));
    w.addButton("cmdBrowseToFolder", {200, 20, 20, 20}, "...", "",
                [] { FOLDERZACOPY("txtFolder"); });
    ui::Control& box = w.addTextBox("txtFolder", {225, 20, 320, 20});
    box.text = folder;
    box.tooltip = TXT("CTOOLTIPFOLDER");

    w.addLabel("lblPatekaBaza", {20, 52, 175, 20}, TXT("CVALUELBLFOLDERBAZA"));
    w.addButton("cmdBrowseToFolderBaza", {200, 50, 20, 20}, "...", "",
                [] { FOLDERZACOPY("txtFolderBaza"); });
    ui::Control& boxBaza = w.addTextBox("txtFolderBaza", {225, 50, 320, 20});
    boxBaza.text = databaseFolder;
    boxBaza.tooltip = TXT("CTOOLTIPFOLDERBAZA");

    w.addLabel("lblJazik", {20, 82, 175, 20}, TXT("CVALUELBLJAZIK"));
    ui::Control& jazik = w.add(ui::ControlKind::ComboBox, "cbJazik", {225, 80, 200, 24});
    for (const Language& l : AJAZICI2())
        jazik.items.emplace_back(common::trimmedView(l.name));  // AJAZICI1
    // Selects the first row, which matches POTVRDI's 1-based mapping.
    jazik.value = 1;
    jazik.tooltip = TXT("CTOOLTIPJAZIK");

    ui::Control& shortcut =
        w.add(ui::ControlKind::CheckBox, "cbKreiraShortCut", {20, 115, 300, 20});
    shortcut.caption = TXT("CCAPTIONKREIRASHORTCUT");
    shortcut.checked = true;  // LKREIRASHORTCUT
    shortcut.tooltip = TXT("CTOOLTIPKREIRASHORTCUT");

    // Placed once from the defined size.
    const int width = w.width(), height = w.height();
    w.addButton("cmdConfirm", {60, height - 95, 115, 35}, TXT("CCAPTIONPOTVRDI"), "img24OK",
                [] { POTVRDI(std::string(common::kSettingsFileName)); });
    w.addButton("cmdCancel", {width - 190, height - 95, 115, 35}, TXT("CCAPTIONOTKAZI"),
                "img24Cancel", [] { ui::release(kMain); })
        .cancels = true;

    ui::activate(w);
    // Reached after the loop ends: 0, or 1 if POTVRDI's installation was refused or failed.
    return state->exitCode;
}

}  // namespace setup
