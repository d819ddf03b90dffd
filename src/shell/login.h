// The login: the dialog frmLogon that asks for a user name and password and checks them against
// the users table Korisnici. While the table has no rows it asks for nothing and lets anyone in.
// It opens by itself when the main window shows and again from the menu ("&Повторна најава").
#pragma once

#include "shell/base/session.h"

#include <string>

namespace shell {

// Where the login dialog was opened from: this decides what its close box does. At start-up it
// ends the program (nobody may work without logging in); at a repeated login it keeps the
// session as it was.
enum class LogonKind { Startup, Repeated };

// Opens the login dialog modally and returns when it is closed (or the program ended). A failed
// query of Korisnici ends the program at once.
void LOGON(LogonKind kind = LogonKind::Repeated);

// "&Потврди" of the dialog: checks the typed name and password. One match logs the user in;
// no match is a failed attempt, and the third one ends the program; more than one matching user
// ends the program.
void NAJAVISE();

// "&Откажи" of the dialog: releases the dialog and every window, which ends the program.
void ZATVORISE();

}  // namespace shell
