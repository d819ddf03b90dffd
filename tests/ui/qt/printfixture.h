// What the print tests share: the payers' window with a grid of 120 payers (a hidden ID column,
// a name, a tax number) and a second grid of two columns without rows, in a temporary folder.
#pragma once

#include "qtapp.h"
#include "testsupport.h"

#include <string>

namespace printtest {

class PrintGrids : public qttest::QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        ui::Window& w = ui::defineWindow({.name = "frmIsplakjaci",
                                          .kind = ui::WindowKind::Child,
                                          .title = "Исплаќачи",
                                          .rect = {0, 0, 600, 400}});
        ui::Control& g = w.addGrid("grdIsplakjaci", {10, 10, 560, 300},
                                   {"ID", "Назив", "Даночен број"}, {0, 200, 120});
        for (int i = 1; i <= 120; ++i)
            g.addRow({std::to_string(i), "Исплаќач <" + std::to_string(i) + "> & син",
                      "4030000000" + std::to_string(i)});
        w.addGrid("grdDrug", {10, 10, 100, 100}, {"A", "B"}, {50, 50});
    }
    ui::Control& grid() { return ui::ctl("frmIsplakjaci", "grdIsplakjaci"); }
    std::string path(const std::string& name) { return (dir.path() / name).string(); }
    testsupport::TempDir dir;
};

}  // namespace printtest
