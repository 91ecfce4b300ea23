/*
 * Keeps the README and the scenario format description in step with the caps the reader and the
 * run enforce. For each entry a regular expression finds every place in a document that names a
 * cap, and each number it captures must equal the constant in the code. Documents are read from
 * the source tree, and numbers may carry thousands commas. An entry whose pattern matches nowhere
 * fails too, so a changed wording cannot silently drop a check.
 */
#include "model/generator.h"
#include "model/spur.h"
#include "scenario/xmlhandler.h"
#include "scenario/xmllader.h"
#include "scenario/xmlpruefer.h"
#include "scenario/xmlquelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string dokument(const std::string& name)
{
    // Opened in binary relative to QUELLVERZEICHNIS; a file that cannot be opened yields "", which
    // the test reports.
    std::ifstream ein(std::string(QUELLVERZEICHNIS) + "/" + name, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
}

// A number as the documents write it: "100000" or "100,000".
long zahl(std::string text)
{
    // Removing the commas turns "100,000" into 100000 before stol. The patterns capture only digit
    // runs that begin with a digit, so stol always finds a number.
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return std::stol(text);
}

// Where a document names a cap: every group of the pattern holds its number.
struct Stelle {
    // Path relative to the source tree.
    const char* dokument;
    // ECMAScript regex, the std::regex default; non-ASCII letters match as the bytes of the string
    // literal.
    const char* muster;
    // The constant every captured group must equal.
    long wert;
};

// The first three README entries share one pattern, so that one sentence is checked against three
// constants, which must therefore be equal. The lane-id table row has two groups, and both must
// equal maxSpurId.
const Stelle stellen[] = {
    {"README.md", R"((\d[\d,]*) lanes,\s+generators or intersections per file)", XmlLader::maxSpuren},
    {"README.md", R"((\d[\d,]*) lanes,\s+generators or intersections per file)", XmlHandler::maxGeneratoren},
    {"README.md", R"((\d[\d,]*) lanes,\s+generators or intersections per file)", XmlHandler::maxKreuzungen},
    {"README.md", R"((\d[\d,]*) vehicles per run)", Generator::maxFahrzeuge},
    {"README.md", R"(namespaces beyond (\d+)\s+declarations)", XmlPruefer::maxNamensraeume},
    {"docs/szenario-format.md", R"(\| `id` \| Ganzzahl, 1 bis (\d+) \| 0 \| 0, negativ, über (\d+) \|)",
     XmlHandler::maxSpurId},
    {"docs/szenario-format.md", R"(Höchstens (\d+) Einträge je Generator)", XmlHandler::maxFahrtenbucheintraege},
    {"docs/szenario-format.md", R"(\| Spuren je Datei \| (\d+) \|)", XmlLader::maxSpuren},
    {"docs/szenario-format.md", R"(\| Spur-IDs \| 1 bis (\d+) \|)", XmlHandler::maxSpurId},
    {"docs/szenario-format.md", R"(\| Generatoren je Datei \| (\d+) \|)", XmlHandler::maxGeneratoren},
    {"docs/szenario-format.md", R"(\| Kreuzungen je Datei \| (\d+) \|)", XmlHandler::maxKreuzungen},
    {"docs/szenario-format.md", R"(\| Fahrtenbucheinträge je Generator \| (\d+) \|)",
     XmlHandler::maxFahrtenbucheintraege},
    {"docs/szenario-format.md", R"(\| Verschachtelungstiefe der Elemente \| (\d+) Ebenen \|)", XmlPruefer::maxTiefe},
    {"docs/szenario-format.md", R"(\| Namensraumdeklarationen [^|]* je Datei \| (\d+) \|)",
     XmlPruefer::maxNamensraeume},
    {"docs/szenario-format.md", R"(\| Zeichen von einem `<` bis zum nächsten [^|]* \| (\d+) \|)",
     XmlQuelle::maxAbschnitt},
    {"docs/szenario-format.md", R"(\| Fahrzeuge auf einer Spur \| (\d+) \|)", Spur::kapazitaet},
    {"docs/szenario-format.md", R"(\| Fahrzeuge eines Laufs, alle Generatoren zusammen \| (\d+) \|)",
     Generator::maxFahrzeuge},
    {"docs/szenario-format.md", R"(Auf einer Spur befinden sich mehr als (\d+) Fahrzeuge)", Spur::kapazitaet},
    {"docs/szenario-format.md", R"(nicht mehr als (\d+) Fahrzeuge erzeugt)", Generator::maxFahrzeuge},
};

}  // namespace

// The README and the format description repeat each cap of the reader and
// the run: every place that names one names the number the code holds.
TEST(DokumentierteGrenzen, StimmenMitDenKonstantenUeberein)
{
    for (const Stelle& stelle : stellen) {
        SCOPED_TRACE(std::string(stelle.dokument) + ": " + stelle.muster);
        const std::string text = dokument(stelle.dokument);
        ASSERT_FALSE(text.empty()) << "cannot read " << stelle.dokument;
        // The regex is built again for each entry; entries may repeat a pattern with a different
        // constant.
        const std::regex muster(stelle.muster);
        int gefunden = 0;
        for (auto treffer = std::sregex_iterator(text.begin(), text.end(), muster);
             treffer != std::sregex_iterator(); ++treffer) {
            // Each match counts even if its groups fail, so the EXPECT_GT below only tests whether
            // the wording is still present.
            ++gefunden;
            // Group 0 is the whole match and is skipped; every capture group is compared.
            for (std::size_t gruppe = 1; gruppe < treffer->size(); ++gruppe)
                EXPECT_EQ(zahl((*treffer)[gruppe].str()), stelle.wert) << treffer->str();
        }
        // Zero matches means the document words this cap differently now, or no longer names it.
        EXPECT_GT(gefunden, 0) << "the document no longer names this cap here";
    }
}
