#include "gridtoolbar/xmlscan.h"

#include <gtest/gtest.h>

#include <string>

using namespace gridtoolbar;

namespace {

// The events as one line of text: "<name a=v>", "[text]", "</name>"; adjacent pieces of one
// text are joined, so that the split of the document into pieces does not show.
class Record : public XmlEvents {
public:
    std::string out;
    std::string stopAt;  // a start of this element stops the reading
    XmlScanner* scanner = nullptr;

    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
        closeText();
        out += "<" + std::string(name);
        for (const XmlAttribute& a : attributes)
            out += " " + std::string(a.name) + "=" + std::string(a.value);
        out += ">";
        if (name == stopAt && scanner) scanner->stop();
    }
    void endElement(std::string_view name) override {
        closeText();
        out += "</" + std::string(name) + ">";
    }
    void text(std::string_view text) override {
        if (!inText_) out += "[";
        inText_ = true;
        out += text;
    }
    void closeText() {
        if (inText_) out += "]";
        inText_ = false;
    }

private:
    bool inText_ = false;
};

// Reads the document fed in pieces of `piece` bytes; the events, or "error" when refused.
std::string scan(const std::string& document, std::size_t piece) {
    Record record;
    XmlScanner scanner(record);
    bool ok = true;
    for (std::size_t at = 0; ok && at < document.size(); at += piece)
        ok = scanner.feed(std::string_view(document).substr(at, piece));
    ok = ok && scanner.finish();
    record.closeText();
    if (!ok) {
        EXPECT_FALSE(scanner.error().empty()) << document;
        return "error";
    }
    return record.out;
}

}  // namespace

TEST(XmlScanner, ReadsWellFormedDocumentsInPiecesOfAnySize) {
    const std::pair<std::string, std::string> cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>", "<a></a>"},
        {"<row r=\"3\" s='1'><c r=\"A3\" t=\"inlineStr\"><is><t>ID</t></is></c></row>",
         "<row r=3 s=1><c r=A3 t=inlineStr><is><t>[ID]</t></is></c></row>"},
        {"<t>5 &lt; 6 &amp; &quot;a&quot; &apos;b&apos; &gt;</t>", "<t>[5 < 6 & \"a\" 'b' >]</t>"},
        {"<t>&#1040;&#x430;&#x1F600;</t>", "<t>[Аа\xf0\x9f\x98\x80]</t>"},
        {"<t>a\r\nb\rc\td</t>", "<t>[a\nb\nc\td]</t>"},
        {"<c r=\"a&amp;&#x41;\tb\"/>", "<c r=a&A b></c>"},
        {"<a><!-- <b> --><![CDATA[<b>&amp;]]>x<?pi ok?></a>", "<a>[<b>&amp;x]</a>"},
        {"<a\n  x = \"1\" >Ѓорѓи</a >\n", "<a x=1>[Ѓорѓи]</a>"},
    };
    for (const auto& [document, events] : cases)
        for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, document.size()})
            EXPECT_EQ(scan(document, piece), events) << document << " in pieces of " << piece;
}

TEST(XmlScanner, RefusesWhatIsNotWellFormed) {
    const char* cases[] = {
        "",
        "   ",
        "<a>",             // cut off inside the root
        "<a><b></a></b>",  // closing tags crossed
        "<a></b>",
        "<a x=\"1></a>",            // cut off inside a value
        "<a x=1></a>",              // a value not in quotes
        "<a x=\"1\" x=\"2\"></a>",  // an attribute twice
        "<a x=\"1\"y=\"2\"></a>",   // attributes not set apart
        "<a x=\"<\"></a>",
        "<a>&nbsp;</a>",  // an entity XML does not know
        "<a>&amp</a>",
        "<a>&#0;</a>",  // a character XML does not allow
        "<a>&#xD800;</a>",
        "<a>\x01</a>",
        "<a/><b/>",  // two roots
        "text<a/>",
        "<a/>text",
        "<!DOCTYPE a><a/>",
        "<a><!-- cut off </a>",
        "<a><![CDATA[ cut off </a>",
        "<a><b/ ></a>",
        "<a></a",
        "<>",
    };
    for (const char* document : cases)
        for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1000}})
            EXPECT_EQ(scan(document, piece), "error") << document << " in pieces of " << piece;
}

TEST(XmlScanner, AReaderStopsTheScanning) {
    Record record;
    XmlScanner scanner(record);
    record.scanner = &scanner;
    record.stopAt = "b";
    EXPECT_FALSE(scanner.feed("<a><b/><c/></a>"));
    EXPECT_TRUE(scanner.stopped());
    EXPECT_FALSE(scanner.finish());
    EXPECT_EQ(record.out, "<a><b>");
}
