// Texts of the payroll import window. Its amount labels, title, question and outcome messages
// are written where they are used.
#include "shell/base/catalogue_tables.h"

namespace shell::texts {

namespace {

constexpr Text kTexts[] = {
    {"CPORNEPOSTOIRADNIK", "Во фолдерот не постои датотека за работниците!"},
    {"CVALUELBLFOLDERQV", "Фолдер за QV:"},
    {"CTOOLTIPFOLDERQV", "Фолдер каде се сместени податоците за плата - QV"},

    // The worker table exists but cannot be read or is damaged.
    {"CPORNEMOZEOTVORIRADNIK", "Датотеката за работниците не може да се отвори!"},
    // The worker table lacks a field the import reads; the field's name follows.
    {"CPORNEMAPOLERADNIK", "Во датотеката за работниците недостасува полето: "},
    // The index file cannot be written into the working folder.
    {"CPORNEMOZEZAPISEINDEKS", "Индексната датотека Matrab не може да се запише!"},
    // A record of the worker table that the import refuses; the record number follows.
    {"CPORNEISPRAVENDATUMRADNIK", "Неисправен датум во датотеката за работниците, запис број: "},
    {"CPORNEISPRAVNIZNACIRADNIK", "Неисправни знаци во датотеката за работниците, запис број: "},
    // Two workers the import would store with one account; both record numbers follow.
    {"CPORISTASMETKARADNICI",
     "Иста трансакциска сметка кај двајца работници во датотеката за работниците, записи број: "},
    {"CPORBEZSMETKARADNICI",
     "Двајца работници без трансакциска сметка во датотеката за работниците, записи број: "},
};

}  // namespace

std::span<const Text> importTexts() { return kTexts; }

}  // namespace shell::texts
