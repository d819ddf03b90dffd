// The users register: the users who may log in, with their user name, password and
// description. Passwords are stored only as salted hashes; no window shows one.
#pragma once

namespace registers {

// Entry (menu "&Корисници"): opens frmKorisnici; does nothing while it is open.
void KORISNICI();
// Loader: the users in ID order (never their passwords).
void KORISNICIGETDATA();
// The add dialog (newRow true) or the edit dialog of the selected line.
void KORISNICICHANGE(bool newRow);
// The dialog's confirm action.
void KORISNICISAVE(int line, bool newRow);
// Deletes the selected users after the question.
void KORISNICIDELETE();
// Lays the window out for its current size.
void KORISNICIFORMRESIZE();

}  // namespace registers
