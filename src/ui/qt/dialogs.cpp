// The Qt front's small dialogs: the wait box, the save-file and browse-for-folder dialogs,
// handing an address or a file to the desktop, and the Macedonian words of Qt's own dialogs.
#include "ui/qt/front.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>

namespace ui::qt {

void runPrintDialog(Control& grid, QWidget* parent);  // printdialog.cpp

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Macedonian words for the buttons and labels of Qt's own dialogs and boxes.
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
        Q_UNUSED(context);
        auto it = words.find(QString::fromUtf8(source));
        return it == words.end() ? QString() : it.value();
    }
};

QString filterText(const std::pair<std::string, std::string>& f) {
    QString desc = qs(f.first), pattern = qs(f.second);
    if (desc.contains('(')) return desc;  // "Text files (*.csv)" already names its pattern
    return QString("%1 (%2)").arg(desc, pattern);
}

// "*.csv" -> "csv"; empty for patterns that are not a single extension.
QString suffixOf(const QString& filter) {
    static const QRegularExpression one("\\(\\*\\.([A-Za-z0-9]+)\\)");
    auto m = one.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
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
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        dlg.setDefaultSuffix(suffixOf(filters.first()));
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg,
                         [&dlg](const QString& f) { dlg.setDefaultSuffix(suffixOf(f)); });
    }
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
    dlg.setLabelText(QFileDialog::Accept, "&Избери");
    dlg.setLabelText(QFileDialog::Reject, "&Откажи");
    dlg.setLabelText(QFileDialog::LookIn, "Папка:");
    dlg.setLabelText(QFileDialog::FileName, "&Папка:");
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dlg.selectedFiles().first()).toStdString();
}

bool QtFront::openWithDesktop(const std::string& target) {
    QString t = qs(target);
    if (t.trimmed().isEmpty()) return false;
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    bool isAddress = scheme.match(t).hasMatch() && !QFileInfo::exists(t);
    QUrl url = isAddress ? QUrl(t) : QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath());
    if (!url.isValid()) return false;
    if (QDesktopServices::openUrl(url)) return true;
    // No desktop service (a bare X session): the desktop's opener, with the address as its one
    // argument, never through a shell.
    return QProcess::startDetached("xdg-open", {url.toString()});
}

void QtFront::printGrid(Control& grid) { runPrintDialog(grid, dialogParent()); }

}  // namespace ui::qt
