// The error box: an information box titled "Грешка!!!", with a catalogue text or a ready one.
#include "shell/base/errorbox.h"

#include "shell/base/catalogue.h"
#include "testsupport.h"

namespace {

using ui::BoxKind;
using ui::headless::BoxRecord;

class ErrorBox : public testsupport::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        shell::FILLCATALOGUE("MK", "1.1");
    }
};

TEST_F(ErrorBox, ShowsTheTextOfTheNameOrAReadyTextTitledGreska) {
    shell::errorBox("CPORNITUEDENREDSELEKTIRAN");
    shell::errorBoxText(shell::TXT("CPORNEISPRAVNIZNACIVOSTAVKA") + "3");
    shell::errorBoxText("CPORGRESKA");  // a ready text is shown as it is, not looked up
    EXPECT_EQ(ui::headless::boxes().shown(),
              (std::vector<BoxRecord>{
                  {BoxKind::Info, "Грешка!!!", "Ниту еден ред не е селектиран!"},
                  {BoxKind::Info, "Грешка!!!", shell::TXT("CPORNEISPRAVNIZNACIVOSTAVKA") + "3"},
                  {BoxKind::Info, "Грешка!!!", "CPORGRESKA"}}));
}

}  // namespace
