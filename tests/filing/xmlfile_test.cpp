// The XML document alone: its lines, levels and line ends, the lines left out, the escapes,
// the check of the texts, and hostile texts read back by a real XML parser (xmllint).
#include "filing/xmlfile.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace filing;

namespace {

// A fixed header that the tests copy and change; its dates are given as YYYYMMDD, and the document
// shows them as DD.MM.YYYY, so "20240101" comes out as "01.01.2024".
XmlHeader header() {
    return {.taxNumber = "4030000000002",
            .payerName = "Алфа ДОО",
            .bankAccount = "300000000000002",
            .periodFrom = "20240101",
            .periodTo = "20240131",
            .mail = "info@alfa.mk",
            .paymentDate = "20240205"};
}

// A fixed item that the tests copy and change. Its decision date is eight blanks, which the writer
// leaves out. Fields not named here keep their defaults.
XmlItem item() {
    return {.embg = "0101990450001",
            .name = "Ана",
            .surname = "Петрова",
            .municipalityCode = "001",
            .incomeTypeCode = "11",
            .subtypeCode = "101",
            .gross = 10000,
            .paymentTypeCode = "01",
            .bankAccount = "210000000000001",
            .decisionDate = "        "};
}

// The document's lines without their CR LF; the test fails on a line without one.
std::vector<std::string> lines(const std::string& doc) {
    // An empty document gives no lines. A document that ends with CR LF stops the loop exactly at
    // its size.
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < doc.size()) {
        const std::size_t end = doc.find("\r\n", from);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF at the end";
        // Without this stop, a missing CR LF would loop forever. Anything after the last CR LF is
        // dropped once the failure is recorded.
        if (end == std::string::npos) break;
        out.push_back(doc.substr(from, end - from));
        // Skips both bytes of the CR LF, so the next line starts on its first character.
        from = end + 2;
    }
    return out;
}

// The string value of an XPath in the file as xmllint reads it (out takes its output).
std::string xpathString(const std::string& file, const std::string& path, const std::string& out) {
    // string() makes xmllint print the text value rather than the node markup. The path, file and
    // out name sit in single quotes for the shell, so none of them may contain one. Errors go to
    // /dev/null, so a failure shows only as a non-zero exit.
    const std::string command =
        "xmllint --xpath 'string(" + path + ")' '" + file + "' >'" + out + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << path;
    // Read in binary, so CRs in the value reach the comparison unchanged.
    std::ifstream in(out, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    if (text.ends_with('\n')) text.pop_back();  // xmllint ends its output with a line end
    return text;
}

// Whole lines are compared with their leading TABs, so a match also proves the element's level.
bool hasLine(const std::string& doc, const std::string& line) {
    for (const std::string& l : lines(doc))
        if (l == line) return true;
    return false;
}

TEST(XmlFile, EveryLineHasItsTabsAndCrLfAndNoEmptyLineOrBom) {
    const XmlItem items[] = {item(), item()};
    const std::string doc = xmlDocument(header(), items);
    EXPECT_TRUE(
        doc.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                        "<ujp_ppf_acc_calc>\r\n\t<ppfTaxpayer>\r\n\t\t<edb>"));
    EXPECT_TRUE(doc.ends_with("\t</calculation_detail>\r\n</ujp_ppf_acc_calc>\r\n"));
    // No bare LF comes before the first CR LF: the first LF found is the one right after its CR.
    EXPECT_EQ(doc.find('\n'), doc.find("\r\n") + 1);
    const auto all = lines(doc);
    // Ten header lines, 21 lines per block and the closing root line give 53.
    EXPECT_EQ(all.size(), 10u + 2 * 21 + 1);  // header, two blocks without the optional lines
    for (const std::string& l : all) {
        EXPECT_FALSE(l.empty());
        const std::size_t tabs = l.find_first_not_of('\t');
        // After the level's TABs every line starts with a tag.
        EXPECT_EQ(l[tabs], '<') << l;
        EXPECT_EQ(l.back(), '>') << l;
        EXPECT_EQ(l.find('\r'), std::string::npos);
    }
    // The second block carries row_id 2, so rows are numbered from 1 in order.
    EXPECT_TRUE(hasLine(doc, "\t\t<row_id>2</row_id>"));
    EXPECT_TRUE(hasLine(doc, "\t\t\t<municipality_code>001</municipality_code>"));
    // periodfrom sits at level one while paymentdate sits at level two, and both are turned into
    // DD.MM.YYYY.
    EXPECT_TRUE(hasLine(doc, "\t<periodfrom>01.01.2024</periodfrom>"));
    EXPECT_TRUE(hasLine(doc, "\t\t<paymentdate>05.02.2024</paymentdate>"));
}

// Each case changes a fresh copy of item(). It then lists whole lines that must appear and tag
// names whose opening tag must not appear anywhere.
TEST(XmlFile, OptionalLinesAreLeftOutWhenZeroOrBlank) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(XmlItem&);
        std::vector<std::string> present, absent;
    } cases[] = {
        {"all zero and blank",
         [](XmlItem&) {},
         {"\t\t<grossIncome>10000</grossIncome>"},
         {"avans", "ddv_iznos", "brojResenieDo", "datumResenieDo", "commentDoc"}},
        {"gross 0 is written",
         [](XmlItem& i) { i.gross = 0; },
         {"\t\t<grossIncome>0</grossIncome>"},
         {}},
        {"advance and VAT",
         [](XmlItem& i) {
             // Non-zero advance and VAT are written as their own lines at level two.
             i.advance = 500;
             i.vat = 1800;
         },
         {"\t\t<avans>500</avans>", "\t\t<ddv_iznos>1800</ddv_iznos>"},
         {}},
        {"blank texts of blanks, tabs and line ends",
         [](XmlItem& i) {
             // Texts made only of blanks, TABs, CRs and LFs count as blank and drop their lines.
             i.decisionNumber = " \t ";
             i.note = "\r\n ";
         },
         {},
         {"brojResenieDo", "commentDoc"}},
        {"texts kept untrimmed",
         [](XmlItem& i) {
             // A text with content keeps its outer blanks; only the names are trimmed.
             i.decisionNumber = " 12/24 ";
             i.note = " белешка ";
         },
         {"\t\t<brojResenieDo> 12/24 </brojResenieDo>", "\t\t<commentDoc> белешка </commentDoc>"},
         {}},
        {"a valid decision date",
         [](XmlItem& i) { i.decisionDate = "20240229"; },
         {"\t\t<datumResenieDo>29.02.2024</datumResenieDo>"},
         {}},
        {"an impossible decision date",
         [](XmlItem& i) { i.decisionDate = "20240431"; },
         {},
         {"datumResenieDo"}},
        {"an empty decision date", [](XmlItem& i) { i.decisionDate = ""; }, {}, {"datumResenieDo"}},
        {"names trimmed, codes empty",
         [](XmlItem& i) {
             // Names lose their outer blanks, while empty codes are still written as empty
             // elements.
             i.name = "  Ана ";
             i.surname = " Петрова";
             i.municipalityCode = "";
             i.subtypeCode = "";
         },
         {"\t\t<name>Ана</name>", "\t\t<surname>Петрова</surname>",
          "\t\t\t<municipality_code></municipality_code>", "\t\t\t<code></code>"},
         {}},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case it came from.
        SCOPED_TRACE(c.what);
        XmlItem i = item();
        c.change(i);
        // One block only, so the presence and absence checks concern that item alone.
        const std::string doc = xmlDocument(header(), std::span(&i, 1));
        for (const std::string& l : c.present) EXPECT_TRUE(hasLine(doc, l)) << l;
        for (const std::string& tag : c.absent)
            EXPECT_EQ(doc.find("<" + tag + ">"), std::string::npos) << tag;
    }
}

TEST(XmlFile, TheHeaderKeepsItsValuesAndEscapesTheThreeCharacters) {
    XmlHeader h = header();
    // The tax number keeps its trailing blanks and the empty mail still gets its line. In the name
    // only &, < and > are escaped; quotes stay as they are. The & of an existing "&amp;" is
    // escaped again, giving "&amp;amp;".
    h.taxNumber = "403000001    ";
    h.mail = "";
    h.payerName = "A&B <\"Ц\"> 'x' &amp;";
    const std::string doc = xmlDocument(h, {});
    EXPECT_TRUE(hasLine(doc, "\t\t<edb>403000001    </edb>"));
    EXPECT_TRUE(hasLine(doc, "\t<mail></mail>"));
    EXPECT_TRUE(hasLine(doc, "\t<name>A&amp;B &lt;\"Ц\"&gt; 'x' &amp;amp;</name>"));
    // With no items there are no blocks, so ten header lines and the closing root line remain.
    EXPECT_EQ(lines(doc).size(), 11u);  // no blocks: the header and the closing root line
}

// TAB, CR, LF, DEL and four-byte UTF-8 pass. NUL, the other control bytes and malformed or
// excluded UTF-8 sequences fail.
TEST(XmlFile, TextsThatXmlCannotHoldAreFound) {
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {"Ќерка ѓ Ѕ Џ \t\r\n", true},
        {"\x7f", true},
        {"\xF0\x9F\x98\x80", true},  // outside the BMP
        {std::string("a\0b", 3), false},
        {"\x01", false},
        {"\x1f", false},
        {"\x0b", false},
        {"\xC3", false},              // cut short
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xEF\xBF\xBE", false},      // U+FFFE
        {"\xEF\xBF\xBF", false},      // U+FFFF
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\x80", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isXmlText(c.text), c.ok) << c.text;

    XmlItem items[] = {item(), item(), item()};
    // The returned value is empty when every text passes.
    EXPECT_FALSE(xmlTextProblem(header(), items));
    items[1].bankAccount = "21\x02";
    // ASSERT stops the test before a missing result could be dereferenced below.
    ASSERT_TRUE(xmlTextProblem(header(), items));
    // The fault in items[1] is reported as item 2: items count from 1 and 0 is kept for the
    // header.
    EXPECT_EQ(xmlTextProblem(header(), items)->item, 2u);
    XmlHeader h = header();
    h.mail = "\xFF";
    EXPECT_EQ(xmlTextProblem(h, items)->item, 0u);
}

// A line break typed or pasted into a value: every line of the file keeps its rule, the
// document is well-formed, and the parser gives each value back with its CRs and LFs.
TEST(XmlFile, LineBreaksInValuesAreCharacterReferences) {
    // Breaks as CR LF, doubled LF, a trailing CR, a leading LF and CR CR LF.
    const std::vector<std::string> breaks = {"Ред 1\r\nРед 2", "a\n\nb", "крај\r", "\nпочеток",
                                             "x\r\r\ny"};
    XmlHeader h = header();
    h.payerName = "Алфа\r\nДОО";
    h.mail = "info@alfa.mk\n";
    std::vector<XmlItem> items;
    for (const std::string& t : breaks) {
        XmlItem i = item();
        // The chained assignment puts the same text into every text field of the block.
        i.name = i.surname = i.embg = i.bankAccount = i.decisionNumber = i.note = t;
        items.push_back(i);
    }
    const std::string doc = xmlDocument(h, items);
    // CR and LF are written as character references. Raw ones would be normalized by the parser
    // and would break the line rule.
    EXPECT_NE(doc.find("<name>Алфа&#13;&#10;ДОО</name>"), std::string::npos);
    EXPECT_NE(doc.find("<commentDoc>a&#10;&#10;b</commentDoc>"), std::string::npos);
    // Each line: its TABs, then a tag; no CR or LF inside it and no empty line.
    for (const std::string& l : lines(doc)) {
        EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;
        const std::size_t tag = l.find_first_not_of('\t');
        ASSERT_NE(tag, std::string::npos) << "an empty line";
        EXPECT_EQ(l[tag], '<') << l;
        EXPECT_EQ(l.back(), '>') << l;
    }

    testsupport::TempDir dir;
    const std::string file = dir.file("breaks.xml");
    std::ofstream(file, std::ios::binary) << doc;
    const std::string out = dir.file("out.txt");
    // --noout only parses, so exit code 0 means the document is well-formed.
    ASSERT_EQ(std::system(("xmllint --noout '" + file + "' 2>/dev/null").c_str()), 0);
    auto parsed = [&](const std::string& path) { return xpathString(file, path, out); };
    EXPECT_EQ(parsed("/ujp_ppf_acc_calc/name"), h.payerName);
    EXPECT_EQ(parsed("/ujp_ppf_acc_calc/mail"), h.mail);
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        // XPath positions count from 1, so block i+1 holds breaks[i].
        const std::string block = "//calculation_detail[" + std::to_string(i + 1) + "]/";
        for (const char* tag : {"embg", "bankAccount", "brojResenieDo", "commentDoc"})
            EXPECT_EQ(parsed(block + tag), breaks[i]) << tag;
    }
}

// Hostile texts in every place a stored text goes: the parser reads the document and gives
// every text back as it was stored.
TEST(XmlFile, HostileTextsGiveAWellFormedDocument) {
    // Markup, entity text, CDATA and comment openers, a processing instruction, quotes and TABs,
    // all as plain text.
    const std::vector<std::string> hostile = {
        "</name><name>", "&lt;",  "<![CDATA[x]]>", "]]>", "<!-- -->",
        "&#0;",          "a & b", "<?pi?>",        "\"'", "\t таб \t"};
    XmlHeader h = header();
    // The payer's name joins a closing-and-opening tag pair with a CDATA section.
    h.payerName = hostile[0] + hostile[2];
    h.mail = hostile[3];
    std::vector<XmlItem> items;
    for (const std::string& t : hostile) {
        XmlItem i = item();
        i.name = i.surname = i.embg = i.municipalityCode = i.incomeTypeCode = i.subtypeCode =
            i.paymentTypeCode = i.bankAccount = i.decisionNumber = i.note = t;
        items.push_back(i);
    }
    // These texts contain only allowed characters, so the text check passes them and any failure
    // below comes from the writing.
    ASSERT_FALSE(xmlTextProblem(h, items));
    testsupport::TempDir dir;
    const std::string file = dir.file("hostile.xml");
    // Written in binary so that the exact bytes, CR LFs included, reach xmllint.
    std::ofstream(file, std::ios::binary) << xmlDocument(h, items);
    const std::string out = dir.file("out.txt");
    // Well-formed, and the notes as the parser reads them, one per line.
    ASSERT_EQ(std::system(("xmllint --noout '" + file + "' 2>'" + out + "'").c_str()), 0) << [&] {
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    // Every item's note and the payer's name as the parser reads them: the texts as stored.
    auto parsed = [&](const std::string& path) { return xpathString(file, path, out); };
    EXPECT_EQ(parsed("/ujp_ppf_acc_calc/name"), h.payerName);
    EXPECT_EQ(parsed("/ujp_ppf_acc_calc/mail"), h.mail);
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        const std::string block = "//calculation_detail[" + std::to_string(i + 1) + "]/";
        EXPECT_EQ(parsed(block + "commentDoc"), hostile[i]);
        // The subtype code is read from inside its subtype_income element, one level deeper than
        // the note.
        EXPECT_EQ(parsed(block + "subtype_income/code"), hostile[i]);
    }
}

}  // namespace
