// What the import tests share: worker tables written by an independent writer (shapelib's DBF
// writer), a database with payers, their accounts, municipalities, the code-list rows the import
// refers to and earlier recipients, accounts and items that an import replaces, and the steps a
// user takes in the import window.
#pragma once

#include "registerfixture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace importtest {

// One record of the worker table as written: texts padded by the writer, dates YYYYMMDD or "".
struct Worker {
    std::string matrab = "0101990450001";
    std::string ime = "Marko", prz = "Markovski", adr = "Ul. Partizanska 1", ops = "01";
    std::string kart = "210000000000001";
    std::string poc = "", kraj = "";
    bool deleted = false;
};

// Writes the table with shapelib: MAT_RAB C 13, IME_RAB C 20, PRZ_RAB C 25, ADR_RAB C 30,
// OPS_RAB C 2, KART_RAB C 15, POC_RAB D 8, KRAJ_RAB D 8, and a numeric field PLATA N 10.2 the
// import does not use. Fails the test when the writer fails.
void writeWorkerTable(const std::string& path, const std::vector<Worker>& workers);

// The bytes of a file (empty when it cannot be read), and a file written from bytes.
std::string fileBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// An index file "Matrab" read back by its format (import/matrab.h): the key field and, in index
// order, record numbers and keys.
struct MatrabFile {
    std::string keyField;
    std::vector<std::uint32_t> records;  // 1-based
    std::vector<std::string> keys;
};
// Nothing when the file is missing or not of the format.
std::optional<MatrabFile> readMatrab(const std::string& path);

class ImportTest : public registertest::RegisterTest {
protected:
    // Every table; municipalities 1 "01" Скопје, 2 "02" Битола, 3 "1" Кисела Вода; payers (by name
    // and seat) 2 "Алфа ДОО" Битола with the accounts 2 and 3, 1 "Фирма ДООЕЛ" Скопје with account
    // 1, 3 "Нема Сметка" Охрид without one; the code-list rows 28, 49, 1, 1; one earlier recipient
    // with an account and a paid item. The payroll roots are two folders of the test's temporary
    // folder, the working folder is the temporary folder itself.
    void SetUp() override;
    void TearDown() override;

    // The payroll folder "qv" of the temporary folder (made on first use) and its worker table.
    std::string qvFolder();
    std::string tablePath() { return qvFolder() + "/Radnik.dbf"; }
    void writeWorkers(const std::vector<Worker>& workers) {
        writeWorkerTable(tablePath(), workers);
    }

    // Opens the window; fails the test when it does not open.
    ui::Window& openWindow();
    ui::Window& window() { return ui::window("frmPrefrlanje"); }
    // Types the folder and the three amounts, answers the question, presses "&Потврди".
    void confirm(bool yes = true);
    void setAmounts(long long gross, long long tax, long long net);

    // Imports the table at tablePath() through the window with a fixed today, gross 1000, tax
    // 100, net 900, and closes the window.
    void importOn(const std::string& today);

    // The replaced tables, ordered by ID: recipients (Ime, Prezime, Adresa, Mesto, OpstiniID,
    // EMBG, DDVObvrznik), accounts (PrimaciID as the recipient's EMBG, ZiroSmetka), items (all
    // columns but ID, the recipient account as its number).
    data::Rows recipients();
    data::Rows accounts();
    data::Rows items();
    // Everything of the three tables, as one comparable text.
    std::string replacedTables();
};

// A date n days after 1 January of the year, as YYYYMMDD (n may be negative or beyond the year).
std::string dayOfYear(int year, int n);

}  // namespace importtest
