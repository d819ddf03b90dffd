// The strict XML reader of the read-back check: see xmlscan.h.
#include "gridtoolbar/xmlscan.h"

#include "common/text.h"

#include <cstring>

namespace gridtoolbar {
namespace {

constexpr std::size_t npos = std::string::npos;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Any byte from 0x80 up counts as a name character, so UTF-8 names pass without being decoded;
// digits, '-' and '.' are taken only after the first character (see isNameChar).
bool isNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || u >= 0x80;
}

bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The end of the name that starts at `at`, or `at` when none starts there.
std::size_t nameEnd(std::string_view s, std::size_t at) {
    // A name that runs to the end of the buffer returns s.size(); startTag reads that as a tag
    // that may continue in the next piece.
    if (at >= s.size() || !isNameStart(s[at])) return at;
    std::size_t i = at + 1;
    while (i < s.size() && isNameChar(s[i])) ++i;
    return i;
}

// The characters XML 1.0 allows: tab, line feed, carriage return and everything from U+0020 up,
// except the surrogates D800–DFFF and U+FFFE, U+FFFF.
bool allowedCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

using common::appendUtf8;

// A reference "&...;" at s[0]: its character appended to out and its length, or 0 when it is
// no reference XML knows.
std::size_t reference(std::string_view s, std::string& out) {
    // The body is what stands between '&' and the first ';'. Example: "&#x41;" has semi 5 and body
    // "#x41", so the hex digits "41" give 0x41, 'A' is appended and 6 is returned. semi < 2
    // rejects "&;".
    const std::size_t semi = s.find(';');
    if (semi == npos || semi < 2) return 0;
    const std::string_view body = s.substr(1, semi - 1);
    static constexpr std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, c] : named) {
        if (body == name) {
            out += c;
            return semi + 1;
        }
    }
    // body has at least one character here, because semi is at least 2.
    if (body[0] != '#' || body.size() < 2) return 0;
    const bool hex = body[1] == 'x';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    // At most eight digits keep the value within 32 bits before the range check: 8 hex digits
    // reach 0xFFFFFFFF and 8 decimal digits reach 99,999,999.
    if (digits.empty() || digits.size() > 8) return 0;
    char32_t c = 0;
    for (char d : digits) {
        int v = -1;
        if (d >= '0' && d <= '9')
            v = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            v = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            v = d - 'A' + 10;
        if (v < 0) return 0;
        c = c * (hex ? 16 : 10) + static_cast<char32_t>(v);
    }
    // A reference to a character XML forbids, such as "&#0;" or "&#xFFFE;", counts as unknown.
    if (!allowedCharacter(c)) return 0;
    appendUtf8(out, c);
    return semi + 1;
}

}  // namespace

// Only the first error is kept. Its position is absolute: consumed_ counts the bytes already
// dropped from the buffer. The return value is always false, so callers can return the call
// directly.
bool XmlScanner::fail(std::size_t at, const char* why) {
    if (!failed_) {
        failed_ = true;
        error_ = std::string(why) + " at byte " + std::to_string(consumed_ + at);
    }
    return false;
}

// A stop sets failed_, so feed and finish then return false. stopped_ tells the caller that a
// handler ended the read, not a parse error; SheetReader stops at its first wrong cell.
void XmlScanner::stop() {
    failed_ = true;
    stopped_ = true;
}

// The piece is appended to what is left over; scan handles every complete construct and keeps an
// unfinished tail for the next piece.
bool XmlScanner::feed(std::string_view piece) {
    if (failed_) return false;
    buffer_.append(piece);
    scan(false);
    return !failed_;
}

// With last set, a tail that is still incomplete is an error instead of something to wait for.
bool XmlScanner::finish() {
    if (failed_) return false;
    scan(true);
    if (failed_) return false;
    if (!rootSeen_) return fail(0, "no element");
    if (depth_ > 0) return fail(0, "the document ends inside an element");
    return true;
}

// The first pass rejects control characters and finds whether anything must be rewritten. If
// nothing must be, out points into raw without a copy. Otherwise scratch gets the rewritten text,
// e.g. the attribute value "a\r\nb" becomes "a b" and the same text in content becomes "a\nb".
bool XmlScanner::decode(std::size_t at, std::string_view raw, bool attribute, std::string& scratch,
                        std::string_view& out) {
    bool plain = true;
    for (char c : raw) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return fail(at, "a character that XML does not allow");
        if (c == '&' || c == '\r' || c == '<' || (attribute && (c == '\t' || c == '\n')))
            plain = false;
    }
    if (plain) {
        out = raw;
        return true;
    }
    scratch.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // Text runs never hold '<', because scan splits them there, so only an attribute value can
        // reach this.
        if (c == '<') return fail(at + i, "a \"<\" in an attribute value");
        if (c == '&') {
            const std::size_t used = reference(raw.substr(i), scratch);
            if (used == 0) return fail(at + i, "an unknown reference");
            // The loop's own ++i adds the last byte of the reference.
            i += used - 1;
        } else if (c == '\r') {  // line ends are read as one line feed
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
            scratch += attribute ? ' ' : '\n';
        } else if (attribute && (c == '\t' || c == '\n')) {
            scratch += ' ';
        } else {
            scratch += c;
        }
    }
    out = scratch;
    return true;
}

// Outside the root element only blanks may stand. A run that decodes to nothing sends no event.
bool XmlScanner::characters(std::size_t at, std::string_view raw) {
    if (depth_ == 0) {
        for (char c : raw)
            if (!isSpace(c)) return fail(at, "text outside the root element");
        return true;
    }
    std::string_view decoded;
    if (!decode(at, raw, false, textScratch_, decoded)) return false;
    if (!decoded.empty()) events_.text(decoded);
    return !failed_;
}

// Returns the offset just past '>' or "/>". npos means either that the tag is not complete yet or,
// with failed_ set, that it is wrong. Attribute names and values are views into buffer_, valid
// only during the callback, since scan erases the buffer afterwards.
std::size_t XmlScanner::startTag(std::size_t at, bool last) {
    const std::string_view s = buffer_;
    // The buffer ends inside the tag: more is to come, or the document is cut off.
    const auto cutOff = [&]() -> std::size_t {
        if (last) fail(at, "the document ends inside a tag");
        return npos;
    };
    const std::size_t name = at + 1, nameStop = nameEnd(s, name);
    if (nameStop == s.size()) return cutOff();
    if (nameStop == name) return fail(at, "a tag without a name"), npos;
    // Depth 0 after the root was seen means the root has already closed.
    if (depth_ == 0 && rootSeen_) return fail(at, "a second root element"), npos;
    attributes_.clear();
    std::size_t i = nameStop;
    bool empty = false;
    for (;;) {
        const std::size_t before = i;
        while (i < s.size() && isSpace(s[i])) ++i;
        if (i >= s.size()) return cutOff();
        if (s[i] == '>') break;
        if (s[i] == '/') {
            if (i + 1 >= s.size()) return cutOff();
            if (s[i + 1] != '>') return fail(i, "a \"/\" inside a tag"), npos;
            empty = true;
            ++i;
            break;
        }
        // Each attribute must follow a blank, so a tag such as <c r="A1"t="s"> is rejected.
        if (i == before) return fail(i, "an attribute not set apart by a blank"), npos;
        const std::size_t attributeStop = nameEnd(s, i);
        if (attributeStop == s.size()) return cutOff();
        if (attributeStop == i) return fail(i, "an attribute without a name"), npos;
        std::size_t j = attributeStop;
        while (j < s.size() && isSpace(s[j])) ++j;
        if (j >= s.size()) return cutOff();
        if (s[j] != '=') return fail(j, "an attribute without a value"), npos;
        ++j;
        while (j < s.size() && isSpace(s[j])) ++j;
        if (j >= s.size()) return cutOff();
        const char quote = s[j];
        if (quote != '"' && quote != '\'') return fail(j, "an attribute value not in quotes"), npos;
        // The value ends at the next quote of the same kind, so it cannot hold that quote except
        // as a reference.
        const void* close = std::memchr(s.data() + j + 1, quote, s.size() - j - 1);
        if (close == nullptr) return cutOff();
        const auto valueStop = static_cast<std::size_t>(static_cast<const char*>(close) - s.data());
        const std::string_view attributeName = s.substr(i, attributeStop - i);
        for (const XmlAttribute& a : attributes_)
            if (a.name == attributeName) return fail(i, "an attribute given twice"), npos;
        attributes_.push_back({attributeName, s.substr(j + 1, valueStop - j - 1)});
        i = valueStop + 1;
    }
    // The values decoded once the tag is whole; the scratch texts are not moved after this.
    if (attributeScratch_.size() < attributes_.size()) attributeScratch_.resize(attributes_.size());
    for (std::size_t k = 0; k < attributes_.size(); ++k) {
        const std::string_view raw = attributes_[k].value;
        if (!decode(static_cast<std::size_t>(raw.data() - s.data()), raw, true,
                    attributeScratch_[k], attributes_[k].value))
            return npos;
    }
    const std::string_view elementName = s.substr(name, nameStop - name);
    rootSeen_ = true;
    events_.startElement(elementName, attributes_);
    // A handler may call stop() from its callback; the checks after each event end the scan at
    // once.
    if (failed_) return npos;
    // An empty element such as <c/> sends both events and leaves the depth unchanged.
    if (empty) {
        events_.endElement(elementName);
        if (failed_) return npos;
    } else {
        // The stack only grows, and its strings are reused. The name is copied because the buffer
        // it points into is erased after the scan.
        if (open_.size() <= depth_) open_.resize(depth_ + 1);
        open_[depth_++].assign(elementName);
    }
    return i + 1;
}

std::size_t XmlScanner::endTag(std::size_t at, bool last) {
    const std::string_view s = buffer_;
    // The same as startTag: blanks may stand before '>', and a tag cut off by the piece's end
    // waits unless this is the last piece.
    const std::size_t name = at + 2, nameStop = nameEnd(s, name);
    std::size_t i = nameStop;
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i >= s.size()) return last ? (fail(at, "the document ends inside a tag"), npos) : npos;
    // Also rejects a tag without a name, "</>".
    if (s[i] != '>' || nameStop == name) return fail(at, "a closing tag not well-formed"), npos;
    const std::string_view elementName = s.substr(name, nameStop - name);
    // Names must close in reverse order of opening: the innermost open element must match.
    if (depth_ == 0 || open_[depth_ - 1] != elementName)
        return fail(at, "a closing tag that matches no open element"), npos;
    --depth_;
    events_.endElement(elementName);
    if (failed_) return npos;
    return i + 1;
}

// Comments, processing instructions and CDATA sections.
std::size_t XmlScanner::special(std::size_t at, bool last) {
    const std::string_view s = buffer_;
    const std::string_view rest = s.substr(at);
    const auto until = [&](std::size_t from, std::string_view end) -> std::size_t {
        const std::size_t found = s.find(end, from);
        if (found == npos) return last ? (fail(at, "the document ends inside markup"), npos) : npos;
        return found + end.size();
    };
    if (rest.starts_with("<?")) return until(at + 2, "?>");
    if (rest.starts_with("<!--")) return until(at + 4, "-->");
    if (rest.starts_with("<![CDATA[")) {
        if (depth_ == 0) return fail(at, "text outside the root element"), npos;
        const std::size_t stop = until(at + 9, "]]>");
        if (stop == npos) return npos;
        // stop lies just past "]]>", so stop - 3 ends the content before it.
        const std::string_view raw = s.substr(at + 9, stop - 3 - at - 9);
        for (char c : raw) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return fail(at, "a character that XML does not allow"), npos;
        }
        if (!raw.empty()) events_.text(raw);
        return failed_ ? npos : stop;
    }
    // "<!" and what may still become one of the above.
    for (std::string_view known : {"<!--", "<![CDATA["})
        if (!last && known.starts_with(rest)) return npos;
    return fail(at, "a document type or markup this reader does not take"), npos;
}

// A text run without a '<' after it waits for more input, so each run reaches characters whole. On
// a failure or an incomplete construct, at stays at its start.
void XmlScanner::scan(bool last) {
    const std::string_view s = buffer_;
    std::size_t at = 0;
    while (at < s.size() && !failed_) {
        if (s[at] != '<') {
            const void* lt = std::memchr(s.data() + at, '<', s.size() - at);
            if (lt == nullptr && !last) break;
            const std::size_t stop =
                lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - s.data()) : s.size();
            if (!characters(at, s.substr(at, stop - at))) break;
            at = stop;
            continue;
        }
        // A lone '<' at the end of the buffer: the next piece decides what it starts.
        if (at + 1 >= s.size()) {
            if (last) fail(at, "the document ends inside a tag");
            break;
        }
        const char next = s[at + 1];
        const std::size_t stop = next == '/'                  ? endTag(at, last)
                                 : next == '?' || next == '!' ? special(at, last)
                                                              : startTag(at, last);
        if (stop == npos) break;
        at = stop;
    }
    // Only the handled prefix is dropped. consumed_ keeps error positions counted from the
    // document's first byte.
    consumed_ += at;
    buffer_.erase(0, at);
}

}  // namespace gridtoolbar
