#pragma once

class QCoreApplication;
class QTranslator;

// Installs Qt's own German texts (file dialogs, standard buttons, context
// menus) into the application, whatever the user's locale; the program's own
// texts are German already and have no translation. The translator must live
// as long as the application uses it. False when Qt's translation is not
// installed: the dialogs then speak Qt's English.
bool installiereQtDeutsch(QCoreApplication& anwendung, QTranslator& uebersetzer);
