// Texts of the payments list, the payment entry form and its calculation, and the headers of
// the 31 columns of the payments query, which the payments list, the filing window and the
// report all show.
#include "shell/base/catalogue_tables.h"

namespace shell::texts {

namespace {

constexpr Text kTexts[] = {
    {"CPORPRAZNAPRIMACI", "Табелата со примачи е празна!!"},
    {"CPORPRAZNATIPOVIPLACANJA", "Табелата со видови на плаќања е празна!!"},
    {"CPORPRIMACPROBLEMI", "Проблеми при одредувањето на примачот!"},
    {"CPORNEMAZIROSMETKAPRIMAC", "Не е внесена ниту една трансакциска сметка за овој примач!"},
    {"CPORPRAZENIZNOSBRUTO", "Бруто износот не смее да биде 0!"},
    {"CPORPRAZENIZNOSNETO", "Нето износот не смее да биде 0!"},
    {"CPORNEISPRAVENDATUM", "Неисправен датум!"},
    {"CTITTRANSAKCII", "Ставки за плаќање"},
    {"CVALUELBLPRIMACZIRO", "Трансакциска сметка на примачот:"},
    {"CVALUELBLIZNOSAVANS", "Износ аванс:"},
    {"CVALUELBLIZNOSBRUTO", "Износ бруто:"},
    {"CVALUELBLIZNOSODBITOCI", "Износ одбитоци:"},
    {"CVALUELBLIZNOSDANOK", "Износ персонален данок:"},
    {"CVALUELBLIZNOSNETO", "Износ нето:"},
    {"CVALUELBLIZNOSDDV", "Износ ДДВ:"},
    {"CVALUELBLBROJRESENIEDO", "Број на решение:"},
    {"CVALUELBLDATUMRESENIEDO", "Датум на решение:"},
    {"CVALUELBLKOMENTAR", "Забелешка:"},
    {"CCAPTIONNETOBRUTO", "Нето->Бруто"},
    {"CTOOLTIPIZNOSAVANS", "Износ за аванс (доколку го има)"},
    {"CTOOLTIPIZNOSBRUTO", "Износ бруто"},
    {"CTOOLTIPIZNOSODBITOCI", "Износ одбитоци"},
    {"CTOOLTIPIZNOSDANOK", "Износ на данок од доход"},
    {"CTOOLTIPIZNOSNETO", "Износ нето"},
    {"CTOOLTIPIZNOSDDV", "Износ за ДДВ (доколку го има)"},
    {"CTOOLTIPBROJRESENIEDO",
     "Се внесува број на решение доколку се работи за странско физичко лице и доколку претходно има решение од барање за враќање на данок од доход по видови на приходи"},
    {"CTOOLTIPDATUMRESENIEDO",
     "Се внесува датум на решение доколку се работи за странско физичко лице и доколку претходно има решение од барање за враќање на данок од доход по видови на приходи"},
    {"CTOOLTIPKOMENTAR", "Примач"},
    {"CTOOLTIPNETOBRUTO", "Се прави автоматска калкулација на износите од нето кон бруто"},

    // Entry form: no sub-type chosen, amounts outside the boxes' range, a gross from the net
    // that the gross box cannot hold, and an edited item that another window deleted meanwhile.
    {"CPORNEMAPOTPRIHOD", "Не е избран подвид на приход!"},
    {"CPORNEISPRAVENIZNOS", "Износите мора да бидат помеѓу 0 и 99999999!"},
    {"CPORPREGOLEMIZNOSNETO",
     "Нето износот е преголем: пресметаниот бруто износ би имал повеќе од 8 цифри!"},
    {"CPORTRANSAKCIJAIZBRISANA", "Ставката е избришана во меѓувреме, промените не се зачувани!"},
    {"CPORSTAVKAIZBRISANA", "Ставката е избришана во меѓувреме, листата е обновена!"},
    // An edited item that another window or program changed meanwhile (filed it, say).
    {"CPORSTAVKAPROMENETA", "Ставката е променета во меѓувреме, промените не се зачувани!"},
    // A recipient or her account that the form's reload found removed meanwhile, and nothing
    // chosen since.
    {"CPORNEIZBRANPRIMAC", "Не е избран примач!"},
    {"CPORNEIZBRANATRANSAKCISKASMETKA", "Не е избрана трансакциска сметка на примачот!"},
};

// One header per column of the payments query, in its order (column numbers on the right).
constexpr std::string_view kTransakcii[] = {
    "ID",                      // 1
    "Датум плаќање",           // 2
    "Датум од",                // 3
    "Датум до",                // 4
    "Сметка поднесувач",       // 5
    "Вид приход",              // 6
    "Шф",                      // 7
    "Подвид приход",           // 8
    "Шф",                      // 9
    "Вид плаќање",             // 10
    "Шифра",                   // 11
    "Име примач",              // 12
    "Презиме примач",          // 13
    "ЕМБГ",                    // 14
    "Опш",                     // 15
    "Сметка примач",           // 16
    "Аванс",                   // 17
    "Бруто",                   // 18
    "Одбитоци",                // 19
    "Перс.Данок",              // 20
    "Нето",                    // 21
    "ДДВ",                     // 22
    "Број решение дог",        // 23
    "Датум",                   // 24
    "Забелешка",               // 25
    "IsplakjaciZiroSmetkiID",  // 26
    "PrimaciZiroSmetkiID",     // 27
    "TipoviPrihodiID",         // 28
    "PotprihodiID",            // 29
    "TipoviKalkulaciiID",      // 30
    "TipoviPlacanjaID",        // 31
};

constexpr Headers kHeaders[] = {
    {"AHEADERSTRANSAKCII", kTransakcii},
};

}  // namespace

std::span<const Text> paymentTexts() { return kTexts; }
std::span<const Headers> paymentHeaders() { return kHeaders; }

}  // namespace shell::texts
