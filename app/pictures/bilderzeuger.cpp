// Draws the program's built-in pictures and writes them as the packed table
// bildtabelle, a C++ source that is committed so that building the program
// needs no picture files. Run it through the build target "bilder".

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QColor umriss(40, 40, 40);

// Truck seen from the front, filling a box of 100 × 100 units.
void lkwVorn(QPainter& p)
{
    p.setPen(QPen(umriss, 1.5));
    // wheels behind the bumper
    p.setBrush(QColor(25, 25, 25));
    p.drawRoundedRect(QRectF(12, 80, 17, 18), 3, 3);
    p.drawRoundedRect(QRectF(71, 80, 17, 18), 3, 3);
    // mirrors on their arms
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(6, 24, 6, 3));
    p.drawRect(QRectF(88, 24, 6, 3));
    p.drawRoundedRect(QRectF(1, 16, 6, 18), 2, 2);
    p.drawRoundedRect(QRectF(93, 16, 6, 18), 2, 2);
    // cab
    QLinearGradient lack(0, 8, 0, 84);
    lack.setColorAt(0, QColor(222, 70, 52));
    lack.setColorAt(1, QColor(160, 36, 28));
    p.setBrush(lack);
    p.drawRoundedRect(QRectF(10, 6, 80, 76), 8, 8);
    // sun visor
    p.setBrush(QColor(70, 70, 70));
    p.drawRoundedRect(QRectF(13, 4, 74, 7), 3, 3);
    // windshield
    QLinearGradient glas(0, 14, 0, 44);
    glas.setColorAt(0, QColor(190, 228, 248));
    glas.setColorAt(1, QColor(80, 150, 200));
    p.setBrush(glas);
    p.drawPolygon(QPolygonF({QPointF(16, 14), QPointF(84, 14), QPointF(81, 44), QPointF(19, 44)}));
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.drawLine(QPointF(30, 43), QPointF(46, 33));
    p.drawLine(QPointF(56, 43), QPointF(72, 33));
    // grille with slats
    p.setPen(QPen(umriss, 1.5));
    p.setBrush(QColor(55, 55, 55));
    p.drawRoundedRect(QRectF(28, 50, 44, 24), 3, 3);
    p.setPen(QPen(QColor(150, 150, 150), 1.5));
    for (double y = 55; y < 72; y += 5)
        p.drawLine(QPointF(31, y), QPointF(69, y));
    // headlights
    p.setPen(QPen(umriss, 1.5));
    p.setBrush(QColor(255, 246, 180));
    p.drawRoundedRect(QRectF(13, 54, 12, 9), 2, 2);
    p.drawRoundedRect(QRectF(75, 54, 12, 9), 2, 2);
    p.setBrush(QColor(255, 170, 0));
    p.drawRect(QRectF(13, 65, 12, 4));
    p.drawRect(QRectF(75, 65, 12, 4));
    // bumper
    p.setBrush(QColor(120, 120, 120));
    p.drawRoundedRect(QRectF(7, 76, 86, 9), 2, 2);
}

// Truck seen from behind, filling a box of 100 × 92 units.
void lkwHinten(QPainter& p)
{
    p.setPen(QPen(umriss, 1));
    // wheels and mud flaps
    p.setBrush(QColor(25, 25, 25));
    p.drawRoundedRect(QRectF(10, 74, 20, 17), 3, 3);
    p.drawRoundedRect(QRectF(70, 74, 20, 17), 3, 3);
    p.drawRect(QRectF(9, 80, 22, 10));
    p.drawRect(QRectF(69, 80, 22, 10));
    // box body
    QLinearGradient blech(0, 4, 0, 74);
    blech.setColorAt(0, QColor(238, 238, 238));
    blech.setColorAt(1, QColor(190, 190, 190));
    p.setBrush(blech);
    p.drawRoundedRect(QRectF(5, 3, 90, 71), 3, 3);
    // doors, hinges and locking rods
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawRect(QRectF(9, 7, 41, 63));
    p.drawRect(QRectF(50, 7, 41, 63));
    p.setBrush(QColor(90, 90, 90));
    for (double y : {14.0, 38.0, 62.0}) {
        p.drawRect(QRectF(6, y, 5, 3));
        p.drawRect(QRectF(89, y, 5, 3));
    }
    for (double x : {44.0, 55.0}) {
        p.drawRect(QRectF(x, 9, 1.5, 59));
        p.drawRect(QRectF(x - 1, 36, 3.5, 6));
    }
    // underride guard, lights and number plate
    p.setPen(QPen(umriss, 1));
    p.setBrush(QColor(70, 70, 70));
    p.drawRect(QRectF(14, 76, 72, 4));
    p.setBrush(QColor(210, 30, 30));
    p.drawRoundedRect(QRectF(6, 64, 11, 6), 1, 1);
    p.drawRoundedRect(QRectF(83, 64, 11, 6), 1, 1);
    p.setBrush(QColor(255, 160, 0));
    p.drawRect(QRectF(18, 65, 5, 4));
    p.drawRect(QRectF(77, 65, 5, 4));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(39, 81, 22, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 60, 170));
    p.drawRect(QRectF(39.5, 81.5, 3, 6));
    p.setBrush(QColor(30, 30, 30));
    for (double x = 45; x < 59; x += 3.5)
        p.drawRect(QRectF(x, 83, 2, 3));
}

// A yellow warning triangle with an exclamation mark, the truck in front of it.
void achtung(QPainter& p)
{
    QPolygonF dreieck({QPointF(58, 8), QPointF(112, 104), QPointF(4, 104)});
    p.setPen(QPen(QColor(30, 30, 30), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 212, 0));
    p.drawPolygon(dreieck);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    QPainterPath strich;
    strich.moveTo(52, 38);
    strich.lineTo(64, 38);
    strich.lineTo(61, 76);
    strich.lineTo(55, 76);
    strich.closeSubpath();
    p.drawPath(strich);
    p.drawEllipse(QPointF(58, 88), 6, 6);

    p.save();
    p.translate(74, 74);
    p.scale(0.52, 0.52);
    lkwVorn(p);
    p.restore();
}

// The maker's mark: a crossing of two roads on a blue badge with a traffic light.
void logo(QPainter& p)
{
    p.setPen(Qt::NoPen);
    QLinearGradient grund(0, 0, 0, 100);
    grund.setColorAt(0, QColor(36, 78, 130));
    grund.setColorAt(1, QColor(20, 44, 80));
    p.setBrush(grund);
    p.drawRoundedRect(QRectF(2, 2, 196, 96), 16, 16);
    // the roads
    p.setBrush(QColor(95, 100, 110));
    p.drawRect(QRectF(14, 40, 172, 20));
    p.drawRect(QRectF(90, 8, 20, 84));
    p.setPen(QPen(Qt::white, 2, Qt::DashLine));
    p.drawLine(QPointF(16, 50), QPointF(88, 50));
    p.drawLine(QPointF(112, 50), QPointF(184, 50));
    p.drawLine(QPointF(100, 10), QPointF(100, 38));
    p.drawLine(QPointF(100, 62), QPointF(100, 90));
    // a traffic light at the corner
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(QRectF(122, 10, 14, 34), 4, 4);
    const QColor lichter[] = {QColor(220, 40, 40), QColor(240, 190, 30), QColor(40, 200, 80)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lichter[i]);
        p.drawEllipse(QPointF(129, 16 + 11 * i), 4, 4);
    }
    // vehicles on their way
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 40));
    p.drawRoundedRect(QRectF(36, 43, 18, 6), 2, 2);
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(QRectF(146, 51, 14, 6), 2, 2);
    p.setBrush(QColor(120, 210, 255));
    p.drawRoundedRect(QRectF(102, 70, 6, 14), 2, 2);
}

const QColor symbolfarbe(32, 32, 32);

void pause(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(symbolfarbe);
    p.drawRect(QRectF(2, 1, 3, 9));
    p.drawRect(QRectF(6, 1, 3, 9));
}

void play(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(symbolfarbe);
    p.drawPolygon(QPolygonF({QPointF(2, 1), QPointF(10, 5.5), QPointF(2, 10)}));
}

void stop(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(symbolfarbe);
    p.drawRect(QRectF(2, 2, 7, 7));
}

struct Bild {
    const char* name;
    int breite;
    int hoehe;
    std::function<void(QPainter&)> zeichnen;
};

QImage zeichne(const Bild& bild)
{
    QImage leinwand(bild.breite, bild.hoehe, QImage::Format_ARGB32_Premultiplied);
    leinwand.fill(Qt::transparent);
    QPainter p(&leinwand);
    p.setRenderHint(QPainter::Antialiasing);
    bild.zeichnen(p);
    p.end();
    return leinwand.convertToFormat(QImage::Format_ARGB32);
}

QByteArray pixelBytes(const QImage& bild)
{
    QByteArray bytes;
    for (int zeile = 0; zeile < bild.height(); ++zeile)
        bytes.append(reinterpret_cast<const char*>(bild.constScanLine(zeile)), bild.width() * 4);
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: bilderzeuger <ausgabe.cpp>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // Table order and sizes are what the windows expect.
    const std::vector<Bild> bilder = {
        {"Truck_front.png", 128, 128, [](QPainter& p) { p.translate(4, 2); p.scale(1.2, 1.2); lkwVorn(p); }},
        {"Achtung.png", 128, 128, achtung},
        {"Truck_front-k.png", 150, 113,
         [](QPainter& p) { p.translate(23.5, 3); p.scale(1.03, 1.07); lkwVorn(p); }},
        {"pause.png", 11, 11, pause},
        {"play.png", 11, 11, play},
        {"ostrelk-k.png", 200, 100, logo},
        {"stop.png", 11, 11, stop},
        {"Truck_rear.png", 200, 184, [](QPainter& p) { p.scale(2, 2); lkwHinten(p); }},
    };

    QFile datei(QString::fromLocal8Bit(argv[1]));
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "bilderzeuger: %s kann nicht geschrieben werden\n", argv[1]);
        return 1;
    }
    QTextStream aus(&datei);
    aus << "// Generated by app/pictures/bilderzeuger (build target \"bilder\"); do not edit.\n"
           "// Each picture: width x height pixels 0xAARRGGBB in machine byte order, qCompress form.\n\n"
           "#include \"app/bildeintrag.h\"\n\nnamespace {\n";
    std::vector<int> laengen;
    for (size_t i = 0; i < bilder.size(); ++i) {
        const QByteArray gepackt = qCompress(pixelBytes(zeichne(bilder[i])), 9);
        laengen.push_back(gepackt.size());
        aus << "\n// " << bilder[i].name << "\nconst unsigned char bild" << i << "[] = {";
        for (int j = 0; j < gepackt.size(); ++j) {
            if (j % 16 == 0)
                aus << "\n   ";
            aus << " 0x" << QString::number(uchar(gepackt[j]), 16).rightJustified(2, '0') << ",";
        }
        aus << "\n};\n";
    }
    aus << "\n}  // namespace\n\nconst Bildeintrag bildtabelle[] = {\n";
    for (size_t i = 0; i < bilder.size(); ++i)
        aus << "    {" << bilder[i].breite << ", " << bilder[i].hoehe << ", 32, bild" << i << ", "
            << laengen[i] << ", 0, nullptr, true, \"" << bilder[i].name << "\"},\n";
    aus << "    {0, 0, 0, nullptr, 0, 0, nullptr, false, nullptr},\n};\n";
    aus.flush();
    return datei.error() == QFile::NoError ? 0 : 1;
}
