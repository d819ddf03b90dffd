// The button pictures, compiled into the program from resources/ (see makepictures.cpp).
#include "ui/qt/qtui.h"

#include <QFile>
#include <QHash>

namespace ui::qt {

QIcon picture(const std::string& name) {
    static QHash<QString, QIcon> cache;
    QString n = QString::fromStdString(name);
    auto it = cache.find(n);
    if (it != cache.end()) return it.value();
    QString path = ":/pictures/" + n + ".png";
    QIcon icon = QFile::exists(path) ? QIcon(path) : QIcon();
    cache.insert(n, icon);
    return icon;
}

int pictureSize(const std::string& name) { return name.rfind("img24", 0) == 0 ? 24 : 16; }

}  // namespace ui::qt
