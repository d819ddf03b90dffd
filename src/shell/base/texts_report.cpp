// Texts of the payment report, its filter dialog and its two operations on the selected items.
#include "shell/base/catalogue_tables.h"

namespace shell::texts {

namespace {

// CPORSAMOPLATENI names the filter option 'Платени' by its text, so it has to change together with
// COPTPLATENI. The two confirmation texts end in a colon because the data of the operation is
// listed after them.
constexpr Text kTexts[] = {
    {"CPORPLATENINEPLATENI",
     "Селектираните редови ќе бидат претворени од платени во неплатени, со следните податоци:"},
    {"CPORSAMOPLATENI",
     "Оваа операција се изведува само со платени ставки. Одберите 'Платени' во формата за филтер."},
    {"CPORPLATENIVONOVI",
     "Селектираните редови ќе бидат додадени во базата како неплатени, со следните податоци:"},
    {"CPORUSPEHPLATENINEPLATENI", "Ставките се успешно претворени од платени во неплатени!"},
    {"CPORUSPEHPLATENIVONOVI",
     "Копии од селектираните ставки се успешно додадени во базата како неплатени!"},
    {"CTITIZVESTAJ", "Извештај за плаќањата"},
    {"CTITFILTERIZVESTAJ", "Филтер за плаќањата"},
    {"CVALUELBLDATUMNAPLACANJEOD", "Датум на плаќање од:"},
    {"CVALUELBLDATUMNAPLACANJEDO", "Датум на плаќање до:"},
    {"CCAPTIONPLATENINEPLATENI", "Платени->Неплатени"},
    {"CCAPTIONNOVISTAVKI", "Селектирани->Нови ставки"},
    {"CTOOLTIPDATUMNAPLACANJEOD", "Датум на плаќање почнувајќи од датум"},
    {"CTOOLTIPDATUMNAPLACANJEDO", "Датум на плаќање завршувајќи до датум"},
    {"CTOOLTIPPLATENINEPLATENI", "Селектираните платени ставки се претвораат во неплатени"},
    {"CTOOLTIPNOVISTAVKI",
     "Селектираните платени ставки се додаваат како нови неплатени, со истите податоци"},
    {"CTOOLTIPPREGLEDPLATENI", "Се избира една од трите опции Платени/Неплатени/Сите"},
    {"COPTPLATENI", "Платени"},
    {"COPTNEPLATENI", "Неплатени"},
    {"COPTSITE", "Сите"},
};

}  // namespace

// Like registerTexts, this is a view over a static constexpr array that stays valid while the
// program runs.
std::span<const Text> reportTexts() { return kTexts; }

}  // namespace shell::texts
