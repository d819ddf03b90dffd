// The report filter's account, removed meanwhile by another program: found gone at the filter's
// confirmation, reported, and the dialog's accounts read again; the dialog stays open.
#include "reportfixture.h"

#include "report/izvestaj.h"

using ui::BoxKind;
using ui::headless::BoxRecord;

namespace {

constexpr const char* kAccount = "cbIzvestajIsplakjaciZiroSmetki";

class ReportAccount : public reporttest::ReportTest {};

TEST_F(ReportAccount, AFilterOnAnAccountRemovedMeanwhileReadsTheAccountsAgain) {
    const std::string item = addItem();  // on account 2
    report::IZVESTAJ();
    bool closedAtFirst = true;
    ui::headless::screen().onActivate("frmIzvestajFilter", [&](ui::Window& d) {
        ASSERT_EQ(d[kAccount].items,
                  (std::vector<std::string>{"", "-300000000000002", "-300000000000003"}));
        ui::user::choose(d[kAccount], 3);
        exec("DELETE FROM IsplakjaciZiroSmetki WHERE ID = 3");
        ui::user::click(d["cmdConfirm"]);
        closedAtFirst = d.released();
        EXPECT_EQ(boxes(), (std::vector<BoxRecord>{
                               {BoxKind::Info, "Грешка!!!",
                                "Одбраната сметка е избришана во меѓувреме, листата на сметки "
                                "е обновена!"}}));
        EXPECT_EQ(d[kAccount].items, (std::vector<std::string>{"", "-300000000000002"}));
        EXPECT_EQ(d[kAccount].value, 0);
        ui::user::click(d["cmdConfirm"]);
        EXPECT_TRUE(d.released());
    });
    report::IZVESTAJFILTER();
    EXPECT_FALSE(closedAtFirst);
    EXPECT_EQ(listed(), (std::vector<std::string>{item}));
}

}  // namespace
