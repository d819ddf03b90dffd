// Texts of the registers: users, the four code lists, income sub-types, parameters, payers with
// their bank accounts and recipients with their transaction accounts, and their grid header lists.
#include "shell/base/catalogue_tables.h"

namespace shell::texts {

namespace {

// Pairs each catalogue key with its Macedonian text, grouped by the key's prefix: CPOR for
// messages, CTIT for window titles, CVALUELBL and CVALUETAB for labels and tab captions, CCAPTION
// for control captions and CTOOLTIP for tooltips. The two ...KAJDRUG messages end in a colon and a
// space, so the account number can follow them directly. The range of 0 to 100 in
// CPORCNEISPRAVENPROCENTODBITOCI exists only in this text, so a changed limit must be changed here
// as well.
constexpr Text kTexts[] = {
    {"CPORPRAZNAOPSTINI", "Табелата со општини е празна!!"},
    {"CPORISPLAKJACZIROVECPOSTOJI", "Една од жиро сметките постои кај друг исплаќач!"},
    {"CPORPRIMACZIROVECPOSTOJI", "Една од трансакциските сметки постои кај друг примач!"},
    {"CPORISPLAKJACZIROKAJDRUG",
     "Исправената жиро сметка постои кај друг исплаќач, промените не се зачувани! Жиро сметка: "},
    {"CPORPRIMACZIROKAJDRUG",
     "Исправената трансакциска сметка постои кај друг примач, промените не се зачувани! Трансакциска сметка: "},
    {"CPORNEBRISEPOTPRIHODI",
     "Некој од избраните подвидови на приходи не може да се брише, бидејќи постои запис во други табели со таа шифра!"},
    {"CPORCNEISPRAVENPROCENTODBITOCI", "Процентот за одбитоци мора да биде помеѓу 0 и 100!"},
    {"CPORNEBRISEISPLAKJACZIRO",
     "Некоја од избраните жиро сметки на исплаќачите не може да се брише, постои запис во други табели со таа шифра!"},
    {"CPORNEBRISEISPLAKJACPOSTOIZIRO",
     "Некој од избраните исплаќачи не може да се брише, постои жиро сметка за тој исплаќач!"},
    {"CPORNEBRISEPRIMACZIRO",
     "Некоја од избраните трансакциски сметки на примачите не може да се брише, постои запис во други табели со таа шифра!"},
    {"CPORNEBRISEPRIMACPOSTOIZIRO",
     "Некој од избраните примачи не може да се брише, постои трансакциска сметка за тој примач!"},
    {"CPORPRAZENNAZIV", "Не е внесено името!"},
    {"CPORPRAZENSEDISTE", "Не е внесено седиштето!"},
    {"CPORPRAZENEMBG", "Не е внесен матичниот број (ЕМБГ)!"},
    {"CPORPRAZENIME", "Не е внесено името на физичкото лице!"},
    {"CPORPRAZENPREZIME", "Не е внесено презимето на физичкото лице!"},
    {"CPORPRAZENDANOCENBROJ", "Не е внесен даночниот број!"},
    {"CPORPRAZENEMAIL", "Не е внесена е-маил адресата!"},
    {"CPORGRESKAZIROSMETKI", "Грешка при чувањето на жиро сметките!"},
    {"CTITPOTPRIHODI", "Подвидови на приходи"},
    {"CTITISPLAKJACI", "Исплаќачи"},
    {"CTITPRIMACI", "Примачи (физички лица)"},
    {"CTITPARAMETRI", "Општи податоци за апликацијата"},
    {"CTITKORISNICI", "Корисници"},
    {"CVALUELBLADRESAULICA", "Адреса улица:"},
    {"CVALUELBLADRESABROJ", "Адреса број:"},
    {"CVALUELBLSEDISTE", "Седиште:"},
    {"CVALUELBLDANOCENBROJ", "Даночен број:"},
    {"CVALUELBLSOPSTVENIZIROSMETKI", "Жиро сметки на организацијата"},
    {"CVALUELBLSOPSTVENITRANSAKCISKISMETKI", "Трансакциски сметки на примачот"},
    {"CVALUELBLPROCENTZAPD", "Процент за персонален данок:"},
    {"CVALUELBLPROCENTZADDV", "Процент за ДДВ:"},
    {"CVALUELBLTRANSAKCISKASMETKA", "Трансакциска сметка:"},
    {"CVALUELBLADRESA", "Адреса:"},
    {"CVALUELBLMESTO", "Место:"},
    {"CVALUELBLPREZIME", "Презиме:"},
    {"CVALUELBLEMBG", "ЕМБГ:"},
    {"CVALUELBLOPSTINA", "Општина:"},
    {"CVALUELBLPROCENTODBITOCI", "Процент за одбитоци:"},
    {"CVALUELBLOPISNAKORSINIK", "Опис на корисникот:"},
    {"CVALUETABZIROSMETKI", "Жиро сметки"},
    {"CVALUETABTRANSAKCISKISMETKI", "Трансакциски сметки"},
    {"CCAPTIONDDVOBVRZNIK", "ДДВ обврзник"},
    {"CCAPTIONSEPLAKJAPD", "Се плаќа персонален данок"},
    {"CTOOLTIPIMEFIRMA", "Име на организацијата:"},
    {"CTOOLTIPADRESAULICA", "Адреса на организацијата - улица"},
    {"CTOOLTIPADRESABROJ", "Адреса на организацијата - број"},
    {"CTOOLTIPSEDISTE", "Седиште на организацијата"},
    {"CTOOLTIPEDB", "Единствен даночен број (број за ДДВ)"},
    {"CTOOLTIPEMAIL", "Електронска пошта (email) на организацијата"},
    {"CTOOLTIPPROCENTZAPD", "Процент за пресметка на персонален данок"},
    {"CTOOLTIPPROCENTZADDV", "Процент за пресметка на ДДВ"},
    {"CTOOLTIPSIFRAPOTPRIHODI", "Шифра на подвидот на приход"},
    {"CTOOLTIPOPISPOTPRIHODI", "Опис на подвидот на приход"},
    {"CTOOLTIPPROCENTODBITOCI", "Процент на одбитоци од бруто за овој подвид на приход"},
    {"CTOOLTIPSEPLAKJAPD", "Дали за овој подвид на приход се плаќа персонален данок?"},
    {"CTOOLTIPIME", "Име на примачот (физичкото лице)"},
    {"CTOOLTIPPREZIME", "Презиме на примачот (физичкото лице)"},
    {"CTOOLTIPADRESA", "Адреса на примачот (физичкото лице)"},
    {"CTOOLTIPMESTO", "Место на живеење на примачот (физичкото лице)"},
    {"CTOOLTIPEMBG", "Единствен матичен број на граѓанинот"},
    {"CTOOLTIPOPSTINA", "Општина на живеење на примачот (физичкото лице)"},
    {"CTOOLTIPDDVOBVRZNIK",
     "Да ли физичкото лице на кого се плаќа е обврзник за ДДВ (ако е, ќе се пресмета ДДВ при исплата)"},
    {"CTOOLTIPOPISNAKORSINIK", "Опис на корисникот"},
    {"CTOOLTIPOPISNAZAPISOT", "Опис на записот"},
    {"CTOOLTIPSIFRANAZAPISOT", "Шифра на записот"},

    // Users register: the two required fields and the same user stored twice.
    {"CPORPRAZNOKORISNICKOIME", "Не е внесено корисничкото име!"},
    {"CPORPRAZNALOZINKA", "Не е внесена лозинката!"},
    {"CPORKORISNIKVEKJEPOSTOI", "Корисник со ова корисничко име и лозинка веќе постои!"},

    // Payers and recipients: an edited one that another window deleted meanwhile.
    {"CPORISPLAKJACIZBRISAN", "Исплаќачот е избришан во меѓувреме, промените не се зачувани!"},
    {"CPORPRIMACIZBRISAN", "Примачот е избришан во меѓувреме, промените не се зачувани!"},
    {"CPORISPLAKJACIZBRISANLISTA", "Исплаќачот е избришан во меѓувреме, листата е обновена!"},
    {"CPORPRIMACIZBRISANLISTA", "Примачот е избришан во меѓувреме, листата е обновена!"},
    // An edited payer or recipient that another window or program changed meanwhile.
    {"CPORISPLAKJACIPROMENET", "Исплаќачот е променет во меѓувреме, промените не се зачувани!"},
    {"CPORPRIMACIPROMENET", "Примачот е променет во меѓувреме, промените не се зачувани!"},
    // An edited row of a code list, an income sub-type or a user that another window or program
    // changed or deleted meanwhile.
    {"CPORZAPISPROMENET", "Записот е променет во меѓувреме, промените не се зачувани!"},
    {"CPORZAPISIZBRISAN", "Записот е избришан во меѓувреме, промените не се зачувани!"},
    // A window's chosen account that was removed meanwhile: the window reloads its accounts.
    {"CPORSMETKAIZBRISANA",
     "Одбраната сметка е избришана во меѓувреме, листата на сметки е обновена!"},
    // Then nothing is chosen in its place until the user chooses an account.
    {"CPORNEIZBRANAZIROSMETKA", "Не е избрана жиро сметка на исплаќачот!"},
};

// Column headers of the users grid, in column order. Like every list below, it starts with "ID",
// and the password is not among its columns.
constexpr std::string_view kKorisnici[] = {"ID", "Корисничко име", "Опис"};
// Only the single key AHEADERSSIMPLEFORMS names this list, so every code list shown with it shares
// these four columns, and a column added here changes all of them at once.
constexpr std::string_view kSimpleForms[] = {"ID", "Шифра", "Опис", "Статус"};
// Nine headers. The sub-type's description and code come first, then the description and code of
// its income type, so "Шифра" appears twice and only the description before it tells the two
// apart. The last entry is the bare name TipoviPrihodiID rather than a caption.
constexpr std::string_view kPotprihodi[] = {
    "ID",     "Опис подвид на приход", "Шифра", "Опис вид на приход", "Шифра", "Одбитоци", "ДДВ",
    "Статус", "TipoviPrihodiID"};
// Payer columns after the ID: name, street, house number, seat, tax number and e-mail.
constexpr std::string_view kIsplakjaci[] = {"ID",      "Име",        "Улица", "Број",
                                            "Седиште", "Даночен бр", "ЕМаил"};
// Headers of the payer's bank accounts, a two-column list of the ID and the account.
constexpr std::string_view kZiro[] = {"ID", "Жиро сметка"};
// Ten recipient headers, which include the municipality and the VAT flag. The last one, OpstiniID,
// is a bare column name in the same way as TipoviPrihodiID.
constexpr std::string_view kPrimaci[] = {"ID",    "Име",     "Презиме", "Адреса", "Место",
                                         "Шифра", "Општина", "ЕМБГ",    "ДДВ",    "OpstiniID"};
// Headers of the recipient's transaction accounts, kept apart from the payers' bank accounts even
// though both lists have the same shape.
constexpr std::string_view kTransakciski[] = {"ID", "Трансакциска сметка"};

// Binds each AHEADERS key to one of the lists above. These keys use their own prefix, separate
// from the text keys in kTexts. Adding a grid's headers needs both a new list and an entry here.
constexpr Headers kHeaders[] = {
    {"AHEADERSKORISNICI", kKorisnici},
    {"AHEADERSSIMPLEFORMS", kSimpleForms},
    {"AHEADERSPOTPRIHODI", kPotprihodi},
    {"AHEADERSISPLAKJACI", kIsplakjaci},
    {"AHEADERSZIRO", kZiro},
    {"AHEADERSPRIMACI", kPrimaci},
    {"AHEADERSTRANSAKCISKI", kTransakciski},
};

}  // namespace

// Returns a read-only view of the whole table. The array is static and constexpr, so the span
// stays valid for the whole run, and its length follows the array whenever entries are added.
std::span<const Text> registerTexts() { return kTexts; }
// Returns a view of the header bindings in the same way: it lasts for the whole run and its length
// is taken from kHeaders itself.
std::span<const Headers> registerHeaders() { return kHeaders; }

}  // namespace shell::texts
