// Paints the program's button pictures (16 and 24 pixel PNG files) into a folder.
//
// The pictures are simple, drawn shapes: a tick, a cross, a plus, a pencil, a bin, arrows, a
// magnifier, sheets with a word on them, a printer, a funnel. Run by hand when a picture is
// added or changed:  vimarel_makepictures <folder>   (QT_QPA_PLATFORM=offscreen works).
// The PNG files it writes are kept in the repository and compiled into the program.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// Colours shared by the drawings below; kPaper is the white used for sheet and floppy fills and
// for the stripes on the bin.
const QColor kGreen(30, 150, 50), kRed(200, 30, 30), kBlue(30, 90, 190), kDark(60, 60, 60),
    kPaper(255, 255, 255), kYellow(240, 190, 40), kWood(170, 110, 50);

// Every picture is drawn on a 24 by 24 grid; the 16 pixel ones are the same drawing scaled.
using Draw = std::function<void(QPainter&)>;

// Round caps and joins keep the ends and corners of thick strokes rounded, so the 3.6 wide tick
// and cross have no square ends.
QPen pen(const QColor& c, double w) {
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

void tick(QPainter& p) {
    p.setPen(pen(kGreen, 3.6));
    p.drawPolyline(QPolygonF({{4, 13}, {10, 19}, {20, 5}}));
}

void cross(QPainter& p) {
    p.setPen(pen(kRed, 3.6));
    p.drawLine(QPointF(5, 5), QPointF(19, 19));
    p.drawLine(QPointF(19, 5), QPointF(5, 19));
}

void plus(QPainter& p) {
    p.setPen(pen(kGreen, 4.0));
    p.drawLine(QPointF(12, 4), QPointF(12, 20));
    p.drawLine(QPointF(4, 12), QPointF(20, 12));
}

// The pencil is drawn upright around the origin, then turned 45 degrees about the grid's centre
// (12, 12). save() and restore() keep that turn off any drawing that follows. The red cap (y -11
// to -8) overlaps the top of the yellow body (y -10 to 4), and the point runs from y 4 to 10.
void pencil(QPainter& p) {
    p.save();
    p.translate(12, 12);
    p.rotate(45);
    p.setPen(pen(kDark, 1.0));
    p.setBrush(kYellow);
    p.drawRect(QRectF(-3, -10, 6, 14));
    p.setBrush(QColor(240, 200, 160));
    p.drawPolygon(QPolygonF({{-3, 4}, {3, 4}, {0, 10}}));
    p.setBrush(kRed);
    p.drawRect(QRectF(-3, -11, 6, 3));
    p.restore();
}

void bin(QPainter& p) {
    p.setPen(pen(kDark, 1.4));
    p.setBrush(QColor(150, 150, 160));
    p.drawPolygon(QPolygonF({{6, 7}, {18, 7}, {17, 21}, {7, 21}}));
    p.drawLine(QPointF(4, 5), QPointF(20, 5));
    p.drawLine(QPointF(10, 3), QPointF(14, 3));
    p.setPen(pen(kPaper, 1.2));
    // Three white stripes at x 9.5, 12 and 14.5, from y 10 to 18, inside the bin's body, which
    // spans x 7 to 17.
    for (double x : {9.5, 12.0, 14.5}) p.drawLine(QPointF(x, 10), QPointF(x, 18));
}

// Left-pointing arrows reuse the right-pointing shape mirrored. translate(24, 0) followed by
// scale(-1, 1) maps x to 24 - x, so a tip at 20 lands at 4. With a bar the tip stops at 17, so the
// bar from x 18 to 21 stands clear of it.
void arrow(QPainter& p, bool right, bool bar) {
    p.save();
    if (!right) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    p.setPen(pen(kBlue.darker(130), 1.0));
    p.setBrush(kBlue);
    double tip = bar ? 17 : 20;
    p.drawPolygon(QPolygonF({{5, 4}, {tip, 12}, {5, 20}}));
    if (bar) p.drawRect(QRectF(18, 4, 3, 16));
    p.restore();
}

void magnifier(QPainter& p) {
    p.setPen(pen(kDark, 2.4));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(pen(kWood, 4.0));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
}

void funnel(QPainter& p) {
    p.setPen(pen(kDark, 1.2));
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({{3, 4}, {21, 4}, {14, 12}, {14, 20}, {10, 22}, {10, 12}}));
}

void floppy(QPainter& p) {
    p.setPen(pen(kDark, 1.2));
    p.setBrush(kBlue);
    p.drawRect(QRectF(3, 3, 18, 18));
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 3, 10, 7));
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(6, 14, 12, 7));
}

// A sheet of paper with a folded corner and a short word on it.
void sheet(QPainter& p, const QString& word, const QColor& ink, int px) {
    p.setPen(pen(kDark, 1.0));
    p.setBrush(kPaper);
    // The outline cuts the top right corner from (16, 1.5) to (20.5, 6); the polyline after it
    // draws the fold inside that corner.
    p.drawPolygon(QPolygonF({{4, 1.5}, {16, 1.5}, {20.5, 6}, {20.5, 22.5}, {4, 22.5}}));
    p.drawPolyline(QPolygonF({{16, 1.5}, {16, 6}, {20.5, 6}}));
    // px is a pixel size on the 24 grid, scaled down with everything else for smaller images. The
    // word is centred in the band from y 8 to 20.
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(px);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(0, 8, 24, 12), Qt::AlignCenter, word);
}

void printer(QPainter& p) {
    p.setPen(pen(kDark, 1.0));
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 2, 12, 8));
    p.setBrush(QColor(120, 120, 130));
    p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 15, 12, 7));
    p.setPen(pen(kDark, 0.8));
    p.drawLine(QPointF(8, 18), QPointF(16, 18));
    p.drawLine(QPointF(8, 20), QPointF(14, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(19, 12), 1.2, 1.2);
}

void calculator(QPainter& p) {
    p.setPen(pen(kDark, 1.0));
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
    p.setBrush(QColor(190, 230, 190));
    p.drawRect(QRectF(6.5, 4.5, 11, 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF(6.5 + c * 4, 11 + r * 3.6, 2.8, 2.4));
}

void import(QPainter& p) {
    // The sheet is drawn with no word, and a green arrow is laid over its left half.
    sheet(p, "", kDark, 1);
    p.setPen(pen(kGreen.darker(110), 1.0));
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({{1, 10}, {9, 10}, {9, 6}, {16, 13}, {9, 20}, {9, 16}, {1, 16}}));
}

// The image starts transparent, so anything not drawn stays clear. Scaling by size / 24 maps the
// grid onto the image: at 16 pixels the factor is 2/3, so the grid point (12, 12) lands at (8, 8).
QImage paint(const Draw& draw, int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 24.0, size / 24.0);
    draw(p);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    // The application object exists before anything else, so fonts and painting are available. A
    // missing or extra argument ends with exit code 2; folder or file failures end with 1.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vimarel_makepictures <folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the folder and any missing parents; it also succeeds when the folder
    // already exists.
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "cannot make folder %s\n", argv[1]);
        return 1;
    }
    // Name without the size prefix -> drawing; sizes wanted for it.
    struct Picture {
        Draw draw;
        std::vector<int> sizes;
    };
    // A std::map keeps the names sorted, so files are written in name order. Arrows and View come
    // only at 16 pixels; the sheets, Print, Calc and Import come only at 24.
    std::map<QString, Picture> pictures = {
        {"OK", {tick, {16, 24}}},
        {"Cancel", {cross, {16, 24}}},
        {"Add", {plus, {16, 24}}},
        {"Edit", {pencil, {16, 24}}},
        {"Delete", {bin, {16, 24}}},
        {"Next", {[](QPainter& p) { arrow(p, true, false); }, {16}}},
        {"Previous", {[](QPainter& p) { arrow(p, false, false); }, {16}}},
        {"First", {[](QPainter& p) { arrow(p, false, true); }, {16}}},
        {"Last", {[](QPainter& p) { arrow(p, true, true); }, {16}}},
        {"View", {magnifier, {16}}},
        {"Filter", {funnel, {16, 24}}},
        {"Save", {floppy, {16, 24}}},
        {"Txt", {[](QPainter& p) { sheet(p, "CSV", kBlue, 6); }, {24}}},
        {"Excel", {[](QPainter& p) { sheet(p, "X", kGreen, 11); }, {24}}},
        {"XML", {[](QPainter& p) { sheet(p, "XML", kRed, 6); }, {24}}},
        {"Print", {printer, {24}}},
        {"Calc", {calculator, {24}}},
        {"Import", {import, {24}}},
    };
    // On success this reaches 25: seven names at two sizes and eleven at one.
    int written = 0;
    for (const auto& [name, pic] : pictures) {
        for (int size : pic.sizes) {
            // The file name is "img", the size and the name, e.g. "img16OK.png" or
            // "img24Save.png". pictureSize in pictures.cpp reads the "img24" prefix of such names.
            QString file = dir.filePath(QString("img%1%2.png").arg(size).arg(name));
            // The first failed write ends the run; files already written stay in the folder.
            if (!paint(pic.draw, size).save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
            ++written;
        }
    }
    std::printf("%d pictures written to %s\n", written, qPrintable(dir.absolutePath()));
    return 0;
}
