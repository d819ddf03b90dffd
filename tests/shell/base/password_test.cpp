// Password texts: a stored text matches its password only, every text has its own salt, and a
// text that cannot be read matches nothing.
#include "shell/base/password.h"

#include <gtest/gtest.h>

#include <string>

using namespace shell;

namespace {

// A low cost keeps the tests fast; the program stores kPasswordIterations.
constexpr int kTestCost = 1000;

// Every password in the list must verify against its own stored text and fail against every other
// one. The list mixes Cyrillic, quotes, SQL-like punctuation, surrounding blanks, a single letter
// and the empty string.
TEST(Password, MatchesItsOwnPasswordOnly) {
    const std::string passwords[] = {"тајна",      "O'Brien",   "say \"hi\"", "a;b--c",
                                     "Ѓорѓи Ќ 42", "  blanks ", "x",          ""};
    for (const std::string& p : passwords) {
        const std::string stored = HASHPASSWORDWITH(p, kTestCost);
        // An empty result means the cost was refused (see the range test), which would make every
        // check below meaningless, so the test stops here.
        ASSERT_FALSE(stored.empty()) << p;
        EXPECT_TRUE(CHECKPASSWORD(p, stored)) << p;
        for (const std::string& other : passwords) {
            if (other != p) {
                EXPECT_FALSE(CHECKPASSWORD(other, stored)) << p << " / " << other;
            }
        }
    }
    // Near misses of one password: a lower-case first letter, a trailing or leading blank, one
    // letter fewer and one letter more. None may match, so the comparison covers the whole text
    // exactly.
    const std::string stored = HASHPASSWORDWITH("Лозинка", kTestCost);
    for (const char* near : {"лозинка", "Лозинка ", " Лозинка", "Лозинк", "Лозинкаа"})
        EXPECT_FALSE(CHECKPASSWORD(near, stored)) << near;
}

TEST(Password, StoredFormHidesThePassword) {
    const std::string stored = HASHPASSWORDWITH("тајна", kTestCost);
    // The layout is "pbkdf2-sha256$<cost>$<salt>$<hash>". With cost 1000 the prefix is 13 + 1 + 4
    // + 1 = 19 characters, so the salt starts at index 19.
    EXPECT_TRUE(stored.starts_with("pbkdf2-sha256$1000$")) << stored;
    // 16 bytes of salt and 32 of hash in base64.
    auto salt = stored.find('$', 19);
    ASSERT_NE(salt, std::string::npos);
    // Padded base64 takes 4 characters for every started 3 bytes: 16 bytes of salt give 6 × 4 = 24
    // characters, and 32 bytes of hash give 11 × 4 = 44.
    EXPECT_EQ(salt - 19, 24u);
    EXPECT_EQ(stored.size() - salt - 1, 44u);
    EXPECT_EQ(stored.find("тајна"), std::string::npos);
    // Only printable ASCII without blanks, so the stored text holds no spaces, control characters
    // or raw bytes.
    for (char c : stored) EXPECT_TRUE(c > ' ' && c < 127) << stored;
}

TEST(Password, EveryStoredTextHasItsOwnSalt) {
    const std::string a = HASHPASSWORDWITH("исто", kTestCost);
    const std::string b = HASHPASSWORDWITH("исто", kTestCost);
    EXPECT_NE(a, b);
    // Everything before the last '$' is scheme, cost and salt. The scheme and cost are equal here,
    // so any difference can only come from the salt.
    EXPECT_NE(a.substr(0, a.rfind('$')), b.substr(0, b.rfind('$')));  // the salts differ
    EXPECT_TRUE(CHECKPASSWORD("исто", a));
    EXPECT_TRUE(CHECKPASSWORD("исто", b));
}

TEST(Password, ProgramCost) {
    const std::string stored = HASHPASSWORD("тајна");
    // The program's own cost appears in decimal in the prefix, just as the test cost does.
    EXPECT_TRUE(stored.starts_with("pbkdf2-sha256$" + std::to_string(kPasswordIterations) + "$"));
    EXPECT_TRUE(CHECKPASSWORD("тајна", stored));
    // The last letter looks the same but is a different character, so the match is by bytes and
    // not by appearance.
    EXPECT_FALSE(CHECKPASSWORD("тајнa", stored));  // Latin a at the end
}

// 999 and below, zero, negative costs and 10000001 all give an empty string instead of a stored
// text. 1000 is accepted elsewhere, so the lower bound is inclusive.
TEST(Password, CostOutsideTheAcceptedRangeIsRefused) {
    EXPECT_EQ(HASHPASSWORDWITH("x", 999), "");
    EXPECT_EQ(HASHPASSWORDWITH("x", 0), "");
    EXPECT_EQ(HASHPASSWORDWITH("x", -1), "");
    EXPECT_EQ(HASHPASSWORDWITH("x", 10000001), "");
}

TEST(Password, UnreadableStoredTextsMatchNothing) {
    const std::string good = HASHPASSWORDWITH("тајна", kTestCost);
    ASSERT_TRUE(CHECKPASSWORD("тајна", good));
    // s1 ends the scheme, s2 ends the cost and s3 ends the salt; the hash runs from s3 + 1 to the
    // end.
    const std::size_t s1 = good.find('$'), s2 = good.find('$', s1 + 1), s3 = good.find('$', s2 + 1);
    const std::string salt = good.substr(s2 + 1, s3 - s2 - 1), hash = good.substr(s3 + 1);
    auto with = [&](const std::string& prefix, const std::string& cost, const std::string& sa,
                    const std::string& ha) { return prefix + "$" + cost + "$" + sa + "$" + ha; };
    std::string flipped = hash;
    // Swaps the first hash character for another valid base64 character, so the text still reads
    // correctly but no longer matches.
    flipped[0] = flipped[0] == 'A' ? 'B' : 'A';

    // Each entry breaks one part: the separators, the surrounding blanks, the scheme and its case,
    // or the cost. Bad costs include empty, zero, below range, a leading zero, a sign, trailing
    // letters, above range, past 64 bits, or a valid cost that differs from the one hashed. Bad
    // salts and hashes have the wrong length, a foreign character, nonzero bits hidden under
    // padding, or padding that is followed by data or stands first.
    const std::string bad[] = {
        "",
        "тајна",  // a password stored in the clear
        "pbkdf2-sha256",
        "pbkdf2-sha256$1000$" + salt,
        good + "$",
        good + "$extra",
        " " + good,
        good + " ",
        good + "\n",
        with("pbkdf2-sha1", "1000", salt, hash),
        with("PBKDF2-SHA256", "1000", salt, hash),
        with("pbkdf2-sha256", "", salt, hash),
        with("pbkdf2-sha256", "0", salt, hash),
        with("pbkdf2-sha256", "999", salt, hash),
        with("pbkdf2-sha256", "01000", salt, hash),
        with("pbkdf2-sha256", "+1000", salt, hash),
        with("pbkdf2-sha256", "-1000", salt, hash),
        with("pbkdf2-sha256", "1000x", salt, hash),
        with("pbkdf2-sha256", "10000001", salt, hash),
        with("pbkdf2-sha256", "99999999999999999999", salt, hash),
        with("pbkdf2-sha256", "1001", salt, hash),  // readable, but not this hash's cost
        with("pbkdf2-sha256", "1000", "", hash),
        with("pbkdf2-sha256", "1000", salt.substr(0, 20), hash),
        with("pbkdf2-sha256", "1000", salt + "AAAA", hash),
        with("pbkdf2-sha256", "1000", salt, ""),
        with("pbkdf2-sha256", "1000", salt, hash.substr(0, 40)),
        with("pbkdf2-sha256", "1000", salt, hash + "AAAA"),
        with("pbkdf2-sha256", "1000", salt, flipped),
        with("pbkdf2-sha256", "1000", "!!!!" + salt.substr(4), hash),
        with("pbkdf2-sha256", "1000", salt, hash.substr(0, 43) + "*"),
        with("pbkdf2-sha256", "1000", salt.substr(0, 21) + "B==", hash),  // stray bits
        with("pbkdf2-sha256", "1000", salt.substr(0, 23) + "A", hash),
        with("pbkdf2-sha256", "1000", salt, hash.substr(0, 42) + "=A"),
        with("pbkdf2-sha256", "1000", salt, "=" + hash.substr(1)),
    };
    for (const std::string& stored : bad) EXPECT_FALSE(CHECKPASSWORD("тајна", stored)) << stored;
    // An empty password against an empty stored text fails too, so an empty column never lets
    // anyone in.
    EXPECT_FALSE(CHECKPASSWORD("", ""));
}

}  // namespace
