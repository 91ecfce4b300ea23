#include "scenario/verkehrsraum.h"

#include "model/csvdatei.h"
#include "model/liste.h"
#include "model/meldungen.h"
#include "exporthilfen.h"
#include "szenarioordner.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Zeitpunkt = Csvdatei::Zeitpunkt;

namespace {

const std::string fO = Meldung::fahrzeugDateiOeffnen;
const std::string fB = Meldung::fahrzeugDateiBelegt;
const std::string fS = Meldung::fahrzeugDateiSchreiben;
const std::string fN = Meldung::fahrzeugDateiNichtWiederhergestellt;
const std::string kO = Meldung::kreuzungDateiOeffnen;
const std::string kB = Meldung::kreuzungDateiBelegt;
const std::string kS = Meldung::kreuzungDateiSchreiben;
const std::string kN = Meldung::kreuzungDateiNichtWiederhergestellt;
const std::string fremd = "\"fremd\";\"1\"\n";  // what another program appends
const std::string ohneEnde = frueher.substr(0, frueher.size() - 1);

// A message that names files: each text, a blank line, its path.
std::string nennt(std::initializer_list<std::pair<std::string, std::string>> teile)
{
    std::string text;
    for (const auto& [meldung, pfad] : teile)
        text += (text.empty() ? "" : "\n\n") + meldung + "\n\n" + pfad;
    return text;
}

void haengeAn(const std::string& datei, const std::string& text)
{
    std::ofstream(datei, std::ios::binary | std::ios::app) << text;
}

double sekundenSeit(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int offeneDeskriptoren()
{
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Acts as another program would at one moment of an export: the mal-th time
// (from 1) that moment comes for the file named pfad. One at a time.
class Eingriff {
public:
    Eingriff(Zeitpunkt wann, std::string pfad, int mal, std::function<void(int fd)> tun)
    {
        stand() = {wann, std::move(pfad), mal, std::move(tun), 0};
        Csvdatei::pruefpunkt = &pruefpunkt;
    }
    ~Eingriff()
    {
        Csvdatei::pruefpunkt = nullptr;
        stand() = {};
    }
    Eingriff(const Eingriff&) = delete;
    Eingriff& operator=(const Eingriff&) = delete;

    bool geschehen() const { return stand().gezaehlt >= stand().mal; }

private:
    struct Stand {
        Zeitpunkt wann = Zeitpunkt::Schreiben;
        std::string pfad;
        int mal = 0;
        std::function<void(int)> tun;
        int gezaehlt = 0;
    };
    static Stand& stand()
    {
        static Stand s;
        return s;
    }
    static void pruefpunkt(Zeitpunkt wann, const std::string& pfad, int fd)
    {
        Stand& s = stand();
        if (wann == s.wann && pfad == s.pfad && ++s.gezaehlt == s.mal)
            s.tun(fd);
    }
};

// The soft descriptor limit under which exactly frei descriptors are free,
// for as long as it lives.
class Deskriptorgrenze {
public:
    explicit Deskriptorgrenze(int frei)
    {
        // Each open takes the lowest free number: the last one is the first
        // number past the free ones.
        std::vector<int> offen;
        for (int i = 0; i <= frei; ++i)
            offen.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        for (const int fd : offen)
            ::close(fd);
        getrlimit(RLIMIT_NOFILE, &vorher);
        rlimit grenze = vorher;
        grenze.rlim_cur = static_cast<rlim_t>(offen.back());
        setrlimit(RLIMIT_NOFILE, &grenze);
    }
    ~Deskriptorgrenze() { setrlimit(RLIMIT_NOFILE, &vorher); }

private:
    rlimit vorher{};
};

// Rows, then a failure that is not the file's.
class Werfendes : public Zeilenobjekt {
public:
    Werfendes() : Zeilenobjekt(wenige) {}
    void exportieren(Csvdatei& datei) override
    {
        Zeilenobjekt::exportieren(datei);
        throw new Fehler("Eine Zeile ist misslungen.");
    }
};

// Runs dabei when its rows are due, while the export holds both its files.
class Unterbrechendes : public Zeilenobjekt {
public:
    explicit Unterbrechendes(std::function<void()> dabei) : Zeilenobjekt(wenige), dabei(std::move(dabei)) {}
    void exportieren(Csvdatei& datei) override
    {
        if (dabei)
            dabei();
        Zeilenobjekt::exportieren(datei);
    }
    std::function<void()> dabei;
};

}  // namespace

class Ruecknahme : public SzenarioOrdner {
protected:
    // Each file with what it holds before the export (da), or not there.
    static void legeAn(std::initializer_list<std::string> dateien, bool da)
    {
        for (const std::string& d : dateien) {
            fs::remove(d);
            if (da)
                schreibe(d, frueher);
        }
    }
    // Each file as legeAn left it.
    static void sindWieVorher(std::initializer_list<std::string> dateien, bool da)
    {
        for (const std::string& d : dateien) {
            if (da)
                EXPECT_EQ(lies(d), frueher) << d;
            else
                EXPECT_FALSE(fs::exists(d)) << d;
        }
    }

    void SetUp() override
    {
        SzenarioOrdner::SetUp();
        raum.zuruecksetzen();
    }
    void TearDown() override
    {
        Csvdatei::pruefpunkt = nullptr;
        SzenarioOrdner::TearDown();
    }

    void fuelle(int kreuzungszeilen, int fahrzeugzeilen)
    {
        raum.zuruecksetzen();
        raum.kreuzungen->anhaengen(new Zeilenobjekt(kreuzungszeilen));
        raum.kreuzungen->anhaengen(new Zeilenobjekt(kreuzungszeilen));
        raum.fahrzeuge->anhaengen(new Zeilenobjekt(fahrzeugzeilen));
    }

    // What an export of raum as it is writes to a new pair of files.
    std::pair<std::string, std::string> exportAllein()
    {
        fs::remove("allein_f.csv");
        fs::remove("allein_k.csv");
        raum.exportieren("allein_f.csv", "allein_k.csv");
        return {lies("allein_f.csv"), lies("allein_k.csv")};
    }

    // Nothing this export set aside stays in the folder.
    static void pruefeNichtsBeiseite()
    {
        for (const auto& eintrag : fs::directory_iterator("."))
            EXPECT_NE(eintrag.path().filename().string().rfind(".quendrova-", 0), 0u) << eintrag.path();
    }

    Verkehrsraum raum;
};

// Bytes another program appends during the export are never cut: a file with
// another's bytes amid or after the export's keeps them and the export's, and
// is named as not restored. Bytes before the export's first byte stay too;
// the export's own go.
TEST_F(Ruecknahme, FremdeBytesBleibenUndDieDateiWirdGenannt)
{
    const std::string f = "fahrzeuge.csv", k = "kreuzungen.csv", s = "statistik.csv";
    enum class Danach { WieVorher, MitFremdem, Belassen };
    const struct {
        const char* name;
        bool gleicherPfad;
        bool fahrzeugdateiScheitert;  // else the intersection file
        Zeitpunkt wann;
        std::string amPfad;  // whose moment
        int mal;
        std::string in;  // the file another appends to
        std::string meldung;
        Danach fahrzeuge, kreuzungen;
    } faelle[] = {
        {"into the vehicle file between the two files", false, false, Zeitpunkt::Schreiben, k, 1, f,
         nennt({{kS, k}, {fN, f}}), Danach::Belassen, Danach::WieVorher},
        {"amid the vehicle rows", false, true, Zeitpunkt::Schreiben, f, 2, f, nennt({{fN, f}}),
         Danach::Belassen, Danach::WieVorher},
        {"after the intersection blocks, at the take-back", false, true, Zeitpunkt::Zuruecknehmen, k, 1, k,
         nennt({{fS, f}, {kN, k}}), Danach::WieVorher, Danach::Belassen},
        {"before the export's first byte", false, true, Zeitpunkt::Schreiben, f, 1, f, nennt({{fS, f}}),
         Danach::MitFremdem, Danach::WieVorher},
        {"one path for both, between the two headers", true, false, Zeitpunkt::Schreiben, s, 2, s,
         nennt({{kN, s}, {fN, s}}), Danach::Belassen, Danach::Belassen},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::string fahrzeuge = fall.gleicherPfad ? s : f;
        const std::string kreuzungen = fall.gleicherPfad ? s : k;
        for (const std::string& datei : {f, k, s})
            schreibe(datei, frueher);
        fuelle(fall.fahrzeugdateiScheitert ? wenige : viele, fall.fahrzeugdateiScheitert ? viele : wenige);
        std::string meldung;
        {
            Eingriff eingriff(fall.wann, fall.amPfad, fall.mal, [&](int) { haengeAn(fall.in, fremd); });
            Dateigrenze grenze(frueher.size() + platz);
            meldung = meldungVon([&] { raum.exportieren(fahrzeuge, kreuzungen); });
            EXPECT_TRUE(eingriff.geschehen());
        }
        EXPECT_EQ(meldung, fall.meldung);
        const std::pair<std::string, Danach> dateien[] = {{fahrzeuge, fall.fahrzeuge}, {kreuzungen, fall.kreuzungen}};
        for (const auto& [datei, danach] : dateien) {
            SCOPED_TRACE(datei);
            const std::string inhalt = lies(datei);
            switch (danach) {
            case Danach::WieVorher:
                EXPECT_EQ(inhalt, frueher);
                break;
            case Danach::MitFremdem:
                EXPECT_EQ(inhalt, frueher + fremd);
                break;
            case Danach::Belassen:
                EXPECT_EQ(inhalt.substr(0, frueher.size()), frueher);
                EXPECT_NE(inhalt.find(fremd), std::string::npos);
                EXPECT_GT(inhalt.size(), frueher.size() + fremd.size()) << "the export's bytes stay with them";
                break;
            }
        }
    }
}

// A file put on the name of a file the export created, just before the
// take-back removes it, stays: only the file the export created is removed,
// and where another stands in its place the message names it.
TEST_F(Ruecknahme, ErzeugteDateiWirdNurEntferntSolangeIhrNameZuIhrFuehrt)
{
    const std::string f = "fahrzeuge.csv", k = "kreuzungen.csv";
    const struct {
        const char* name;
        bool fahrzeugdateiScheitert;
        std::string erzeugt;  // new, and replaced before its removal
        std::string meldung;
    } faelle[] = {
        {"the vehicle file, which failed", true, f, nennt({{fN, f}})},
        {"the intersection file, the vehicle file failed", true, k, nennt({{fS, f}, {kN, k}})},
        {"the intersection file, which failed", false, k, nennt({{kN, k}})},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::string andere = fall.erzeugt == f ? k : f;
        fs::remove(fall.erzeugt);
        schreibe(andere, frueher);
        schreibe("ander.csv", "ander\n");
        fuelle(fall.fahrzeugdateiScheitert ? wenige : viele, fall.fahrzeugdateiScheitert ? viele : wenige);
        std::string meldung;
        {
            Eingriff eingriff(Zeitpunkt::Entfernen, fall.erzeugt, 1,
                              [&](int) { fs::rename("ander.csv", fall.erzeugt); });
            Dateigrenze grenze(frueher.size() + platz);
            meldung = meldungVon([&] { raum.exportieren(f, k); });
            EXPECT_TRUE(eingriff.geschehen());
        }
        EXPECT_EQ(meldung, fall.meldung);
        EXPECT_EQ(lies(fall.erzeugt), "ander\n");
        EXPECT_EQ(lies(andere), frueher);
        pruefeNichtsBeiseite();
    }
    // Without another file in its place, the created file goes.
    fs::remove(f);
    fuelle(wenige, viele);
    {
        Dateigrenze grenze(platz);
        EXPECT_EQ(meldungVon([&] { raum.exportieren(f, k); }), nennt({{fS, f}}));
    }
    EXPECT_FALSE(fs::exists(f));
    pruefeNichtsBeiseite();
}

// A second export to a file the first one holds, here while the first writes
// its vehicle rows (the intersection file closed already, but held until the
// export ends), waits a short while and is refused without touching either
// of its files; the first one's bytes stand alone.
TEST_F(Ruecknahme, ZweiterExportWartetUndWirdAbgewiesen)
{
    const std::string f = "fahrzeuge.csv", k = "kreuzungen.csv";
    const struct {
        const char* name;
        std::string fahrzeuge, kreuzungen;  // of the second export
        std::string meldung;
    } faelle[] = {
        {"its vehicle file held", f, "k2.csv", nennt({{fB, f}})},
        {"its intersection file held, its vehicle file new", "f2.csv", k, nennt({{kB, k}})},
        {"its vehicle file held, as its intersection file too", f, f, nennt({{fB, f}})},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        schreibe(f, frueher);
        schreibe(k, frueher);
        Verkehrsraum zweiter;
        zweiter.zuruecksetzen();
        zweiter.kreuzungen->anhaengen(new Zeilenobjekt(wenige));
        zweiter.fahrzeuge->anhaengen(new Zeilenobjekt(wenige));
        std::string meldung;
        double sekunden = 0;
        raum.zuruecksetzen();
        raum.kreuzungen->anhaengen(new Zeilenobjekt(wenige));
        auto* unterbrechendes = new Unterbrechendes([&] {
            const auto start = std::chrono::steady_clock::now();
            meldung = meldungVon([&] { zweiter.exportieren(fall.fahrzeuge, fall.kreuzungen); });
            sekunden = sekundenSeit(start);
        });
        raum.fahrzeuge->anhaengen(unterbrechendes);
        raum.exportieren(f, k);
        EXPECT_EQ(meldung, fall.meldung);
        EXPECT_GE(sekunden, 1.0) << "it waited";
        EXPECT_LT(sekunden, 5.0) << "for a short while";
        EXPECT_FALSE(fs::exists("f2.csv"));
        EXPECT_FALSE(fs::exists("k2.csv"));
        unterbrechendes->dabei = nullptr;
        const auto [fahrzeuge, kreuzungen] = exportAllein();
        EXPECT_EQ(lies(f), frueher + fahrzeuge);
        EXPECT_EQ(lies(k), frueher + kreuzungen);
    }
}

// Another process that holds the file (an export of a second instance) is
// waited for; the export then appends after all of its rows.
TEST_F(Ruecknahme, ExportWartetAufEinenAnderenProzess)
{
    const std::string f = "fahrzeuge.csv";
    schreibe(f, frueher);
    fuelle(wenige, wenige);
    const auto [fahrzeuge, kreuzungen] = exportAllein();
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::close(rohr[0]);
        ::alarm(10);
        try {
            Csvdatei csv(f, {fO.c_str(), fB.c_str(), fS.c_str(), fN.c_str()});
            csv.zeile({"vorher"});
            csv.leeren();
            const bool gemeldet = ::write(rohr[1], "h", 1) == 1;  // held now
            ::usleep(500 * 1000);
            csv.zeile({gemeldet ? "nachher" : "?"});
            csv.schliessen();
        } catch (Fehler* fehler) {
            delete fehler;
        }
        ::_exit(0);
    }
    ::close(rohr[1]);
    char zeichen = 0;
    const bool gehalten = ::read(rohr[0], &zeichen, 1) == 1;
    ::close(rohr[0]);
    const std::string meldung = meldungVon([&] { raum.exportieren(f, "kreuzungen.csv"); });
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(gehalten);
    EXPECT_EQ(meldung, "(kein Fehler)");
    // Its rows after all of the other's, the last of which came half a second later.
    EXPECT_EQ(lies(f), frueher + "\"vorher\"\n\"nachher\"\n" + fahrzeuge);
    EXPECT_EQ(lies("kreuzungen.csv"), kreuzungen);
}

// With few descriptors to spare an export is refused before its first byte,
// or it ends as it would with many: never a file that cannot be given back
// for want of a descriptor. The vehicle rows meet a file limit or not; the
// files are there without a line end at their end (which takes one more
// descriptor to find out), or new.
TEST_F(Ruecknahme, OhneFreieDeskriptorenWirdVorDemErstenByteAbgewiesen)
{
    const std::string f = "fahrzeuge.csv", k = "kreuzungen.csv";
    bool abgewiesen[2] = {false, false};  // vehicle, intersection file
    bool fertig = false, gescheitert = false;
    for (const bool da : {true, false}) {
        for (const bool grenze : {false, true}) {
            fuelle(wenige, grenze ? viele : wenige);
            const auto [fahrzeuge, kreuzungen] = exportAllein();
            const std::string vorher = da ? ohneEnde : "";
            for (int frei = 0; frei <= 7; ++frei) {
                SCOPED_TRACE(std::string(da ? "files there" : "files new") +
                             (grenze ? ", rows meet a file limit" : "") + ", free: " + std::to_string(frei));
                fs::remove(f);
                fs::remove(k);
                if (da) {
                    schreibe(f, ohneEnde);
                    schreibe(k, ohneEnde);
                }
                std::string meldung;
                {
                    std::optional<Dateigrenze> dateigrenze;
                    if (grenze)
                        dateigrenze.emplace(ohneEnde.size() + platz);
                    Deskriptorgrenze deskriptoren(frei);
                    meldung = meldungVon([&] { raum.exportieren(f, k); });
                }
                const bool wieVorher = meldung != "(kein Fehler)";
                if (meldung == nennt({{fO, f}}))
                    abgewiesen[0] = true;
                else if (meldung == nennt({{kO, k}}))
                    abgewiesen[1] = true;
                else if (grenze && meldung == nennt({{fS, f}}))
                    gescheitert = true;
                else if (!grenze && !wieVorher)
                    fertig = true;
                else
                    ADD_FAILURE() << meldung;
                const std::string zeilenende = da ? "\n" : "";
                for (const auto& [datei, inhalt] : {std::pair{f, fahrzeuge}, std::pair{k, kreuzungen}}) {
                    if (wieVorher && !da)
                        EXPECT_FALSE(fs::exists(datei)) << datei;
                    else
                        EXPECT_EQ(lies(datei), wieVorher ? vorher : vorher + zeilenende + inhalt) << datei;
                }
            }
        }
    }
    EXPECT_TRUE(abgewiesen[0] && abgewiesen[1] && fertig && gescheitert)
        << "every outcome was seen: the table reaches past the export's needs";
}

// A close that reports a failure is a failed write: both files go back.
TEST_F(Ruecknahme, ScheiternderCloseNimmtBeideZurueck)
{
    const std::string f = "fahrzeuge.csv", k = "kreuzungen.csv";
    for (const bool da : {true, false}) {
        for (const auto& [datei, meldung] : {std::pair{f, fS}, std::pair{k, kS}}) {
            SCOPED_TRACE(datei + (da ? ", files there" : ", files new"));
            legeAn({f, k}, da);
            fuelle(wenige, wenige);
            std::string erhalten;
            {
                // The close then fails as a file system's would.
                Eingriff eingriff(Zeitpunkt::Schliessen, datei, 1, [](int fd) { ::close(fd); });
                erhalten = meldungVon([&] { raum.exportieren(f, k); });
                EXPECT_TRUE(eingriff.geschehen());
            }
            EXPECT_EQ(erhalten, nennt({{meldung, datei}}));
            sindWieVorher({f, k}, da);
        }
    }
}

// Whatever else the rows throw passes on unchanged, and both files go back.
TEST_F(Ruecknahme, FehlerAusDenZeilenNimmtBeideZurueck)
{
    for (const bool inKreuzungen : {true, false}) {
        for (const auto& [gleich, da] : {std::pair{false, true}, std::pair{false, false}, std::pair{true, true},
                                          std::pair{true, false}}) {
            SCOPED_TRACE(std::string(inKreuzungen ? "an intersection" : "a vehicle") + " throws, " +
                         (gleich ? "one path for both, " : "") + (da ? "files there" : "files new"));
            const std::string f = gleich ? "statistik.csv" : "fahrzeuge.csv";
            const std::string k = gleich ? "statistik.csv" : "kreuzungen.csv";
            legeAn({f, k}, da);
            fuelle(wenige, wenige);
            (inKreuzungen ? raum.kreuzungen : raum.fahrzeuge)->anhaengen(new Werfendes);
            EXPECT_EQ(meldungVon([&] { raum.exportieren(f, k); }), "Eine Zeile ist misslungen.");
            sindWieVorher({f, k}, da);
        }
    }
}

// An export, however it ends, leaves no descriptor open.
TEST_F(Ruecknahme, ExportLaesstKeinenDeskriptorOffen)
{
    const std::string fehlt = (ordner / "fehlt" / "k.csv").string();
    const struct {
        const char* name;
        std::function<void()> exportieren;
    } faelle[] = {
        {"written in full", [&] { raum.exportieren("f.csv", "k.csv"); }},
        {"one path for both", [&] { raum.exportieren("s.csv", "s.csv"); }},
        {"the intersection file cannot be opened", [&] { raum.exportieren("f.csv", fehlt); }},
        {"the vehicle rows meet a file limit",
         [&] {
             raum.fahrzeuge->anhaengen(new Zeilenobjekt(viele));
             Dateigrenze grenze(platz);
             raum.exportieren("neu.csv", "k.csv");
         }},
        {"a row throws",
         [&] {
             raum.fahrzeuge->anhaengen(new Werfendes);
             raum.exportieren("f.csv", "k.csv");
         }},
        {"a close fails",
         [&] {
             Eingriff eingriff(Zeitpunkt::Schliessen, "k.csv", 1, [](int fd) { ::close(fd); });
             raum.exportieren("f.csv", "k.csv");
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fuelle(wenige, wenige);
        const int vorher = offeneDeskriptoren();
        meldungVon(fall.exportieren);
        EXPECT_EQ(offeneDeskriptoren(), vorher);
    }
}
