// The desktop entry's quoting and the lookup of the desktop folder in the user-dirs settings.
#include "setup/desktopentry.h"
#include "testsupport.h"

#include <filesystem>
#include <fstream>

namespace {

// Exec is wrapped in double quotes. '"', '`', '$' and '\' each get a backslash and '%' is doubled,
// e.g. "/100%/%f" becomes "/100%%/%%f". Spaces, the other shell characters and Cyrillic letters
// pass through as they are.
TEST(DesktopEntry, ExecArgumentIsHandedToTheProgramUnchanged) {
    struct Case {
        const char* argument;
        const char* quoted;
    };
    const Case cases[] = {
        {"/home/ana/Vimarel/Vimarel", R"("/home/ana/Vimarel/Vimarel")"},
        {"/a b/V", R"("/a b/V")"},
        {R"(/a"b/V)", R"("/a\"b/V")"},
        {"/a`b`/V", R"("/a\`b\`/V")"},
        {"/$HOME/V", R"("/\$HOME/V")"},
        {R"(/a\b/V)", R"("/a\\b/V")"},
        {"/100%/%f", R"("/100%%/%%f")"},
        {"/a;b&c|d>e<f~g*h?i#j(k)l'm/V", R"("/a;b&c|d>e<f~g*h?i#j(k)l'm/V")"},
        {"/Програми/V", R"("/Програми/V")"},
    };
    for (const Case& c : cases) EXPECT_EQ(setup::execArgument(c.argument), c.quoted) << c.argument;
}

TEST(DesktopEntry, StringValuesEscapeBackslashesAndLineBreaks) {
    // escapeValue doubles backslashes and writes line feed, tab and carriage return as \n, \t and
    // \r. Only a leading space becomes \s; later spaces stay.
    EXPECT_EQ(setup::escapeValue(R"(/a\b)"), R"(/a\\b)");
    EXPECT_EQ(setup::escapeValue("/a\nb\tc\rd"), R"(/a\nb\tc\rd)");
    EXPECT_EQ(setup::escapeValue(" a b "), R"(\sa b )");
    // The Exec value is quoted first and value-escaped second, so the single backslash of "/x\y"
    // becomes two and then four. Path gets only the value escape, so it ends with two.
    EXPECT_EQ(setup::desktopEntryText("Vimarel", "/x\\y/Vimarel", "/x\\y"),
              "[Desktop Entry]\nType=Application\nName=Vimarel\nComment=Vimarel\n"
              R"(Exec="/x\\\\y/Vimarel")"
              "\n"
              R"(Path=/x\\y)"
              "\n");
}

TEST(DesktopEntry, DesktopFolderFromTheUserDirsFile) {
    const std::string home = "/home/ана";
    struct Case {
        const char* text;
        const char* folder;  // "" when the file names none
    };
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/ана/Desktop"},
        {"# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Документи\"\n  XDG_DESKTOP_DIR = \"$HOME/Работна површина\"\n",
         "/home/ана/Работна површина"},
        {"XDG_DESKTOP_DIR=\"/srv/desk\"\n", "/srv/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME\"\n", "/home/ана"},
        {R"(XDG_DESKTOP_DIR="$HOME/a \"b\" \\c")", R"(/home/ана/a "b" \c)"},
        // The last line that gives the folder wins.
        {"XDG_DESKTOP_DIR=\"$HOME/one\"\nXDG_DESKTOP_DIR=\"$HOME/two\"\n", "/home/ана/two"},
        // Forms the file does not have.
        {"XDG_DESKTOP_DIR=\"relative/desk\"\n", ""},
        {"XDG_DESKTOP_DIR=$HOME/Desktop\n", ""},
        {"XDG_DESKTOP_DIR=\"$HOMEx/Desktop\"\n", ""},
        {"# XDG_DESKTOP_DIR=\"$HOME/not\"\n", ""},
        {"XDG_DESKTOP_DIRS=\"$HOME/not\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setup::desktopDirFromUserDirs(c.text, home), c.folder) << c.text;
}

TEST(DesktopEntry, DesktopFolderWithAndWithoutTheSettings) {
    testsupport::TempDir dir;
    const std::string home = dir.file("home"), config = dir.file("config");
    // With no settings file, or with one that names no desktop folder, the folder is home +
    // "/Desktop".
    EXPECT_EQ(setup::desktopFolder(home, config), home + "/Desktop");
    std::filesystem::create_directories(config);
    std::ofstream(config + "/user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/Music\"\n";
    EXPECT_EQ(setup::desktopFolder(home, config), home + "/Desktop");
    std::ofstream(config + "/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Плоча\"\n";
    EXPECT_EQ(setup::desktopFolder(home, config), home + "/Плоча");
}

TEST(DesktopEntry, WritingReplacesAnOldEntryAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    const std::string desktop = dir.file("Desktop");
    std::filesystem::create_directory(desktop);
    std::ofstream(desktop + "/Vimarel.desktop") << "[Desktop Entry]\nExec=/old/Vimarel\n";
    // An empty string means success. The old entry is overwritten, and afterwards the folder holds
    // no other file.
    ASSERT_EQ(setup::writeDesktopEntry(desktop, "Vimarel", "/new"), "");
    std::ifstream in(desktop + "/Vimarel.desktop");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, setup::desktopEntryText("Vimarel", "/new/Vimarel", "/new"));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(desktop))
        names.push_back(e.path().filename());
    EXPECT_EQ(names, (std::vector<std::string>{"Vimarel.desktop"}));
}

}  // namespace
