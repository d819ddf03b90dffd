// The payment entry form driven as a user drives it: what it offers and starts with, its
// refusals at opening in their order, the recipient's accounts, the income-type and sub-type
// combos, the calculations on the events that run them, and the save with its checks.
#include "paymentfixture.h"

#include "payments/transakcii.h"
#include "payments/transakciichange.h"
#include "shell/base/payments.h"

#include <functional>

using paymenttest::amounts;
using paymenttest::choose;
using paymenttest::Item;
using paymenttest::type;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

constexpr const char* kForm = "frmTransakciiChange";
const std::string kNoAccount = "Не е внесена ниту една трансакциска сметка за овој примач!";

using Amounts = std::vector<long long>;

class PaymentForm : public paymenttest::PaymentsTest {
protected:
    // Scripts the next opening of the form: steps runs on it; a form still open after them is
    // cancelled.
    void onForm(std::function<void(ui::Window&)> steps) {
        ui::headless::screen().onActivate(kForm, [steps](ui::Window& f) {
            steps(f);
            if (!f.released()) ui::user::click(f["cmdCancel"]);
        });
    }
    // Clicks "&Потврди" and says whether the form closed.
    static bool confirm(ui::Window& f) {
        ui::user::click(f["cmdConfirm"]);
        return f.released();
    }
    static BoxRecord error(const std::string& text) { return {BoxKind::Info, "Грешка!!!", text}; }
};

TEST_F(PaymentForm, ANewItemAsAUserEntersIt) {
    payments::TRANSAKCII();
    bool closed = false;
    onForm([&](ui::Window& f) {
        EXPECT_EQ(f.title(), "Додај нов запис");
        EXPECT_EQ(f.width(), 700);
        EXPECT_EQ(f.height(), 680);
        EXPECT_FALSE(f.spec().closeBox);
        const std::pair<const char*, std::vector<std::string>> offered[] = {
            {"cbTransakciiIsplakjaciZiroSmetki", {"-300000000000002", "-300000000000003"}},
            {"cbTransakciiPrimaci",
             {"Марковски Марко Битола-0", "Петрова Ана Скопје-1", "Сметка Без Охрид-0"}},
            {"cbTransakciiPrimaciZiroSmetki", {"-210000000000002", "-210000000000003"}},
            {"cbTransakciiTipoviPrihodi", {"11-Авторски хонорар", "30-Без подвидови"}},
            {"cbTransakciiPotprihodi", {"101-Книжевно дело", "102-Превод", "103-Рецензија"}},
            {"cbTransakciiTipoviKalkulacii", {"1-Прва", "2-Втора"}},
            {"cbTransakciiTipoviPlacanja", {"01-Готовина", "02-Вирман"}}};
        for (const auto& [combo, items] : offered) {
            EXPECT_EQ(f[combo].items, items) << combo;
            EXPECT_EQ(f[combo].value, 1) << combo;
        }
        EXPECT_FALSE(f["cbTransakciiTipoviKalkulacii"].visible);
        EXPECT_FALSE(f["lblTransakciiTipoviKalkulacii"].visible);
        EXPECT_EQ(f["cbTransakciiTipoviPrihodi"].dropWidth, 650);
        EXPECT_EQ(amounts(f), (Amounts{0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(f["txtTransakciiIznosBruto"].mask, "99999999");
        EXPECT_EQ(f["txtTransakciiDatumResenieDo"].date, "");
        EXPECT_EQ(f["btnNetoBruto"].rect, (ui::Rect{450, 345, 180, 50}));
        EXPECT_EQ(f["cmdConfirm"].rect.col, 100);
        EXPECT_EQ(f["cmdCancel"].rect.col, 500);

        choose(f, "cbTransakciiPrimaci", 2);  // a VAT payer with one account
        EXPECT_EQ(f["cbTransakciiPrimaciZiroSmetki"].items,
                  (std::vector<std::string>{"-210000000000001"}));
        EXPECT_EQ(amounts(f), (Amounts{0, 0, 0, 0, 0, 0}));  // a recipient runs no calculation
        type(f, "txtTransakciiIznosAvans", "300");
        type(f, "txtTransakciiIznosBruto", "10000");
        type(f, "txtTransakciiBrojResenieDo", "  Реш. 5/2024 ");  // leaving the gross box
        EXPECT_EQ(amounts(f), (Amounts{300, 10000, 2500, 750, 9250, 1800}));
        type(f, "txtTransakciiIznosDanok", "700");  // typed after the calculation: kept
        type(f, "txtTransakciiKomentar", "прв ред\nвтор ред");
        closed = confirm(f);
    });
    ui::user::click(list()["btnDodaj"]);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(items(), (data::Rows{{"1", "", "", "", "300", "10000", "2500", "700", "9250", "1800",
                                    "  Реш. 5/2024 ", "        ", "прв ред\nвтор ред", "2", "1",
                                    "1", "2", "2", "1"}}));
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(grid().cell(1, 24), "  .  .    ");
    EXPECT_EQ(grid().cell(1, 20), "      700");
}

TEST_F(PaymentForm, EachRefusalAtOpeningInItsOrder) {
    exec("DELETE FROM PrimaciZiroSmetki");
    exec("DELETE FROM Primaci");
    exec("DELETE FROM Potprihodi");
    exec("DELETE FROM TipoviPrihodi");
    exec("DELETE FROM TipoviKalkulacii");
    exec("DELETE FROM TipoviPlacanja");
    exec("DELETE FROM IsplakjaciZiroSmetki WHERE IsplakjaciID = 2");
    payments::TRANSAKCII();
    const std::pair<const char*, const char*> steps[] = {
        {"Не е внесена жиро сметка за овој исплаќач!",
         "INSERT INTO IsplakjaciZiroSmetki (IsplakjaciID, ZiroSmetka) VALUES (2, '3')"},
        {"Табелата со примачи е празна!!",
         "INSERT INTO Primaci (ID, Ime, Prezime, Mesto, OpstiniID, EMBG, DDVObvrznik) VALUES (9, "
         "'И', 'П', 'М', 1, '1', 0)"},
        // Only an inactive income type: a new item is offered none.
        {"Табелата со видови на приходи е празна!!",
         "INSERT INTO TipoviPrihodi (ID, Sifra, Opis, Status) VALUES (5, '50', 'Стар', 2)"},
        {"Табелата со видови на приходи е празна!!",
         "INSERT INTO TipoviPrihodi (ID, Sifra, Opis, Status) VALUES (6, '60', 'Нов', 1)"},
        {"Табелата со подвидови на приходи е празна!!",
         "INSERT INTO Potprihodi (Sifra, Opis, ProcentOdbitoci, SePlakjaPD, Status, "
         "TipoviPrihodiID) VALUES ('601', 'П', 0, 1, 1, 6)"},
        {"Табелата со видови на калкулации е празна!!",
         "INSERT INTO TipoviKalkulacii (Sifra, Opis, Status) VALUES ('1', 'К', 1)"},
        {"Табелата со видови на плаќања е празна!!",
         "INSERT INTO TipoviPlacanja (Sifra, Opis, Status) VALUES ('1', 'П', 1)"},
    };
    for (const auto& [message, remedy] : steps) {
        clearBoxes();
        ui::user::pressKey(list(), ui::kKeyInsert);
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{error(message)})) << message;
        EXPECT_FALSE(ui::isWindowDefined(kForm));
        exec(remedy);
    }
    // Now it opens, although its recipient has no account: that stops only the save.
    clearBoxes();
    onForm([&](ui::Window& f) {
        EXPECT_TRUE(f["cbTransakciiPrimaciZiroSmetki"].items.empty());
        EXPECT_TRUE(boxes().empty());
        type(f, "txtTransakciiIznosBruto", "100");
        EXPECT_FALSE(confirm(f));
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{error(kNoAccount)}));
    });
    ui::user::pressKey(list(), ui::kKeyInsert);
    EXPECT_TRUE(items().empty());
}

TEST_F(PaymentForm, AnEditNeedsOneSelectedRowWhoseRecipientCanBeFound) {
    payments::TRANSAKCII();
    ui::user::click(list()["btnIzmeni"]);
    addItem();
    addItem();
    payments::TRANSAKCIIGETDATA("2");
    ui::user::doubleClick(grid());
    ui::user::select(grid(), {1, 2});
    ui::user::click(list()["btnIzmeni"]);
    // An item whose recipient account was deleted outside the program.
    exec("PRAGMA foreign_keys = OFF;");
    exec("DELETE FROM PrimaciZiroSmetki WHERE ID = 2");
    exec("PRAGMA foreign_keys = ON;");
    ui::user::select(grid(), {2});
    ui::user::click(list()["btnIzmeni"]);
    EXPECT_EQ(boxes(), (std::vector<BoxRecord>{error("Не постои ниту еден ред!"),
                                               error("Ниту еден ред не е селектиран!"),
                                               error("Селектирани се повеќе редови!"),
                                               error("Проблеми при одредувањето на примачот!")}));
    EXPECT_FALSE(ui::isWindowDefined(kForm));
}

TEST_F(PaymentForm, ARecipientWithoutAnAccountIsReportedWhenChosenAndAtTheSave) {
    payments::TRANSAKCII();
    onForm([&](ui::Window& f) {
        choose(f, "cbTransakciiPrimaci", 3);
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{error(kNoAccount)}));
        EXPECT_TRUE(f["cbTransakciiPrimaciZiroSmetki"].items.empty());
        EXPECT_EQ(f["cbTransakciiPrimaciZiroSmetki"].value, 0);
        type(f, "txtTransakciiIznosBruto", "1000");
        EXPECT_FALSE(confirm(f));
        EXPECT_EQ(boxes().size(), 2u);
        EXPECT_EQ(boxes().back(), error(kNoAccount));
        EXPECT_EQ(f["txtTransakciiIznosBruto"].number, 1000);
        // A recipient with an account clears the mark; its first account is chosen.
        choose(f, "cbTransakciiPrimaci", 1);
        EXPECT_EQ(f["cbTransakciiPrimaciZiroSmetki"].items,
                  (std::vector<std::string>{"-210000000000002", "-210000000000003"}));
        EXPECT_EQ(f["cbTransakciiPrimaciZiroSmetki"].value, 1);
        EXPECT_TRUE(confirm(f));
    });
    ui::user::click(list()["btnDodaj"]);
    EXPECT_EQ(boxes().size(), 2u);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0][14], "2");

    // The first recipient without an account: no message at opening, the save refuses.
    exec("UPDATE Primaci SET Prezime = 'А' WHERE ID = 3");
    clearBoxes();
    onForm([&](ui::Window& f) {
        EXPECT_EQ(f["cbTransakciiPrimaci"].items.front(), "А Без Охрид-0");
        EXPECT_TRUE(f["cbTransakciiPrimaciZiroSmetki"].items.empty());
        EXPECT_TRUE(boxes().empty());
        type(f, "txtTransakciiIznosBruto", "1000");
        EXPECT_FALSE(confirm(f));
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{error(kNoAccount)}));
    });
    ui::user::click(list()["btnDodaj"]);
    EXPECT_EQ(items().size(), 1u);
}

TEST_F(PaymentForm, AnInactiveIncomeTypeIsKeptByTheItemsThatHaveIt) {
    addItem({.incomeType = "2", .subtype = "3"});
    // A stored sub-type that does not belong to the item's income type: the first of the type's.
    addItem({.incomeType = "1", .subtype = "3"});
    openAndSelect(1);
    onForm([&](ui::Window& f) {
        EXPECT_EQ(
            f["cbTransakciiTipoviPrihodi"].items,
            (std::vector<std::string>{"11-Авторски хонорар", "20-Закуп", "30-Без подвидови"}));
        EXPECT_EQ(f["cbTransakciiTipoviPrihodi"].value, 2);
        EXPECT_EQ(f["cbTransakciiPotprihodi"].items,
                  (std::vector<std::string>{"201-Закуп на стан"}));
        EXPECT_TRUE(confirm(f));
    });
    ui::user::click(list()["btnIzmeni"]);
    EXPECT_EQ(items()[0][15], "2");
    EXPECT_EQ(items()[0][16], "3");

    ui::user::select(grid(), {2});
    onForm([&](ui::Window& f) {
        EXPECT_EQ(f["cbTransakciiTipoviPrihodi"].value, 1);
        EXPECT_EQ(f["cbTransakciiPotprihodi"].value, 1);
        EXPECT_EQ(f["cbTransakciiPotprihodi"].items.front(), "101-Книжевно дело");
    });
    ui::user::click(list()["btnIzmeni"]);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PaymentForm, EditingAPaidItemStartsFromItsCellsAndMakesItUnpaid) {
    const std::string id = addItem({.paid = "20240131",
                                    .from = "20240101",
                                    .to = "20240131",
                                    .advance = "5",
                                    .gross = "12345",
                                    .deductions = "4074",
                                    .tax = "827",
                                    .net = "11518",
                                    .vat = "2222",
                                    .decisionNumber = "12.03.2024",
                                    .decisionDate = "20240215",
                                    .note = "белешка",
                                    .bankAccount = "3",
                                    .recipientAccount = "3",
                                    .calculationType = "1",
                                    .paymentType = "2"});
    openAndSelect(1);
    const data::Rows before = items();
    onForm([&](ui::Window& f) {
        EXPECT_EQ(f.title(), "Едитирај го записот");
        EXPECT_EQ(amounts(f), (Amounts{5, 12345, 4074, 827, 11518, 2222}));
        EXPECT_EQ(f["txtTransakciiBrojResenieDo"].text, "12.03.2024");
        EXPECT_EQ(f["txtTransakciiDatumResenieDo"].date, "20240215");
        EXPECT_EQ(f["txtTransakciiKomentar"].text, "белешка");
        const std::pair<const char*, int> chosen[] = {
            {"cbTransakciiIsplakjaciZiroSmetki", 2}, {"cbTransakciiPrimaci", 1},
            {"cbTransakciiPrimaciZiroSmetki", 2},    {"cbTransakciiTipoviPrihodi", 1},
            {"cbTransakciiPotprihodi", 2},           {"cbTransakciiTipoviKalkulacii", 2},
            {"cbTransakciiTipoviPlacanja", 2}};
        for (const auto& [combo, value] : chosen) EXPECT_EQ(f[combo].value, value) << combo;
    });
    ui::user::doubleClick(grid());
    EXPECT_EQ(items(), before);  // cancelled: still paid

    ui::user::select(grid(), {1});
    onForm([&](ui::Window& f) {
        ui::user::typeDate(f["txtTransakciiDatumResenieDo"], "");
        EXPECT_TRUE(confirm(f));
    });
    ui::user::doubleClick(grid());
    EXPECT_EQ(items(),
              (data::Rows{{id, "", "", "", "5", "12345", "4074", "827", "11518", "2222",
                           "12.03.2024", "        ", "белешка", "3", "3", "1", "1", "1", "2"}}));
    EXPECT_EQ(grid().cell(1, 2), "  .  .    ");
    EXPECT_EQ(grid().cell(1, 24), "  .  .    ");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PaymentForm, TheGrossIsCheckedBeforeTheNetAndTheBoxesRefuseWhatTheyCannotHold) {
    payments::TRANSAKCII();
    onForm([&](ui::Window& f) {
        choose(f, "cbTransakciiPotprihodi", 2);  // no tax: the net follows the gross
        type(f, "txtTransakciiIznosNeto", "500");
        EXPECT_FALSE(confirm(f));
        EXPECT_EQ(boxes().back(), error("Бруто износот не смее да биде 0!"));
        type(f, "txtTransakciiIznosBruto", "100");
        type(f, "txtTransakciiIznosNeto", "0");
        EXPECT_FALSE(confirm(f));
        EXPECT_EQ(boxes().back(), error("Нето износот не смее да биде 0!"));
        EXPECT_EQ(amounts(f), (Amounts{0, 100, 0, 0, 0, 0}));
        for (const char* typed : {"-1", "123456789", "1.5", "12a"}) {
            type(f, "txtTransakciiIznosBruto", typed);
            EXPECT_EQ(f["txtTransakciiIznosBruto"].number, 100) << typed;
        }
    });
    ui::user::click(list()["btnDodaj"]);
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(items().empty());
}

TEST_F(PaymentForm, NetoBrutoPressedInTheGrossBoxCalculatesFromTheGrossFirst) {
    payments::TRANSAKCII();
    onForm([&](ui::Window& f) {
        choose(f, "cbTransakciiPotprihodi", 3);  // 0 %, tax paid
        type(f, "txtTransakciiIznosBruto", "25");
        ui::user::click(f["btnNetoBruto"]);
        // From gross 25: tax 3, net 22; then from net 22: tax 2, gross 24.
        EXPECT_EQ(amounts(f), (Amounts{0, 24, 0, 2, 22, 0}));
        // A VAT payer chosen now changes nothing until the next calculation.
        choose(f, "cbTransakciiPrimaci", 2);
        EXPECT_EQ(f["txtTransakciiIznosDDV"].number, 0);
        ui::user::focus(f["txtTransakciiIznosBruto"]);
        ui::user::focus(f["txtTransakciiIznosOdbitoci"]);
        EXPECT_EQ(amounts(f), (Amounts{0, 24, 0, 2, 22, 4}));
        // Pressed with the focus elsewhere, it calculates from the net alone.
        type(f, "txtTransakciiIznosNeto", "9000");
        ui::user::click(f["btnNetoBruto"]);
        EXPECT_EQ(amounts(f), (Amounts{0, 10000, 0, 1000, 9000, 1800}));
    });
    ui::user::click(list()["btnDodaj"]);
    EXPECT_TRUE(boxes().empty());
}

// The sub-type's personal-tax flag and the recipient's VAT flag count as yes only when they
// are stored as 1: 0, 2, -1 and a missing personal-tax flag are all no.
TEST_F(PaymentForm, OnlyAStoredFlagOfOneMeansTaxPaidOrAVatPayer) {
    struct Case {
        const char* taxFlag;  // SePlakjaPD of sub-type 4 "103" (0 %)
        const char* vatFlag;  // DDVObvrznik of recipient 1 Петрова Ана
        Amounts expected;     // from a gross of 10,000
    } cases[] = {
        {"1", "1", {0, 10000, 0, 1000, 9000, 1800}},   // tax paid, VAT payer
        {"0", "0", {0, 10000, 0, 0, 10000, 0}},        // neither
        {"2", "2", {0, 10000, 0, 0, 10000, 0}},        // neither: no flag value
        {"-1", "-1", {0, 10000, 0, 0, 10000, 0}},      // neither: no flag value
        {"NULL", "1", {0, 10000, 0, 0, 10000, 1800}},  // no tax flag stored: not paid
    };
    for (const Case& c : cases) {
        exec(std::string("UPDATE Potprihodi SET SePlakjaPD = ") + c.taxFlag + " WHERE ID = 4");
        exec(std::string("UPDATE Primaci SET DDVObvrznik = ") + c.vatFlag + " WHERE ID = 1");
        payments::TRANSAKCII();
        onForm([&](ui::Window& f) {
            choose(f, "cbTransakciiPrimaci", 2);     // Петрова Ана
            choose(f, "cbTransakciiPotprihodi", 3);  // "103"
            type(f, "txtTransakciiIznosBruto", "10000");
            ui::user::focus(f["txtTransakciiIznosOdbitoci"]);
            EXPECT_EQ(amounts(f), c.expected) << c.taxFlag << " " << c.vatFlag;
        });
        ui::user::click(list()["btnDodaj"]);
        EXPECT_TRUE(boxes().empty()) << c.taxFlag << " " << c.vatFlag;
        ui::release("frmTransakcii");
    }
}

TEST_F(PaymentForm, ChangingTheIncomeTypeReloadsTheSubtypesAndRecalculates) {
    payments::TRANSAKCII();
    onForm([&](ui::Window& f) {
        type(f, "txtTransakciiIznosBruto", "10000");
        type(f, "txtTransakciiIznosOdbitoci", "1");
        EXPECT_EQ(amounts(f), (Amounts{0, 10000, 1, 750, 9250, 0}));
        // A sub-type chosen by the user recalculates.
        choose(f, "cbTransakciiPotprihodi", 2);
        EXPECT_EQ(amounts(f), (Amounts{0, 10000, 0, 0, 10000, 0}));

        // An income type without sub-types: the message, and no sub-type is chosen.
        choose(f, "cbTransakciiTipoviPrihodi", 2);
        EXPECT_EQ(boxes(),
                  (std::vector<BoxRecord>{error("Табелата со подвидови на приходи е празна!!")}));
        EXPECT_TRUE(f["cbTransakciiPotprihodi"].items.empty());
        EXPECT_EQ(f["cbTransakciiPotprihodi"].value, 0);
        // Then neither calculation changes anything, and the save is refused.
        type(f, "txtTransakciiIznosBruto", "20000");
        ui::user::click(f["btnNetoBruto"]);
        EXPECT_EQ(amounts(f), (Amounts{0, 20000, 0, 0, 10000, 0}));
        EXPECT_FALSE(confirm(f));
        EXPECT_EQ(boxes().back(), error("Не е избран подвид на приход!"));

        // Back to a type with sub-types: the first is chosen and the gross recalculated.
        choose(f, "cbTransakciiTipoviPrihodi", 1);
        EXPECT_EQ(f["cbTransakciiPotprihodi"].value, 1);
        EXPECT_EQ(amounts(f), (Amounts{0, 20000, 5000, 1500, 18500, 0}));
        EXPECT_TRUE(confirm(f));
    });
    ui::user::click(list()["btnDodaj"]);
    EXPECT_EQ(boxes().size(), 2u);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0][16], "2");
}

// A refill whose query fails keeps no sub-type of the income type chosen before: the item is
// never stored with one type and another type's sub-type.
TEST_F(PaymentForm, ASubtypeRefillThatFailsLeavesNoSubtypeToSave) {
    payments::TRANSAKCII();
    onForm([&](ui::Window& f) {
        ASSERT_EQ(f["cbTransakciiPotprihodi"].items.size(), 3u);
        exec("ALTER TABLE Potprihodi RENAME TO PotprihodiStari");  // by another program
        choose(f, "cbTransakciiTipoviPrihodi", 2);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
        EXPECT_TRUE(f["cbTransakciiPotprihodi"].items.empty());
        EXPECT_EQ(f["cbTransakciiPotprihodi"].value, 0);
        EXPECT_FALSE(confirm(f));
        EXPECT_EQ(boxes().back(), error("Не е избран подвид на приход!"));
    });
    ui::user::click(list()["btnDodaj"]);
    EXPECT_TRUE(items().empty());
}

TEST_F(PaymentForm, ANetWhoseGrossWouldNotFitIsRefusedAndTheBoxesStay) {
    payments::TRANSAKCII();
    onForm([&](ui::Window& f) {
        choose(f, "cbTransakciiPotprihodi", 3);  // 0 %, tax paid
        type(f, "txtTransakciiIznosBruto", "100");
        type(f, "txtTransakciiIznosNeto", "90000000");
        const Amounts before = amounts(f);
        ui::user::click(f["btnNetoBruto"]);
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{
                               error("Нето износот е преголем: пресметаниот бруто износ би имал "
                                     "повеќе од 8 цифри!")}));
        EXPECT_EQ(amounts(f), before);
        type(f, "txtTransakciiIznosNeto", "89999999");
        ui::user::click(f["btnNetoBruto"]);
        EXPECT_EQ(amounts(f), (Amounts{0, 99999999, 0, 10000000, 89999999, 0}));
    });
    ui::user::click(list()["btnDodaj"]);
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(PaymentForm, AStoredAmountOutsideTheBoxesIsNeitherCalculatedNorStored) {
    addItem({.gross = "-10", .net = "-10"});
    openAndSelect(1);
    onForm([&](ui::Window& f) {
        EXPECT_EQ(f["txtTransakciiIznosBruto"].number, -10);
        ui::user::focus(f["txtTransakciiIznosBruto"]);
        ui::user::focus(f["txtTransakciiIznosNeto"]);
        EXPECT_EQ(boxes().back(), error("Износите мора да бидат помеѓу 0 и 99999999!"));
        EXPECT_EQ(f["txtTransakciiIznosOdbitoci"].number, 2500);
        EXPECT_FALSE(confirm(f));
        EXPECT_EQ(boxes().back(), error("Износите мора да бидат помеѓу 0 и 99999999!"));
    });
    ui::user::click(list()["btnIzmeni"]);
    EXPECT_EQ(items()[0][5], "-10");
}

TEST_F(PaymentForm, AStoreTheDatabaseRefusesKeepsTheFormOpenAndTheListAsItWas) {
    addItem();
    payments::TRANSAKCII();
    exec(
        "CREATE TRIGGER odbij BEFORE INSERT ON Transakcii WHEN NEW.IznosBruto = 777 BEGIN "
        "SELECT RAISE(ABORT, 'одбиено'); END");
    exec(
        "CREATE TRIGGER odbijizmena BEFORE UPDATE ON Transakcii WHEN NEW.IznosBruto = 777 BEGIN "
        "SELECT RAISE(ABORT, 'одбиено'); END");
    ui::user::select(grid(), {1});
    for (bool newRow : {true, false}) {
        clearBoxes();
        onForm([&](ui::Window& f) {
            type(f, "txtTransakciiIznosBruto", "777");
            type(f, "txtTransakciiBrojResenieDo", "Р-1");
            EXPECT_FALSE(confirm(f));
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
            EXPECT_NE(boxes()[0].text.find("одбиено"), std::string::npos);
            EXPECT_EQ(f["txtTransakciiIznosBruto"].number, 777);
            EXPECT_EQ(f["txtTransakciiBrojResenieDo"].text, "Р-1");
            // Corrected, it is stored: the form closes and the list reloads.
            type(f, "txtTransakciiIznosBruto", "778");
            EXPECT_TRUE(confirm(f));
        });
        payments::TRANSAKCIICHANGE(newRow);
        EXPECT_TRUE(grid().selection.empty()) << newRow;
        ui::user::select(grid(), {1});
    }
    EXPECT_EQ(items().size(), 2u);
    EXPECT_EQ(items()[0][5], "778");
    EXPECT_EQ(items()[1][5], "778");
}

TEST_F(PaymentForm, AnEditOfAnItemDeletedMeanwhileStoresNothing) {
    addItem();
    openAndSelect(1);
    onForm([&](ui::Window& f) {
        exec("DELETE FROM Transakcii");  // by another window
        type(f, "txtTransakciiIznosBruto", "5000");
        EXPECT_FALSE(confirm(f));
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{error(
                               "Ставката е избришана во меѓувреме, промените не се зачувани!")}));
    });
    ui::user::click(list()["btnIzmeni"]);
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(grid().rowCount(), 0);  // the list was read again: it no longer shows the item
}

// An account the open form offers, removed by another program before the save: the box says
// so, nothing is stored, the form stays open with the accounts read again and the other choices
// kept, and a second confirm stores the item on the account now shown.
TEST_F(PaymentForm, AnAccountRemovedBeforeTheSaveIsReportedAndTheCombosReadAgain) {
    const BoxRecord gone =
        error("Одбраната сметка е избришана во меѓувреме, листата на сметки е обновена!");
    struct Case {
        const char* name;
        const char* removal;
        const char* combo;
        std::vector<std::string> itemsAfter;
        const char* notChosen;  // the save's refusal until another account is chosen
        int column;             // of items(): the stored account
    };
    const Case cases[] = {
        {"bank account",
         "DELETE FROM IsplakjaciZiroSmetki WHERE ID = 2",
         "cbTransakciiIsplakjaciZiroSmetki",
         {"-300000000000003"},
         "Не е избрана жиро сметка на исплаќачот!",
         13},
        {"transaction account",
         "DELETE FROM PrimaciZiroSmetki WHERE ID = 2",
         "cbTransakciiPrimaciZiroSmetki",
         {"-210000000000003"},
         "Не е избрана трансакциска сметка на примачот!",
         14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM Transakcii");
        exec(
            "INSERT OR IGNORE INTO IsplakjaciZiroSmetki (ID, IsplakjaciID, ZiroSmetka) VALUES (2, "
            "2, '300000000000002')");
        exec(
            "INSERT OR IGNORE INTO PrimaciZiroSmetki (ID, PrimaciID, ZiroSmetka) VALUES (2, 2, "
            "'210000000000002')");
        clearBoxes();
        payments::TRANSAKCII();
        onForm([&](ui::Window& f) {
            type(f, "txtTransakciiIznosBruto", "1000");
            type(f, "txtTransakciiIznosNeto", "900");
            exec(c.removal);  // by another program
            EXPECT_FALSE(confirm(f));
            EXPECT_EQ(boxes(), (std::vector<BoxRecord>{gone}));
            EXPECT_TRUE(items().empty());
            EXPECT_EQ(f[c.combo].items, c.itemsAfter);
            // The gone account is replaced by none: the save is refused until one is chosen.
            EXPECT_EQ(f[c.combo].value, 0);
            EXPECT_EQ(f["cbTransakciiPrimaci"].value, 1);  // Марковски still chosen
            EXPECT_EQ(f["txtTransakciiIznosBruto"].number, 1000);
            clearBoxes();
            EXPECT_FALSE(confirm(f));
            EXPECT_EQ(boxes(), (std::vector<BoxRecord>{error(c.notChosen)}));
            EXPECT_TRUE(items().empty());
            ui::user::choose(f[c.combo], 1);
            EXPECT_TRUE(confirm(f));
        });
        payments::TRANSAKCIICHANGE(true);
        ASSERT_EQ(items().size(), 1u);
        EXPECT_EQ(items()[0].at(static_cast<std::size_t>(c.column)), "3");
        ui::release("frmTransakcii");
    }
}

// A filter dialog's income-type combo: a blank first item meaning any income type.
TEST_F(PaymentForm, AFilterDialogsSubtypeComboStartsWithABlankItem) {
    exec("UPDATE Potprihodi SET Opis = ' Закуп на стан ' WHERE ID = 3");
    ui::Window& w = ui::defineWindow({.name = "frmFilter", .kind = ui::WindowKind::Child});
    ui::Control& sub = w.add(ui::ControlKind::ComboBox, "cbFilterPotprihodi", {0, 0, 300, 20});
    int changes = 0;
    sub.onChange = [&] { ++changes; };
    ui::activate(w);
    payments::IncomeTypeRows rows;
    rows.ATPREC2 = query("select ID, Sifra, Opis from TipoviPrihodi order by ID");

    payments::CHANGETIPOVIPRIHODI(3, "frmFilter", "cbFilterPotprihodi", payments::kFilterDialog,
                                  rows);
    EXPECT_EQ(sub.items, (std::vector<std::string>{"", "201-Закуп на стан"}));
    EXPECT_EQ(sub.value, 1);
    EXPECT_EQ(rows.APPREC2.size(), 1u);
    EXPECT_EQ(changes, 1);

    payments::CHANGETIPOVIPRIHODI(1, "frmFilter", "cbFilterPotprihodi", payments::kFilterDialog,
                                  rows);
    EXPECT_TRUE(sub.items.empty());
    EXPECT_EQ(sub.value, 0);
    EXPECT_TRUE(rows.APPREC2.empty());

    payments::CHANGETIPOVIPRIHODI(2, "frmFilter", "cbFilterPotprihodi", payments::kFilterDialog,
                                  rows);
    EXPECT_EQ(sub.items,
              (std::vector<std::string>{"", "101-Книжевно дело", "102-Превод", "103-Рецензија"}));
    payments::CHANGETIPOVIPRIHODI(4, "frmFilter", "cbFilterPotprihodi", payments::kFilterDialog,
                                  rows);
    EXPECT_EQ(boxes(),
              (std::vector<BoxRecord>{error("Табелата со подвидови на приходи е празна!!")}));
    EXPECT_TRUE(sub.items.empty());
    EXPECT_TRUE(rows.APPREC1.empty());
    EXPECT_EQ(changes, 2);
}

}  // namespace

namespace {

// The recipient chosen in the open form, and her only account, removed by another program
// before the save: the box says so, and no other recipient takes her place. The save is refused
// until the user chooses one, and then stores the item for the one chosen.
TEST_F(PaymentForm, ARecipientRemovedMeanwhileIsReplacedByNone) {
    exec("DELETE FROM PrimaciZiroSmetki WHERE ID = 3");  // Марковски keeps account 2 only
    payments::TRANSAKCII();
    onForm([&](ui::Window& f) {
        ASSERT_EQ(f["cbTransakciiPrimaci"].value, 1);  // Марковски Марко Битола
        type(f, "txtTransakciiIznosBruto", "1000");
        type(f, "txtTransakciiIznosNeto", "900");
        testsupport::OtherConnection other(dbPath_);
        other.exec(
            "DELETE FROM PrimaciZiroSmetki WHERE PrimaciID = 2; DELETE FROM Primaci WHERE ID = 2");
        clearBoxes();
        EXPECT_FALSE(confirm(f));
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{error(
                               "Одбраната сметка е избришана во меѓувреме, листата на сметки е "
                               "обновена!")}));
        EXPECT_EQ(f["cbTransakciiPrimaci"].items.size(), 2u);
        EXPECT_EQ(f["cbTransakciiPrimaci"].value, 0);
        EXPECT_TRUE(f["cbTransakciiPrimaciZiroSmetki"].items.empty());
        clearBoxes();
        EXPECT_FALSE(confirm(f));
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{error("Не е избран примач!")}));
        EXPECT_TRUE(items().empty());
        choose(f, "cbTransakciiPrimaci", 1);  // Петрова Ана Скопје, account 1
        EXPECT_EQ(f["cbTransakciiPrimaciZiroSmetki"].value, 1);
        EXPECT_TRUE(confirm(f));
    });
    payments::TRANSAKCIICHANGE(true);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].at(14), "1");
}

// Another copy of the program changes the edited item between the list's load and the save:
// nothing of the form is written, the form closes, the list shows the item as stored and the box
// says why. Filed meanwhile, the item would otherwise be unpaid again and filed twice. What the
// item refers to (its recipient's name) is no change of the item.
TEST_F(PaymentForm, AnItemChangedByAnotherCopyOfTheProgramIsNotOverwritten) {
    const BoxRecord changed = error("Ставката е променета во меѓувреме, промените не се зачувани!");
    struct Case {
        const char* what;
        const char* change;
        bool beforeTheFormOpens;  // else while the form is open
        bool refused;
    } cases[] = {
        {"filed while the form is open",
         "UPDATE Transakcii SET DatumNaPlacanje = '20241231', DatumPeriodOd = '20241201', "
         "DatumPeriodDo = '20241231'",
         false, true},
        {"filed before the form opened on the list read earlier",
         "UPDATE Transakcii SET DatumNaPlacanje = '20241231', DatumPeriodOd = '20241201', "
         "DatumPeriodDo = '20241231'",
         true, true},
        {"its gross edited", "UPDATE Transakcii SET IznosBruto = 5000", false, true},
        {"its note edited", "UPDATE Transakcii SET Komentar = 'друга белешка'", false, true},
        {"its payment type changed", "UPDATE Transakcii SET TipoviPlacanjaID = 2", false, true},
        {"its recipient renamed", "UPDATE Primaci SET Ime = 'Марија' WHERE ID = 2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM Transakcii");
        addItem();
        openAndSelect(1);
        testsupport::OtherConnection other(dbPath_);
        if (c.beforeTheFormOpens) other.exec(c.change);
        data::Rows stored;
        clearBoxes();
        onForm([&](ui::Window& f) {
            type(f, "txtTransakciiIznosBruto", "20000");
            if (!c.beforeTheFormOpens) other.exec(c.change);
            stored = items();
            EXPECT_TRUE(confirm(f));
        });
        ui::user::click(list()["btnIzmeni"]);
        if (c.refused) {
            EXPECT_EQ(boxes(), (std::vector<BoxRecord>{changed}));
            EXPECT_EQ(items(), stored);  // as the other copy stored it
            // The list shows the item as it is now.
            EXPECT_EQ(grid().cell(1, 18), shell::displayAmount(stored.at(0).at(5)));
            EXPECT_EQ(grid().cell(1, 2), shell::displayDate(stored.at(0).at(1)));
        } else {
            EXPECT_TRUE(boxes().empty());
            EXPECT_EQ(items().at(0).at(5), "20000");
        }
        ui::release("frmTransakcii");
        exec("UPDATE Primaci SET Ime = 'Марко' WHERE ID = 2");
    }
}

// While another program holds the database's write lock, the save says so at once and stores
// nothing; the form stays open with what was typed, and a later try stores it.
TEST_F(PaymentForm, ALockedDatabaseKeepsTheFormOpenForAnotherTry) {
    addItem();
    openAndSelect(1);
    const data::Rows before = items();
    testsupport::OtherConnection other(dbPath_);
    onForm([&](ui::Window& f) {
        type(f, "txtTransakciiIznosBruto", "20000");
        other.exec("BEGIN IMMEDIATE");
        clearBoxes();
        EXPECT_FALSE(confirm(f));
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].kind, BoxKind::Stop);
        EXPECT_NE(boxes()[0].text.find("database is locked"), std::string::npos);
        other.exec("ROLLBACK");
        EXPECT_EQ(items(), before);
        EXPECT_EQ(f["txtTransakciiIznosBruto"].number, 20000);
        EXPECT_TRUE(confirm(f));
    });
    ui::user::click(list()["btnIzmeni"]);
    EXPECT_EQ(items().at(0).at(5), "20000");
}

// A gross or net of 0 refuses the save with the focus in its box, so that the amount can be
// typed at once.
TEST_F(PaymentForm, AGrossOrNetOfZeroPutsTheFocusInItsBox) {
    struct Case {
        const char* gross;
        const char* net;
        const char* message;
        const char* box;
    } cases[] = {
        {"0", "900", "Бруто износот не смее да биде 0!", "txtTransakciiIznosBruto"},
        {"1000", "0", "Нето износот не смее да биде 0!", "txtTransakciiIznosNeto"},
    };
    payments::TRANSAKCII();
    for (const Case& c : cases) {
        onForm([&](ui::Window& f) {
            type(f, "txtTransakciiIznosBruto", c.gross);
            type(f, "txtTransakciiIznosNeto", c.net);
            clearBoxes();
            EXPECT_FALSE(confirm(f));
            EXPECT_EQ(boxes(), (std::vector<BoxRecord>{error(c.message)}));
            ASSERT_NE(f.focus(), nullptr);
            EXPECT_EQ(f.focus()->name(), c.box);
        });
        payments::TRANSAKCIICHANGE(true);
    }
}

}  // namespace
