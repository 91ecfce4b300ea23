/*
 * Keeps the program-wide store of built-in pictures and the calls windows use to get them. A
 * static object creates the store before main and has it deleted at exit. bildAusQuelle asks the
 * store, which keeps each picture by name once sucheBild has unpacked it from bildtabelle.
 * bildfeld wraps such a picture in a label scaled to its geometry.
 */
#include "app/bildquelle.h"

#include "app/bildeintrag.h"

#include <QByteArray>

#include <cstdlib>

namespace {

// Null before registriereBilder and after entferneBilder; bildAusQuelle then gives a null pixmap.
Bildquelle* bildquelle = nullptr;

// Registers the store during static initialisation, so every window finds
// its pictures, and removes it after main has returned.
struct Bildregistrierung {
    Bildregistrierung()
    {
        registriereBilder();
        std::atexit(entferneBilder);
    }
} bildregistrierung;

}  // namespace

const QImage* Bildquelle::data(const QString& name) const
{
    if (name.isNull())
        return nullptr;
    auto gefunden = gespeichert.find(name);
    if (gefunden != gespeichert.end())
        return &gefunden->second;
    const QImage bild = sucheBild(name);
    if (bild.isNull())
        return nullptr;
    // std::map never moves its elements on later inserts, so the returned pointer stays valid.
    return &gespeichert.emplace(name, bild).first->second;
}

QImage sucheBild(const QString& name)
{
    // The table ends at the first entry without data; the first exact name match wins.
    for (const Bildeintrag* eintrag = bildtabelle; eintrag->daten; ++eintrag) {
        if (QString::fromUtf8(eintrag->name) != name)
            continue;
        const QByteArray pixel = qUncompress(eintrag->daten, eintrag->gepackteLaenge);
        // Four bytes per pixel: a 10×5 entry must unpack to 200 bytes, or the result is null and
        // data() stores nothing.
        const qsizetype erwartet = qsizetype(eintrag->breite) * eintrag->hoehe * 4;
        if (pixel.size() != erwartet)
            return QImage();
        // The image does not own pixel's bytes; copy before they go.
        const QImage ueberDaten(reinterpret_cast<const uchar*>(pixel.constData()), eintrag->breite,
                                eintrag->hoehe, eintrag->breite * 4,
                                eintrag->alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        return ueberDaten.copy();
    }
    return QImage();
}

Bildquelle* registrierteBildquelle()
{
    return bildquelle;
}

void registriereBilder()
{
    if (!bildquelle)
        bildquelle = new Bildquelle;
}

void entferneBilder()
{
    delete bildquelle;
    bildquelle = nullptr;
}

QPixmap bildAusQuelle(const QString& name)
{
    const QImage* bild = bildquelle ? bildquelle->data(name) : nullptr;
    return bild ? QPixmap::fromImage(*bild) : QPixmap();
}

QLabel* bildfeld(QWidget* parent, const char* name, const QRect& lage, const char* bild)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(lage);
    label->setPixmap(bildAusQuelle(bild));
    label->setScaledContents(true);
    return label;
}
