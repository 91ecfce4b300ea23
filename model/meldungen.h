/*
 * Holds every error text the model shows as a compile-time constant, grouped by the class that
 * raises it, as spur.cpp does with new Fehler(...). A message built at run time is made of an
 * Anfang piece, a number and an Ende piece. Parameter errors open with the same line as
 * parameterGrenzen.
 */
#pragma once

// Every message of the traffic model, once, as Latin-1 bytes.
namespace Meldung {

// The longer parameter messages spell this first line out again as a literal, because adjacent
// string literals join at compile time while a pointer constant cannot be joined to one.
constexpr const char* parameterGrenzen = "Parameter ausserhalb zulaessiger Grenzen.\n";

// Spur
constexpr const char* nachfolgerRichtung =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die Richtung eines Nachfolgers ist ausserhalb der zulaessigen Parameter.";
// Thrown by Spur::setzeNachfolger when the turn or the probability is out of range;
// setzeNachfolgerId and gibNachfolgerId throw nachfolgerRichtung instead.
constexpr const char* nachfolgerWahrscheinlichkeit =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die Wahrscheinlichkeit fuer eine nicht existierende Richtung sollte gesetzt werden.";
constexpr const char* abbiegerichtungUnmoeglich =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Es soll eine Abbiegerichtung gesetzt werden, die nicht moeglich ist.";
// Thrown by Spur::gibNachfolger when the turn is out of range or no successor is linked for it.
constexpr const char* spurExistiertNicht =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die gewuenschte Spur existiert nicht.";
// Spur::kapazitaet goes between the two pieces.
constexpr const char* spurVollAnfang = "Auf einer Spur befinden sich mehr als ";
// Both pieces carry the spaces around the number, so the number is written bare between them.
constexpr const char* spurVollEnde = " Fahrzeuge.";
// Thrown by Spur::entferneFahrzeug when the lane is empty or its front vehicle has another id.
constexpr const char* fahrzeugNichtAufSpur =
    "Aus einer Spur soll ein dort nicht befindliches Fahrzeug geloescht werden.";
// Thrown by Spur::holeDurchfahrten for a typ other than 0 to 4.
constexpr const char* fahrzeugtypGrenzen =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Der Typ eines Fahrzeuges liegt ausserhalb der Grenzen.";

// Fahrzeug
constexpr const char* keineSpur = "Ein Fahrzeug befindet sich nicht mehr auf einer Spur.";
constexpr const char* fahrtenbuchUngueltig =
    "Parameterfehler: Es wurde einem Fahrzeug ein ungueltiges Fahrtenbuch uebergeben.";
// The four file messages of an export tell how far it got: not opened, busy elsewhere and left
// alone, incompletely written and left alone, or incompletely written and not restored.
constexpr const char* fahrzeugDateiOeffnen =
    "Die CVS-Datei fuer Fahrzeuge konnte nicht geoeffnet werden.\n";
constexpr const char* fahrzeugDateiBelegt =
    "Die CVS-Datei fuer Fahrzeuge wird gerade von einem anderen Export oder Programm "
    "geschrieben und wurde unveraendert belassen.\n";
constexpr const char* fahrzeugDateiSchreiben =
    "Die CVS-Datei fuer Fahrzeuge konnte nicht vollstaendig geschrieben werden und wurde "
    "unveraendert belassen.\n";
constexpr const char* fahrzeugDateiNichtWiederhergestellt =
    "Die CVS-Datei fuer Fahrzeuge konnte nicht vollstaendig geschrieben und nicht "
    "wiederhergestellt werden.\n";

// Generator
constexpr const char* vorlageTyp =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Der Typ fuer Fahrzeuge in einem Generator entspricht nicht den geforderten Parametern.";
constexpr const char* zufallsbereich =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Der Zufallsgenerator kann nur mit einem Minimum kleiner als dem Maximum einen sinnvolen "
    "Wert ermitteln.";
// Generator::maxFahrzeuge goes between the two pieces.
constexpr const char* zuVieleFahrzeugeAnfang = "In einer Simulation koennen nicht mehr als ";
constexpr const char* zuVieleFahrzeugeEnde = " Fahrzeuge erzeugt werden.";

// Kreuzung
constexpr const char* kreuzungHimmelsrichtung =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die Himmelsrichtung fuer eine Spur in einer Kreuzung entspricht nicht den geforderten "
    "Parametern.";
constexpr const char* kreuzungAbbiegerichtung =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die Abbiegerichtung fuer eine Spur in einer Kreuzung entspricht nicht den geforderten "
    "Parametern.";
constexpr const char* ampelalgorithmusUndefiniert =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Fuer eine Kreuzung soll ein nicht definierter Ampelalgorithmus verwendet werden.";
// These four mirror the vehicle-file messages for the intersection statistics file.
constexpr const char* kreuzungDateiOeffnen =
    "Die CVS-Datei fuer Kreuzungen konnte nicht geoeffnet werden.\n";
constexpr const char* kreuzungDateiBelegt =
    "Die CVS-Datei fuer Kreuzungen wird gerade von einem anderen Export oder Programm "
    "geschrieben und wurde unveraendert belassen.\n";
constexpr const char* kreuzungDateiSchreiben =
    "Die CVS-Datei fuer Kreuzungen konnte nicht vollstaendig geschrieben werden und wurde "
    "unveraendert belassen.\n";
constexpr const char* kreuzungDateiNichtWiederhergestellt =
    "Die CVS-Datei fuer Kreuzungen konnte nicht vollstaendig geschrieben und nicht "
    "wiederhergestellt werden.\n";

}  // namespace Meldung
