// The program's own files, which no save may replace, as common::isProgramFile reads them.
#pragma once

namespace shell {

// Gives common::setProgramFiles the program's own files:
// - the database file the connection has open (data::DB) and the database path (data::BAZA),
//   each under that name and under its resolved name (SQLite puts its companions beside the
//   file it resolved), with SQLite's companions beside it: the rollback journal "-journal",
//   the write-ahead log "-wal" and its index "-shm", whether they exist yet or not;
// - the settings file (CSETTINGSFILE), the print settings file (ui::kPrintSettingsFile, taken
//   from the current folder when a save is checked) and the running program's executable.
// Start-up calls it once the database is open; whatever changes one of these values calls it
// again.
void registerProgramFiles();

}  // namespace shell
