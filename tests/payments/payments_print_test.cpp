// The payments list printed to PDF, read back by the text the PDF holds (pdftotext): every
// amount and every name whole, however many columns the list has.
#include "paymentfixture.h"
#include "qtapp.h"

#include "payments/transakcii.h"
#include "ui/qt/printgrid.h"
#include "ui/qt/qtui.h"

#include <QProcess>
#include <QStringList>

#include <string>

namespace {

class PaymentsPrint : public paymenttest::PaymentsTest {
protected:
    void SetUp() override {
        PaymentsTest::SetUp();
        qttest::app();
    }
    // The text of the PDF file as pdftotext lays it out; empty when it cannot be read.
    static std::string pdfText(const std::string& pdf) {
        QProcess tool;
        tool.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
        return tool.readAllStandardOutput().toStdString();
    }
};

TEST_F(PaymentsPrint, EveryAmountAndNameIsPrintedWhole) {
    exec("UPDATE Primaci SET Ime = 'Александра-Магдалена', Prezime = 'Стојановска-Тодоровска' "
         "WHERE ID = 2");
    exec("UPDATE Primaci SET Ime = 'Ана', Prezime = 'Петрова' WHERE ID = 1");
    std::vector<std::string> amounts;
    auto repeated = [](const std::string& letter, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += letter;
        return out;
    };
    const std::string note = repeated("ж", 200);
    for (std::string gross = "7"; gross.size() <= 8; gross += std::to_string(gross.size() % 10)) {
        amounts.push_back(gross);
        addItem({.gross = gross,
                 .deductions = "0",
                 .tax = "0",
                 .net = gross,
                 .note = gross.size() == 8 ? note : "кратко",
                 .recipientAccount = gross.size() % 2 ? "1" : "2"});
    }
    payments::TRANSAKCII();
    ui::qt::PrintChoices choices = ui::qt::defaultPrintChoices(grid());
    EXPECT_TRUE(choices.landscape);  // the list's columns are too wide for an upright page
    const std::string pdf = dir_.file("stavki.pdf");
    ASSERT_TRUE(ui::qt::printGridToPdf(grid(), choices, pdf));
    const std::string text = pdfText(pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) could not read " << pdf;

    // A whole amount stands between blanks or line ends.
    auto standsAlone = [&](const std::string& word) {
        for (std::size_t at = text.find(word); at != std::string::npos;
             at = text.find(word, at + 1)) {
            const bool before = at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n';
            const std::size_t end = at + word.size();
            const bool after = end == text.size() || text[end] == ' ' || text[end] == '\n';
            if (before && after) return true;
        }
        return false;
    };
    for (const std::string& amount : amounts) EXPECT_TRUE(standsAlone(amount)) << amount;
    for (const char* name :
         {"Александра-Магдалена", "Стојановска-Тодоровска", "Ана", "Петрова", "Забелешка"})
        EXPECT_TRUE(standsAlone(name)) << name;
    // The long note is cut at its cap, with "…" at its end; nothing is cut to "…" alone.
    EXPECT_NE(text.find(repeated("ж", 20) + "…"), std::string::npos);
    EXPECT_EQ(text.find(note), std::string::npos);
    EXPECT_FALSE(standsAlone("…"));
}

}  // namespace
