#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <map>

// The program's store of built-in pictures. A picture is unpacked from
// bildtabelle the first time its name is asked for and kept until the store
// is deleted; names are matched exactly, case included.
class Bildquelle {
public:
    Bildquelle() = default;
    Bildquelle(const Bildquelle&) = delete;
    Bildquelle& operator=(const Bildquelle&) = delete;
    virtual ~Bildquelle() = default;

    // The stored picture of that name, unpacking it on first request; null for
    // a null name or one that is not in the table (nothing is stored then).
    // The pointer stays valid as long as this object.
    const QImage* data(const QString& name) const;

private:
    mutable std::map<QString, QImage> gespeichert;
};

// The picture of that name from bildtabelle, freshly unpacked; null if there is none.
QImage sucheBild(const QString& name);

// The one program-wide store; null before registriereBilder and after entferneBilder.
Bildquelle* registrierteBildquelle();
// Creates the store unless it exists. Runs before main.
void registriereBilder();
// Deletes the store and everything in it, if there is one. Runs at exit.
void entferneBilder();

// What the windows call for a picture: a null pixmap when the name is unknown.
QPixmap bildAusQuelle(const QString& name);

// A label of the form showing that picture scaled to its fixed geometry.
QLabel* bildfeld(QWidget* parent, const char* name, const QRect& lage, const char* bild);
