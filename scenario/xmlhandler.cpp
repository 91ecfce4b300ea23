/*
 * Builds the scenario model from SAX start tags. startElement looks up each qualified name in a
 * table and passes the attributes to one builder per element kind. Each builder reads the
 * attributes in list order, refuses a bad value by throwing a heap-allocated Fehler, and only then
 * creates its object. Lanes fill the caller's array front to back and record their slot in
 * spurIndex by id. Generators and intersections look lanes up through gebauteSpur, so a lane must
 * come before anything that names it, except a successor. The last lane built and the last
 * generator built are the parents of later successor, vehicle and logbook elements.
 */
#include "scenario/xmlhandler.h"

#include "model/fehler.h"
#include "model/generator.h"
#include "model/kreuzung.h"
#include "model/liste.h"
#include "model/spur.h"
#include "model/typen.h"
#include "model/vektor.h"
#include "model/zahlformat.h"
#include "scenario/attributwert.h"
#include "scenario/meldungen.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace M = SzenarioMeldung;

namespace {

// One tag per element kind the reader builds; elemente maps tag names to these tags for the switch
// in startElement.
enum class Element { Spur, Nachfolger, Generator, Fahrzeug, Fahrtenbucheintrag, Kreuzung };

// Names are compared with the qualified name exactly and case-sensitively, so a prefixed tag such
// as s:spur is ignored.
const struct {
    const char* name;
    Element element;
} elemente[] = {
    {"spur", Element::Spur},
    {"nachfolger", Element::Nachfolger},
    {"generator", Element::Generator},
    {"fahrzeug", Element::Fahrzeug},
    {"fahrtenbucheintrag", Element::Fahrtenbucheintrag},
    {"kreuzung", Element::Kreuzung},
};

struct Schluesselwort {
    const char* wort;
    int wert;
};

// The values come from the model's constants; schluesselwort copies the matching value into the
// caller's int.
const Schluesselwort ausrichtungen[] = {{"HOR", HOR}, {"VER", VER}};
// The direction is +1 or -1 whatever the orientation: LTOR and UP both read as 1, so a vertical
// lane given LTOR is accepted.
const Schluesselwort spurRichtungen[] = {{"LTOR", 1}, {"UP", 1}, {"RTOL", -1}, {"DOWN", -1}};
const Schluesselwort abbiegerichtungen[] = {{"LINKS", LINKS}, {"MITTE", MITTE}, {"RECHTS", RECHTS}};
const Schluesselwort fahrzeugtypen[] = {{"PKW", PKW}, {"BUS", BUS}, {"LKW", LKW}, {"BIKE", BIKE}};

// The twelve lane slots of an intersection, in the order they are set.
const struct {
    // The attribute name of the slot. The slot's index in this table is also its index into
    // spurIds in beginneKreuzung.
    const char* name;
    int seite;
    int abbiegen;
} kreuzungsspuren[] = {
    {"nordenLinks", NORDEN, LINKS},
    {"nordenMitte", NORDEN, MITTE},
    {"nordenRechts", NORDEN, RECHTS},
    {"ostenLinks", OSTEN, LINKS},
    {"ostenMitte", OSTEN, MITTE},
    {"ostenRechts", OSTEN, RECHTS},
    {"suedenLinks", SUEDEN, LINKS},
    {"suedenMitte", SUEDEN, MITTE},
    {"suedenRechts", SUEDEN, RECHTS},
    {"westenLinks", WESTEN, LINKS},
    {"westenMitte", WESTEN, MITTE},
    {"westenRechts", WESTEN, RECHTS},
};
// Twelve, derived from the table, so spurIds and both loops in beginneKreuzung follow any change
// to the table.
constexpr int anzahlKreuzungsspuren = sizeof kreuzungsspuren / sizeof kreuzungsspuren[0];

// Whole-text comparison as strcmp does it; false leaves wert alone.
template <std::size_t N>
bool schluesselwort(const Schluesselwort (&tabelle)[N], const std::string& text, int& wert)
{
    // Compares case-sensitively: "hor" matches no entry, so the caller raises its message and wert
    // keeps its old value.
    for (const Schluesselwort& eintrag : tabelle) {
        if (std::strcmp(eintrag.wort, text.c_str()) == 0) {
            wert = eintrag.wert;
            return true;
        }
    }
    return false;
}

// "12abc" reads as 12 and "abc" as 0, and the builders treat 0 as an empty value.
int ganzzahl(const std::string& text)
{
    return Attributwert::leseGanzzahl(text.c_str());
}

// A text that holds no number reads as 0.0, and the builders treat exactly 0.0 as an empty value.
double zahl(const std::string& text)
{
    return Attributwert::leseZahl(text.c_str());
}

// Every refusal goes through here. The Fehler is allocated with new, so whoever catches the
// pointer must delete it, as beginneKreuzung does.
[[noreturn]] void melde(const std::string& meldung)
{
    throw new Fehler(meldung);
}

// One attribute at a time, in the order of the list.
class Attribute {
public:
    // Holds only a reference, so the attribute list must outlive this cursor; it does, because
    // both last for one start tag.
    explicit Attribute(const QXmlAttributes& atts) : atts(atts) {}
    // i starts at -1, so the first call moves to index 0, and an empty list ends the loop at once.
    // The accessors are valid only after weiter() has returned true.
    bool weiter() { return ++i < atts.length(); }
    // Compares the local name, whereas elements are matched by their qualified name.
    bool ist(const char* name) const { return atts.localName(i) == QLatin1String(name); }
    std::string name() const { return Attributwert::text(atts.localName(i)); }
    std::string wert() const { return Attributwert::text(atts.value(i)); }

private:
    const QXmlAttributes& atts;
    int i = -1;
};

// A real read as atof does, refused when it is not finite: nan and inf pass
// every later check unnoticed and stall or break the run. The message names the
// attribute and its owner, the owner's piece followed by its id text.
double endlicheZahl(const Attribute& a, const char* eigner, const std::string& idText)
{
    // "1e400" overflows to inf and "nan" reads as NaN; both fail isfinite and raise the message.
    const double wert = zahl(a.wert());
    if (!std::isfinite(wert))
        melde(M::attribut + a.name() + eigner + idText + M::keineEndlicheZahl);
    return wert;
}

}  // namespace

// spurPlaetze is the number of lane slots in the array, and hoechsteSpurId is the largest index at
// which spurIndex is read or written. The pointers are borrowed, and everything built is stored
// into them.
XmlHandler::XmlHandler(Spur** spuren, int* spurIndex, Liste* generatoren, Liste* kreuzungen,
                       Liste* fahrzeuge, int spurPlaetze, int hoechsteSpurId)
    : spuren(spuren),
      spurIndex(spurIndex),
      generatoren(generatoren),
      kreuzungen(kreuzungen),
      fahrzeuge(fahrzeuge),
      spurPlaetze(spurPlaetze),
      hoechsteSpurId(hoechsteSpurId)
{
}

// Always returns true: a failure leaves as a thrown Fehler*, so the exception stops the parse, not
// a false return. An element not in the table is ignored.
bool XmlHandler::startElement(const QString&, const QString&, const QString& qName,
                              const QXmlAttributes& atts)
{
    for (const auto& eintrag : elemente) {
        if (qName != QLatin1String(eintrag.name))
            continue;
        switch (eintrag.element) {
        case Element::Spur: beginneSpur(atts); break;
        case Element::Nachfolger: beginneNachfolger(atts); break;
        case Element::Generator: beginneGenerator(atts); break;
        case Element::Fahrzeug: beginneFahrzeug(atts); break;
        case Element::Fahrtenbucheintrag: beginneFahrtenbucheintrag(atts); break;
        case Element::Kreuzung: beginneKreuzung(atts); break;
        }
        // The names in elemente are distinct, so the search stops at the first match.
        break;
    }
    return true;
}

void XmlHandler::beginneSpur(const QXmlAttributes& atts)
{
    int id = 0;
    double laenge = 0.0;  // m
    int ausrichtung = 0;
    int richtung = 0;
    Vektor position;      // scene units
    int hoechstgeschwindigkeit = 0;  // km/h
    // Reset for each lane, so an attribute written before id names the lane unbekannt in its
    // message. Successors that follow use the last lane's text.
    spurIdText = M::unbekannt;

    for (Attribute a(atts); a.weiter();) {
        if (a.ist("id")) {
            // Kept as written, so messages show the id as it appears in the file.
            spurIdText = a.wert();
            id = ganzzahl(spurIdText);
            // A missing number also reads as 0, so id="abc" gets the empty-id message.
            if (id == 0)
                melde(M::spurIdLeer);
            // The id indexes the id table, which covers 0 to the cap only.
            if (id < 0)
                melde(M::spurIdNummer + spurIdText + M::istNegativ);
            // Checked before anything indexes spurIndex with the id; together with the negative
            // check this keeps the id between 0 and maxSpurId.
            if (id > maxSpurId)
                melde(M::spurIdNummer + spurIdText + M::spurIdZuGross +
                      Zahlformat::text(maxSpurId) + M::spurIdZuGrossEnde);
        } else if (a.ist("laenge")) {
            // Scaled after the finiteness check: "25" in the file gives 2.5 m. Only exactly 0 is
            // refused here.
            laenge = endlicheZahl(a, M::attributDerSpur, spurIdText) * 0.1;  // file: 0.1 m
            if (laenge == 0.0)
                melde(M::spurLaenge + spurIdText + M::istLeer);
        } else if (a.ist("ausrichtung")) {
            if (!schluesselwort(ausrichtungen, a.wert(), ausrichtung))
                melde(M::spurAusrichtung + spurIdText + M::keinGueltigerWert);
        } else if (a.ist("richtung")) {
            if (!schluesselwort(spurRichtungen, a.wert(), richtung))
                melde(M::spurRichtung + spurIdText + M::keinGueltigerWert);
        } else if (a.ist("x")) {
            position.x = endlicheZahl(a, M::attributDerSpur, spurIdText);
        } else if (a.ist("y")) {
            position.y = endlicheZahl(a, M::attributDerSpur, spurIdText);
        } else if (a.ist("z")) {
            position.z = endlicheZahl(a, M::attributDerSpur, spurIdText);
        } else if (a.ist("maximaleGeschwindigkeit")) {
            // Read as an int, so "50.5" gives 50, and "abc" gives 0, which is refused.
            hoechstgeschwindigkeit = ganzzahl(a.wert());
            if (hoechstgeschwindigkeit == 0)
                melde(M::spurGeschwindigkeit + spurIdText + M::istLeer);
        }
    }

    // Only a start tag without its end tag (a file cut off or mis-nested) gets
    // past the count of the first pass; a larger id only a file changed since.
    if (anzahlSpuren >= spurPlaetze)
        melde(M::spurNichtAbgeschlossen);
    // Checked before the lane is created, so the spurIndex write below never goes past
    // hoechsteSpurId.
    if (id > hoechsteSpurId)
        melde(M::dateiVeraendert);

    Spur* spur = new Spur(id, laenge, hoechstgeschwindigkeit);
    // Stored in the array before any other step, so from here on the model owns the lane, whatever
    // fails later.
    spuren[anzahlSpuren] = spur;
    spur->setzePosition(position);
    spur->richtung = richtung;
    spur->ausrichtung = ausrichtung;
    // A duplicate id overwrites the earlier entry, so a lookup by that id finds the later lane.
    spurIndex[id] = anzahlSpuren;
    ++anzahlSpuren;
}

void XmlHandler::beginneNachfolger(const QXmlAttributes& atts)
{
    int id = 0;
    int richtung = 0;
    double wahrscheinlichkeit = 0.0;
    // Taken before the loop, so attribute messages name the last lane built, or unbekannt when
    // there is none yet.
    const std::string spurText = anzahlSpuren > 0 ? spurIdText : M::unbekannt;

    for (Attribute a(atts); a.weiter();) {
        if (a.ist("id")) {
            id = ganzzahl(a.wert());
            if (id == 0)
                melde(M::nachfolgerIdLeer);
        } else if (a.ist("richtung")) {
            if (!schluesselwort(abbiegerichtungen, a.wert(), richtung))
                melde(M::nachfolgerRichtungLeer);
        } else if (a.ist("wahrscheinlichkeit")) {
            wahrscheinlichkeit = endlicheZahl(a, M::attributEinesNachfolgers, spurText);
            if (wahrscheinlichkeit == 0.0)
                melde(M::nachfolgerWahrscheinlichkeitLeer);
        }
    }

    // Checked after the attributes, so a bad attribute is reported before a missing lane.
    if (anzahlSpuren == 0)
        melde(M::nachfolgerOhneSpur);
    // Resolved after the whole file, so the successor may come further down.
    spuren[anzahlSpuren - 1]->setzeNachfolgerId(richtung, id, wahrscheinlichkeit);
}

void XmlHandler::beginneGenerator(const QXmlAttributes& atts)
{
    // Reset for each generator, so any message raised before the id attribute is read names the
    // generator unbekannt.
    generatorIdText = M::unbekannt;

    for (Attribute a(atts); a.weiter();) {
        if (a.ist("id")) {
            generatorIdText = a.wert();
            generatorKennung = ganzzahl(generatorIdText);
            generatorKennungGelesen = true;
            if (generatorKennung == 0)
                melde(M::generatorIdLeer);
        } else if (a.ist("spurID")) {
            generatorSpurId = ganzzahl(a.wert());
            generatorSpurIdGelesen = true;
            if (generatorSpurId == 0)
                melde(M::generatorSpurId + generatorIdText + M::istLeer);
        } else if (a.ist("fahrzeugAnzahl")) {
            generatorAnzahl = ganzzahl(a.wert());
            generatorAnzahlGelesen = true;
            if (generatorAnzahl == 0)
                melde(M::generatorAnzahl + generatorIdText + M::istLeer);
        } else if (a.ist("erstellzeit")) {
            generatorErstellzeit = endlicheZahl(a, M::attributDesGenerators, generatorIdText);
            generatorErstellzeitGelesen = true;
            if (generatorErstellzeit == 0.0)
                melde(M::generatorErstellzeit + generatorIdText + M::istLeer);
        }
    }

    const struct {
        bool gelesen;
        const char* attribut;
    } werte[] = {
        {generatorKennungGelesen, "id"},
        {generatorSpurIdGelesen, "spurID"},
        {generatorAnzahlGelesen, "fahrzeugAnzahl"},
        {generatorErstellzeitGelesen, "erstellzeit"},
    };
    // Reports the first attribute, in this order, whose flag is unset: a generator with id 4 and
    // no erstellzeit gets Dem Generator #4 fehlt das Attribut erstellzeit.
    for (const auto& w : werte) {
        if (!w.gelesen) {
            melde(M::generatorUnvollstaendig + generatorIdText + M::generatorUnvollstaendigMitte +
                  w.attribut + M::generatorUnvollstaendigEnde);
        }
    }

    // The start lane must already be built; a lane with that id further down the file is not
    // found.
    Spur* startspur = gebauteSpur(generatorSpurId);
    if (!startspur)
        melde(M::generatorSpurId + generatorIdText + M::generatorOhneSpur);
    // Checked before new, so a refusal allocates nothing.
    if (generatoren->anzahl >= maxGeneratoren)
        melde(M::zuVieleGeneratoren + Zahlformat::text(maxGeneratoren) + M::zuVieleGeneratorenEnde);

    Generator* generator = new Generator(startspur, generatorKennung);
    // Vehicle and logbook elements that follow belong to this generator until the next generator
    // is built.
    aktuellerGenerator = generator;
    generator->fahrzeuge = fahrzeuge;
    generator->anzahl = generatorAnzahl;
    generator->erzeugt = 0;
    generator->erstellzeit = generatorErstellzeit;
    generatoren->anhaengen(generator);
}

void XmlHandler::beginneFahrzeug(const QXmlAttributes& atts)
{
    int typ = 0;
    int lebensdauer = 0;         // lane changes, -1 = unlimited
    double laenge = 0.0;         // m
    double beschleunigungPositiv = 0.0;  // m/s^2
    double beschleunigungNegativ = 0.0;  // m/s^2
    int hoechstgeschwindigkeit = 0;      // km/h
    double rot = 0.0;
    double gruen = 0.0;
    double blau = 0.0;
    constexpr double farbeMax = 255.0;
    // Chosen once per vehicle, so every message of this vehicle names the current generator, or
    // unbekannt before the first generator.
    const std::string generatorText = aktuellerGenerator ? generatorIdText : M::unbekannt;
    // Binds the owner piece and the generator text, so each real attribute below needs only a
    // single call.
    auto endlich = [&](const Attribute& a) {
        return endlicheZahl(a, M::attributEinesFahrzeugs, generatorText);
    };

    for (Attribute a(atts); a.weiter();) {
        if (a.ist("typ")) {
            if (!schluesselwort(fahrzeugtypen, a.wert(), typ))
                melde(M::fahrzeugTyp);
        } else if (a.ist("laenge")) {
            laenge = endlich(a);
            if (laenge == 0.0)
                melde(M::fahrzeugLaenge);
            // A vehicle of negative length can leave its lane before the one ahead.
            if (laenge < 0.0)
                melde(M::attribut + a.name() + M::attributEinesFahrzeugs + generatorText +
                      M::istNegativ);
        } else if (a.ist("lebensdauer")) {
            lebensdauer = ganzzahl(a.wert());
            if (lebensdauer == 0)
                melde(M::fahrzeugLebensdauer);
        } else if (a.ist("beschleunigungPositiv")) {
            beschleunigungPositiv = endlich(a);
            if (beschleunigungPositiv == 0.0)
                melde(M::fahrzeugBeschleunigung);
        } else if (a.ist("beschleunigungNegativ")) {
            beschleunigungNegativ = endlich(a);
            if (beschleunigungNegativ == 0.0)
                melde(M::fahrzeugVerzoegerungLeer);
            // A deceleration must be below 0: exactly 0 gets the empty-value message above, and
            // anything positive gets this one.
            if (beschleunigungNegativ > 0.0)
                melde(M::fahrzeugVerzoegerungPositiv);
        } else if (a.ist("hoechstgeschwindigkeit")) {
            hoechstgeschwindigkeit = ganzzahl(a.wert());
            if (hoechstgeschwindigkeit == 0)
                melde(M::fahrzeugHoechstgeschwindigkeit);
        } else if (a.ist("rot")) {
            rot = endlich(a);
            // Refused only above 255; any other value is used as read.
            if (rot > farbeMax)
                melde(M::fahrzeugRot);
        } else if (a.ist("gruen")) {
            gruen = endlich(a);
            if (gruen > farbeMax)
                melde(M::fahrzeugGruen);
        } else if (a.ist("blau")) {
            blau = endlich(a);
            if (blau > farbeMax)
                melde(M::fahrzeugBlau);
        }
    }

    // Checked after the attributes, so an attribute error is reported first even when there is no
    // generator.
    if (!aktuellerGenerator)
        melde(M::fahrzeugOhneGenerator);
    aktuellerGenerator->setzeFahrzeugvorlage(typ, beschleunigungPositiv, beschleunigungNegativ,
                                             lebensdauer, laenge, Vektor(rot, gruen, blau),
                                             hoechstgeschwindigkeit);
}

void XmlHandler::beginneFahrtenbucheintrag(const QXmlAttributes& atts)
{
    int richtung = 0;

    for (Attribute a(atts); a.weiter();) {
        if (a.ist("richtung")) {
            if (!schluesselwort(abbiegerichtungen, a.wert(), richtung))
                melde(M::fahrtenbucheintrag);
        }
    }

    if (!aktuellerGenerator)
        melde(M::fahrtenbucheintragOhneGenerator);
    // Every entry copies the whole book, so its length must stay modest.
    if (aktuellerGenerator->fahrtenbuchLaenge >= maxFahrtenbucheintraege)
        melde(M::fahrtenbuchZuLang + Zahlformat::text(maxFahrtenbucheintraege) +
              M::fahrtenbuchZuLangEnde);
    // Appended only after the count has been checked against the cap.
    aktuellerGenerator->ergaenzeFahrtenbuch(richtung);
}

void XmlHandler::beginneKreuzung(const QXmlAttributes& atts)
{
    // Indexed like kreuzungsspuren. A slot whose text reads as 0, or that is absent, counts as no
    // lane.
    int spurIds[anzahlKreuzungsspuren] = {};  // 0 = no lane
    int id = 0;
    std::string idText = M::unbekannt;
    // Stays 1 when the attribute is absent, while an explicit 0 is refused.
    int ampelalgorithmus = 1;

    for (Attribute a(atts); a.weiter();) {
        bool spurAttribut = false;
        // The lane slot names are tried first, and a match skips the id and algorithm checks for
        // that attribute.
        for (int s = 0; s < anzahlKreuzungsspuren && !spurAttribut; ++s) {
            if (a.ist(kreuzungsspuren[s].name)) {
                spurIds[s] = ganzzahl(a.wert());
                spurAttribut = true;
            }
        }
        if (spurAttribut)
            continue;
        if (a.ist("id")) {
            idText = a.wert();
            id = ganzzahl(idText);
            if (id == 0)
                melde(M::kreuzungIdLeer);
        } else if (a.ist("ampelalgorithmus")) {
            ampelalgorithmus = ganzzahl(a.wert());
            if (ampelalgorithmus == 0)
                melde(M::kreuzungAlgorithmus + idText + M::kreuzungAlgorithmusNichtGesetzt);
        }
    }

    // Checked before the intersection exists, so a refusal allocates nothing.
    if (kreuzungen->anzahl >= maxKreuzungen)
        melde(M::zuVieleKreuzungen + Zahlformat::text(maxKreuzungen) + M::zuVieleKreuzungenEnde);
    // Owned here until it is in the list, so a refused intersection is released.
    auto kreuzung = std::make_unique<Kreuzung>(id);
    // Slots are resolved in table order, so when several are bad the first one reported is the
    // earliest in the table, starting with nordenLinks.
    for (int s = 0; s < anzahlKreuzungsspuren; ++s) {
        if (spurIds[s] == 0)
            continue;
        Spur* spur = gebauteSpur(spurIds[s]);
        if (!spur)
            melde(M::kreuzungOhneSpur + idText + M::kreuzungOhneSpurEnde);
        kreuzung->setzeSpur(spur, kreuzungsspuren[s].seite, kreuzungsspuren[s].abbiegen);
    }
    // A Fehler* from the model is replaced by a message that names this intersection; on the way
    // out, unique_ptr releases the intersection.
    try {
        kreuzung->setzeAmpelalgorithmus(ampelalgorithmus);
    } catch (Fehler* fehler) {
        // The model's range message stays in the log; the user learns which intersection.
        delete fehler;
        melde(M::kreuzungAlgorithmus + idText + M::keinGueltigerWert);
    }
    // Ownership passes to the list only after every check has passed.
    kreuzungen->anhaengen(kreuzung.release());
}

Spur* XmlHandler::gebauteSpur(int id) const
{
    // The bounds are tested first, so spurIndex is read only between 0 and hoechsteSpurId; -1
    // marks an id for which no lane has been built.
    if (id < 0 || id > hoechsteSpurId || spurIndex[id] == -1)
        return nullptr;
    return spuren[spurIndex[id]];
}
