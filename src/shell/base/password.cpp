// PBKDF2-HMAC-SHA-256 password texts through OpenSSL, with a strict reader of the stored form.
#include "shell/base/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace shell {

namespace {

constexpr std::string_view kPrefix = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// The cost range that HASHPASSWORDWITH accepts and that parse accepts, so every text this file
// writes can be read back.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs each group of three bytes into 24 bits and writes four sextets, with '=' for each missing
// byte: the 16-byte salt gives 24 characters ending "==", the 32-byte hash 44 characters ending
// "=".
std::string base64(const unsigned char* data, std::size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        unsigned v = data[i] << 16;
        if (i + 1 < size) v |= data[i + 1] << 8;
        if (i + 2 < size) v |= data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < size ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < size ? kAlphabet[v & 63] : '=';
    }
    return out;
}

// The inverse of kAlphabet; -1 for any other character, '=' included.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard base64 with padding, nothing else accepted: no blanks, no line breaks, no bits set
// beyond the data, so every byte string has exactly one text.
std::optional<std::vector<unsigned char>> unbase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int a = sextet(text[i]), b = sextet(text[i + 1]);
        // -2 marks padding, which counts only in the last group; an '=' anywhere else reads as -1
        // and rejects the text.
        int c = text[i + 2] == '=' && last ? -2 : sextet(text[i + 2]);
        int d = text[i + 3] == '=' && last ? -2 : sextet(text[i + 3]);
        // Padding in the third place needs padding in the fourth as well.
        if (a < 0 || b < 0 || c == -1 || d == -1 || (c == -2 && d != -2)) return std::nullopt;
        out.push_back(static_cast<unsigned char>((a << 2) | (b >> 4)));
        if (c == -2) {
            // One data byte uses only the top 4 bits of b, so set low bits would give a second
            // text for the same byte.
            if (b & 15) return std::nullopt;
            break;
        }
        out.push_back(static_cast<unsigned char>(((b & 15) << 4) | (c >> 2)));
        if (d == -2) {
            // Two data bytes use only the top 4 bits of c, so its low 2 bits must be zero.
            if (c & 3) return std::nullopt;
            break;
        }
        out.push_back(static_cast<unsigned char>(((c & 3) << 6) | d));
    }
    return out;
}

// Counts every derivation in the process, including failed ones, as PASSWORDWORK reports.
PasswordWork work;

bool derive(const std::string& password, const unsigned char* salt, std::size_t saltSize,
            int iterations, unsigned char* hash) {
    ++work.derivations;
    work.iterations += iterations;
    // True only when OpenSSL reports 1; the hash is always kHashBytes long.
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                             static_cast<int>(saltSize), iterations, EVP_sha256(),
                             static_cast<int>(kHashBytes), hash) == 1;
}

struct Stored {
    int iterations = 0;
    std::vector<unsigned char> salt, hash;
};

// Splits at every '$', so an extra '$' gives more than four fields and the text is refused.
std::optional<Stored> parse(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find('$', start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (fields.size() != 4 || fields[0] != kPrefix) return std::nullopt;
    std::string_view cost = fields[1];
    // No leading zero and at most 8 digits, so each cost has a single text and 10000000 still
    // fits.
    if (cost.empty() || cost.size() > 8 || cost.front() == '0') return std::nullopt;
    Stored s;
    auto [end, ec] = std::from_chars(cost.data(), cost.data() + cost.size(), s.iterations);
    // The whole field must be read as the number, so trailing characters reject it.
    if (ec != std::errc() || end != cost.data() + cost.size()) return std::nullopt;
    if (s.iterations < kMinIterations || s.iterations > kMaxIterations) return std::nullopt;
    auto salt = unbase64(fields[2]);
    auto hash = unbase64(fields[3]);
    if (!salt || salt->size() != kSaltBytes || !hash || hash->size() != kHashBytes)
        return std::nullopt;
    s.salt = std::move(*salt);
    s.hash = std::move(*hash);
    return s;
}

}  // namespace

std::string HASHPASSWORDWITH(const std::string& password, int iterations) {
    // Out-of-range costs give empty text.
    if (iterations < kMinIterations || iterations > kMaxIterations) return {};
    unsigned char salt[kSaltBytes];
    unsigned char hash[kHashBytes];
    if (RAND_bytes(salt, sizeof salt) != 1) return {};
    if (!derive(password, salt, sizeof salt, iterations, hash)) return {};
    std::string text(kPrefix);
    text += '$';
    text += std::to_string(iterations);
    text += '$';
    text += base64(salt, sizeof salt);
    text += '$';
    text += base64(hash, sizeof hash);
    // Wipes the raw hash; the returned text keeps only its base64 form.
    OPENSSL_cleanse(hash, sizeof hash);
    return text;
}

std::string HASHPASSWORD(const std::string& password) {
    return HASHPASSWORDWITH(password, kPasswordIterations);
}

void CHECKNOPASSWORD(const std::string& password) {
    // A check against a salt and hash of zeros at the program's cost. Its result is not used:
    // whatever it gives, nothing matched.
    static const unsigned char salt[kSaltBytes] = {};
    static const unsigned char none[kHashBytes] = {};
    unsigned char hash[kHashBytes];
    // The comparison runs as well, so the work matches a real check; its result is discarded.
    if (derive(password, salt, sizeof salt, kPasswordIterations, hash))
        (void)CRYPTO_memcmp(hash, none, kHashBytes);
    OPENSSL_cleanse(hash, sizeof hash);
}

PasswordWork PASSWORDWORK() { return work; }

bool CHECKPASSWORD(const std::string& password, const std::string& stored) {
    auto s = parse(stored);
    if (!s) {
        // An unreadable stored text still costs one derivation at the program's cost before
        // failing.
        CHECKNOPASSWORD(password);
        return false;
    }
    unsigned char hash[kHashBytes];
    // A failed derivation matches nothing.
    if (!derive(password, s->salt.data(), s->salt.size(), s->iterations, hash)) return false;
    // CRYPTO_memcmp takes the same time wherever the first differing byte lies.
    bool same = CRYPTO_memcmp(hash, s->hash.data(), kHashBytes) == 0;
    OPENSSL_cleanse(hash, sizeof hash);
    return same;
}

}  // namespace shell
