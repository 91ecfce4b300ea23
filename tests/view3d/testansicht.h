#pragma once

#include "view3d/glwireframe.h"

// The view with its drawing steps opened up for the tests, and a count of
// the frames it has drawn.
class Testansicht : public GLWireframe {
public:
    Testansicht(Spur* const* spuren, int anzahlSpuren, Liste* kreuzungen = nullptr)
        : GLWireframe(nullptr, "glbox", nullptr, Qt::WindowFlags())
    {
        setzeModell(spuren, anzahlSpuren, kreuzungen, nullptr);
    }

    using GLWireframe::berechneAusdehnung;
    using GLWireframe::berechneBegrenzung;
    using GLWireframe::erstelleAnzeigeliste;
    using GLWireframe::initializeGL;
    using GLWireframe::resizeGL;
    using GLWireframe::setzeFarbe;
    using GLWireframe::zeichneAmpel;
    using GLWireframe::zeichneFahrzeug;
    using GLWireframe::zeichneKreuzung;
    using GLWireframe::zeichneSpur;
    using GLWireframe::zeichneVerbindung;

    void zeichneBild() { GLWireframe::paintGL(); }

    int bilder = 0;

protected:
    void paintGL() override
    {
        ++bilder;
        GLWireframe::paintGL();
    }
};
