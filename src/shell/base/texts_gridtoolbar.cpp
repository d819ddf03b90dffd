// Texts of the grid toolbar: the tooltips of its export and search rows, the messages of the
// CSV and spreadsheet exports and the check before an edit. The other texts of the checks and of
// the shared delete are shared with the registers and kept with the shell's texts.
#include "shell/base/catalogue_tables.h"

namespace shell::texts {

namespace {

constexpr Text kTexts[] = {
    // Export row and search row
    {"CTOOLTIPEXPORTTOTXT", "Експортирај во TXT датотека"},
    {"CTOOLTIPEXPORTTOCSV", "Експорт во текстуална датотека (CSV)"},
    {"CTOOLTIPEXPORTTOEXCEL", "Експортирај во Excel датотека"},
    {"CTOOLTIPPECATITABELA", "Печати ја табелата"},
    {"CTOOLTIPSLEDENRED", "Помини во следниот ред"},
    {"CTOOLTIPPRETHODENRED", "Помини во претходниот ред"},
    {"CTOOLTIPPRVRED", "Помини во првиот ред"},
    {"CTOOLTIPPOSLEDENRED", "Помини во последниот ред"},
    {"CTOOLTIPSEARCH", "Текст по кој се пребарува сортираната колона"},

    // CSV export and the check before an edit
    {"CPORSELEKTIRANISEPOVECEREDOVI", "Селектирани се повеќе редови!"},
    {"CPORNEMAPODATOCIZAEKSPORT", "Нема податоци за експорт!"},

    // The CSV file chosen exists already: Yes replaces it.
    {"CPORDALIPREKUSTARA", "Датотеката веќе постои. Дали сакате да ја замените?"},

    // Spreadsheet export: a cell holds bytes that are not text; followed by the grid row.
    {"CPORNEISPRAVNIZNACIVORED", "Експортот не е можен, неисправни знаци во редот број: "},

    // Spreadsheet export where no program opens the workbook: the question, the save
    // dialog's title, and the success, followed by the file's name.
    {"CPORNEMAPROGRAMAZATABELA",
     "Нема програма што ја отвора Excel табелата. Дали сакате да ја зачувате во датотека?"},
    {"CTITZACUVAJTABELA", "Зачувај ја Excel табелата"},
    {"CPORTABELATAEZACUVANA", "Табелата е зачувана во датотеката: "},
};

}  // namespace

std::span<const Text> gridToolbarTexts() { return kTexts; }

}  // namespace shell::texts
