// The import window driven headless: its refusals at opening, its controls, the account reload,
// the folder box and browse button, and the import with what it stores, what it refuses before
// touching the database, and its rollback on every failure.
#include "importfixture.h"

#include "common/today.h"
#include "import/matrab.h"
#include "import/payrollimport.h"
#include "import/prefrlanje.h"
#include "import/qvfolder.h"
#include "shell/base/catalogue.h"
#include "sqlitetool.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using importtest::Worker;
using ui::headless::BoxRecord;

// Enter answers No: Yes replaces every recipient and item.
const BoxRecord kQuestion{ui::BoxKind::YesNo, "",
                          "Дали навистина сакате да ги префрлите податоците ?",
                          ui::DefaultButton::No};
const BoxRecord kSuccess{ui::BoxKind::Plain, "", "Префрлањето успешно!"};

BoxRecord info(const std::string& text) { return {ui::BoxKind::Info, "Грешка!!!", text}; }

class Prefrlanje : public importtest::ImportTest {
protected:
    // A worker of the whole year 2024, with its own number and account.
    static Worker worker(int n) {
        return {.matrab = "01019904500" + std::to_string(10 + n),
                .ime = "Ime" + std::to_string(n),
                .kart = "2100000000000" + std::to_string(10 + n),
                .poc = "20200101"};
    }
    common::FixedToday today_{"20240610"};
};

TEST_F(Prefrlanje, RefusesToOpenWithoutAPayerOrWithoutTheFirstPayersAccount) {
    exec("DELETE FROM Transakcii");
    exec("DELETE FROM IsplakjaciZiroSmetki WHERE IsplakjaciID = 2");
    payroll::PREFRLANJE();  // "Алфа ДОО Битола" comes first and has no account now
    EXPECT_FALSE(ui::findWindow("frmPrefrlanje"));
    exec("DELETE FROM IsplakjaciZiroSmetki");
    exec("DELETE FROM Isplakjaci");
    payroll::PREFRLANJE();
    EXPECT_FALSE(ui::findWindow("frmPrefrlanje"));
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{info("Не е внесена жиро сметка за овој исплаќач!"),
                                               info("Не постои ниту еден исплаќач!")}));
}

TEST_F(Prefrlanje, AFailedQueryAtOpeningOpensNothing) {
    exec("ALTER TABLE IsplakjaciZiroSmetki RENAME TO Drugo");
    payroll::PREFRLANJE();
    EXPECT_FALSE(ui::findWindow("frmPrefrlanje"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, ui::BoxKind::Stop);
    EXPECT_TRUE(boxes()[0].text.starts_with("no such table: IsplakjaciZiroSmetki Query is : "))
        << boxes()[0].text;
}

TEST_F(Prefrlanje, OpensWithTheFirstPayerItsAccountsTheDefaultFolderAndZeroAmounts) {
    ui::Window& w = openWindow();
    EXPECT_EQ(w.kind(), ui::WindowKind::Child);
    EXPECT_EQ(w.title(), "Префрлање на податоците од qv");
    EXPECT_EQ(w.width(), 740);
    EXPECT_EQ(w.height(), 600);
    EXPECT_TRUE(w.spec().sizable);
    EXPECT_EQ(w["cbTransakciiIsplakjaci"].items,
              (std::vector<std::string>{"2-Алфа ДОО Битола", "3-Нема Сметка Охрид",
                                        "1-Фирма ДООЕЛ Скопје"}));
    EXPECT_EQ(w["cbTransakciiIsplakjaci"].value, 1);
    EXPECT_EQ(w["cbTransakciiIsplakjaci"].tooltip, "Исплаќач");
    EXPECT_EQ(w["cbTransakciiIsplakjaciZiroSmetki"].items,
              (std::vector<std::string>{"-300000000000002", "-300000000000003"}));
    EXPECT_EQ(w["cbTransakciiIsplakjaciZiroSmetki"].value, 1);
    // The first root does not exist, so the fallback's "qv".
    EXPECT_EQ(w["txtFolder"].text, dir_.file("home") + "/qv");
    EXPECT_EQ(w["txtFolder"].tooltip, "Фолдер каде се сместени податоците за плата - QV");
    EXPECT_EQ(w["lblPateka"].caption, "Фолдер за QV:");
    for (const char* box :
         {"txtTransakciiIznosBruto", "txtTransakciiIznosDanok", "txtTransakciiIznosNeto"}) {
        EXPECT_EQ(w[box].number, 0) << box;
        EXPECT_EQ(w[box].mask, "99999999") << box;
    }
    EXPECT_EQ(w["lblTransakciiIznosDanok"].caption, "Данок:");
    EXPECT_EQ(w["cmdConfirm"].caption, "&Потврди");
    EXPECT_EQ(w["cmdConfirm"].picture, "img16OK");
    EXPECT_EQ(w["cmdCancel"].picture, "img16Cancel");
    EXPECT_EQ(w["cmdConfirm"].rect.row, 600 - 95);
    EXPECT_EQ(w["cmdCancel"].rect.col, 740 - 140);
    ui::user::resize(w, 900, 700);
    EXPECT_EQ(w["cmdConfirm"].rect.row, 700 - 95);
    EXPECT_EQ(w["cmdConfirm"].rect.col, 30);
    EXPECT_EQ(w["cmdCancel"].rect.col, 900 - 140);
    // A second opening leaves the open window as it is.
    const int changes = totalChanges();
    payroll::PREFRLANJE();
    EXPECT_EQ(totalChanges(), changes);
    EXPECT_TRUE(boxes().empty());
    ui::user::click(w["cmdCancel"]);
    EXPECT_FALSE(ui::findWindow("frmPrefrlanje"));
}

TEST_F(Prefrlanje, TheDefaultFolderIsOnTheFirstRootThatHoldsSomething) {
    const std::string empty = dir_.file("prazen") + "/", full = dir_.file("poln") + "/",
                      last = dir_.file("posleden") + "/";
    fs::create_directories(empty);
    fs::create_directories(full + "nesto");
    EXPECT_EQ(payroll::defaultPayrollFolder({empty, full, last}), full + "qv");
    EXPECT_EQ(payroll::defaultPayrollFolder({dir_.file("nema") + "/", empty, last}), last + "qv");
    EXPECT_EQ(payroll::defaultPayrollFolder({last}), last + "qv");
    EXPECT_EQ(payroll::defaultPayrollFolder({}), "");
    // The platform's list: two mount points, then the home folder as the fallback.
    payroll::setPayrollRoots({});
    const auto roots = payroll::payrollRoots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0], "/mnt/d/");
    EXPECT_EQ(roots[1], "/mnt/e/");
    EXPECT_EQ(roots[2].back(), '/');
}

TEST_F(Prefrlanje, ChoosingAPayerReloadsItsAccountsAndAPayerWithoutOneLeavesNoneToImportOn) {
    ui::Window& w = openWindow();
    ui::Control& accounts = w["cbTransakciiIsplakjaciZiroSmetki"];
    ui::user::choose(w["cbTransakciiIsplakjaci"], 3);
    EXPECT_EQ(accounts.items, (std::vector<std::string>{"-300000000000001"}));
    EXPECT_EQ(accounts.value, 1);
    ui::user::choose(w["cbTransakciiIsplakjaci"], 1);
    ui::user::choose(accounts, 2);
    ui::user::choose(w["cbTransakciiIsplakjaci"], 2);  // no account
    const BoxRecord noAccount = info("Не е внесена жиро сметка за овој исплаќач!");
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{noAccount}));
    // No account of the payer chosen before stays on offer.
    EXPECT_TRUE(accounts.items.empty());
    EXPECT_EQ(accounts.value, 0);
    // The import is refused before its question, and nothing is replaced.
    writeWorkers({worker(1)});
    ui::user::setText(w["txtFolder"], qvFolder());
    setAmounts(1, 1, 1);
    const std::string before = replacedTables();
    clearBoxes();
    ui::user::click(w["cmdConfirm"]);
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{noAccount}));
    EXPECT_EQ(replacedTables(), before);

    // A failed query of the accounts leaves none on offer either.
    ui::user::choose(w["cbTransakciiIsplakjaci"], 1);
    ASSERT_EQ(accounts.items.size(), 2u);
    exec("ALTER TABLE IsplakjaciZiroSmetki RENAME TO Stari");
    clearBoxes();
    ui::user::choose(w["cbTransakciiIsplakjaci"], 3);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, ui::BoxKind::Stop);
    EXPECT_TRUE(accounts.items.empty());
    exec("ALTER TABLE Stari RENAME TO IsplakjaciZiroSmetki");

    // With a payer's account chosen again, the items are made on the account the combo shows.
    ui::user::choose(w["cbTransakciiIsplakjaci"], 1);
    ui::user::choose(accounts, 2);
    confirm();
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].at(12), "3");
}

TEST_F(Prefrlanje, ImportsEveryWorkerOnceWithTheFieldsOfTheFirstRecordInIndexOrder) {
    writeWorkers({
        // Worker B: first record (in the file and so in the index) supplies the fields.
        {.matrab = "0202990450002",
         .ime = " Petar ",
         .prz = "Petrov{ki",
         .adr = "  Bitola 7  ",
         .ops = "02",
         .kart = "210000000000002",
         .poc = "20240101",
         .kraj = "20240410"},
        // Worker A: one deleted record of the whole year.
        {.matrab = "0101990450001",
         .ime = "^edomir",
         .prz = "@ivkovi}",
         .adr = "",
         .ops = " 1",
         .kart = "210000000000001",
         .poc = "",
         .kraj = "",
         .deleted = true},
        // Worker C: not enough days.
        {.matrab = "0303990450003", .poc = "20240701", .kraj = "20240801"},
        // Worker B again, not adjacent: 100 + 91 days.
        {.matrab = "0202990450002",
         .ime = "Drug",
         .prz = "Drug",
         .adr = "Drug",
         .ops = "01",
         .kart = "210000000000009",
         .poc = "20240501",
         .kraj = "20240731"},
        // Worker D: an end date in another year adds nothing; the record of this year is enough.
        {.matrab = "0404990450004",
         .ime = "Q",
         .prz = "W",
         .ops = "1 ",
         .kart = "210000000000004",
         .poc = "20200101",
         .kraj = "20230101"},
        {.matrab = "0404990450004", .poc = "20240101", .kraj = ""},
    });
    ui::Window& w = openWindow();
    ui::user::setText(w["txtFolder"], qvFolder());
    setAmounts(12000, 1200, 10800);
    confirm();
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{kQuestion, kSuccess}));
    // In index order: A, B, D. Names converted and trimmed; address and account as stored; a
    // municipality code that matches only after trimming gives no municipality.
    EXPECT_EQ(
        recipients(),
        (data::Rows{
            {"Чедомир", "Живковиќ", std::string(30, ' '), "", "", "0101990450001", "0"},
            {"Петар", "Петровшки", "  Bitola 7" + std::string(20, ' '), "", "2", "0202990450002",
             "0"},
            {"Љ", "Њ", "Ul. Partizanska 1" + std::string(13, ' '), "", "", "0404990450004", "0"}}));
    EXPECT_EQ(accounts(), (data::Rows{{"0101990450001", "210000000000001"},
                                      {"0202990450002", "210000000000002"},
                                      {"0404990450004", "210000000000004"}}));
    const data::Row item = {"", "", "", "0", "12000", "0",  "1200", "10800", "0",
                            "", "", "", "2", "",      "28", "49",   "1",     "1"};
    data::Rows expected;
    for (const char* account : {"210000000000001", "210000000000002", "210000000000004"}) {
        expected.push_back(item);
        expected.back()[13] = account;
    }
    EXPECT_EQ(items(), expected);
    // The paid item, the earlier recipient and its account are gone.
    EXPECT_TRUE(query("SELECT * FROM Primaci WHERE EMBG = '9999999999999'").empty());
    // The index file in the working folder, in index order.
    auto index = importtest::readMatrab(dir_.file("Matrab"));
    ASSERT_TRUE(index);
    EXPECT_EQ(index->records, (std::vector<std::uint32_t>{2, 1, 4, 3, 5, 6}));
    // The window stays open, and a second import gives the same rows.
    ASSERT_TRUE(ui::findWindow("frmPrefrlanje"));
    const data::Rows first = recipients();
    confirm();
    EXPECT_EQ(recipients(), first);
    EXPECT_EQ(items(), expected);
    EXPECT_EQ(query("SELECT min(ID) FROM Primaci").at(0).at(0), "5");
}

TEST_F(Prefrlanje, ATableWithoutAWorkerOfEnoughDaysEmptiesTheTables) {
    writeWorkers({{.poc = "20240702"}});  // 182 days
    importOn("20240610");
    EXPECT_EQ(boxTexts().back(), "Префрлањето успешно!");
    EXPECT_EQ(replacedTables(), "Primaci:\nPrimaciZiroSmetki:\nTransakcii:\n");
    importtest::writeWorkerTable(tablePath(), {});
    importOn("20240610");
    EXPECT_EQ(replacedTables(), "Primaci:\nPrimaciZiroSmetki:\nTransakcii:\n");
}

TEST_F(Prefrlanje, TheFolderTheBoxShowsIsReadAndAnEmptyOrWrongOneIsRefused) {
    writeWorkers({worker(1)});
    ui::Window& w = openWindow();
    const std::string before = replacedTables();
    // The default folder holds no table; neither does an empty box; no question is asked.
    ui::user::click(w["cmdConfirm"]);
    ui::user::setText(w["txtFolder"], "");
    ui::user::click(w["cmdConfirm"]);
    ui::user::setText(w["txtFolder"], "   ");
    ui::user::click(w["cmdConfirm"]);
    const BoxRecord missing = info("Во фолдерот не постои датотека за работниците!");
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{missing, missing, missing}));
    EXPECT_EQ(replacedTables(), before);
    // Typed, with blanks around it: that folder is read.
    clearBoxes();
    ui::user::setText(w["txtFolder"], "  " + qvFolder() + "  ");
    confirm(false);  // No: nothing changes
    EXPECT_EQ(replacedTables(), before);
    confirm();
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{kQuestion, kQuestion, kSuccess}));
    EXPECT_EQ(recipients().size(), 1u);
}

TEST_F(Prefrlanje, TheTableIsFoundWhateverTheCaseOfItsName) {
    writeWorkers({worker(1), worker(2)});
    fs::rename(tablePath(), qvFolder() + "/RADNIK.DBF");
    ui::Window& w = openWindow();
    ui::user::setText(w["txtFolder"], qvFolder());
    confirm();
    EXPECT_EQ(recipients().size(), 2u);
    EXPECT_EQ(payroll::workerTableIn(qvFolder()), qvFolder() + "/RADNIK.DBF");
    writeWorkers({worker(3)});  // the exact name comes first
    EXPECT_EQ(payroll::workerTableIn(qvFolder()), tablePath());
}

TEST_F(Prefrlanje, TheBrowseButtonPutsTheChosenFolderIntoTheBox) {
    writeWorkers({worker(1)});
    ui::Window& w = openWindow();
    ui::headless::screen().answerBrowseFolder(" " + qvFolder() + " ");
    ui::user::click(w["cmdBrowseToFolder"]);
    EXPECT_EQ(w["txtFolder"].text, qvFolder());
    EXPECT_TRUE(boxes().empty());
    // A folder without the table is taken and reported; a cancel empties the box.
    ui::headless::screen().answerBrowseFolder(dir_.file("home"));
    ui::user::click(w["cmdBrowseToFolder"]);
    EXPECT_EQ(w["txtFolder"].text, dir_.file("home"));
    ui::headless::screen().answerBrowseFolder(std::nullopt);
    ui::user::click(w["cmdBrowseToFolder"]);
    EXPECT_EQ(w["txtFolder"].text, "");
    const BoxRecord missing = info("Во фолдерот не постои датотека за работниците!");
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{missing, missing}));
}

// Refusals of the table before anything is deleted: each leaves the database as it was.
TEST_F(Prefrlanje, ABadTableIsRefusedBeforeAnythingIsDeleted) {
    struct Case {
        const char* name;
        std::function<void()> write;
        std::string message;
    };
    const std::string badDate = "Неисправен датум во датотеката за работниците, запис број: ";
    const std::string badText = "Неисправни знаци во датотеката за работниците, запис број: ";
    const std::string cannotOpen = "Датотеката за работниците не може да се отвори!";
    const Case cases[] = {
        {"a start that is no date",
         [this] {
             writeWorkers({worker(1), worker(2), {.matrab = "3", .poc = "2024-1-1"}});
         },
         badDate + "3"},
        {"an end on a day that does not exist",
         [this] {
             writeWorkers({{.kraj = "20230229"}, worker(2)});
         },
         badDate + "1"},
        {"a date in a worker who is not imported",
         [this] {
             writeWorkers({worker(1), {.poc = "ABCDEFGH", .kraj = "20200101"}});
         },
         badDate + "2"},
        {"a name of another 8-bit encoding",
         [this] {
             Worker w = worker(2);
             w.ime = "\xC8\xE2\xE0\xED";  // windows-1251
             writeWorkers({worker(1), w});
         },
         badText + "2"},
        {"an address of another 8-bit encoding",
         [this] {
             Worker w = worker(1);
             w.adr = "\xF3\xEB. 1";
             writeWorkers({worker(2), w});
         },
         badText + "2"},
        {"a table without the field KART_RAB",
         [this] {
             writeWorkers({worker(1)});
             std::string b = importtest::fileBytes(tablePath());
             std::copy_n("KONTO_RAB\0", 10, b.begin() + 32 + 5 * 32);
             importtest::writeBytes(tablePath(), b);
         },
         "Во датотеката за работниците недостасува полето: KART_RAB"},
        {"a damaged table",
         [this] {
             writeWorkers({worker(1)});
             std::string b = importtest::fileBytes(tablePath());
             b.resize(b.size() - 10);
             importtest::writeBytes(tablePath(), b);
         },
         cannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(qvFolder());
        c.write();
        const std::string before = replacedTables();
        clearBoxes();
        ui::Window& w = openWindow();
        ui::user::setText(w["txtFolder"], qvFolder());
        confirm();
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{kQuestion, info(c.message)}));
        EXPECT_EQ(replacedTables(), before);
        ui::release("frmPrefrlanje");
    }
}

// A table that opens but lacks one of the fields the import reads is refused with a message
// that names the field, before anything is deleted. Each of the eight fields in turn is given
// another name in the table's header (after its 32 bytes, one 32-byte descriptor per field,
// the name in its first 11 bytes).
TEST_F(Prefrlanje, ATableWithoutAFieldTheImportReadsNamesThatField) {
    const std::string fields[] = {"MAT_RAB", "IME_RAB",  "PRZ_RAB", "ADR_RAB",
                                  "OPS_RAB", "KART_RAB", "POC_RAB", "KRAJ_RAB"};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        SCOPED_TRACE(fields[i]);
        fs::remove_all(qvFolder());
        writeWorkers({worker(1), worker(2)});
        std::string b = importtest::fileBytes(tablePath());
        const std::size_t at = 32 + 32 * i;
        ASSERT_GT(b.size(), at + 11);
        ASSERT_EQ(b.substr(at, fields[i].size() + 1), fields[i] + '\0');
        std::copy_n("DRUGO_POLE\0", 11, b.begin() + static_cast<std::ptrdiff_t>(at));
        importtest::writeBytes(tablePath(), b);
        const std::string before = replacedTables();
        clearBoxes();
        ui::Window& w = openWindow();
        ui::user::setText(w["txtFolder"], qvFolder());
        confirm();
        EXPECT_EQ(
            boxes(),
            (std::vector<BoxRecord>{
                kQuestion, info("Во датотеката за работниците недостасува полето: " + fields[i])}));
        EXPECT_EQ(replacedTables(), before);
        ui::release("frmPrefrlanje");
    }
}

TEST_F(Prefrlanje, ANameOfAnotherEncodingInAWorkerWhoIsNotImportedIsNoHindrance) {
    Worker w = worker(2);
    w.ime = "\xC8\xE2\xE0\xED";
    w.poc = "20240702";
    writeWorkers({worker(1), w});
    importOn("20240610");
    EXPECT_EQ(boxTexts().back(), "Префрлањето успешно!");
    EXPECT_EQ(recipients().size(), 1u);
}

TEST_F(Prefrlanje, AnIndexThatCannotBeWrittenStopsTheImport) {
    writeWorkers({worker(1)});
    payroll::setWorkingFolder(dir_.file("nema"));
    const std::string before = replacedTables();
    importOn("20240610");
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{
                           kQuestion, info("Индексната датотека Matrab не може да се запише!")}));
    EXPECT_EQ(replacedTables(), before);
}

// Failures inside the transaction: each is rolled back, the database is exactly as before.
struct RollbackCase {
    const char* name;
    std::vector<std::string> setup;               // makes one statement fail
    std::vector<std::string> boxesAfterQuestion;  // the beginnings of the texts
};

const RollbackCase kRollbacks[] = {
    {"RecipientInTheMiddle",
     {"CREATE TRIGGER t BEFORE INSERT ON Primaci WHEN NEW.EMBG = '0101990450013' BEGIN "
      "SELECT RAISE(ABORT, 'refused'); END"},
     {"refused Query is : INSERT INTO Primaci"}},
    {"AccountInTheMiddle",
     {"CREATE TRIGGER t BEFORE INSERT ON PrimaciZiroSmetki WHEN NEW.ZiroSmetka = "
      "'210000000000013' BEGIN SELECT RAISE(ABORT, 'refused'); END"},
     {"refused Query is : INSERT INTO PrimaciZiroSmetki"}},
    {"TheLastItem",
     {"CREATE TRIGGER t BEFORE INSERT ON Transakcii WHEN (SELECT count(*) FROM Transakcii) = "
      "4 BEGIN SELECT RAISE(ABORT, 'refused'); END"},
     {"refused Query is : INSERT INTO Transakcii"}},
    {"TheDeleteOfTheAccounts",
     {"CREATE TRIGGER t BEFORE DELETE ON PrimaciZiroSmetki BEGIN SELECT RAISE(ABORT, "
      "'refused'); END"},
     {"refused Query is : delete from PrimaciZiroSmetki",
      "Проблеми при бришење од табелатаPrimaciZiroSmetki!"}},
    {"TheMunicipalityLookUp",
     {"DROP TABLE Opstini"},
     {"no such table: Opstini Query is : select ID, Sifra from Opstini where Sifra = ?"}},
    {"AnItemWithoutItsPaymentType",
     {"DELETE FROM Transakcii", "DELETE FROM TipoviPlacanja"},
     {"FOREIGN KEY constraint failed Query is : INSERT INTO Transakcii"}},
};

class PrefrlanjeRollback : public Prefrlanje, public ::testing::WithParamInterface<RollbackCase> {};

TEST_P(PrefrlanjeRollback, LeavesTheDatabaseAsItWas) {
    const RollbackCase& c = GetParam();
    writeWorkers({worker(1), worker(2), worker(3), worker(4), worker(5)});
    for (const std::string& statement : c.setup) exec(statement);
    const std::string before = replacedTables();
    importOn("20240610");
    ASSERT_EQ(boxes().size(), 1 + c.boxesAfterQuestion.size());
    for (std::size_t i = 0; i < c.boxesAfterQuestion.size(); ++i)
        EXPECT_TRUE(boxes()[1 + i].text.starts_with(c.boxesAfterQuestion[i]))
            << boxes()[1 + i].text;
    EXPECT_EQ(replacedTables(), before);
    // No transaction is left open: a new one can begin.
    exec("BEGIN TRANSACTION");
    exec("ROLLBACK;");
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefrlanjeRollback, ::testing::ValuesIn(kRollbacks),
                         [](const auto& info) { return std::string(info.param.name); });

// Accounts are unique in the database: two imported workers that would share one are named
// before anything is deleted. Workers who are not imported share with nobody.
TEST_F(Prefrlanje, TwoWorkersWithOneAccountOrBothWithoutOneAreNamedBeforeAnythingIsDeleted) {
    const std::string same =
        "Иста трансакциска сметка кај двајца работници во датотеката за работниците, записи број: ";
    const std::string none =
        "Двајца работници без трансакциска сметка во датотеката за работниците, записи број: ";
    auto withAccount = [](int n, const std::string& kart) {
        Worker w = worker(n);
        w.kart = kart;
        return w;
    };
    Worker notImported = withAccount(9, worker(3).kart);
    notImported.poc = "20240702";
    struct Case {
        const char* name;
        std::vector<Worker> workers;
        std::string message;  // empty: imported
    } cases[] = {
        // The records lie out of index order: the numbers are those of the file, in its order.
        {"one account number",
         {worker(4), withAccount(1, worker(2).kart), worker(3), worker(2)},
         same + "2 и 4"},
        {"both without an account", {withAccount(2, ""), worker(1), withAccount(3, "")},
         none + "1 и 3"},
        {"one without an account, and a worker not imported with another's account",
         {withAccount(1, ""), worker(3), notImported},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeWorkers(c.workers);
        const std::string before = replacedTables();
        clearBoxes();
        importOn("20240610");
        if (c.message.empty()) {
            EXPECT_EQ(boxes().back(), kSuccess);
            EXPECT_EQ(accounts().size(), 2u);
            continue;
        }
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{kQuestion, info(c.message)}));
        EXPECT_EQ(replacedTables(), before);
    }
}

TEST(PrefrlanjeInstaller, ImportsIntoTheInstallersDatabase) {
    testsupport::TempDir dir;
    const std::string db = dir.file("Vimarel.db");
    ASSERT_TRUE(testsupport::buildInstallerDatabase(db));
    data::DB = data::OpenDatabase(db);
    ASSERT_TRUE(data::MISCSQL1(data::DB, "PRAGMA foreign_keys = ON;"));
    testsupport::startHeadlessWindows();
    shell::FILLCATALOGUE("MK", "1.0");
    data::MISCSQL1(data::DB,
                   "INSERT INTO Isplakjaci (Naziv, Sediste, DanocenBroj) VALUES ('Ф', 'С', '1')");
    data::MISCSQL1(data::DB,
                   "INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) SELECT ID, '3' "
                   "FROM Isplakjaci");
    fs::create_directories(dir.file("qv"));
    importtest::writeWorkerTable(
        dir.file("qv/Radnik.dbf"),
        {{.ops = "03", .poc = "20200101"}, {.matrab = "2", .kart = "2", .kraj = "20200101"}});
    payroll::setWorkingFolder(dir.path().string());
    common::FixedToday today("20240610");
    payroll::PREFRLANJE();
    ui::Window& w = ui::window("frmPrefrlanje");
    ui::user::setText(w["txtFolder"], dir.file("qv"));
    ui::headless::boxes().answerNext(true);
    ui::user::click(w["cmdConfirm"]);
    EXPECT_EQ(ui::headless::boxes().shown().back().text, "Префрлањето успешно!");
    auto rows = data::SQL(data::DB,
                          "SELECT p.Ime, o.Sifra, t.TipoviPrihodiID, t.PotprihodiID FROM "
                          "Transakcii t JOIN PrimaciZiroSmetki z ON z.ID = t.PrimaciZiroSmetkiID "
                          "JOIN Primaci p ON p.ID = z.PrimaciID JOIN Opstini o ON o.ID = "
                          "p.OpstiniID");
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (data::Rows{{"Марко", "03", "28", "49"}}));
    payroll::setWorkingFolder("");
    testsupport::endHeadlessWindows();
    data::DB.close();
}

}  // namespace
