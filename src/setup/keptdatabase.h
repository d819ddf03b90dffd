// Whether a Vimarel.db that already stands in the database folder is a database of the program,
// which the installation keeps: read with the sqlite3 tool, which only reads it (the installer
// does not link SQLite).
#pragma once

#include <string>

namespace setup {

enum class KeptDatabase {
    Program,     // an SQLite database that holds all of the program's tables: it is kept
    NoDatabase,  // no SQLite database: no regular file (a folder, a link to nothing), a file
                 // that does not start as an SQLite file does (one of zero bytes among them),
                 // or one the tool refuses as damaged
    Foreign,     // an SQLite database without the program's tables, or with only some of them
    Unread,      // the tool did not run, so nothing is known of the file
};

struct KeptDatabaseCheck {
    KeptDatabase kind = KeptDatabase::NoDatabase;
    std::string toolWords;  // what the tool said, when it refused the file or did not run
};

// Looks at the file at path; tool is the sqlite3 tool to read it with. Nothing is written, to
// the file or beside it.
KeptDatabaseCheck checkKeptDatabase(const std::string& path, const std::string& tool);

}  // namespace setup
