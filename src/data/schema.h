// The database schema: the creation statements the program runs when a table or index is
// missing, and the delete checks (child table, column, message name) that refuse deleting a row
// while other rows refer to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data::schema {

extern const std::string_view kIsplakjaci;
extern const std::string_view kIsplakjaci2;
extern const std::string_view kIsplakjaciZiroSmetki;
extern const std::string_view kIsplakjaciZiroSmetki1;
extern const std::string_view kPrimaci;
extern const std::string_view kPrimaci2;
extern const std::string_view kPrimaciZiroSmetki;
extern const std::string_view kPrimaciZiroSmetki1;
extern const std::string_view kPotprihodi;
extern const std::string_view kParametriStartup;
extern const std::string_view kParametriDialog;
extern const std::string_view kKorisnici;
extern const std::string_view kKorisniciUserNamePassword;
extern const std::string_view kTransakcii;

// The names of the program's twelve tables, as its creation statements name them.
const std::vector<std::string_view>& tables();

// The four code lists share one creation statement with the table's name in it.
// Returns an empty text for any name other than Opstini, TipoviPrihodi, TipoviKalkulacii and
// TipoviPlacanja, so that no other text can ever reach the statement.
std::string codeListStatement(std::string_view table);

// The code lists whose names codeListStatement accepts.
const std::vector<std::string_view>& codeListTables();

// Refusal of a delete while rows of a child table refer to the rows to be deleted.
struct DeleteCheck {
    std::string_view table;        // rows deleted
    std::string_view childTable;   // table whose rows refer to them
    std::string_view childColumn;  // referring column of the child table
    std::string_view messageName;  // catalogue name of the refusal message
};

// Every delete check of the program. Table and column names reach SQL only from this list.
const std::vector<DeleteCheck>& deleteChecks();

// The check for deleting rows of the given table through the given child, or nullptr when the
// pair is not one of the program's own.
const DeleteCheck* findDeleteCheck(std::string_view childTable, std::string_view childColumn);

// The query whether a row of the child table refers to the row whose ID is bound: one row when
// it does, none when it does not.
std::string referenceQuery(const DeleteCheck& check);

}  // namespace data::schema
