// The main window, its menu and its status bar.
#include "shell/mainwindow.h"

#include "filing/vpregled.h"
#include "import/prefrlanje.h"
#include "payments/transakcii.h"
#include "registers/isplakjaci.h"
#include "registers/korisnici.h"
#include "registers/parameters.h"
#include "registers/potprihodi.h"
#include "registers/primaci.h"
#include "registers/simpleforms.h"
#include "report/izvestaj.h"
#include "shell/about.h"
#include "shell/base/catalogue.h"
#include "shell/login.h"
#include "ui/toolkit.h"

#include <map>
#include <stdexcept>

namespace shell {

namespace {

// The built-in entry of every menu item. A window's engineer puts the window's entry function
// here (and links the window's library into vimarel_shell); nullptr marks a window that is not
// built yet, whose item is shown disabled.
ui::Action builtInEntry(std::string_view item) {
    static const std::map<std::string_view, ui::Action> entries = {
        {"CMENUISPLAKJACI", [] { registers::ISPLAKJACI(); }},
        {"CMENUPRIMACI", [] { registers::PRIMACI(); }},
        {"CMENUOPSTINI", [] { registers::SIMPLEFORMSMENU("CMENUOPSTINI"); }},
        {"CMENUTIPOVIPRIHODI", [] { registers::SIMPLEFORMSMENU("CMENUTIPOVIPRIHODI"); }},
        {"CMENUPOTPRIHODI", [] { registers::POTPRIHODI(); }},
        {"CMENUTIPOVIKALKULACII", [] { registers::SIMPLEFORMSMENU("CMENUTIPOVIKALKULACII"); }},
        {"CMENUTIPOVIPLACANJA", [] { registers::SIMPLEFORMSMENU("CMENUTIPOVIPLACANJA"); }},
        {"CMENUIZLEZ", [] { ui::release("frmMain"); }},
        {"CMENUSTAVKIZAPLAKJANJE", [] { payments::TRANSAKCII(); }},
        {"CMENUKREIRAJFAJL", [] { filing::VPREGLED(); }},
        {"CMENUIZVESTAJ", [] { report::IZVESTAJ(); }},
        {"CMENUPARAMETRI", [] { registers::PARAMETRI(); }},
        {"CMENUKORISNICI", [] { registers::KORISNICI(); }},
        {"CMENUZAPROGRAMATA", [] { ZAPROGRAMATA(); }},
        {kMenuPrefrlanje, [] { payroll::PREFRLANJE(); }},
        {"CMENUPOVTORNOLOGIRANJE", [] { LOGON(LogonKind::Repeated); }},
    };
    auto it = entries.find(item);
    if (it == entries.end()) throw std::out_of_range("no menu item " + std::string(item));
    return it->second;
}

// The menu's layout: each popup with its items in order. An empty item name is a separator;
// a fixed caption stands for the one item whose caption is not in the catalogue.
struct ItemLayout {
    std::string_view name;
    std::string_view fixedCaption = {};
};
struct PopupLayout {
    std::string_view name;
    std::vector<ItemLayout> items;
};

const std::vector<PopupLayout>& layout() {
    static const std::vector<PopupLayout> popups = {
        {"CMENUPODATOCI",
         {{"CMENUISPLAKJACI"},
          {"CMENUPRIMACI"},
          {"CMENUOPSTINI"},
          {"CMENUTIPOVIPRIHODI"},
          {"CMENUPOTPRIHODI"},
          {"CMENUTIPOVIKALKULACII"},
          {"CMENUTIPOVIPLACANJA"},
          {""},
          {"CMENUIZLEZ"}}},
        {"CMENUTRANSAKCII", {{"CMENUSTAVKIZAPLAKJANJE"}, {"CMENUKREIRAJFAJL"}}},
        {"CMENUIZVESTAI", {{"CMENUIZVESTAJ"}}},
        {"CMENUSERVIS",
         {{"CMENUPARAMETRI"},
          {"CMENUKORISNICI"},
          {"CMENUZAPROGRAMATA"},
          {kMenuPrefrlanje, "&Префрлање податоци од qv"}}},
        {"CMENULOGIN", {{"CMENUPOVTORNOLOGIRANJE"}}},
    };
    return popups;
}

// Entries given at run time; an entry present with an empty action takes the item's away.
std::map<std::string, ui::Action, std::less<>>& overrides() {
    static std::map<std::string, ui::Action, std::less<>> m;
    return m;
}

}  // namespace

ui::Action menuEntry(std::string_view itemName) {
    ui::Action builtIn = builtInEntry(itemName);  // throws for an unknown name
    auto it = overrides().find(itemName);
    return it != overrides().end() ? it->second : builtIn;
}

void setMenuEntry(std::string_view itemName, ui::Action entry) {
    builtInEntry(itemName);  // throws for an unknown name
    overrides()[std::string(itemName)] = entry;
    ui::Window* main = ui::findWindow("frmMain");
    if (!main) return;
    if (ui::MenuItem* m = main->findMenuItem(std::string(itemName))) {
        m->action = entry;
        m->enabled = static_cast<bool>(entry);
        if (main->shown()) ui::front().windowChanged(*main, ui::Change::Enabled);
    }
}

std::vector<std::string> menuItemNames() {
    std::vector<std::string> names;
    for (const PopupLayout& p : layout())
        for (const ItemLayout& i : p.items)
            if (!i.name.empty()) names.emplace_back(i.name);
    return names;
}

ui::Window& MAINWINDOW() {
    ui::Window& w = ui::defineWindow({.name = "frmMain",
                                      .kind = ui::WindowKind::Main,
                                      .title = TXT("CTITMAIN"),
                                      .rect = {5, 5, 640, 480},
                                      .sizable = false,
                                      .closeBox = true,
                                      .minimiseBox = false,
                                      .maximiseBox = true,
                                      .background = {128, 128, 128},
                                      .hasBackground = true});
    for (const PopupLayout& p : layout()) {
        ui::MenuItem popup{.name = std::string(p.name), .caption = TXT(p.name)};
        for (const ItemLayout& i : p.items) {
            if (i.name.empty()) {
                popup.items.push_back({.separator = true});
                continue;
            }
            ui::Action entry = menuEntry(i.name);
            popup.items.push_back(
                {.name = std::string(i.name),
                 .caption = i.fixedCaption.empty() ? TXT(i.name) : std::string(i.fixedCaption),
                 .action = entry,
                 .enabled = static_cast<bool>(entry)});
        }
        w.menu.push_back(std::move(popup));
    }
    w.hasStatusBar = true;
    w.statusText = TXT("CMAINSTATUSITEM");
    w.maximised = true;
    w.onInit = [] { LOGON(LogonKind::Startup); };
    return w;
}

}  // namespace shell
