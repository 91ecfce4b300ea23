/*
 * Holds every message of the controller and the scenario reader as a constexpr C string in one
 * namespace, and the callers concatenate them into the final text. Umlauts are written as Latin-1
 * hex escapes, and a literal is split right after an escape whenever the next letter is a hex
 * digit, since the escape would otherwise swallow it ("\xFC" "berpr" keeps the b). A message with
 * an insert is built piece, id text, piece, or piece, cap in decimal, piece. The id text is the
 * attribute as written in the file, so an id of "07" appears as 07.
 */
#pragma once

// Every message of the controller and the scenario reader, once, as Latin-1 bytes.
// Messages that name an object by its id text come in two pieces: first piece,
// id text, second piece. So do the messages that name a cap: the number is
// written from the cap's constant, in decimal, between the two pieces.
namespace SzenarioMeldung {

// Thrown as it stands by Verkehrsraum::setzeTaktzeit, with nothing inserted; the bounds in the
// text are the bounds that check uses.
constexpr const char* taktzeit =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die Taktzeit der Quendrova darf sich nur in den Grenzen zwischen 0.001 und 0.1 s bewegen.";

// Id text of an element whose own id attribute has not been read yet.
constexpr const char* unbekannt = "unbekannt";

// Second pieces shared by several messages.
constexpr const char* istLeer = " ist leer. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Follows a first piece and an id text, as in spurAusrichtung, then "3", then this piece, when the
// ausrichtung attribute of lane 3 matches no keyword.
constexpr const char* keinGueltigerWert =
    " hat keinen g\xFCltigen Wert. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Ends both the negative lane id message and the negative vehicle length message, the latter built
// with attribut and attributEinesFahrzeugs.
constexpr const char* istNegativ = " ist negativ. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";

// A real attribute that is not a finite number (nan, inf, or beyond the range
// of a double), or a vehicle length below 0: attribut, the attribute's
// name, the owner's piece, the owner's id text, keineEndlicheZahl or istNegativ.
constexpr const char* attribut = "Das Attribut ";
// The owner pieces end in '#' because the owner's id text follows directly: with laenge="nan" on
// lane 7 the message reads Das Attribut laenge der Spur #7 ist keine endliche Zahl, followed by
// the request to check the file.
constexpr const char* attributDerSpur = " der Spur #";
// Names the lane the successor belongs to, not the successor's own id.
constexpr const char* attributEinesNachfolgers = " eines Nachfolgers der Spur #";
constexpr const char* attributDesGenerators = " des Generators #";
// A vehicle has no id of its own, so the id text of the generator it belongs to follows.
constexpr const char* attributEinesFahrzeugs = " eines Fahrzeugs des Generators #";
// Ends every message begun with attribut, except the one for a negative vehicle length, which ends
// with istNegativ.
constexpr const char* keineEndlicheZahl =
    " ist keine endliche Zahl. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";

// spur
constexpr const char* spurIdLeer =
    "Eine SpurenID ist leer. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// This piece and the lane pieces after it take the lane's id text next, then istLeer or
// keinGueltigerWert; when the attribute comes before the lane's id the text is unbekannt.
constexpr const char* spurLaenge = "Die L\xE4nge der Spur #";
constexpr const char* spurAusrichtung = "Die Ausrichtung der Spur #";
constexpr const char* spurRichtung = "Die Richtung der Spur #";
constexpr const char* spurGeschwindigkeit = "Die maximale Geschindigkeit der Spur #";
// Opens both the negative-id message and the too-large-id message.
constexpr const char* spurIdNummer = "Die SpurenID #";
// The cap on lane ids goes between this piece and spurIdZuGrossEnde, written from its constant.
constexpr const char* spurIdZuGross = " ist gr\xF6\xDF" "er als ";
constexpr const char* spurIdZuGrossEnde =
    ", der gr\xF6\xDF" "ten erlaubten SpurenID. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Raised when more lane start tags arrive than the first pass counted end tags.
constexpr const char* spurNichtAbgeschlossen =
    "Eine Spur ist in der XML-Datei nicht abgeschlossen. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
// Raised when a lane id is larger than the largest id the second pass found, which takes a file
// that changed between the passes.
constexpr const char* dateiVeraendert =
    "Die XML-Datei wurde w\xE4hrend des Einlesens ver\xE4ndert. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
// The same first piece as for generators, intersections and namespace declarations; only the end
// piece tells the messages apart.
constexpr const char* zuVieleSpuren = "Die XML-Datei enth\xE4lt mehr als ";
// Follows the cap on the number of lanes.
constexpr const char* zuVieleSpurenEnde =
    " Spuren. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";

// nachfolger
constexpr const char* nachfolgerIdLeer =
    "Die ID eines Nachfolgers ist leer. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
constexpr const char* nachfolgerRichtungLeer =
    "Die Abbiegerichtung eines Nachfolgers ist leer. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
constexpr const char* nachfolgerWahrscheinlichkeitLeer =
    "Die Abbiegewahrscheinlichkeit eines Nachfolgers ist leer. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
// For a successor met while no lane has been built yet.
constexpr const char* nachfolgerOhneSpur =
    "Ein Nachfolger steht vor der ersten Spur. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Complete as it stands, with nothing inserted, and without the request to check the file that
// most messages end with.
constexpr const char* nachfolgerNichtDefiniert =
    "Eine als Nachfolger deklarierte Spur ist in der XML-Datei nicht selbst definiert worden.";

// generator
constexpr const char* zuVieleGeneratoren = "Die XML-Datei enth\xE4lt mehr als ";
// Follows the cap on the number of generators.
constexpr const char* zuVieleGeneratorenEnde =
    " Generatoren. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
constexpr const char* generatorIdLeer =
    "Eine GeneratorID ist leer. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Used with istLeer for a spurID that reads as 0, and with generatorOhneSpur when that id names no
// lane built so far.
constexpr const char* generatorSpurId = "Die SpurenID des Generators #";
constexpr const char* generatorAnzahl =
    "Die Anzahl der zu generierenden Fahrzeuge des Generators #";
// Used with istLeer for an erstellzeit that reads as exactly 0.
constexpr const char* generatorErstellzeit = "Die Erstellzeit des Generators #";
constexpr const char* generatorOhneSpur =
    " nennt keine zuvor definierte Spur. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Two inserts between three pieces: the generator's id text, then the name of the first missing
// attribute, as in Dem Generator #4 fehlt das Attribut erstellzeit.
constexpr const char* generatorUnvollstaendig = "Dem Generator #";
constexpr const char* generatorUnvollstaendigMitte = " fehlt das Attribut ";
constexpr const char* generatorUnvollstaendigEnde =
    ". Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";

// fahrzeug
constexpr const char* fahrzeugTyp =
    "Ein Fahrzeug eines Generators hat keinen g\xFCltigen Typ. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
// For a length that reads as exactly 0; a negative length gets the attribut message with
// istNegativ instead.
constexpr const char* fahrzeugLaenge =
    "Die Fahrzeugl\xE4nge eines Generators ist leer. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
constexpr const char* fahrzeugLebensdauer =
    "Die Fahrzeuglebensdauer eines Generators ist leer. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
constexpr const char* fahrzeugBeschleunigung =
    "Die Fahrzeugbeschleunigung eines Generators ist leer. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
constexpr const char* fahrzeugVerzoegerungLeer =
    "Die Fahrzeugverz\xF6gerung eines Generators ist leer. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
// Only a deceleration above 0 gets this message; a deceleration of exactly 0 gets
// fahrzeugVerzoegerungLeer.
constexpr const char* fahrzeugVerzoegerungPositiv =
    "Die Fahrzeugverz\xF6gerung eines Generators muss negativ sein. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
constexpr const char* fahrzeugHoechstgeschwindigkeit =
    "Die Fahrzeugh\xF6" "chstgeschwindigkeit eines Generators ist leer. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
// Raised only for a value above 255; the same holds for the green and blue messages.
constexpr const char* fahrzeugRot =
    "Der Rotanteil der Fahrzeugfarbe eines Generators gr\xF6\xDF" "er als 255. Bitte \xFC"
    "berpr\xFC" "fen Sie die XML-Datei.";
constexpr const char* fahrzeugGruen =
    "Der Gr\xFCnanteil der Fahrzeugfarbe eines Generators gr\xF6\xDF" "er als 255. Bitte \xFC"
    "berpr\xFC" "fen Sie die XML-Datei.";
constexpr const char* fahrzeugBlau =
    "Der Blauanteil der Fahrzeugfarbe eines Generators gr\xF6\xDF" "er als 255. Bitte \xFC"
    "berpr\xFC" "fen Sie die XML-Datei.";
// For a vehicle met while no generator has been built yet.
constexpr const char* fahrzeugOhneGenerator =
    "Ein Fahrzeug steht vor dem ersten Generator. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";

// fahrtenbucheintrag
constexpr const char* fahrtenbucheintrag =
    "Ein Fahrtenbucheintrag eines Generators ist nicht korrekt. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
constexpr const char* fahrtenbucheintragOhneGenerator =
    "Ein Fahrtenbucheintrag steht vor dem ersten Generator. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";
// Follows the cap on logbook entries per generator.
constexpr const char* fahrtenbuchZuLang = "Das Fahrtenbuch eines Generators hat mehr als ";
constexpr const char* fahrtenbuchZuLangEnde =
    " Eintr\xE4ge. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";

// kreuzung
constexpr const char* zuVieleKreuzungen = "Die XML-Datei enth\xE4lt mehr als ";
// Follows the cap on the number of intersections.
constexpr const char* zuVieleKreuzungenEnde =
    " Kreuzungen. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
constexpr const char* kreuzungIdLeer =
    "Eine KreuzungsID ist leer. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Also opens the message for an algorithm the model refuses, which then ends with
// keinGueltigerWert.
constexpr const char* kreuzungAlgorithmus = "Der Ampelalgorithmus der Kreuzung #";
constexpr const char* kreuzungAlgorithmusNichtGesetzt =
    " ist nicht gesetzt. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Raised for the first of the twelve lane slots, in table order, whose lane id names no lane built
// so far.
constexpr const char* kreuzungOhneSpur = "Eine Spur der Kreuzung #";
constexpr const char* kreuzungOhneSpurEnde =
    " ist vor der Kreuzung nicht definiert worden. Bitte \xFC" "berpr\xFC"
    "fen Sie die XML-Datei.";

// The file as a whole
constexpr const char* dateiNichtGefunden = "XML-Datei konnte nicht gefunden werden.";
// Also for a read that fails, followed by the path.
constexpr const char* dateiNichtLesbar = "XML-Datei konnte nicht gelesen werden.";
// Three pieces around two inserts: the line number, nichtWohlgeformtSpalte, the column number,
// then nichtWohlgeformtEnde.
constexpr const char* nichtWohlgeformt = "Die XML-Datei ist in Zeile ";
constexpr const char* nichtWohlgeformtSpalte = ", Spalte ";
constexpr const char* nichtWohlgeformtEnde =
    " nicht wohlgeformt. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Follows the cap on nesting depth.
constexpr const char* zuTiefVerschachtelt = "Die XML-Datei ist tiefer als ";
constexpr const char* zuTiefVerschachteltEnde =
    " Ebenen verschachtelt. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Follows the cap on namespace declarations.
constexpr const char* namensraeume = "Die XML-Datei enth\xE4lt mehr als ";
constexpr const char* namensraeumeEnde =
    " Namensraumdeklarationen. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Followed by the cap on the length of a single tag or text.
constexpr const char* abschnittZuLang =
    "Die XML-Datei enth\xE4lt ein Tag oder einen Text mit mehr als ";
constexpr const char* abschnittZuLangEnde =
    " Zeichen. Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";
// Complete as it stands, with nothing inserted.
constexpr const char* entitaeten =
    "Die XML-Datei deklariert Entit\xE4ten, die eine Szenariodatei nicht verwenden darf. "
    "Bitte \xFC" "berpr\xFC" "fen Sie die XML-Datei.";

}  // namespace SzenarioMeldung
