// The text catalogue: exact texts of a sample from every kind and window, the entries every
// window needs, the built entry, unknown names, and rules that every entry must keep.
#include "shell/base/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace shell;

namespace {

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { FILLCATALOGUE("MK", "1.1"); }
};

struct Sample {
    const char* name;
    const char* text;
};

// A sample from every prefix and every group of windows, with the texts exactly as shown:
// trailing blanks, " ...", doubled and tripled "!" and the place of "&" included.
const Sample kSamples[] = {
    // Shared texts and the shell.
    {"CPORDALIBRISEZAPIS", "Дали навистина сакате да го избришете записот "},
    {"CMAINSTATUSITEM", "Најавен корисник: "},
    {"CPORSEPREZEMAATPODATOCITEODBAZA", "Се преземаат податоците од базата ..."},
    {"CPORPRAZNAISPLAKJACI", "Табелата со исплаќачи е празна!!"},
    {"CPORGRESKA", "Грешка!!!"},
    {"CPORNEMOZEOTVORIBAZA", "Не можам да ја отворам Vimarel.db"},
    {"CPORGRESKAVOKORISNICI", "Грешка во табелата со корисници, повикајте го сервисерот"},
    {"CPORDALIBRISESITEREDOVI", "Дали навистина сакате да ги избришете сите селектирани редови ?"},
    {"CMENUPOTPRIHODI", "П&одвидови на приходи"},
    {"CMENUIZLEZ", "И&злез"},
    {"CMENUPRIMACI", "&Примачи (физички лица)"},
    {"CTITMAIN", "Kvel за Windows"},
    {"CTITNEMAKORISNICI", "Во базата нема корисници, не се внесуваат корисничко име и лозинка!"},
    {"CTITZAPROGRAMATA", "За програмата Vimarel"},
    {"CCAPTIONIZBRISI", "Из&бриши"},
    {"CCAPTIONOK", "&OK"},
    {"CVALUELBLEMAIL", "e-mail:"},
    {"CVALUELBLWEBLINK", "Web:"},
    {"CVALUEVKUPENIZNOS", "Вкупен износ:"},
    {"CTOOLTIPCANCEL", "Откажи се"},
    {"COPTNEAKTIVEN", "Неактивен"},
    {"CSTATUSITEM", "Ins: Додај нов, Dbl-Click: Измени, Del: Избриши"},
    // Grid toolbar.
    {"CTOOLTIPEXPORTTOCSV", "Експорт во текстуална датотека (CSV)"},
    {"CTOOLTIPSEARCH", "Текст по кој се пребарува сортираната колона"},
    {"CPORSELEKTIRANISEPOVECEREDOVI", "Селектирани се повеќе редови!"},
    {"CPORNEMAPODATOCIZAEKSPORT", "Нема податоци за експорт!"},
    {"CPORNEISPRAVNIZNACIVORED", "Експортот не е можен, неисправни знаци во редот број: "},
    // Registers.
    {"CPORCNEISPRAVENPROCENTODBITOCI", "Процентот за одбитоци мора да биде помеѓу 0 и 100!"},
    {"CPORPRAZENEMAIL", "Не е внесена е-маил адресата!"},
    {"CPORNEBRISEPRIMACZIRO",
     "Некоја од избраните трансакциски сметки на примачите не може да се брише, постои запис "
     "во други табели со таа шифра!"},
    {"CTITPARAMETRI", "Општи податоци за апликацијата"},
    {"CVALUETABTRANSAKCISKISMETKI", "Трансакциски сметки"},
    {"CTOOLTIPIMEFIRMA", "Име на организацијата:"},
    {"CTOOLTIPDDVOBVRZNIK",
     "Да ли физичкото лице на кого се плаќа е обврзник за ДДВ (ако е, ќе се пресмета ДДВ при "
     "исплата)"},
    // Payments.
    {"CPORPRAZNATIPOVIPLACANJA", "Табелата со видови на плаќања е празна!!"},
    {"CCAPTIONNETOBRUTO", "Нето->Бруто"},
    {"CTOOLTIPKOMENTAR", "Примач"},
    {"CVALUELBLIZNOSDANOK", "Износ персонален данок:"},
    // Filing.
    {"CPORFAJLZAVIMAREL", "Ќе биде креиран xml фајл со следните податоци:"},
    {"CVALUELBLDO", "до:"},
    {"CTITSAVEFILE", "Сочувај го фајлот"},
    {"CPORNEMAFILENAME", "Името на фајлот не е дадено!"},
    // Report.
    {"CPORSAMOPLATENI",
     "Оваа операција се изведува само со платени ставки. Одберите 'Платени' во формата за "
     "филтер."},
    {"CPORUSPEHPLATENIVONOVI",
     "Копии од селектираните ставки се успешно додадени во базата како неплатени!"},
    {"COPTSITE", "Сите"},
    {"CTOOLTIPPREGLEDPLATENI", "Се избира една од трите опции Платени/Неплатени/Сите"},
    // Payroll import.
    {"CPORNEPOSTOIRADNIK", "Во фолдерот не постои датотека за работниците!"},
    {"CVALUELBLFOLDERQV", "Фолдер за QV:"},
    {"CTOOLTIPFOLDERQV", "Фолдер каде се сместени податоците за плата - QV"},
};

TEST_F(Catalogue, SampleTextsAreExact) {
    for (const Sample& s : kSamples) {
        EXPECT_TRUE(hasText(s.name)) << s.name;
        EXPECT_EQ(TXT(s.name), s.text) << s.name;
    }
}

TEST_F(Catalogue, TextsThatOthersAppendToKeepTheirTrailingBlank) {
    // The delete question appends the row's text, the status bar the user's description: one
    // blank must stand between.
    EXPECT_EQ(TXT("CPORDALIBRISEZAPIS") + "Пример" + " ?",
              "Дали навистина сакате да го избришете записот Пример ?");
    EXPECT_EQ(TXT("CMAINSTATUSITEM") + "Благајник", "Најавен корисник: Благајник");
}

struct HeaderSample {
    const char* name;
    std::vector<std::string> headers;
};

TEST_F(Catalogue, HeaderLists) {
    const HeaderSample samples[] = {
        {"AHEADERSKORISNICI", {"ID", "Корисничко име", "Опис"}},
        {"AHEADERSSIMPLEFORMS", {"ID", "Шифра", "Опис", "Статус"}},
        {"AHEADERSPOTPRIHODI",
         {"ID", "Опис подвид на приход", "Шифра", "Опис вид на приход", "Шифра", "Одбитоци", "ДДВ",
          "Статус", "TipoviPrihodiID"}},
        {"AHEADERSISPLAKJACI", {"ID", "Име", "Улица", "Број", "Седиште", "Даночен бр", "ЕМаил"}},
        {"AHEADERSZIRO", {"ID", "Жиро сметка"}},
        {"AHEADERSPRIMACI",
         {"ID", "Име", "Презиме", "Адреса", "Место", "Шифра", "Општина", "ЕМБГ", "ДДВ",
          "OpstiniID"}},
        {"AHEADERSTRANSAKCISKI", {"ID", "Трансакциска сметка"}},
    };
    for (const auto& s : samples) {
        EXPECT_TRUE(hasHeaders(s.name)) << s.name;
        EXPECT_FALSE(hasText(s.name)) << s.name;
        EXPECT_EQ(HEADERS(s.name), s.headers) << s.name;
    }
    const auto& payments = HEADERS("AHEADERSTRANSAKCII");
    ASSERT_EQ(payments.size(), 31u);
    EXPECT_EQ(payments[0], "ID");
    EXPECT_EQ(payments[1], "Датум плаќање");
    EXPECT_EQ(payments[6], "Шф");
    EXPECT_EQ(payments[8], "Шф");
    EXPECT_EQ(payments[19], "Перс.Данок");
    EXPECT_EQ(payments[22], "Број решение дог");
    EXPECT_EQ(payments[23], "Датум");
    EXPECT_EQ(payments[24], "Забелешка");
    EXPECT_EQ(payments[30], "TipoviPlacanjaID");
}

TEST_F(Catalogue, ProgramLabelIsBuiltFromTheVersion) {
    EXPECT_EQ(TXT("CVALUELBLPROGRAMA"), "Програма Vimarel верзија: 1.1");
    FILLCATALOGUE("MK", "2.0 бета");
    EXPECT_EQ(TXT("CVALUELBLPROGRAMA"), "Програма Vimarel верзија: 2.0 бета");
    EXPECT_TRUE(catalogueDuplicates().empty());
}

TEST_F(Catalogue, AnyLanguageGetsTheMacedonianTexts) {
    const std::vector<std::string> mk = catalogueNames();
    const std::string greska = TXT("CPORGRESKA");
    FILLCATALOGUE("EN", "1.1");
    EXPECT_EQ(catalogueNames(), mk);
    EXPECT_EQ(TXT("CPORGRESKA"), greska);
    FILLCATALOGUE("", "1.1");
    EXPECT_EQ(TXT("CCAPTIONPOTVRDI"), "&Потврди");
}

TEST_F(Catalogue, UnknownNamesNeverFail) {
    EXPECT_FALSE(hasText("CPORNEPOSTOECKITEKST"));
    EXPECT_EQ(TXT("CPORNEPOSTOECKITEKST"), "CPORNEPOSTOECKITEKST");
    // The text handed out stays valid however many other unknown names are asked for.
    const std::string& first = TXT("CTITNEMA");
    for (int i = 0; i < 1000; ++i) TXT("CTITNEMA" + std::to_string(i));
    EXPECT_EQ(first, "CTITNEMA");
    EXPECT_EQ(TXT(""), "");
    EXPECT_FALSE(hasHeaders("AHEADERSNEMA"));
    EXPECT_TRUE(HEADERS("AHEADERSNEMA").empty());
    // A header list is no text and a text is no header list.
    EXPECT_EQ(TXT("AHEADERSZIRO"), "AHEADERSZIRO");
    EXPECT_TRUE(HEADERS("CPORGRESKA").empty());
}

// The catalogue names that the program's sources name: every string literal in src/ that is
// a catalogue name by its prefix, found by reading the sources themselves, so that a name a
// window reads without an entry in the catalogue is found without being listed here. The
// installer's own texts (src/setup) and the catalogue's tables are left out.
std::set<std::string> namesInSources() {
    static const std::regex literal(
        "\"((?:CPOR|CMENU|CTIT|CVALUE|CCAPTION|CTOOLTIP|COPT|CMAINSTATUSITEM|CSTATUSITEM|AHEADERS)"
        "[A-Z0-9]*)\"");
    const std::filesystem::path src = VIMAREL_SOURCE_DIR;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::filesystem::path& path = entry.path();
        const std::string relative = path.lexically_relative(src).generic_string();
        const std::string file = path.filename().string();
        if (!entry.is_regular_file() || relative.starts_with("setup/") ||
            (relative.starts_with("shell/base/") &&
             (file.starts_with("texts_") || file == "catalogue_tables.h")) ||
            (path.extension() != ".cpp" && path.extension() != ".h"))
            continue;
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), literal), none; m != none; ++m)
            names.insert((*m)[1].str());
    }
    return names;
}

// Every entry that one of the windows reads.
TEST_F(Catalogue, EveryEntryTheWindowsReadIsThere) {
    const std::set<std::string> names = namesInSources();
    // The windows read far more names than this: fewer means the sources were not found.
    EXPECT_GT(names.size(), 280u);
    for (const std::string& name : names) {
        if (name.starts_with("AHEADERS"))
            EXPECT_TRUE(hasHeaders(name)) << name;
        else
            EXPECT_TRUE(hasText(name)) << name;
    }
}

// Decodes UTF-8; false for malformed text.
bool codePoints(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += len;
    }
    return true;
}

bool isCyrillic(char32_t c) { return c >= 0x400 && c <= 0x4FF; }
bool isLatin(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

TEST_F(Catalogue, EveryEntryKeepsTheRules) {
    const std::vector<std::string_view> prefixes = {
        "CPOR",     "CMENU",    "CTIT", "CVALUELBL", "CVALUETAB",       "CVALUE",
        "CCAPTION", "CTOOLTIP", "COPT", "AHEADERS",  "CMAINSTATUSITEM", "CSTATUSITEM"};
    EXPECT_TRUE(catalogueDuplicates().empty());
    const auto names = catalogueNames();
    EXPECT_GT(names.size(), 250u);
    std::vector<char32_t> cps;
    for (const std::string& name : names) {
        bool prefixed = false;
        for (auto p : prefixes) prefixed = prefixed || std::string_view(name).starts_with(p);
        EXPECT_TRUE(prefixed) << name;
        for (char c : name) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << name;

        std::vector<std::string> values =
            hasHeaders(name) ? HEADERS(name) : std::vector<std::string>{TXT(name)};
        for (const std::string& text : values) {
            EXPECT_FALSE(text.empty()) << name;
            ASSERT_TRUE(codePoints(text, cps)) << name << " is not UTF-8";
            EXPECT_FALSE(!text.empty() && text.front() == ' ') << name;
            // A word that mixes Cyrillic and Latin letters holds a look-alike letter of the wrong
            // alphabet: it would sort, search and print wrongly.
            bool cyr = false, lat = false;
            for (char32_t c : cps) {
                if (isCyrillic(c))
                    cyr = true;
                else if (isLatin(c))
                    lat = true;
                else
                    cyr = lat = false;
                EXPECT_FALSE(cyr && lat) << name << ": " << text;
            }
            // Access keys: only menu, button and check-box captions carry an "&", once, before a
            // letter.
            auto amp = text.find('&');
            bool caption = name.starts_with("CMENU") || name.starts_with("CCAPTION");
            if (!caption) {
                EXPECT_EQ(amp, std::string::npos) << name;
            } else if (amp != std::string::npos) {
                EXPECT_EQ(text.find('&', amp + 1), std::string::npos) << name;
                EXPECT_TRUE(amp + 1 < text.size() && text[amp + 1] != ' ') << name;
            }
        }
    }
}

}  // namespace
