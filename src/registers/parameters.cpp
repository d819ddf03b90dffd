// Loading of the parameters at start-up and the parameters dialog frmParametri.
#include "registers/parameters.h"

#include "data/db.h"
#include "data/schema.h"
#include "registers/register.h"
#include "shell/base/catalogue.h"
#include "ui/toolkit.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace registers {

using shell::TXT;

long long MPROCENTZAPD = kDefaultProcentZaPD;
long long MPROCENTZADDV = kDefaultProcentZaDDV;

namespace {
constexpr const char* kDialog = "frmParametri";
}

long long parameterNumber(std::string_view text) {
    // Leading blanks, an optional sign, digits and an optional fraction; anything after them
    // is ignored, as is a text that starts otherwise.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0;
    double value = std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > 1e15) return 0;
    return static_cast<long long>(std::round(value));  // halves away from zero
}

void PARAMETRIGETDATA() {
    data::MISCSQL1(data::DB, data::schema::kParametriStartup);
    auto rows = data::SQL(data::DB, " select ID, ProcentZaPD, ProcentZaDDV from Parametri");
    MPROCENTZAPD = kDefaultProcentZaPD;
    MPROCENTZADDV = kDefaultProcentZaDDV;
    if (!rows) return;  // unreadable table: keep the defaults, write nothing
    if (!rows->empty()) {
        const data::Row& first = rows->front();
        MPROCENTZAPD = first.size() > 1 ? parameterNumber(first[1]) : 0;
        MPROCENTZADDV = first.size() > 2 ? parameterNumber(first[2]) : 0;
        return;
    }
    data::MISCSQL1(data::DB, "INSERT INTO Parametri (ProcentZaPD, ProcentZaDDV) VALUES (?, ?)",
                   {std::to_string(kDefaultProcentZaPD), std::to_string(kDefaultProcentZaDDV)});
}

void PARAMETRI() {
    if (ui::isWindowDefined(kDialog)) return;
    ui::showWait(TXT("CPORSEPREZEMAATPODATOCITEODBAZA"));
    data::MISCSQL1(data::DB, data::schema::kParametriDialog);
    ui::hideWait();

    // Unlike the add/edit dialogs it keeps its close box, which stores nothing.
    ui::Window& dlg =
        defineDialog(kDialog, TXT("CTITPARAMETRI"), 500, 340, {.closeBox = true, .sizable = false});
    struct Field {
        const char* label;
        const char* labelText;
        const char* box;
        int row;
        long long value;
        const char* tooltip;
    };
    const Field fields[] = {
        {"lblParametriProcentZaPD", "CVALUELBLPROCENTZAPD", "txtParametriProcentZaPD", 80,
         MPROCENTZAPD, "CTOOLTIPPROCENTZAPD"},
        {"lblParametriProcentZaDDV", "CVALUELBLPROCENTZADDV", "txtParametriProcentZaDDV", 120,
         MPROCENTZADDV, "CTOOLTIPPROCENTZADDV"},
    };
    for (const Field& f : fields) {
        dlg.addLabel(f.label, {30, f.row, 190, 20}, TXT(f.labelText));
        ui::Control& box = dlg.addTextBox(f.box, {230, f.row, 50, 20}, ui::TextMode::Numeric);
        box.number = f.value;
        box.tooltip = TXT(f.tooltip);
    }
    addConfirmCancel(dlg, {100, 265}, {300, 265}, PARAMETRISAVE);
    showDialog(dlg);
}

void PARAMETRISAVE() {
    ui::Window* dlg = ui::findWindow(kDialog);
    if (!dlg) return;
    MPROCENTZAPD = (*dlg)["txtParametriProcentZaPD"].number;
    MPROCENTZADDV = (*dlg)["txtParametriProcentZaDDV"].number;
    const data::Binds values = {std::to_string(MPROCENTZAPD), std::to_string(MPROCENTZADDV)};
    bool stored =
        data::MISCSQL1(data::DB, "UPDATE Parametri SET ProcentZaPD = ?, ProcentZaDDV = ?", values);
    // A table left without its row (its insert at start-up failed) gets one now, so that the
    // saved values are there at the next start instead of silently lost.
    if (stored)
        stored = data::MISCSQL1(data::DB,
                                "INSERT INTO Parametri (ProcentZaPD, ProcentZaDDV) SELECT ?, ? "
                                "WHERE NOT EXISTS (SELECT 1 FROM Parametri)",
                                values);
    if (stored) ui::release(kDialog);
}

}  // namespace registers
