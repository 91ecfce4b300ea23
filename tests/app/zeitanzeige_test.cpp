#include "app/zeitanzeige.h"

#include "fensterprobe.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(Zeitanzeige, MinutenSekundenZehntelAbgeschnitten)
{
    const struct {
        double sekunden;
        const char* text;
    } faelle[] = {
        {0.0, "00:00,0min"},
        {0.1, "00:00,1min"},
        {9.75, "00:09,7min"},
        {10.0, "00:10,0min"},
        {59.95, "00:59,9min"},
        {60.0, "01:00,0min"},
        {65.3, "01:05,2min"},  // 65.3 - 65 is a hair below 0.3
        {65.5, "01:05,5min"},
        {75.5, "01:15,5min"},
        {605.5, "10:05,5min"},
        {754.25, "12:34,2min"},
        {6000.5, "100:00,5min"},  // minutes are not cut to two digits
        {60012.5, "1000:12,5min"},
        {60000.0, "1000:00,0min"},
        {599999.95, "9999:59,9min"},
        {600000.0, "10000:00,0min"},
        {0.7999999999999999, "00:00,7min"},
        {0.09999999999999999, "00:00,0min"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(zeitanzeige(fall.sekunden).toStdString(), fall.text) << fall.sekunden;
}

// A bitmap font made for the test: its 7 is twice as wide as every other
// digit, so a label sized by any digit but the widest cuts the time off.
// The installed fonts have all digits alike or the 0 widest.
const char* const ziffernprobe = "Ziffernprobe";
constexpr int ziffernprobePixel = 12;

void registriereZiffernprobe()
{
    static bool registriert = false;
    if (registriert)
        return;
    registriert = true;
    QByteArray bdf = "STARTFONT 2.1\n"
                     "FONT -Quendrova-Ziffernprobe-Medium-R-Normal--12-120-75-75-P-60-ISO10646-1\n"
                     "SIZE 12 75 75\nFONTBOUNDINGBOX 12 12 0 -2\n"
                     "STARTPROPERTIES 4\nFAMILY_NAME \"Ziffernprobe\"\nFONT_ASCENT 10\n"
                     "FONT_DESCENT 2\nSPACING \"P\"\nENDPROPERTIES\n";
    const QString zeichen = "0123456789:,min ";
    bdf += "CHARS " + QByteArray::number(zeichen.size()) + "\n";
    for (const QChar c : zeichen) {
        const QByteArray code = QByteArray::number(c.unicode());
        const QByteArray breite = QByteArray::number(c == '7' ? 12 : 6);
        bdf += "STARTCHAR u" + code + "\nENCODING " + code + "\nSWIDTH 500 0\nDWIDTH " + breite +
               " 0\nBBX 4 10 1 0\nBITMAP\n" + QByteArray("F0\n").repeated(10) + "ENDCHAR\n";
    }
    bdf += "ENDFONT\n";
    QFontDatabase::addApplicationFontFromData(bdf);
}

// The time label of a shown main window with a scenario, in a given font,
// fed through the tick.
class Zeitfeld : public Fensterprobe, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        vorher = QApplication::font();
        QFont schrift(GetParam(), 9);
        if (QString(GetParam()) == ziffernprobe) {
            registriereZiffernprobe();
            schrift.setPixelSize(ziffernprobePixel);
        }
        ASSERT_EQ(QFontInfo(schrift).family(), GetParam()) << "font missing; scripts/deps installs it";
        QApplication::setFont(schrift);
        Fensterprobe::SetUp();
        importiere(schreibe("klein.xml", kleinesSzenario));
        ASSERT_TRUE(fenster->szenarioGeladen);
    }

    void TearDown() override
    {
        Fensterprobe::TearDown();
        QApplication::setFont(vorher);
    }

    // One tick of 100 ms that ends at t seconds.
    void tickeBis(double t)
    {
        fenster->spinBoxEntscheidungszeit->setValue(100);
        fenster->vergangeneZeit = t - 0.1;
        fenster->simulationAntakten();
        EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), zeitanzeige(fenster->vergangeneZeit));
    }

    void erwartePasst()
    {
        const QLabel* zeit = fenster->textLabelVergangeneZeit;
        EXPECT_LE(zeit->fontMetrics().horizontalAdvance(zeit->text()), zeit->contentsRect().width())
            << zeit->text().toStdString();
        // The label stays in its frame, the frame before the next one.
        EXPECT_TRUE(fenster->groupBoxSimulationszeit->rect().contains(zeit->geometry()));
        EXPECT_LT(fenster->groupBoxSimulationszeit->geometry().right(), fenster->groupBoxWerkzeuge->x());
        EXPECT_LT(fenster->groupBoxWerkzeuge->geometry().right(), fenster->pixmapLabelTruck->x());
    }

    // From four digits of minutes on the time fills its label: a gap must
    // stay between the text and the speed box on its left.
    void erwarteLueckeZumFaktor()
    {
        const QLabel* zeit = fenster->textLabelVergangeneZeit;
        const QRect innen = zeit->contentsRect().translated(zeit->pos());
        const int textLinks = innen.x() + (innen.width() - zeit->fontMetrics().horizontalAdvance(zeit->text())) / 2;
        EXPECT_GE(textLinks - (fenster->spinBoxSimulationszeit->geometry().right() + 1), 3)
            << zeit->text().toStdString() << " touches the speed box";
    }

    QFont vorher;
};

// Times made of one digit each (111:11,1min ... 999:59,9min), so that the
// widest digit of the font shows in every place.
std::vector<double> zeitenAusEinerZiffer(int minutenstellen)
{
    std::vector<double> zeiten;
    // Zero minutes is no time of four digits: the label would go back to its form.
    for (int d = minutenstellen > 3 ? 1 : 0; d <= 9; ++d) {
        int minuten = 0;
        for (int i = 0; i < minutenstellen; ++i)
            minuten = minuten * 10 + d;
        const int sekunden = std::min(d, 5) * 10 + d;
        zeiten.push_back(minuten * 60.0 + sekunden + d / 10.0 + 0.05);
    }
    return zeiten;
}

TEST_P(Zeitfeld, JedeZeitPasstUndDieFormRuehrtSichUnterTausendMinutenNicht)
{
    const QRect form = fenster->textLabelVergangeneZeit->geometry();
    const QRect werkzeuge = fenster->groupBoxWerkzeuge->geometry();
    for (double t : zeitenAusEinerZiffer(3)) {
        SCOPED_TRACE(t);
        tickeBis(t);
        erwartePasst();
        EXPECT_EQ(fenster->textLabelVergangeneZeit->geometry(), form) << "the frames jump while the time runs";
        EXPECT_EQ(fenster->groupBoxWerkzeuge->geometry(), werkzeuge);
    }
    // From 1000 minutes on the label widens once for four digits.
    tickeBis(1000 * 60 + 12.35);
    EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "1000:12,3min");
    erwartePasst();
    const QRect vierstellig = fenster->textLabelVergangeneZeit->geometry();
    EXPECT_GT(vierstellig.width(), form.width());
    for (double t : zeitenAusEinerZiffer(4)) {
        SCOPED_TRACE(t);
        tickeBis(t);
        erwartePasst();
        erwarteLueckeZumFaktor();
        EXPECT_EQ(fenster->textLabelVergangeneZeit->geometry(), vierstellig);
    }
    for (double t : zeitenAusEinerZiffer(5)) {
        SCOPED_TRACE(t);
        tickeBis(t);
        erwartePasst();
        erwarteLueckeZumFaktor();
    }
    // The window's own layout keeps the wider label.
    fenster->resize(fenster->width() + 1, fenster->height());
    erwartePasst();
}

// The time starts again with a new open and with Play after Stop: the label,
// its frame and the "Werkzeuge" box go back to their form.
TEST_P(Zeitfeld, NeueZeitBringtDieFormZurueck)
{
    const QRect form = fenster->textLabelVergangeneZeit->geometry();
    const QRect rahmen = fenster->groupBoxSimulationszeit->geometry();
    const QRect werkzeuge = fenster->groupBoxWerkzeuge->geometry();
    const auto erwarteForm = [&] {
        EXPECT_EQ(fenster->textLabelVergangeneZeit->geometry(), form);
        EXPECT_EQ(fenster->groupBoxSimulationszeit->geometry(), rahmen);
        EXPECT_EQ(fenster->groupBoxWerkzeuge->geometry(), werkzeuge);
    };
    const double wieder[] = {1000 * 60 + 12.35, 10000 * 60 + 0.15};
    for (double t : wieder) {
        SCOPED_TRACE(t);
        tickeBis(t);
        ASSERT_GT(fenster->textLabelVergangeneZeit->width(), form.width());

        importiere(pfad("klein.xml"));
        EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:00,0min");
        erwarteForm();
        erwartePasst();

        tickeBis(t);
        fenster->simulationStoppen();
        fenster->simulationStarten();
        fenster->simulationPausieren();
        fenster->simulationAntakten();
        EXPECT_EQ(fenster->textLabelVergangeneZeit->text(), "00:00,1min");
        erwarteForm();
        erwartePasst();
    }
}

// DejaVu's digits are all equally wide, Cantarell's are not (the 1 is the
// narrowest, the 0 the widest); in the probe font the 7 is the widest.
INSTANTIATE_TEST_SUITE_P(Schriften, Zeitfeld, ::testing::Values("DejaVu Sans", "Cantarell", ziffernprobe));
