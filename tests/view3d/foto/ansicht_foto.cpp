// Saves a picture of the 3D view of a scenario after a number of ticks:
//   ansicht_foto datei.xml takte bild.png [zoom schwenkX schwenkY kippen drehen groesse]
// The camera starts at the factory view; zoom and the two pan steps are in
// the units of the view's slots, kippen and drehen in degrees about x and z.
// docs/ansicht.png, from the build directory under a virtual display:
//   tests/view3d/ansicht_foto ../beispiele/kreuzung.xml 900 ../docs/ansicht.png 94 0 -188 -40 20
#include "model/fehler.h"
#include "scenario/verkehrsraum.h"
#include "view3d/glwireframe.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr,
                     "Aufruf: %s datei.xml takte bild.png [zoom schwenkX schwenkY kippen drehen groesse]\n",
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    auto zahl = [&](int i, double vorgabe) { return argc > i ? std::atof(argv[i]) : vorgabe; };
    const int takte = std::atoi(argv[2]);
    const int groesse = static_cast<int>(zahl(9, 800));

    Verkehrsraum raum;
    try {
        raum.laden(QFile::encodeName(QString::fromLocal8Bit(argv[1])).toStdString());
        for (int i = 0; i < takte; ++i)
            raum.antakten();
    } catch (Fehler* fehler) {
        std::fprintf(stderr, "%s\n", fehler->gibMeldung().c_str());
        delete fehler;
        return 1;
    }

    GLWireframe ansicht(nullptr, "glbox", nullptr, Qt::WindowFlags());
    ansicht.setzeModell(raum.spuren, raum.anzahlSpuren, raum.kreuzungen, raum.fahrzeuge);
    ansicht.resize(groesse, groesse);
    ansicht.show();
    if (!QTest::qWaitForWindowExposed(&ansicht))
        return 1;
    ansicht.ladeWerkseinstellungen();
    ansicht.setzeZoom(zahl(4, 0));
    ansicht.setzeTranslationImpulse(zahl(5, 0), zahl(6, 0));
    ansicht.setzeXRotation(zahl(7, 0));
    ansicht.setzeZRotation(zahl(8, 0));
    ansicht.updateGL();
    const QImage bild = ansicht.grabFrameBuffer();
    return bild.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
