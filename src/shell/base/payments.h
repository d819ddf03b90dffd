// The payments query shared by the payments list, the filing window and the report, the layouts
// of their three grids, and the one conversion of a query row into the cells those grids show.
//
// A window lists payment items with STRTRANSAKCII followed by " WHERE ", its condition (on the
// aliases below, values bound) and, where it orders, " ORDER BY " and its order; the single
// trailing blank of the query separates the appended text. Aliases: t payment item
// (Transakcii), iz payer account, i payer, pz recipient account, p recipient, o municipality,
// tp income type, pp income sub-type, tk calculation type, pl payment type. Every join is a left
// outer join, so an item whose account, recipient or code-list row is missing still lists, with
// "" in the columns that row would fill.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Number of columns of a payments query row and of the three payment grids.
inline constexpr int kPaymentColumns = 31;

inline constexpr std::string_view STRTRANSAKCII =
    "SELECT  t.ID, t.DatumNaPlacanje, t.DatumPeriodOd, t.DatumPeriodDo, iz.ZiroSmetka, "
    "tp.Opis, tp.Sifra, pp.Opis,  pp.Sifra, pl.Opis, pl.Sifra, TRIM(p.Ime), TRIM(p.Prezime), "
    "p.EMBG, o.Sifra, pz.ZiroSmetka,  t.IznosAvans, t.IznosBruto, t.IznosOdbitoci, "
    "t.IznosDanok, t.IznosNeto, t.IznosDDV,  t.BrojResenieDo, t.DatumResenieDo, t.Komentar, "
    "t.IsplakjaciZiroSmetkiID, t.PrimaciZiroSmetkiID,  t.TipoviPrihodiID, t.PotprihodiID, "
    "t.TipoviKalkulaciiID, t.TipoviPlacanjaID   from Transakcii AS t  LEFT OUTER JOIN "
    "IsplakjaciZiroSmetki AS iz ON t.IsplakjaciZiroSmetkiID = iz.ID  LEFT OUTER JOIN "
    "Isplakjaci AS i ON iz.IsplakjaciID = i.ID  LEFT OUTER JOIN PrimaciZiroSmetki AS pz ON "
    "t.PrimaciZiroSmetkiID = pz.ID  LEFT OUTER JOIN Primaci AS p ON pz.PrimaciID = p.ID  "
    "LEFT OUTER JOIN Opstini AS o ON p.OpstiniID = o.ID  LEFT OUTER JOIN TipoviPrihodi AS tp "
    "ON t.TipoviPrihodiID = tp.ID  LEFT OUTER JOIN Potprihodi AS pp ON t.PotprihodiID = "
    "pp.ID  LEFT OUTER JOIN TipoviKalkulacii AS tk ON t.TipoviKalkulaciiID = tk.ID  LEFT "
    "OUTER JOIN TipoviPlacanja AS pl ON t.TipoviPlacanjaID = pl.ID ";

// Item `n` (1-based) of the select list of `query`, the text between its leading "SELECT" and
// " from " cut at the commas outside parentheses, without the blanks around it; empty for an
// `n` past the last item or a query that does not start with "SELECT".
constexpr std::string_view selectListItem(std::string_view query, int n) {
    constexpr std::string_view select = "SELECT";
    if (n < 1 || !query.starts_with(select)) return {};
    std::string_view list = query.substr(select.size());
    list = list.substr(0, list.find(" from "));
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        const char c = i < list.size() ? list[i] : ',';
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c != ',' || depth > 0) continue;
        if (--n == 0) {
            const std::string_view item = list.substr(start, i - start);
            const std::size_t first = item.find_first_not_of(' ');
            if (first == std::string_view::npos) return {};
            return item.substr(first, item.find_last_not_of(' ') - first + 1);
        }
        start = i + 1;
    }
    return {};
}

// The number of items of the select list of `query`.
constexpr int selectListLength(std::string_view query) {
    int n = 0;
    while (!selectListItem(query, n + 1).empty()) ++n;
    return n;
}

static_assert(selectListLength(STRTRANSAKCII) == kPaymentColumns);

// The columns of the payments query by name, 1-based in the order of its select list; a row is
// read by these names only. Each is named after its column in the query, the payer's account
// iz.ZiroSmetka and the recipient's pz.ZiroSmetka after whose it is, the description and code of
// a code list (Opis, Sifra) after that list.
namespace col {
inline constexpr int ID = 1, DatumNaPlacanje = 2, DatumPeriodOd = 3, DatumPeriodDo = 4;
inline constexpr int IsplakjacZiroSmetka = 5;
inline constexpr int TipPrihodOpis = 6, TipPrihodSifra = 7, PotprihodOpis = 8, PotprihodSifra = 9;
inline constexpr int TipPlacanjeOpis = 10, TipPlacanjeSifra = 11;
inline constexpr int Ime = 12, Prezime = 13, Embg = 14, OpstinaSifra = 15, PrimacZiroSmetka = 16;
inline constexpr int IznosAvans = 17, IznosBruto = 18, IznosOdbitoci = 19, IznosDanok = 20;
inline constexpr int IznosNeto = 21, IznosDDV = 22;
inline constexpr int BrojResenieDo = 23, DatumResenieDo = 24, Komentar = 25;
inline constexpr int IsplakjaciZiroSmetkiID = 26, PrimaciZiroSmetkiID = 27, TipoviPrihodiID = 28;
inline constexpr int PotprihodiID = 29, TipoviKalkulaciiID = 30, TipoviPlacanjaID = 31;
static_assert(TipoviPlacanjaID == kPaymentColumns);
}  // namespace col

// The 31 column headers, from the text catalogue (empty before it is filled).
const std::vector<std::string>& AHEADERSTRANSAKCII();

// Column widths in pixels, in column order; 0 hides a column but keeps its values. The three
// differ only in columns 2 to 5: the report shows the three dates and the payer account, the
// payments list the payer account only, the filing window none of the four.
inline constexpr std::array<int, kPaymentColumns> AWIDTHSTRANS = {
    0,  0,  0,  0,  120, 120, 35,  120, 35,  95, 50, 90, 90, 105, 40, 120,
    62, 68, 75, 80, 65,  70,  120, 100, 200, 0,  0,  0,  0,  0,   0};
inline constexpr std::array<int, kPaymentColumns> AWIDTHSVPREGLED = {
    0,  0,  0,  0,  0,  120, 35,  120, 35,  95, 50, 90, 90, 105, 40, 120,
    62, 68, 75, 80, 65, 70,  120, 100, 200, 0,  0,  0,  0,  0,   0};
inline constexpr std::array<int, kPaymentColumns> AWIDTHSIZVESTAJ = {
    0,  80, 80, 80, 120, 120, 35,  120, 35,  95, 50, 90, 90, 105, 40, 120,
    62, 68, 75, 80, 65,  70,  120, 100, 200, 0,  0,  0,  0,  0,   0};

// Alignment of the payments list's columns: 0 left, 1 right (the six amounts, columns 17 to 22).
// The filing and report grids align every column left.
inline constexpr std::array<int, kPaymentColumns> AJUSTTRANS = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The text a date not set shows: the places of dd.mm.yyyy with only the points.
inline constexpr std::string_view kBlankDate = "  .  .    ";

// A stored date YYYYMMDD as dd.mm.yyyy. Anything that is not a real calendar date written as
// eight digits (empty text, 8 blanks, 20210231) shows as kBlankDate.
std::string displayDate(std::string_view stored);

// The stored form YYYYMMDD of a date shown as dd.mm.yyyy; nothing for kBlankDate or any text
// that is not a real date in that form. The caller decides what "no date" is stored as.
std::optional<std::string> storedDate(std::string_view shown);

// An amount as the grids show it: the whole number right-aligned in 9 characters with leading
// blanks ("     2500"); an empty value, and one that is no number by the number rule
// (common/number.h), shows as 0. A value with a fraction is rounded half away from zero; a
// number longer than 9 characters is shown whole, never cut, and one too long for any amount
// as it is stored.
std::string displayAmount(std::string_view stored);

// The number in an amount cell as displayAmount wrote it (leading blanks allowed), by the number
// rule; 0 for an empty cell or one that holds no number. Used for the totals of the selected rows.
long long amountValue(std::string_view cell);

// Turns one row of the payments query into the cells of a payment grid row, in place: the dates
// of columns 2 to 4 and 24 through displayDate, the amounts of columns 17 to 22 through
// displayAmount, every other value as the query gave it. A shorter row is converted as far as
// it goes. It is the shape a payments list gives data::SQLTABLE, so that its rows are kept
// once, in display form, as they are read.
void toPaymentDisplay(std::vector<std::string>& row);

// The Yes/No question before an operation on selected payment items: its first line, then
// "Вкупно ставки:" and "Вкупен износ:" each followed by its number right-aligned in 10
// characters, then "Дали сте сигурни?", the lines joined by CR LF.
std::string totalsQuestion(const std::string& firstLine, long long count, long long sum);

}  // namespace shell
