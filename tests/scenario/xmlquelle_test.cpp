#include "scenario/xmlquelle.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlDefaultHandler>
#include <QXmlSimpleReader>

#include <string>
#include <vector>

namespace {

constexpr int grenze = XmlQuelle::maxAbschnitt;

QString lauf(int laenge)
{
    return QString(laenge, QLatin1Char('x'));
}

// What the reader hands on to its handler.
class Mitschrift : public QXmlDefaultHandler {
public:
    bool startElement(const QString&, const QString&, const QString& qName,
                      const QXmlAttributes&) override
    {
        elemente.push_back(qName.toStdString());
        return true;
    }
    bool characters(const QString& text) override
    {
        zeichen += text.size();
        return true;
    }

    std::vector<std::string> elemente;
    qint64 zeichen = 0;  // of all text reported
};

// The reader over the source, reporting to handler; whether it read to the end.
bool liesDurch(XmlQuelle& quelle, QXmlDefaultHandler& handler)
{
    QXmlSimpleReader leser;
    leser.setContentHandler(&handler);
    leser.setErrorHandler(&handler);
    return leser.parse(&quelle);
}

}  // namespace

// Each piece is measured whole, at any size: every run from one '<' to the
// next counts, not just the one that reaches into the piece.
TEST(XmlQuelle, JederLaufImStueckZaehlt)
{
    const QChar k = QLatin1Char('<');
    const struct {
        const char* name;
        std::vector<QString> stuecke;
        bool gut;  // all pieces pass
    } faelle[] = {
        {"MitteAnDerGrenze", {k + lauf(100) + k + lauf(grenze) + k + lauf(100)}, true},
        {"MitteUeberDerGrenze", {k + lauf(100) + k + lauf(grenze + 1) + k + lauf(100)}, false},
        {"ZweiteMitteUeberDerGrenze", {k + lauf(grenze) + k + lauf(grenze + 1) + k}, false},
        {"AnfangUeberDerGrenze", {lauf(grenze + 1) + k}, false},
        {"EndeUeberDerGrenze", {k + lauf(grenze + 1)}, false},
        {"UeberStueckeHinweg", {k + lauf(grenze - 10), lauf(10), QString(k)}, true},
        {"UeberStueckeHinwegZuLang", {k + lauf(grenze - 10), lauf(10), lauf(1) + k}, false},
        {"NachLangerMitteNeuGezaehlt", {k + lauf(grenze) + k + lauf(5), lauf(grenze - 5)}, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QBuffer leer;
        XmlQuelle quelle(&leer);
        bool gut = true;
        for (const QString& stueck : fall.stuecke)
            gut = quelle.pruefe(stueck) && gut;
        EXPECT_EQ(gut, fall.gut);
        EXPECT_EQ(quelle.zuLang, !fall.gut);
    }
}

// The reader holds a run it reads in memory, so the input stops at the first
// run that is too long: the rest of the device is never read.
TEST(XmlQuelle, ZuLangerLaufBeendetDasLesen)
{
    QByteArray text = "<s>";
    text += QByteArray(20 * grenze, 'x');
    text += "</s>";
    QBuffer datei(&text);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    XmlQuelle quelle(&datei);
    QXmlDefaultHandler handler;
    EXPECT_FALSE(liesDurch(quelle, handler));
    EXPECT_TRUE(quelle.zuLang);
    // Read in pieces of a few KB: up to the run's end plus one piece.
    EXPECT_LT(datei.pos(), grenze + 64 * 1024);
}

// The piece in which a run grows too long never reaches the reader: none of
// the run's text, and no element behind it in the same piece.
TEST(XmlQuelle, ZuLangerLaufErreichtDenHandlerNicht)
{
    const struct {
        const char* name;
        QByteArray text;
    } faelle[] = {
        // From the '<' of <s>: "s>" and the text, one character over the limit.
        {"Text", "<s>" + QByteArray(grenze - 1, 'x') + "<e/></s>"},
        {"Attribute", "<s><a b=\"" + QByteArray(grenze - 6, 'x') + "\"/><e/></s>"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QByteArray text = fall.text;
        QBuffer datei(&text);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        XmlQuelle quelle(&datei);
        Mitschrift handler;
        EXPECT_FALSE(liesDurch(quelle, handler));
        EXPECT_TRUE(quelle.zuLang);
        EXPECT_EQ(handler.elemente, std::vector<std::string>{"s"});
        EXPECT_EQ(handler.zeichen, 0);
    }
}
