/*
 * Checks that installing Qt's German translation changes the toolkit's own texts but none of the
 * program's. The texts of the three windows are collected once with no translator installed. After
 * the translator is installed, the test checks Qt's file dialog labels and a button box against
 * their German wording. It then collects the windows' texts again and expects the same list as
 * before. The translator is removed again however the test ends, so later tests in the process see
 * no translation.
 */
#include "app/aboutfenster.h"
#include "app/hauptfenster.h"
#include "app/hinweisfenster.h"
#include "app/qtdeutsch.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every text the program's windows show: captions, labels, buttons, frame
// titles, spin box suffixes, menu items.
QStringList texteVon(QWidget* fenster)
{
    // The caption goes first, so a translated window title would also change the compared list.
    QStringList texte{fenster->windowTitle()};
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        // QAbstractButton covers push and tool buttons alike; the shortcut is compared as text
        // too, because a translation could rename a key.
        if (auto* label = qobject_cast<QLabel*>(w))
            texte << label->text();
        else if (auto* knopf = qobject_cast<QAbstractButton*>(w))
            texte << knopf->text() << knopf->shortcut().toString();
        else if (auto* rahmen = qobject_cast<QGroupBox*>(w))
            texte << rahmen->title();
        else if (auto* feld = qobject_cast<QSpinBox*>(w))
            texte << feld->suffix() << feld->text();
        else if (auto* leiste = qobject_cast<QMenuBar*>(w))
            for (QAction* titel : leiste->actions()) {
                texte << titel->text();
                // Assumes that each entry of a menu bar opens a menu, since menu() is dereferenced
                // without a check.
                for (QAction* eintrag : titel->menu()->actions())
                    texte << eintrag->text() << eintrag->shortcut().toString();
            }
    }
    return texte;
}

QStringList texteAllerFenster()
{
    // The windows are built anew on each call, so texts set while they are built follow whatever
    // translators are installed at that moment.
    Hauptfenster haupt;
    Hinweisfenster hinweis;
    Aboutfenster about;
    return texteVon(&haupt) + texteVon(&hinweis) + texteVon(&about);
}

}  // namespace

TEST(QtDeutsch, DialogeUndKnoepfeDeutschEigeneTexteUnveraendert)
{
    // This snapshot is taken before any translator exists and is the reference for the final
    // comparison.
    const QStringList ohne = texteAllerFenster();

    QTranslator uebersetzer;
    // If the installation fails, the test stops here, before a remover is registered.
    ASSERT_TRUE(installiereQtDeutsch(*qApp, uebersetzer)) << "Qt's German translation is missing";
    // The unique_ptr serves only for its deleter: it never deletes the stack object, it only
    // unregisters it on every way out of the test, failed assertions included.
    const std::unique_ptr<QTranslator, void (*)(QTranslator*)> wiederEntfernen(
        &uebersetzer, [](QTranslator* u) { QCoreApplication::removeTranslator(u); });

    // Qt's own file dialog, as the window opens it.
    QFileDialog oeffnen(nullptr, QString(), QString(), "*.xml");
    EXPECT_EQ(oeffnen.labelText(QFileDialog::LookIn), "Suchen in:");
    EXPECT_EQ(oeffnen.labelText(QFileDialog::FileName), "Datei&name:");
    EXPECT_EQ(oeffnen.labelText(QFileDialog::Reject), "Abbrechen");
    // The Accept label depends on the accept mode, so it is read only after switching to save.
    QFileDialog speichern(nullptr, QString(), QString(), "TEXT CSV (*.csv)");
    speichern.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(speichern.labelText(QFileDialog::Accept), "S&peichern");

    QDialogButtonBox knoepfe(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Open)->text(), QString::fromUtf8("Öffnen"));
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");

    // The program's own texts are German already and stay byte for byte.
    EXPECT_EQ(texteAllerFenster(), ohne);
}
