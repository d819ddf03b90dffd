// The import tests' worker tables, database and window steps.
#include "importfixture.h"

#include "common/today.h"
#include "import/prefrlanje.h"
#include "import/qvfolder.h"

#include <shapefil.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace importtest {

namespace fs = std::filesystem;

// Any old file is removed first. The fields are created in a fixed order: six character fields,
// two native 8-byte 'D' date fields, then PLATA as numeric 10.2. Field indexes 0-7 below rely on
// that order.
void writeWorkerTable(const std::string& path, const std::vector<Worker>& workers) {
    fs::remove(path);
    DBFHandle h = DBFCreate(path.c_str());
    ASSERT_NE(h, nullptr) << path;
    const struct {
        const char* name;
        int width;
    } texts[] = {{"MAT_RAB", 13}, {"IME_RAB", 20}, {"PRZ_RAB", 25},
                 {"ADR_RAB", 30}, {"OPS_RAB", 2},  {"KART_RAB", 15}};
    // ASSERT in a void helper returns only from this helper, so the caller keeps running after a
    // failure.
    for (const auto& t : texts) ASSERT_GE(DBFAddField(h, t.name, FTString, t.width, 0), 0);
    ASSERT_GE(DBFAddNativeFieldType(h, "POC_RAB", 'D', 8, 0), 0);
    ASSERT_GE(DBFAddNativeFieldType(h, "KRAJ_RAB", 'D', 8, 0), 0);
    ASSERT_GE(DBFAddField(h, "PLATA", FTDouble, 10, 2), 0);
    for (int i = 0; i < static_cast<int>(workers.size()); ++i) {
        const Worker& w = workers[static_cast<std::size_t>(i)];
        // The values are in the same order as fields 0-7.
        const std::string* values[] = {&w.matrab, &w.ime,  &w.prz, &w.adr,
                                       &w.ops,    &w.kart, &w.poc, &w.kraj};
        // The bytes as given, padded with blanks (the writer's string and date writers would
        // reformat a date).
        for (int f = 0; f < 8; ++f)
            ASSERT_TRUE(DBFWriteAttributeDirectly(h, i, f, const_cast<char*>(values[f]->c_str())))
                << "field " << f << " \"" << *values[f] << "\"";
        // Every record gets the same PLATA, whatever the worker.
        ASSERT_TRUE(DBFWriteDoubleAttribute(h, i, 8, 12345.5));
        if (w.deleted) {
            ASSERT_TRUE(DBFMarkRecordDeleted(h, i, 1));
        }
    }
    DBFClose(h);
}

// A missing or unreadable file gives an empty string, because the iterator over a failed stream
// yields nothing.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Truncates, so the file holds exactly the given bytes.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

namespace {

// Reads a 32-bit little-endian value by going from byte at+3 down to byte at. For example, bytes
// 02 00 00 00 give 2.
std::uint32_t get32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

}  // namespace

// The layout is an 8-byte magic, an 11-byte key field name, a 32-bit record count, a 16-bit key
// width, then count entries of a 4-byte record number and width key bytes. A file that is too
// short, has the wrong magic or has any size but the exact one gives nullopt.
std::optional<MatrabFile> readMatrab(const std::string& path) {
    constexpr std::string_view kMagic = "VMATRAB1";
    constexpr std::size_t kNameBytes = 11;
    const std::string b = fileBytes(path);  // empty when missing: no index
    // The fixed head is 8 + 11 + 4 + 2 = 25 bytes. Five records with 13-byte keys make 25 + 5 * 17
    // = 110 bytes.
    constexpr std::size_t head = kMagic.size() + kNameBytes + 4 + 2;
    if (b.size() < head || std::string_view(b).substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    MatrabFile f;
    const std::string_view name = std::string_view(b).substr(kMagic.size(), kNameBytes);
    // The name ends at its first NUL. With no NUL, all 11 bytes are kept.
    f.keyField = std::string(name.substr(0, name.find('\0')));
    const std::size_t n = get32(b, kMagic.size() + kNameBytes);
    const std::size_t width = static_cast<unsigned char>(b[head - 2]) |
                              static_cast<std::size_t>(static_cast<unsigned char>(b[head - 1]))
                                  << 8;
    if (b.size() != head + n * (4 + width)) return std::nullopt;
    for (std::size_t i = 0, at = head; i < n; ++i, at += 4 + width) {
        f.records.push_back(get32(b, at));
        f.keys.push_back(b.substr(at + 4, width));
    }
    return f;
}

// mktime normalises the day past January into a real date, so (2023, 31) gives "20230201" and n =
// 0 gives 1 January.
std::string dayOfYear(int year, int n) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = 0;
    t.tm_mday = 1 + n;
    // Noon keeps the normalised date on the same day even if mktime moves the hour for daylight
    // saving.
    t.tm_hour = 12;
    std::mktime(&t);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &t);
    return text;
}

// Seeds the reference rows. Payer 2 has two accounts and payer 3 has none. One old recipient, its
// account and one transaction are the old rows that replacedTables shows before an import.
void ImportTest::SetUp() {
    RegisterTest::SetUp();
    createTables();
    exec(
        "INSERT INTO Opstini (ID, Sifra, Opis, Status) VALUES (1, '01', 'Скопје', 1), (2, '02', "
        "'Битола', 1), (3, '1', 'Кисела Вода', 1)");
    exec(
        "INSERT INTO Isplakjaci (ID, Naziv, AdresaUlica, AdresaBroj, Sediste, DanocenBroj, EMail) "
        "VALUES (1, 'Фирма ДООЕЛ', '', '', 'Скопје', '4030000000001', ''), (2, 'Алфа ДОО', '', "
        "'', 'Битола', '4030000000002', ''), (3, 'Нема Сметка', '', '', 'Охрид', "
        "'4030000000003', '')");
    exec(
        "INSERT INTO IsplakjaciZiroSmetki (ID, IsplakjaciID, ZiroSmetka) VALUES (1, 1, "
        "'300000000000001'), (2, 2, '300000000000002'), (3, 2, '300000000000003')");
    exec("INSERT INTO TipoviPrihodi (ID, Sifra, Opis, Status) VALUES (28, '28', 'Регрес', 1)");
    exec(
        "INSERT INTO Potprihodi (ID, Sifra, Opis, ProcentOdbitoci, SePlakjaPD, Status, "
        "TipoviPrihodiID) VALUES (49, '281', 'Регрес за годишен одмор', 0, 1, 1, 28)");
    exec("INSERT INTO TipoviKalkulacii (ID, Sifra, Opis, Status) VALUES (1, '01', 'Редовна', 1)");
    exec("INSERT INTO TipoviPlacanja (ID, Sifra, Opis, Status) VALUES (1, '01', 'Сметка', 1)");
    exec(
        "INSERT INTO Primaci (ID, Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, DDVObvrznik) "
        "VALUES (1, 'Стар', 'Примач', '', 'Скопје', 1, '9999999999999', 1)");
    exec("INSERT INTO PrimaciZiroSmetki (ID, PrimaciID, ZiroSmetka) VALUES (1, 1, '299')");
    exec(
        "INSERT INTO Transakcii (DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, IznosAvans, "
        "IznosBruto, IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, BrojResenieDo, "
        "DatumResenieDo, Komentar, IsplakjaciZiroSmetkiID, PrimaciZiroSmetkiID, TipoviPrihodiID, "
        "PotprihodiID, TipoviKalkulaciiID, TipoviPlacanjaID) VALUES ('20240131', '20240101', "
        "'20240131', 0, 500, 0, 50, 450, 0, '', '        ', 'платено', 1, 1, 28, 49, 1, 1)");
    fs::create_directories(dir_.path() / "home");
    // Two payroll roots are set: "nema/" is never created here, while "home/" is created just
    // above.
    payroll::setPayrollRoots({dir_.file("nema") + "/", dir_.file("home") + "/"});
    payroll::setWorkingFolder(dir_.path().string());
}

// Clears the roots and working folder so the next test does not inherit them.
void ImportTest::TearDown() {
    payroll::setPayrollRoots({});
    payroll::setWorkingFolder("");
    RegisterTest::TearDown();
}

// Creates the folder on each call, which does nothing when it already exists; the path is returned
// either way.
std::string ImportTest::qvFolder() {
    const std::string folder = dir_.file("qv");
    fs::create_directories(folder);
    return folder;
}

// A reference cannot be returned without a window, so the failure is recorded and an exception
// ends the test.
ui::Window& ImportTest::openWindow() {
    payroll::PREFRLANJE();
    ui::Window* w = ui::findWindow("frmPrefrlanje");
    if (!w) {
        ADD_FAILURE() << "frmPrefrlanje did not open";
        throw std::runtime_error("no window");
    }
    return *w;
}

void ImportTest::setAmounts(long long gross, long long tax, long long net) {
    ui::user::typeNumber(window()["txtTransakciiIznosBruto"], std::to_string(gross));
    ui::user::typeNumber(window()["txtTransakciiIznosDanok"], std::to_string(tax));
    ui::user::typeNumber(window()["txtTransakciiIznosNeto"], std::to_string(net));
}

// The answer to the confirmation question is queued before the click that asks it.
void ImportTest::confirm(bool yes) {
    answerNext(yes);
    ui::user::click(window()["cmdConfirm"]);
}

// Today stays fixed for the whole import. The window is released at the end so that the next
// importOn opens a fresh one.
void ImportTest::importOn(const std::string& today) {
    common::FixedToday day(today);
    openWindow();
    ui::user::setText(window()["txtFolder"], qvFolder());
    setAmounts(1000, 100, 900);
    confirm();
    ui::release("frmPrefrlanje");
}

// Column 5 is EMBG, which the days tests compare with worker numbers.
data::Rows ImportTest::recipients() {
    return query(
        "SELECT Ime, Prezime, Adresa, Mesto, OpstiniID, EMBG, DDVObvrznik FROM Primaci ORDER BY "
        "ID");
}

data::Rows ImportTest::accounts() {
    return query(
        "SELECT p.EMBG, z.ZiroSmetka FROM PrimaciZiroSmetki z JOIN Primaci p ON p.ID = "
        "z.PrimaciID ORDER BY z.ID");
}

data::Rows ImportTest::items() {
    return query(
        "SELECT DatumNaPlacanje, DatumPeriodOd, DatumPeriodDo, IznosAvans, IznosBruto, "
        "IznosOdbitoci, IznosDanok, IznosNeto, IznosDDV, BrojResenieDo, DatumResenieDo, Komentar, "
        "IsplakjaciZiroSmetkiID, z.ZiroSmetka, TipoviPrihodiID, PotprihodiID, "
        "TipoviKalkulaciiID, TipoviPlacanjaID FROM Transakcii t JOIN PrimaciZiroSmetki z ON z.ID "
        "= t.PrimaciZiroSmetkiID ORDER BY t.ID");
}

// Writes every column of the three tables, ordered by ID and joined by "|", so two database states
// can be compared as one string.
std::string ImportTest::replacedTables() {
    std::string out;
    for (const char* table : {"Primaci", "PrimaciZiroSmetki", "Transakcii"}) {
        out += table;
        out += ":\n";
        for (const auto& row : query(std::string("SELECT * FROM ") + table + " ORDER BY ID")) {
            for (const auto& v : row) out += v + "|";
            out += "\n";
        }
    }
    return out;
}

}  // namespace importtest
