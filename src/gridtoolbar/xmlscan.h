// A small, strict XML reader for the parts of a workbook that the export reads back: it is fed
// the document in pieces of any size and reports elements and texts as they complete. It knows
// elements with quoted attributes, the five named entities and character references, comments,
// processing instructions and CDATA sections; a document type, an unknown entity, a tag that
// does not match, text outside the root element, a character XML does not allow or a document
// that ends early is refused as not well-formed. It reads a sheet of millions of cells several
// times as fast as a general parser, since it allocates nothing per element.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gridtoolbar {

struct XmlAttribute {
    std::string_view name;
    std::string_view value;  // decoded
};

// What the reader reports. The views are valid only during the call.
class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    virtual void startElement(std::string_view name, std::span<const XmlAttribute> attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    // Character data of the innermost open element, decoded; one text may come in pieces.
    virtual void text(std::string_view text) = 0;
};

class XmlScanner {
public:
    explicit XmlScanner(XmlEvents& events) : events_(events) {}

    // The next piece of the document; false once the document is found not well-formed or the
    // reader was stopped.
    bool feed(std::string_view piece);
    // The end of the document; false when it is not a whole, well-formed document.
    bool finish();
    // Stops the reading from a handler: no more events; failed() is true from then on.
    void stop();

    bool failed() const { return failed_; }
    bool stopped() const { return stopped_; }
    // Why the document is not well-formed, with the byte offset where that was found.
    const std::string& error() const { return error_; }

private:
    void scan(bool last);
    bool fail(std::size_t at, const char* why);
    // Each returns the end of the markup it read, or npos when the buffer ends inside it.
    std::size_t startTag(std::size_t at, bool last);
    std::size_t endTag(std::size_t at, bool last);
    std::size_t special(std::size_t at, bool last);
    bool characters(std::size_t at, std::string_view raw);
    // The decoded form of raw text or an attribute value: raw itself when nothing is to be
    // decoded, else a view of scratch; false on a bad reference or character.
    bool decode(std::size_t at, std::string_view raw, bool attribute, std::string& scratch,
                std::string_view& out);

    XmlEvents& events_;
    std::string buffer_;             // what is not read yet, from the start of a markup or text
    std::size_t consumed_ = 0;       // bytes of the document before buffer_
    std::vector<std::string> open_;  // the names of the open elements; slots are reused
    std::size_t depth_ = 0;
    bool rootSeen_ = false, failed_ = false, stopped_ = false;
    std::vector<XmlAttribute> attributes_;
    std::vector<std::string> attributeScratch_;
    std::string textScratch_;
    std::string error_;
};

}  // namespace gridtoolbar
