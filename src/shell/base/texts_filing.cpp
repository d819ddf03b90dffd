// Texts of the filing window, its filter dialog and the tax authority's XML file.
#include "shell/base/catalogue_tables.h"

namespace shell::texts {

namespace {

constexpr Text kTexts[] = {
    {"CPORFAJLZAVIMAREL", "Ќе биде креиран xml фајл со следните податоци:"},
    {"CPORDATUMNAPLACANJE", "Селектираните ставки ќе добијат датум на плаќање!"},
    {"CPORUSPEHSAVEFILE", "Фајлот успешно сочуван!"},
    {"CPORNEMAFILENAME", "Името на фајлот не е дадено!"},
    {"CTITVPREGLED", "Креирање на xml фајл"},
    {"CTITFILTERVPREGLED", "Филтер на податоците"},
    {"CTITSAVEFILE", "Сочувај го фајлот"},
    {"CVALUELBLDATUMPERIODOD", "За период од:"},
    {"CVALUELBLDO", "до:"},
    {"CVALUELBLDATUMNAPLAKJANJE", "Датум на плаќањето:"},
    {"CCAPTIONEKSPORT", "Експорт"},
    {"CTOOLTIPDATUMPERIODOD", "Калкулација за период од"},
    {"CTOOLTIPDATUMPERIODDO", "Калкулација за период до"},
    {"CTOOLTIPDATUMNAPLAKJANJE", "Датум на плаќањето"},
    {"CTOOLTIPEKSPORTXML", "Селектираните редови се експортираат во xml фајл"},

    // The XML file could not be created or written in full.
    {"CPORNEUSPEHSAVEFILE", "Фајлот не е сочуван!"},
    // A stored text that an XML file cannot hold: the file is not made.
    {"CPORNEISPRAVNIZNACIVOSTAVKA",
     "Фајлот не може да се креира, неисправни знаци во ставката во редот број: "},
    {"CPORNEISPRAVNIZNACIISPLAKJAC",
     "Фајлот не може да се креира, неисправни знаци во податоците за исплаќачот!"},
    // A selected item was changed, deleted or marked paid elsewhere since the list was loaded:
    // nothing is written and the list is loaded again.
    {"CPORLISTATAPROMENETA",
     "Ставките во листата се променети во меѓувреме! Листата е повторно вчитана, "
     "селектирајте ги ставките повторно."},
};

}  // namespace

std::span<const Text> filingTexts() { return kTexts; }

}  // namespace shell::texts
