/*
 * Checks the built-in picture table and the image source registered with it. The table holds eight
 * pictures in a fixed order, each as qCompress data that unpacks to width times height times four
 * bytes of 32-bit ARGB. An entry with null data and name ends the table. One test reruns the
 * generator into a temporary directory and compares its output with the stored table pixel by
 * pixel, so a stale table fails with a message naming the target that rebuilds it. The source
 * tests check that it is there when tests start, unpacks each picture once, and that registering
 * and removing may be repeated.
 */
#include "app/bildeintrag.h"
#include "app/bildquelle.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct ErwartetesBild {
    const char* name;
    int breite;
    int hoehe;
};

// The windows depend on these names, sizes and this order.
const ErwartetesBild erwarteteBilder[] = {
    {"Truck_front.png", 128, 128}, {"Achtung.png", 128, 128}, {"Truck_front-k.png", 150, 113},
    {"pause.png", 11, 11},         {"play.png", 11, 11},      {"ostrelk-k.png", 200, 100},
    {"stop.png", 11, 11},          {"Truck_rear.png", 200, 184},
};

}  // namespace

TEST(Bildtabelle, JedesBildEntpacktAufBreiteMalHoeheMalVierBytes)
{
    // i walks the table in step with the expected list, so after the loop it points at the
    // terminating entry.
    int i = 0;
    for (const ErwartetesBild& erwartet : erwarteteBilder) {
        SCOPED_TRACE(erwartet.name);
        const Bildeintrag& eintrag = bildtabelle[i++];
        ASSERT_NE(eintrag.daten, nullptr);
        EXPECT_STREQ(eintrag.name, erwartet.name);
        EXPECT_EQ(eintrag.breite, erwartet.breite);
        EXPECT_EQ(eintrag.hoehe, erwartet.hoehe);
        EXPECT_EQ(eintrag.tiefe, 32);
        EXPECT_EQ(eintrag.anzahlFarben, 0);
        EXPECT_EQ(eintrag.farbtabelle, nullptr);
        EXPECT_TRUE(eintrag.alpha);

        // For example, Truck_front.png at 128 by 128 needs 65536 bytes.
        const unsigned bytes = erwartet.breite * erwartet.hoehe * 4;
        // qCompress data starts with the unpacked length as four big-endian bytes, so the data
        // must be longer than this header.
        ASSERT_GT(eintrag.gepackteLaenge, 4);
        // Assembles the header most significant byte first. Both it and the size actually unpacked
        // must equal the pixel byte count.
        const unsigned angegeben = unsigned(eintrag.daten[0]) << 24 | unsigned(eintrag.daten[1]) << 16 |
                                   unsigned(eintrag.daten[2]) << 8 | unsigned(eintrag.daten[3]);
        EXPECT_EQ(angegeben, bytes);
        EXPECT_EQ(unsigned(qUncompress(eintrag.daten, eintrag.gepackteLaenge).size()), bytes);

        const QImage bild = sucheBild(erwartet.name);
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.size(), QSize(erwartet.breite, erwartet.hoehe));
        EXPECT_TRUE(bild.hasAlphaChannel());
    }
    // The entry after the last expected picture must be the empty end marker, so the table holds
    // no ninth picture.
    const Bildeintrag& ende = bildtabelle[i];
    EXPECT_EQ(ende.daten, nullptr);
    EXPECT_EQ(ende.name, nullptr);
    EXPECT_EQ(ende.breite, 0);
}

TEST(Bildtabelle, EntpacktePixelSindDieGezeichnetenArgbWerte)
{
    // The generator stores QRgb values in machine order; reading them as bytes
    // in any other order would swap red and blue. The stop square is opaque
    // dark grey in the middle and transparent in the corner.
    const QImage stop = sucheBild("stop.png");
    // (5, 5) is the middle of the 11-by-11 square, and (0, 0) is its corner.
    EXPECT_EQ(stop.pixel(5, 5), qRgba(32, 32, 32, 255));
    EXPECT_EQ(qAlpha(stop.pixel(0, 0)), 0);
    // The truck's windshield is blue, not red.
    const QImage lkw = sucheBild("Truck_front.png");
    // Blue above red at this point shows that the channels were not swapped when unpacked.
    const QRgb scheibe = lkw.pixel(64, 30);
    EXPECT_GT(qBlue(scheibe), qRed(scheibe));
}

TEST(Bildtabelle, SymboleHabenDurchsichtigenHintergrund)
{
    for (const char* name : {"pause.png", "play.png", "stop.png"}) {
        SCOPED_TRACE(name);
        const QImage bild = sucheBild(name);
        // The four corners of each 11-by-11 symbol must be fully transparent, and the point (4, 5)
        // near the middle must be opaque.
        for (QPoint ecke : {QPoint(0, 0), QPoint(10, 0), QPoint(0, 10), QPoint(10, 10)})
            EXPECT_EQ(qAlpha(bild.pixel(ecke)), 0) << ecke.x() << "," << ecke.y();
        EXPECT_EQ(qAlpha(bild.pixel(4, 5)), 255);
    }
}

TEST(Bildtabelle, NurDerGenaueNameFindetEinBild)
{
    EXPECT_FALSE(sucheBild("play.png").isNull());
    // Other case, a missing extension, surrounding spaces, an empty string and a null string must
    // all miss. The lookup by sucheBild, by the registered source and by bildAusQuelle matches
    // names exactly.
    for (const QString& name : {QString("Play.png"), QString("play.PNG"), QString("play"),
                                QString(" play.png"), QString("play.png "), QString(""), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(sucheBild(name).isNull());
        EXPECT_EQ(registrierteBildquelle()->data(name), nullptr);
        EXPECT_TRUE(bildAusQuelle(name).isNull());
    }
}

TEST(Bildtabelle, GespeicherteTabelleEntsprichtDemErzeuger)
{
    // Compares pixels, not the packed bytes: Qt's raster engine rounds some
    // antialiased edges one step differently depending on the CPU's SIMD path,
    // which changes the zlib stream but nothing anyone could see.
    constexpr int rundung = 1;  // per channel
    QTemporaryDir verzeichnis;
    ASSERT_TRUE(verzeichnis.isValid());
    const QString neu = verzeichnis.filePath("bildtabelle.cpp");
    // BILDERZEUGER is a macro naming the generator program. It writes its table to the temporary
    // file and must exit with 0.
    ASSERT_EQ(QProcess::execute(BILDERZEUGER, {neu}), 0);
    QFile erzeugt(neu);
    ASSERT_TRUE(erzeugt.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(erzeugt.readAll());
    const QString veraltet = "app/pictures/bildtabelle.cpp is stale: rebuild it with the target \"bilder\"";

    int i = 0;
    for (const ErwartetesBild& erwartet : erwarteteBilder) {
        SCOPED_TRACE(erwartet.name);
        // Each entry's initializer must hold width, height, depth 32 and the array bild<i> in that
        // order, and the quoted name at its end.
        EXPECT_TRUE(text.contains(QString("%1, %2, 32, bild%3, ").arg(erwartet.breite).arg(erwartet.hoehe).arg(i)) &&
                    text.contains(QString("\"%1\"}").arg(erwartet.name)))
            << veraltet.toStdString();
        // Captures the comma-separated numbers between the braces of array bild<i>. [^}]* stops at
        // the first closing brace.
        const QRegularExpression feld(QString("bild%1\\[\\] = \\{([^}]*)\\}").arg(i));
        const QRegularExpressionMatch treffer = feld.match(text);
        ASSERT_TRUE(treffer.hasMatch()) << veraltet.toStdString();
        QByteArray gepackt;
        for (const QString& zahl : treffer.captured(1).split(',', Qt::SkipEmptyParts))
            gepackt.append(static_cast<char>(zahl.trimmed().toUInt(nullptr, 16)));
        const QByteArray pixel = qUncompress(gepackt);
        const QImage gespeichert = sucheBild(erwartet.name);
        ASSERT_EQ(pixel.size(), erwartet.breite * erwartet.hoehe * 4) << veraltet.toStdString();
        // The unpacked bytes are read as QRgb values in machine order, the same order the stored
        // table uses.
        const QRgb* neuePixel = reinterpret_cast<const QRgb*>(pixel.constData());
        int abweichend = 0;
        for (int y = 0; y < erwartet.hoehe; ++y)
            for (int x = 0; x < erwartet.breite; ++x) {
                const QRgb a = neuePixel[y * erwartet.breite + x];
                const QRgb b = gespeichert.pixel(x, y);
                // A pixel counts as different when any channel differs by more than rundung. For
                // example, red 120 against 122 counts; 120 against 121 does not.
                abweichend += std::abs(qRed(a) - qRed(b)) > rundung ||
                              std::abs(qGreen(a) - qGreen(b)) > rundung ||
                              std::abs(qBlue(a) - qBlue(b)) > rundung ||
                              std::abs(qAlpha(a) - qAlpha(b)) > rundung;
            }
        EXPECT_EQ(abweichend, 0) << veraltet.toStdString();
        ++i;
    }
}

TEST(Bildquelle, IstVorMainRegistriertUndHaeltBilderFest)
{
    Bildquelle* quelle = registrierteBildquelle();
    ASSERT_NE(quelle, nullptr);
    // data hands out a pointer to the cached image. The same pointer and cacheKey on the second
    // call show the picture was unpacked only once.
    const QImage* erstes = quelle->data("Truck_front.png");
    ASSERT_NE(erstes, nullptr);
    const qint64 schluessel = erstes->cacheKey();
    const QImage* zweites = quelle->data("Truck_front.png");
    EXPECT_EQ(zweites, erstes);
    EXPECT_EQ(zweites->cacheKey(), schluessel) << "unpacked a second time";
    EXPECT_EQ(bildAusQuelle("Truck_front.png").size(), QSize(128, 128));
}

TEST(Bildquelle, RegistrierenUndEntfernenSindEinmalig)
{
    Bildquelle* vorher = registrierteBildquelle();
    // A second registration keeps the source already there instead of installing another.
    registriereBilder();
    EXPECT_EQ(registrierteBildquelle(), vorher);

    // After removal, lookups through the source give null images, and a second removal does
    // nothing.
    entferneBilder();
    EXPECT_EQ(registrierteBildquelle(), nullptr);
    EXPECT_TRUE(bildAusQuelle("play.png").isNull());
    entferneBilder();
    EXPECT_EQ(registrierteBildquelle(), nullptr);

    // Registered again so that later tests in the same process still find the pictures.
    registriereBilder();
    ASSERT_NE(registrierteBildquelle(), nullptr);
    EXPECT_FALSE(bildAusQuelle("play.png").isNull());
}
