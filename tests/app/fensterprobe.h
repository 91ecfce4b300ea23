#pragma once

#include "app/hauptfenster.h"
#include "dialogbediener.h"
#include "skriptrueckfragen.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Two lanes in a row, an intersection on the first, and a generator that
// releases three cars onto it, one a second.
constexpr const char* kleinesSzenario = R"(<?xml version="1.0"?>
<szenario>
  <spur id="1" laenge="1000" ausrichtung="HOR" richtung="LTOR" x="0" y="0" z="0" maximaleGeschwindigkeit="50">
    <nachfolger id="2" richtung="MITTE" wahrscheinlichkeit="1"/>
  </spur>
  <spur id="2" laenge="1000" ausrichtung="HOR" richtung="LTOR" x="1000" y="0" z="0" maximaleGeschwindigkeit="50"/>
  <generator id="1" spurID="1" fahrzeugAnzahl="3" erstellzeit="1">
    <fahrzeug typ="PKW" laenge="4" lebensdauer="-1" beschleunigungPositiv="2" beschleunigungNegativ="-4"
              hoechstgeschwindigkeit="50" rot="200" gruen="0" blau="0"/>
  </generator>
  <kreuzung id="1" westenMitte="1" ampelalgorithmus="1"/>
</szenario>
)";

// Lane 7 has no length.
constexpr const char* kaputtesSzenario = R"(<?xml version="1.0"?>
<szenario>
  <spur id="7" laenge="0" ausrichtung="HOR" richtung="LTOR" maximaleGeschwindigkeit="50"/>
</szenario>
)";

// What the controls show; the three states of the window.
struct Zustand {
    bool timer;
    bool play;
    bool pause;
    bool stop;
    bool exportKnopf;
    bool exportEintrag;   // "&Exportieren..."
    bool ansichtEintrag;  // "&Ansicht zurücksetzen"

    bool operator==(const Zustand& o) const
    {
        return timer == o.timer && play == o.play && pause == o.pause && stop == o.stop &&
               exportKnopf == o.exportKnopf && exportEintrag == o.exportEintrag &&
               ansichtEintrag == o.ansichtEintrag;
    }
};

inline void PrintTo(const Zustand& z, std::ostream* aus)
{
    *aus << "{timer " << z.timer << ", play " << z.play << ", pause " << z.pause << ", stop " << z.stop
         << ", export " << z.exportKnopf << "/" << z.exportEintrag << ", ansicht " << z.ansichtEintrag << "}";
}

constexpr Zustand keinSzenario{false, false, false, false, false, false, false};
constexpr Zustand geladen{false, true, false, false, true, true, true};
constexpr Zustand laeuft{true, false, true, true, true, true, true};

// A shown main window in a temporary working directory ("error.log" and the
// statistics land there), with scripted file dialogs and every modal dialog
// answered.
class Fensterprobe : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the file into the working directory and returns its absolute path.
    QString schreibe(const QString& name, const QByteArray& inhalt);
    QString pfad(const QString& name) const;
    // Chooses datei in the open dialog.
    void importiere(const QString& datei);
    Zustand zustand() const;
    bool eintragAktiv(QMenu* menu, int id) const;

    QTemporaryDir verzeichnis;
    QString vorher;
    Dialogbediener bediener;
    SkriptRueckfragen rueckfragen;
    std::unique_ptr<Hauptfenster> fenster;
};
