/*
 * Builds the fixture for window tests. SetUp changes into a fresh temporary directory and shows a
 * main window whose questions go to rueckfragen. TearDown destroys the window before going back to
 * the old directory. zustand reads the controls for comparison with the three expected states.
 */
#include "fensterprobe.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

void Fensterprobe::SetUp()
{
    ASSERT_TRUE(verzeichnis.isValid());
    vorher = QDir::currentPath();
    // Changed before the window exists, so every file it writes lands in the temporary directory.
    QDir::setCurrent(verzeichnis.path());
    fenster = std::make_unique<Hauptfenster>();
    fenster->rueckfragen = &rueckfragen;
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
}

void Fensterprobe::TearDown()
{
    // Destroyed while the temporary directory is still current, before the old directory is
    // restored.
    fenster.reset();
    QDir::setCurrent(vorher);
}

QString Fensterprobe::pfad(const QString& name) const
{
    return verzeichnis.filePath(name);
}

QString Fensterprobe::schreibe(const QString& name, const QByteArray& inhalt)
{
    QFile datei(pfad(name));
    EXPECT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(inhalt);
    return datei.fileName();
}

void Fensterprobe::importiere(const QString& datei)
{
    // Queued before importieren runs, so the open dialog it shows finds the name waiting.
    rueckfragen.dateien.push_back(datei);
    fenster->importieren();
}

bool Fensterprobe::eintragAktiv(QMenu* menu, int id) const
{
    QAction* aktion = Hauptfenster::eintrag(menu, id);
    // A missing item fails the test and counts as disabled.
    EXPECT_NE(aktion, nullptr) << "no item " << id;
    return aktion && aktion->isEnabled();
}

Zustand Fensterprobe::zustand() const
{
    return {fenster->timer->isActive(),
            fenster->toolButtonPlay->isEnabled(),
            fenster->toolButtonPause->isEnabled(),
            fenster->toolButtonStop->isEnabled(),
            fenster->pushButtonExport->isEnabled(),
            eintragAktiv(fenster->menuSimulation.get(), Hauptfenster::eintragExportieren),
            eintragAktiv(fenster->menuKontrolle.get(), Hauptfenster::eintragAnsicht)};
}
