// Password hashing for the users table: the login checks a typed password against the stored
// text, the users register stores a new text whenever a password is set.
//
// The stored text is printable and holds everything the check needs:
//   pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
// with PBKDF2-HMAC-SHA-256, a random 16-byte salt per stored password and a 32-byte hash. The
// password itself is never stored.
#pragma once

#include <string>

namespace shell {

// The cost of every newly stored password.
inline constexpr int kPasswordIterations = 100000;

// The stored text for a password, with a newly drawn salt, so two calls for one password give
// two different texts. Empty text when no random salt could be drawn or the hash failed: the
// caller must then store nothing.
std::string HASHPASSWORD(const std::string& password);

// As HASHPASSWORD, with the given cost (tests use a low one to stay fast). Empty text for a cost
// outside the range that CHECKPASSWORD accepts.
std::string HASHPASSWORDWITH(const std::string& password, int iterations);

// True when the password hashes to the stored text's hash under its salt and cost; compared in
// constant time. A stored text that cannot be read (empty, another form, bad base64, a salt or
// hash of the wrong length, a cost below 1000 or above 10,000,000) matches no password; it
// costs the same work as CHECKNOPASSWORD, so that a broken stored text does not show in the
// time either.
bool CHECKPASSWORD(const std::string& password, const std::string& stored);

// The work of one check at the cost of every newly stored password (kPasswordIterations),
// against a stored text that no password matches. The login runs it when no user has the typed
// name, so that a failed login takes as long for an unknown name as for a known one and its
// time tells nobody which names exist.
void CHECKNOPASSWORD(const std::string& password);

// The key derivations run in this process so far, by storing and checking alike, and the sum
// of their costs: the measure of a check's work that does not depend on the machine's speed.
struct PasswordWork {
    long long derivations = 0;
    long long iterations = 0;
    bool operator==(const PasswordWork&) const = default;
};
PasswordWork PASSWORDWORK();

}  // namespace shell
