// The report's two operations on the selected rows: their refusals, the question, paid to
// unpaid and copy as new on several rows in the order shown, and every way the transaction can
// fail (a statement, an item deleted meanwhile, the commit, the begin), which changes nothing.
#include "reportfixture.h"

#include "report/izvestaj.h"
#include "report/operations.h"

#include <algorithm>
#include <functional>

using paymenttest::Item;
using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

// The closing message of every transaction that fails after a Yes; expectNothingChanged checks for
// it whenever the last box of a run is an Info box.
const std::string kProblem = "Проблеми при ажурирање на базата!";
const std::string kToUnpaidDone = "Ставките се успешно претворени од платени во неплатени!";
const std::string kCopiedDone =
    "Копии од селектираните ставки се успешно додадени во базата како неплатени!";

// One of the two operations under test: name labels the SCOPED_TRACE output, button is the report
// control that press clicks, and run is only compared, never called, so the question test can pick
// the first sentence it expects.
struct Op {
    const char* name;
    void (*run)(const std::string&, const std::string&);
    const char* button;
};
const Op kToUnpaid = {"paid to unpaid", report::PLATENIVONEPLATENI, "btnPlateniVoNeplateni"};
const Op kCopy = {"copy as new", report::PLATENIVONOVI, "btnSelektiraniVoNovi"};

class Operations : public reporttest::ReportTest {
protected:
    // Three paid items of payer 2, with different gross amounts, and the report filtered on
    // "Платени".
    void SetUp() override {
        ReportTest::SetUp();
        // The gross amounts go in as 3000, 1000, 2000, so the grid's rows 1 to 3 and items() hold
        // them in that order; the copy test's index table {1, 2, 0} and the failure tests' "second
        // of three rows" both rest on it.
        for (const char* gross : {"3000", "1000", "2000"})
            ids.push_back(addItem({.paid = "20240131",
                                   .from = "20240101",
                                   .to = "20240131",
                                   .gross = gross,
                                   .vat = "180",
                                   .decisionNumber = std::string("Р-") + gross,
                                   .decisionDate = "20240115",
                                   .note = std::string("ставка ") + gross,
                                   .calculationType = "2"}));
        // The operations refuse to run unless the filter's remembered paid choice is 1
        // ("Платени"), so every test starts from that choice.
        report::IZVESTAJ();
        filter([](ui::Window& f) { reporttest::paid(f, 1); });
    }
    void press(const Op& op) { ui::user::click(report()[op.button]); }
    std::vector<std::string> ids;
};

TEST_F(Operations, RefusedUnlessTheRememberedChoiceIsPaid) {
    // Choice 3 is Сите and 2 is Неплатени; a row is selected, so the refusal comes from the paid
    // check rather than from an empty selection, and it comes before any question is asked.
    for (int choice : {3, 2}) {
        filter([choice](ui::Window& f) { reporttest::paid(f, choice); });
        ui::user::select(grid(), {1});
        for (const Op& op : {kToUnpaid, kCopy}) {
            SCOPED_TRACE(op.name);
            // Taken for each operation, so a change made by either one would show.
            const data::Rows before = items();
            clearBoxes();
            press(op);
            EXPECT_EQ(boxes(), (std::vector<BoxRecord>{
                                   {BoxKind::Info, "Грешка!!!",
                                    "Оваа операција се изведува само со платени ставки. Одберите "
                                    "'Платени' во формата за филтер."}}));
            EXPECT_EQ(items(), before);
            EXPECT_TRUE(ui::isWindowDefined("frmIzvestaj"));
        }
    }
}

TEST_F(Operations, RefusedWithoutASelection) {
    for (const Op& op : {kToUnpaid, kCopy}) {
        SCOPED_TRACE(op.name);
        clearBoxes();
        press(op);
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{
                               {BoxKind::Info, "Грешка!!!", "Ниту еден ред не е селектиран!"}}));
        EXPECT_TRUE(ui::isWindowDefined("frmIzvestaj"));
    }
}

TEST_F(Operations, TheQuestionShowsCountAndSumAndNoChangesNothing) {
    const data::Rows before = items();
    // Selecting and then clearing fires the selection event, which leaves the totals boxes at 0;
    // setSelection then picks rows 2 and 3 without firing it.
    ui::user::select(grid(), {2, 3});
    ui::user::select(grid(), {});
    grid().setSelection({2, 3});  // selected without the selection event: totals still 0
    for (const Op& op : {kToUnpaid, kCopy}) {
        SCOPED_TRACE(op.name);
        clearBoxes();
        answerNext(false);
        press(op);
        const std::string first =
            op.run == report::PLATENIVONEPLATENI
                ? "Селектираните редови ќе бидат претворени од платени во неплатени, со следните "
                  "податоци:"
                : "Селектираните редови ќе бидат додадени во базата како неплатени, со следните "
                  "податоци:";
        // The question counts and sums the real selection, not the totals boxes. Rows 2 and 3 hold
        // gross 1000 and 2000 with VAT 180 each, so the sum is 1000 + 180 + 2000 + 180 = 3360.
        // After the question, the totals boxes show the same 2 and 3360.
        EXPECT_EQ(
            boxes(),
            (std::vector<BoxRecord>{{BoxKind::YesNo, "",
                                     first + "\r\nВкупно ставки:         2\r\nВкупен износ:      "
                                             "3360\r\nДали сте сигурни?"}}));
        EXPECT_EQ(items(), before);
        // ASSERT rather than EXPECT, because totals() reads the report window and cannot work on a
        // closed one.
        ASSERT_TRUE(ui::isWindowDefined("frmIzvestaj"));
        EXPECT_EQ(totals(), (std::vector<long long>{2, 3360}));
    }
}

TEST_F(Operations, PaidToUnpaidClearsTheDatesOfEverySelectedItem) {
    // All three rows get gross 1000 and VAT 180 in the database. The refilter reloads the grid, so
    // the question sums the new amounts: 3 × (1000 + 180) = 3540.
    exec("UPDATE Transakcii SET IznosBruto = 1000, IznosDDV = 180");
    filter([](ui::Window& f) { reporttest::paid(f, 1); });  // the question adds what is shown
    const data::Rows before = items();
    ui::user::select(grid(), {1, 2, 3});
    answerNext(true);
    press(kToUnpaid);
    EXPECT_EQ(boxes().back(), (BoxRecord{BoxKind::Info, "Успех!!!", kToUnpaidDone}));
    // The text is compared from its first line break on, which skips the operation's own opening
    // sentence.
    EXPECT_EQ(boxes().front().text.substr(boxes().front().text.find("\r\n")),
              "\r\nВкупно ставки:         3\r\nВкупен износ:      3540\r\nДали сте сигурни?");
    // A successful operation closes the report window, so a new report is opened below.
    EXPECT_FALSE(ui::isWindowDefined("frmIzvestaj"));
    data::Rows expected = before;
    // Only columns 1 to 3 of each row become empty; the IDs and every other column must stay as
    // they were.
    for (data::Row& r : expected) r[1] = r[2] = r[3] = "";  // the calculation type stays
    EXPECT_EQ(items(), expected);

    // A new report on "Неплатени" lists them.
    report::IZVESTAJ();
    filter([](ui::Window& f) { reporttest::paid(f, 2); });
    // Under "Неплатени" all three items are listed, in the order they were added.
    EXPECT_EQ(listed(), ids);
}

TEST_F(Operations, CopiesFollowTheSortedOrderShownAndEqualTheirOriginals) {
    // Gross sorted ascending: 1000, 2000, 3000.
    ui::user::headerClick(grid(), 18);
    // The padded cell confirms that the header click on column 18 sorted gross in ascending order,
    // so row 1 now holds 1000.
    ASSERT_EQ(grid().cell(1, 18), "     1000");
    ui::user::select(grid(), {1, 2, 3});
    const data::Rows before = items();
    answerNext(true);
    press(kCopy);
    EXPECT_EQ(boxes().back(), (BoxRecord{BoxKind::Info, "Успех!!!", kCopiedDone}));
    EXPECT_FALSE(ui::isWindowDefined("frmIzvestaj"));
    const data::Rows after = items();
    // The three copies come after the three originals, so after[3] to after[5] are the copies.
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ(data::Rows(after.begin(), after.begin() + 3), before);  // originals unchanged
    // Copy i follows sorted grid row i. With the originals stored as 3000, 1000, 2000, the rows
    // for 1000, 2000 and 3000 are before[1], before[2] and before[0].
    const std::size_t order[] = {1, 2, 0};                            // 1000, 2000, 3000
    for (std::size_t i = 0; i < 3; ++i) {
        data::Row copy = after[3 + i];
        data::Row original = before[order[i]];
        // Each copy gets a new ID, higher than the last original's ID.
        EXPECT_GT(std::stoll(copy[0]), std::stoll(before.back()[0]));
        EXPECT_EQ(copy[1] + copy[2] + copy[3], "");
        // The copy's ID and the original's columns 1 to 3 are aligned first, so the comparison
        // that follows demands that every other column was copied unchanged.
        copy[0] = original[0];
        original[1] = original[2] = original[3] = "";
        EXPECT_EQ(copy, original) << i;
    }
    // Amounts stored as integers, as the originals hold them.
    EXPECT_EQ(query("SELECT DISTINCT typeof(IznosAvans) || typeof(IznosBruto) || "
                    "typeof(IznosOdbitoci) || typeof(IznosDanok) || typeof(IznosNeto) || "
                    "typeof(IznosDDV) || typeof(TipoviPrihodiID) FROM Transakcii"),
              (data::Rows{{"integerintegerintegerintegerintegerintegerinteger"}}));
}

TEST_F(Operations, ACopyWithoutADecisionDateHoldsEightBlanks) {
    // Removes the fixture's three items, so only the three added below are listed.
    exec("DELETE FROM Transakcii");
    // The decision dates are eight spaces, an empty string, and a value that is no calendar date.
    // Each note repeats its date, so the query below can tell the copies apart.
    for (const char* decisionDate : {"        ", "", "20240231"})
        addItem({.paid = "20240131", .decisionDate = decisionDate, .note = decisionDate});
    // An item without sub-type: its copy has none either.
    exec("UPDATE Transakcii SET PotprihodiID = NULL WHERE Komentar = ''");
    filter([](ui::Window& f) { reporttest::paid(f, 1); });
    ASSERT_EQ(grid().rowCount(), 3);
    // None of the three dates is shown: each cell holds only the empty date mask.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid().cell(r, 24), "  .  .    ");
    ui::user::select(grid(), {1, 2, 3});
    answerNext(true);
    press(kCopy);
    EXPECT_EQ(boxes().back().text, kCopiedDone);
    // Only the copies have an empty payment date. Each copy holds eight blanks in DatumResenieDo,
    // whatever its original held. The copy of the item without a sub-type keeps NULL, while the
    // other copies hold 1.
    EXPECT_EQ(query("SELECT Komentar, DatumResenieDo, quote(PotprihodiID) FROM Transakcii WHERE "
                    "DatumNaPlacanje = '' ORDER BY ID"),
              (data::Rows{{"        ", "        ", "1"},
                          {"", "        ", "NULL"},
                          {"20240231", "        ", "1"}}));
}

TEST_F(Operations, AnUnpaidRowShownAfterAPayerChangeIsProcessedLikeTheOthers) {
    // An item with no payment date, gross 50, on bank account 1.
    const std::string unpaid = addItem({.gross = "50", .bankAccount = "1"});
    // Changing the payer reloads the grid with that payer's items, here only the unpaid one. The
    // remembered choice is still "Платени", so neither operation is refused.
    ui::user::choose(report()["cbIzvestajIsplakjaci"], 2);  // payer 1: paid and unpaid
    ASSERT_EQ(listed(), (std::vector<std::string>{unpaid}));
    ui::user::select(grid(), {1});
    answerNext(true);
    press(kCopy);
    EXPECT_EQ(boxes().back().text, kCopiedDone);
    // The copy adds a second unpaid row with gross 50.
    EXPECT_EQ(query("SELECT count(*) FROM Transakcii WHERE IznosBruto = 50 AND DatumNaPlacanje "
                    "= ''"),
              (data::Rows{{"2"}}));

    report::IZVESTAJ();
    filter([](ui::Window& f) { reporttest::paid(f, 1); });
    ui::user::choose(report()["cbIzvestajIsplakjaci"], 2);
    ui::user::select(grid(), {1});
    answerNext(true);
    // Paid to unpaid on a row that was already unpaid succeeds like any other run, and its payment
    // date stays empty.
    press(kToUnpaid);
    EXPECT_EQ(boxes().back().text, kToUnpaidDone);
    EXPECT_EQ(query("SELECT DatumNaPlacanje FROM Transakcii WHERE ID = ?", {unpaid}),
              (data::Rows{{""}}));
}

// Every failure: the database's stop box (none for a row deleted meanwhile), "ROLLBACK;", the
// update-problem message, nothing of the three rows changed or added, the window closed.
class OperationFailures : public Operations {
protected:
    // Snapshots the rows, runs breakIt, selects all three rows, answers Yes and presses op. It
    // then checks the kinds of the boxes in order, that the window closed, and that the database
    // holds exactly the snapshot rows that still exist.
    void expectNothingChanged(const Op& op, const std::function<void()>& breakIt,
                              std::vector<BoxKind> expectedKinds) {
        SCOPED_TRACE(op.name);
        const data::Rows before = items();
        // breakIt runs after the snapshot but before the selection, so a row it deletes is still
        // shown in the grid and gets selected.
        breakIt();
        ui::user::select(grid(), {1, 2, 3});
        clearBoxes();
        answerNext(true);
        press(op);
        std::vector<BoxKind> kinds;
        for (const BoxRecord& b : boxes()) kinds.push_back(b.kind);
        EXPECT_EQ(kinds, expectedKinds);
        // A run that ends on an Info box must end on the update-problem message; a run that stops
        // at the Stop box shows no such message.
        if (expectedKinds.back() == BoxKind::Info) {
            EXPECT_EQ(boxes().back(), (BoxRecord{BoxKind::Info, "Грешка!!!", kProblem}));
        }
        EXPECT_FALSE(ui::isWindowDefined("frmIzvestaj"));
        data::Rows now = items();
        data::Rows expected = before;
        // Rows that breakIt deleted are dropped from the expected rows, so only changed or added
        // rows fail the check.
        std::erase_if(expected, [&](const data::Row& r) {
            return std::find_if(now.begin(), now.end(),
                                [&](const data::Row& n) { return n[0] == r[0]; }) == now.end();
        });
        EXPECT_EQ(now, expected);
        // The three fixture rows are all paid, so any row without a payment date would be a
        // cleared date or a copy that outlived the rollback.
        EXPECT_EQ(query("SELECT count(*) FROM Transakcii WHERE DatumNaPlacanje = ''"),
                  (data::Rows{{"0"}}));
    }
};

TEST_F(OperationFailures, AStatementFailingOnTheSecondOfThreeRows) {
    // The update trigger aborts on ids[1], the second of the three selected rows, after the
    // statement for the first row has succeeded. The insert trigger does the same for the copy of
    // the second row, whose note is 'ставка 1000'.
    exec("CREATE TRIGGER FailUpdate BEFORE UPDATE ON Transakcii WHEN OLD.ID = " + ids[1] +
         " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    exec("CREATE TRIGGER FailInsert BEFORE INSERT ON Transakcii WHEN NEW.Komentar = 'ставка " +
         std::string("1000") + "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    expectNothingChanged(kToUnpaid, [] {}, {BoxKind::YesNo, BoxKind::Stop, BoxKind::Info});
    // The Stop box carries the database's own error text.
    EXPECT_NE(boxes()[1].text.find("refused"), std::string::npos);
    // A failed operation closes the report, so it is opened and filtered again before the second
    // operation runs.
    report::IZVESTAJ();
    filter([](ui::Window& f) { reporttest::paid(f, 1); });
    expectNothingChanged(kCopy, [] {}, {BoxKind::YesNo, BoxKind::Stop, BoxKind::Info});
}

TEST_F(OperationFailures, AnItemDeletedMeanwhileIsNeitherCountedNorBroughtBack) {
    for (const Op* op : {&kToUnpaid, &kCopy}) {
        // Column 1 of the grid holds the item's ID. Row 2 is read again in each round because the
        // first round adds a new item.
        const std::string id = grid().cell(2, 1);
        expectNothingChanged(*op, [&] { exec("DELETE FROM Transakcii WHERE ID = ?", {id}); },
                             {BoxKind::YesNo, BoxKind::Info});
        EXPECT_TRUE(query("SELECT ID FROM Transakcii WHERE ID = ?", {id}).empty());
        // Puts back a third paid item and reopens the report, so the next round again selects
        // three rows.
        addItem({.paid = "20240131", .gross = "1000", .vat = "180"});
        report::IZVESTAJ();
        filter([](ui::Window& f) { reporttest::paid(f, 1); });
    }
}

TEST_F(OperationFailures, ACommitTheDatabaseRefuses) {
    // A deferred foreign key that the operation's trigger breaks: checked at the commit only.
    exec("CREATE TABLE Parent (ID INTEGER PRIMARY KEY)");
    // Parent stays empty, so the 999 that each trigger inserts has no parent row. The deferred
    // reference is checked only at the commit, so each statement succeeds and END TRANSACTION
    // fails, as the Stop box's text shows below.
    exec("CREATE TABLE Child (Ref INTEGER REFERENCES Parent(ID) DEFERRABLE INITIALLY DEFERRED)");
    exec(
        "CREATE TRIGGER BreakUpdate AFTER UPDATE ON Transakcii BEGIN INSERT INTO Child VALUES "
        "(999); END");
    exec(
        "CREATE TRIGGER BreakInsert AFTER INSERT ON Transakcii BEGIN INSERT INTO Child VALUES "
        "(999); END");
    for (const Op* op : {&kToUnpaid, &kCopy}) {
        expectNothingChanged(*op, [] {}, {BoxKind::YesNo, BoxKind::Stop, BoxKind::Info});
        EXPECT_NE(boxes()[1].text.find("END TRANSACTION"), std::string::npos);
        // The rollback also removes the Child rows that the triggers inserted.
        EXPECT_EQ(query("SELECT count(*) FROM Child"), (data::Rows{{"0"}}));
        report::IZVESTAJ();
        filter([](ui::Window& f) { reporttest::paid(f, 1); });
    }
}

TEST_F(OperationFailures, ABeginTheDatabaseRefusesShowsOnlyItsError) {
    // With this transaction open, the operation's BEGIN TRANSACTION fails. Only the question and
    // the Stop box appear, with no update-problem message.
    exec("BEGIN");  // a transaction already open: "BEGIN TRANSACTION" fails
    expectNothingChanged(kToUnpaid, [] {}, {BoxKind::YesNo, BoxKind::Stop});
    // Closes the test's own transaction once the check is done.
    exec("ROLLBACK");
}

}  // namespace
