#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

// A label breaks inside a word only where the word is wider than the label (a
// long path): the sentences around it keep their words whole.
inline void brichtNurZuBreiteWoerter(const QLabel* label)
{
    const QChar umbruchstelle(0x200B);
    const QFontMetrics metrik(label->font());
    const QStringList woerter = label->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const QString& wort : woerter) {
        if (!wort.contains(umbruchstelle))
            continue;
        const QString ganz = QString(wort).remove(umbruchstelle);
        EXPECT_GT(metrik.horizontalAdvance(ganz), label->width())
            << "breaks inside \"" << ganz.left(60).toStdString() << "\"";
    }
}
