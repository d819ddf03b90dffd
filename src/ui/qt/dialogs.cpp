// The Qt front's small dialogs: the wait box, the save-file and browse-for-folder dialogs,
// handing an address or a file to the desktop, and the Macedonian words of Qt's own dialogs.
#include "ui/qt/front.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ui::qt {

void runPrintDialog(Control& grid, QWidget* parent);  // printdialog.cpp

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Macedonian words for what Qt's own dialogs and boxes write: their buttons and labels, the
// file dialogs' tool buttons, side bar and column headers and their messages, the print
// preview's tool bar and the page setup it opens, a child window's window menu and title-bar
// buttons. Words used by several dialogs go by their
// text alone; the others by the dialog's context as well.
class Words : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        static const QHash<QString, QString> words = {
            {"&Yes", "&Да"},
            {"&No", "&Не"},
            {"Cancel", "Откажи"},
            {"&Cancel", "&Откажи"},
            {"&Save", "&Зачувај"},
            {"Save", "Зачувај"},
            {"&Open", "&Отвори"},
            {"Open", "Отвори"},
            {"&Choose", "&Избери"},
            {"Close", "Затвори"},
            {"Print", "Печати"},
            {"Look in:", "Папка:"},
            {"File &name:", "&Име на датотека:"},
            {"Files of type:", "Тип на датотеки:"},
            {"Directory:", "Папка:"},
            {"&New Folder", "&Нова папка"},
            {"New Folder", "Нова папка"},
            {"%1 already exists.\nDo you want to replace it?",
             "%1 веќе постои.\nДали сакате да ја замените?"},
        };
        static const QHash<QString, QHash<QString, QString>> byContext = {
            {"QFileDialog",
             {
                 {"Back", "Назад"},
                 {"Go back", "Оди назад"},
                 {"Forward", "Напред"},
                 {"Go forward", "Оди напред"},
                 {"Parent Directory", "Горна папка"},
                 {"Go to the parent directory", "Оди во горната папка"},
                 {"Create New Folder", "Нова папка"},
                 {"Create a New Folder", "Направи нова папка"},
                 {"List View", "Листа"},
                 {"Change to list view mode", "Прикажи ги датотеките во листа"},
                 {"Detail View", "Детали"},
                 {"Change to detail view mode", "Прикажи ги деталите за датотеките"},
                 {"Sidebar", "Места"},
                 {"List of places and bookmarks", "Места и обележани папки"},
                 {"Files", "Датотеки"},
                 {"Directories", "Папки"},
                 {"All Files (*)", "Сите датотеки (*)"},
                 {"Show ", "Прикажи "},
                 {"&Rename", "&Преименувај"},
                 {"&Delete", "&Избриши"},
                 {"Show &hidden files", "Прикажи ги &скриените датотеки"},
                 {"Recent Places", "Скоро користени места"},
                 {"Could not delete directory.", "Папката не може да се избрише."},
                 {"Are you sure you want to delete '%1'?",
                  "Дали сте сигурни дека сакате да го избришете „%1“?"},
                 {"'%1' is write protected.\nDo you want to delete it anyway?",
                  "„%1“ е заштитен од запишување.\nДали сепак сакате да го избришете?"},
                 {"%1\nDirectory not found.\nPlease verify the correct directory name was "
                  "given.",
                  "%1\nПапката не е најдена.\nПроверете дали името на папката е точно."},
                 {"%1\nFile not found.\nPlease verify the correct file name was given.",
                  "%1\nДатотеката не е најдена.\nПроверете дали името на датотеката е точно."},
             }},
            {"QMdiSubWindow",
             {
                 {"&Restore", "&Врати"},
                 {"&Move", "&Премести"},
                 {"&Size", "&Големина"},
                 {"Mi&nimize", "&Спушти"},
                 {"Ma&ximize", "&Зголеми"},
                 {"Stay on &Top", "Секогаш &горе"},
                 {"&Close", "&Затвори"},
                 {"Minimize", "Спушти"},
                 {"Maximize", "Зголеми"},
                 {"Restore Down", "Врати"},
             }},
            {"QFileSystemModel",
             {
                 {"Computer", "Компјутер"},
                 {"Name", "Име"},
                 {"Size", "Големина"},
                 {"Type", "Тип"},
                 {"Date Modified", "Променета"},
             }},
            {"QAbstractFileIconProvider", {{"Drive", "Диск"}, {"Folder", "Папка"}}},
            {"QLocale", {{"bytes", "бајти"}}},
            {"QPrintPreviewDialog",
             {
                 {"Next page", "Следна страница"},
                 {"Previous page", "Претходна страница"},
                 {"First page", "Прва страница"},
                 {"Last page", "Последна страница"},
                 {"Fit width", "Цела ширина"},
                 {"Fit page", "Цела страница"},
                 {"Zoom in", "Зголеми"},
                 {"Zoom out", "Намали"},
                 {"Portrait", "Портрет"},
                 {"Landscape", "Пејзаж"},
                 {"Show single page", "Една страница"},
                 {"Show facing pages", "Две страници една до друга"},
                 {"Show overview of all pages", "Сите страници"},
                 {"Print", "Печати"},
                 {"Page setup", "Поставки на страницата"},
                 {"Page Setup", "Поставки на страницата"},
                 {"Print Preview", "Преглед пред печатење"},
                 {"Export to PDF", "Зачувај како PDF"},
             }},
            {"QPageSetupWidget",
             {
                 {"Form", "Поставки на страницата"},
                 {"Paper", "Хартија"},
                 {"Page size:", "Големина:"},
                 {"Width:", "Ширина:"},
                 {"Height:", "Висина:"},
                 {"Paper source:", "Извор на хартија:"},
                 {"Orientation", "Положба"},
                 {"Portrait", "Портрет"},
                 {"Landscape", "Пејзаж"},
                 {"Reverse landscape", "Превртен пејзаж"},
                 {"Reverse portrait", "Превртен портрет"},
                 {"Margins", "Маргини"},
                 {"top margin", "горна маргина"},
                 {"left margin", "лева маргина"},
                 {"right margin", "десна маргина"},
                 {"bottom margin", "долна маргина"},
                 {"Page Layout", "Распоред"},
                 {"Page order:", "Редослед на страниците:"},
                 {"Pages per sheet:", "Страници на лист:"},
                 {"Millimeters (mm)", "Милиметри (mm)"},
                 {"Inches (in)", "Инчи (in)"},
                 {"Points (pt)", "Точки (pt)"},
                 {"Pica (P̸)", "Пика (P̸)"},
                 {"Didot (DD)", "Дидо (DD)"},
                 {"Cicero (CC)", "Цицеро (CC)"},
                 {"Custom", "По избор"},
             }},
            {"QPrintDialog",
             {
                 {"Left to Right, Top to Bottom", "Лево кон десно, горе кон долу"},
                 {"Left to Right, Bottom to Top", "Лево кон десно, долу кон горе"},
                 {"Right to Left, Bottom to Top", "Десно кон лево, долу кон горе"},
                 {"Right to Left, Top to Bottom", "Десно кон лево, горе кон долу"},
                 {"Bottom to Top, Left to Right", "Долу кон горе, лево кон десно"},
                 {"Bottom to Top, Right to Left", "Долу кон горе, десно кон лево"},
                 {"Top to Bottom, Left to Right", "Горе кон долу, лево кон десно"},
                 {"Top to Bottom, Right to Left", "Горе кон долу, десно кон лево"},
             }},
        };
        const QString text = QString::fromUtf8(source);
        auto inContext = byContext.find(QString::fromUtf8(context));
        if (inContext != byContext.end()) {
            auto it = inContext->find(text);
            if (it != inContext->end()) return it.value();
        }
        auto it = words.find(text);
        return it == words.end() ? QString() : it.value();
    }
};

// Qt's file model writes a file's type from the desktop's descriptions and its date in the
// system's form, in English here: the file dialogs show the type in Macedonian and the date
// as the program writes dates (dd.mm.yyyy), with the time.
class FileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 2 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3) return files->lastModified(source).toString("dd.MM.yyyy HH:mm");
        const QFileInfo info = files->fileInfo(source);
        if (info.isDir()) return QString("Папка");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QString("Датотека") : suffix.toUpper() + " датотека";
    }
};

void useProgramColumns(QFileDialog& dlg) { dlg.setProxyModel(new FileColumns(&dlg)); }

QString filterText(const std::pair<std::string, std::string>& f) {
    QString desc = qs(f.first), pattern = qs(f.second);
    if (desc.contains('(')) return desc;  // "Text files (*.csv)" already names its pattern
    return QString("%1 (%2)").arg(desc, pattern);
}

}  // namespace

void installTranslations(QApplication& app) {
    static Words words;
    app.removeTranslator(&words);  // installed once, however often the front is installed
    app.installTranslator(&words);
}

void QtFront::showWait(const std::string& text) {
    if (!wait_) {
        auto* box = new QWidget(dialogParent(),
                                Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        box->setObjectName("waitBox");
        box->setAttribute(Qt::WA_ShowWithoutActivating);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(24, 16, 24, 16);
        auto* label = new QLabel(box);
        label->setObjectName("waitText");
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        box->setStyleSheet("QWidget#waitBox { border: 1px solid #808080; background: #ffffe8; }");
        wait_ = box;
    }
    auto* label = wait_->findChild<QLabel*>("waitText");
    label->setText(qs(text));
    wait_->adjustSize();
    QWidget* over = wait_->parentWidget();
    QRect area = over ? over->geometry() : QRect(0, 0, screen().width, screen().height);
    wait_->move(area.center() - QPoint(wait_->width() / 2, wait_->height() / 2));
    wait_->show();
    wait_->raise();
    wait_->repaint();
    // Painted at once: the work the box announces blocks the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtFront::hideWait() {
    if (!wait_) return;
    wait_->hide();
    wait_->deleteLater();
    wait_ = nullptr;
}

std::optional<std::string> QtFront::saveFile(const SaveFileRequest& request) {
    QFileDialog dlg(dialogParent(), qs(request.title), qs(request.initialFolder));
    dlg.setObjectName("saveFileDialog");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
    QStringList filters;
    for (const auto& f : request.filters) filters << filterText(f);
    if (!filters.isEmpty()) dlg.setNameFilters(filters);
    // Only a suffix the caller asked for: a name the caller must get as chosen gets none.
    dlg.setDefaultSuffix(qs(request.defaultSuffix));
    useProgramColumns(dlg);
    if (!request.defaultName.empty()) dlg.selectFile(qs(request.defaultName));
    dlg.setLabelText(QFileDialog::Accept, "&Зачувај");
    dlg.setLabelText(QFileDialog::Reject, "&Откажи");
    dlg.setLabelText(QFileDialog::LookIn, "Папка:");
    dlg.setLabelText(QFileDialog::FileName, "&Име на датотека:");
    dlg.setLabelText(QFileDialog::FileType, "Тип на датотеки:");
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dlg.selectedFiles().first()).toStdString();
}

std::optional<std::string> QtFront::browseFolder(const std::string& title,
                                                 const std::string& initialFolder) {
    QFileDialog dlg(dialogParent(), qs(title), qs(initialFolder));
    dlg.setObjectName("browseFolderDialog");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    useProgramColumns(dlg);
    dlg.setLabelText(QFileDialog::Accept, "&Избери");
    dlg.setLabelText(QFileDialog::Reject, "&Откажи");
    dlg.setLabelText(QFileDialog::LookIn, "Папка:");
    dlg.setLabelText(QFileDialog::FileName, "&Папка:");
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dlg.selectedFiles().first()).toStdString();
}

namespace {

// How long the busy cursor shows at most while the desktop's opener runs, in its 100 ms steps:
// as long as an opener takes to say that no program opens the file, or a program to start.
constexpr int kBusySteps = 80;

// The busy cursor (the pointer with an hourglass) of one opener: shown from its start, taken
// away once, when the opener ends or after kBusySteps.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    void end() {
        if (!on_) return;
        on_ = false;
        QApplication::restoreOverrideCursor();
    }

private:
    bool on_ = true;
};

// Waits for the desktop's opener without holding the program up: xdg-open says by its exit
// status that it failed ("no method available" for a file type no program opens), which can
// take seconds, under the busy cursor; an opener that runs the program it started in its
// foreground ends only when the user closes that program. Reaped when it ends, so that it
// leaves no zombie behind.
void watchOpener(pid_t pid, const std::function<void()>& failed) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(100);
    auto busy = std::make_shared<BusyCursor>();
    auto steps = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, pid, failed, busy, steps] {
        if (++*steps >= kBusySteps) busy->end();
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == 0) return;
        busy->end();
        timer->stop();
        timer->deleteLater();
        const bool opened = done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!opened && failed && !ended()) runGuarded(failed);
    });
    timer->start();
}

}  // namespace

bool QtFront::openWithDesktop(const std::string& target, const std::function<void()>& failedLater) {
    QString t = qs(target);
    if (t.trimmed().isEmpty()) return false;
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    bool isAddress = scheme.match(t).hasMatch() && !QFileInfo::exists(t);
    QUrl url = isAddress ? QUrl(t) : QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath());
    if (!url.isValid()) return false;
    // The desktop's opener, with the address as its one argument and never through a shell.
    // Qt's own desktop services start it without listening to what it says, so a file that no
    // program opens would count as opened; they serve where there is no xdg-open.
    QByteArray arg = url.toString().toLocal8Bit();
    char name[] = "xdg-open";
    char* argv[] = {name, arg.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, name, nullptr, nullptr, argv, environ) != 0)
        return QDesktopServices::openUrl(url);
    watchOpener(pid, failedLater);
    return true;
}

void QtFront::printGrid(Control& grid) { runPrintDialog(grid, dialogParent()); }

}  // namespace ui::qt
