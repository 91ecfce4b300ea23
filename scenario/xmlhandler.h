#pragma once

#include <QXmlDefaultHandler>

#include <string>

class Generator;
class Liste;
class Spur;

// Third pass: builds the scenario from the start tags, in document order.
// Attributes are checked in the order they stand in; the first bad one ends
// the element and the load. The handler owns nothing: lanes go into the lane
// array, generators and intersections into the controller's lists.
class XmlHandler : public QXmlDefaultHandler {
public:
    static constexpr int maxSpurId = 1000000;              // id-table cap, named in its message
    static constexpr int maxFahrtenbucheintraege = 10000;  // per generator, named in its message
    // Far beyond any road network. At about 230 and 470 bytes each they leave
    // most of a run's 2 GB to the lanes and vehicles; named in their messages.
    static constexpr int maxGeneratoren = 100000;
    static constexpr int maxKreuzungen = 100000;

    // spuren has spurPlaetze entries, spurIndex hoechsteSpurId + 1; all borrowed.
    XmlHandler(Spur** spuren, int* spurIndex, Liste* generatoren, Liste* kreuzungen,
               Liste* fahrzeuge, int spurPlaetze, int hoechsteSpurId);

    // Handles one start tag; returns true. Throws Fehler* at the first failed
    // check; what earlier elements built stays.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& atts) override;

    Spur** spuren;
    int* spurIndex;        // lane id -> index in spuren, -1 = not built (yet)
    Liste* generatoren;
    Liste* kreuzungen;
    Liste* fahrzeuge;      // handed to every generator
    int anzahlSpuren = 0;  // lanes built, also the index of the next one
    // The four generator values carry over from one generator element to the next.
    int generatorAnzahl = 0;
    int generatorSpurId = 0;
    int generatorKennung = 0;
    double generatorErstellzeit = 0.0;  // s
    Generator* aktuellerGenerator = nullptr;  // filled by fahrzeug and fahrtenbucheintrag
    std::string generatorIdText;
    std::string spurIdText;

private:
    void beginneSpur(const QXmlAttributes& atts);
    void beginneNachfolger(const QXmlAttributes& atts);
    void beginneGenerator(const QXmlAttributes& atts);
    void beginneFahrzeug(const QXmlAttributes& atts);
    void beginneFahrtenbucheintrag(const QXmlAttributes& atts);
    void beginneKreuzung(const QXmlAttributes& atts);

    // The lane a generator or intersection names, or null when no earlier
    // spur element built one with that id.
    Spur* gebauteSpur(int id) const;

    const int spurPlaetze;
    const int hoechsteSpurId;
    // Whether any generator element has given the value yet; a first
    // generator without one of them has nothing to carry over.
    bool generatorAnzahlGelesen = false;
    bool generatorSpurIdGelesen = false;
    bool generatorKennungGelesen = false;
    bool generatorErstellzeitGelesen = false;
};
