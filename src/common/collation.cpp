// Macedonian alphabetical order: see collation.h.
#include "common/collation.h"

#include "common/text.h"
#include "common/uppertext.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace common {
namespace {

// A collator of the locale, opened on first use; nullptr when ICU has no data for it.
// Everything runs on the one thread of the window event loop.
UCollator* openCollator(UCollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* opened = ucol_open("mk", &status);
    if (U_SUCCESS(status)) ucol_setStrength(opened, strength);
    if (U_FAILURE(status)) {
        if (opened) ucol_close(opened);
        return nullptr;
    }
    return opened;
}

// Comparing: letters, then accents, then case.
UCollator* collator() {
    static UCollator* const c = openCollator(UCOL_TERTIARY);
    return c;
}

// Sort keys: letters and accents only. The sort keys serve upper-cased texts, where case tells
// nothing, and are shorter and quicker to make without it.
UCollator* keyCollator() {
    static UCollator* const c = openCollator(UCOL_SECONDARY);
    return c;
}

int byteOrder(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The first byte of a key that is not ICU's: a text that is not valid UTF-8 is keyed by its
// bytes behind a NUL, which comes before every ICU key (whose bytes are all above 0), and a
// valid text, without the collation data, by its bytes behind a 1.
constexpr char kBrokenTextMark = '\0';
constexpr char kTextMark = '\1';

// collate() where one text or both are not valid UTF-8: by the keys of their upper-cased forms,
// as the grid orders them, then by their bytes.
int brokenTextOrder(std::string_view a, std::string_view b) {
    std::string keyA, keyB;
    appendCollationKey(upperText(a), keyA);
    appendCollationKey(upperText(b), keyB);
    if (const int c = byteOrder(keyA, keyB)) return c;
    return byteOrder(a, b);
}

// The text as UTF-16 into out; false when it is not valid UTF-8.
bool toUtf16(std::string_view text, std::vector<UChar>& out) {
    if (out.size() < text.size() + 1) out.resize(text.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                  static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return false;
    out.resize(static_cast<std::size_t>(length));
    return true;
}

}  // namespace

int collate(std::string_view a, std::string_view b) {
    if (!isValidUtf8(a) || !isValidUtf8(b)) return brokenTextOrder(a, b);
    UCollator* c = collator();
    if (!c) return byteOrder(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()),
                                                b.data(), static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) return byteOrder(a, b);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

void appendCollationKey(std::string_view text, std::string& out) {
    static std::vector<UChar> utf16;
    UCollator* c = keyCollator();
    const bool converted = c && text.size() < static_cast<std::size_t>(INT32_MAX / 4);
    // ICU's conversion refuses exactly what isValidUtf8 refuses (UTF-8 that is not well formed
    // as Unicode defines it), so a text that is converted anyway is not read a second time.
    if (converted ? !toUtf16(text, utf16) : !isValidUtf8(text)) {
        out += kBrokenTextMark;
        out += text;
        return;
    }
    if (!converted) {
        out += kTextMark;
        out += text;
        return;
    }
    const std::size_t at = out.size();
    std::size_t room = utf16.size() * 4 + 16;
    for (;;) {
        out.resize(at + room);
        const int32_t need = ucol_getSortKey(c, utf16.data(), static_cast<int32_t>(utf16.size()),
                                             reinterpret_cast<uint8_t*>(out.data() + at),
                                             static_cast<int32_t>(room));
        if (need <= 0) {  // ICU failed: by the bytes, as without the collation data
            out.resize(at);
            out += kTextMark;
            out += text;
            return;
        }
        if (static_cast<std::size_t>(need) <= room) {
            out.resize(at + static_cast<std::size_t>(need) - 1);  // without its closing NUL
            return;
        }
        room = static_cast<std::size_t>(need);
    }
}

bool needsCollation(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    });
}

}  // namespace common
