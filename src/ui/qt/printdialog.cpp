// The print-grid dialog behind the grid toolbar's Print button: printer or PDF file,
// portrait or landscape, the columns to print, a preview; its choices are kept per window and
// grid in the print settings file (kPrintSettingsFile) in the working folder.
#include "ui/boxes.h"
#include "ui/qt/front.h"
#include "ui/qt/printgrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The constructor builds the widgets and fills them from the saved choices. chosen() reads them
// back, and printing saves them, so the next dialog for this grid starts from them.
class PrintDialog : public QDialog {
public:
    PrintDialog(Control& grid, QWidget* parent) : QDialog(parent), grid_(grid) {
        setObjectName("printGridDialog");
        setWindowTitle("Печатење на табелата");
        // While open, the dialog blocks input to every other window of the program.
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);

        auto* where = new QGroupBox("Печати на", this);
        auto* wl = new QVBoxLayout(where);
        printer_ = new QRadioButton("Пе&чатач:", where);
        printers_ = new QComboBox(where);
        printers_->addItems(QPrinterInfo::availablePrinterNames());
        QString def = QPrinterInfo::defaultPrinterName();
        if (!def.isEmpty()) printers_->setCurrentText(def);
        pdf_ = new QRadioButton("PDF &датотека:", where);
        pdfFile_ = new QLineEdit(where);
        pdfFile_->setObjectName("pdfFile");
        auto* browse = new QPushButton("...", where);
        browse->setAutoDefault(false);
        browse->setFixedWidth(32);
        auto* pl = new QHBoxLayout;
        pl->addWidget(printer_);
        pl->addWidget(printers_, 1);
        auto* fl = new QHBoxLayout;
        fl->addWidget(pdf_);
        fl->addWidget(pdfFile_, 1);
        fl->addWidget(browse);
        wl->addLayout(pl);
        wl->addLayout(fl);
        layout->addWidget(where);

        auto* orient = new QGroupBox("Положба на страницата", this);
        auto* ol = new QHBoxLayout(orient);
        portrait_ = new QRadioButton("Пор&трет", orient);
        landscape_ = new QRadioButton("Пеј&заж", orient);
        ol->addWidget(portrait_);
        ol->addWidget(landscape_);
        ol->addStretch(1);
        layout->addWidget(orient);

        auto* columnsLabel = new QLabel("&Колони за печатење:", this);
        layout->addWidget(columnsLabel);
        columns_ = new QListWidget(this);
        columnsLabel->setBuddy(columns_);
        columns_->setObjectName("columns");
        // Row i of the list stands for column i of the grid. An empty header shows its 1-based
        // number instead, e.g. "(3)" for the third column.
        for (std::size_t i = 0; i < grid.headers.size(); ++i) {
            QString h = qs(grid.headers[i]);
            auto* item =
                new QListWidgetItem(h.isEmpty() ? QString("(%1)").arg(i + 1) : h, columns_);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
        layout->addWidget(columns_, 1);

        auto* buttons = new QHBoxLayout;
        auto* preview = new QPushButton("П&реглед", this);
        auto* print = new QPushButton("&Печати", this);
        auto* cancel = new QPushButton("&Откажи", this);
        preview->setObjectName("preview");
        print->setObjectName("print");
        cancel->setObjectName("cancel");
        for (QPushButton* b : {preview, print, cancel}) b->setAutoDefault(false);
        buttons->addWidget(preview);
        buttons->addStretch(1);
        buttons->addWidget(print);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);

        // The dialog's own loop delivers these: a fault shows the stop box instead of
        // reaching Qt's event delivery.
        connect(browse, &QPushButton::clicked, this,
                [this] { runGuarded([this] { choosePdf(); }); });
        connect(preview, &QPushButton::clicked, this,
                [this] { runGuarded([this] { showPreview(); }); });
        connect(print, &QPushButton::clicked, this, [this] { runGuarded([this] { printNow(); }); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        // toggled fires both when the printer button is checked and when it is unchecked, so the
        // printer list follows either way.
        connect(printer_, &QRadioButton::toggled, this, [this] { enableTargets(); });

        // This runs after every widget exists, because showChoices sets each of them.
        showChoices(loadPrintChoices(grid_));
        resize(460, 480);
    }

protected:
    // Enter presses the focused button and moves the focus on from any other control, as Tab
    // does, as in every window of the program. The buttons are no default buttons: Enter in a
    // box prints nothing by itself.
    void keyPressEvent(QKeyEvent* e) override {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Keypad Enter counts as plain Enter. Enter with any other modifier, and every other key,
        // goes to the default handling.
        if (!enter || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QDialog::keyPressEvent(e);
            return;
        }
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            focusNextChild();
    }

private:
    void showChoices(const PrintChoices& c) {
        (c.toPdf ? pdf_ : printer_)->setChecked(true);
        // With no printers installed, PDF is chosen even when the saved choice was a printer.
        if (printers_->count() == 0) pdf_->setChecked(true);
        pdfFile_->setText(qs(c.pdfFile));
        (c.landscape ? landscape_ : portrait_)->setChecked(true);
        // Saved flags past the list's length are ignored, and columns without a flag stay
        // unchecked. For example, if the grid grew from 3 to 5 columns, columns 4 and 5 start
        // unchecked.
        for (int i = 0; i < columns_->count(); ++i)
            columns_->item(i)->setCheckState(
                static_cast<std::size_t>(i) < c.columns.size() && c.columns[i] ? Qt::Checked
                                                                               : Qt::Unchecked);
        enableTargets();
    }

    PrintChoices chosen() const {
        PrintChoices c;
        c.toPdf = pdf_->isChecked();
        c.landscape = landscape_->isChecked();
        c.pdfFile = pdfFile_->text().trimmed().toStdString();
        for (int i = 0; i < columns_->count(); ++i)
            c.columns.push_back(columns_->item(i)->checkState() == Qt::Checked);
        return c;
    }

    void enableTargets() {
        // The printer list is usable only while the printer button is checked, and that button is
        // disabled when no printer exists.
        printers_->setEnabled(printer_->isChecked());
        printer_->setEnabled(printers_->count() > 0);
    }

    void choosePdf() {
        SaveFileRequest r;
        r.title = "PDF датотека";
        r.filters = {{"PDF датотеки (*.pdf)", "*.pdf"}};
        r.defaultSuffix = "pdf";
        QFileInfo current(pdfFile_->text());
        // An empty box starts the file dialog in the working folder; otherwise it starts in the
        // folder of the typed path, with relative paths taken from the working folder.
        r.initialFolder = pdfFile_->text().isEmpty() ? QDir::currentPath().toStdString()
                                                     : current.absolutePath().toStdString();
        r.defaultName = current.fileName().toStdString();
        if (auto path = qtFront().saveFile(r)) {
            pdfFile_->setText(qs(*path));
            // Picking a file also switches the target to PDF.
            pdf_->setChecked(true);
        }
    }

    // Checks the choices; false (after saying why) when they cannot be printed. A preview
    // writes no file and needs no PDF file name.
    bool usable(const PrintChoices& c, bool preview = false) {
        bool any = false;
        for (bool on : c.columns) any = any || on;
        if (!any) {
            MSGINFO("Одберете барем една колона за печатење.", "Грешка!!!");
            return false;
        }
        if (c.toPdf && c.pdfFile.empty() && !preview) {
            MSGINFO("Внесете го името на PDF датотеката.", "Грешка!!!");
            return false;
        }
        return true;
    }

    void setUpPrinter(QPrinter& p, const PrintChoices& c) {
        if (c.toPdf) {
            p.setOutputFormat(QPrinter::PdfFormat);
            // In a preview with no file name, no output file is set, so nothing is written.
            if (!c.pdfFile.empty()) p.setOutputFileName(qs(c.pdfFile));
        } else {
            p.setPrinterName(printers_->currentText());
        }
        p.setPageOrientation(c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    void showPreview() {
        PrintChoices c = chosen();
        if (!usable(c, true)) return;
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer, c);
        QPrintPreviewDialog preview(&printer, this);
        preview.setWindowTitle("Преглед пред печатење");
        // The preview may ask for pages more than once (for example after a layout change). The
        // lambda refers to c and the printer, which live until exec() returns in this method.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [&](QPrinter* p) { runGuarded([&] { printGridOn(grid_, c, *p); }); });
        preview.exec();
    }

    void printNow() {
        PrintChoices c = chosen();
        if (!usable(c)) return;
        savePrintChoices(grid_, c);  // the choices are a convenience: printing goes on without them
        if (c.toPdf) {
            // PDF output goes through printGridToPdf with the file name; only a printer target
            // uses the QPrinter built here.
            if (!printGridToPdf(grid_, c, c.pdfFile)) {
                MSGINFO("PDF датотеката не може да се запише: " + c.pdfFile, "Грешка!!!");
                return;
            }
        } else {
            QPrinter printer(QPrinter::HighResolution);
            setUpPrinter(printer, c);
            // isValid() is false when the printer chosen by name cannot be used; the dialog then
            // stays open.
            if (!printer.isValid()) {
                MSGINFO("Печатачот не е достапен.", "Грешка!!!");
                return;
            }
            printGridOn(grid_, c, printer);
        }
        // The dialog closes only after printing has been handed off. Every failure above returns
        // early and leaves it open so the choices can be changed.
        accept();
    }

    Control& grid_;
    QRadioButton *printer_, *pdf_, *portrait_, *landscape_;
    QComboBox* printers_;
    QLineEdit* pdfFile_;
    QListWidget* columns_;
};

}  // namespace

// The dialog lives on the stack and exec() blocks until print or cancel closes it. The caller gets
// no result; the saved choices are the only lasting effect.
void runPrintDialog(Control& grid, QWidget* parent) {
    PrintDialog dlg(grid, parent);
    dlg.exec();
}

}  // namespace ui::qt
