#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

// Switches the process to a German locale, whose decimal separator is a
// comma, as a Qt application does with the user's settings. Compiles one
// into a temporary directory when the system has none.
inline bool deutscheLocale(const std::filesystem::path& ordner)
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name))
            return true;
    }
    const std::string befehl = "localedef -i de_DE -f UTF-8 '" + (ordner / "de_DE.UTF-8").string() +
                               "' >/dev/null 2>&1";
    if (std::system(befehl.c_str()) != 0 && !std::filesystem::exists(ordner / "de_DE.UTF-8"))
        return false;
    setenv("LOCPATH", ordner.c_str(), 1);
    const bool gesetzt = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return gesetzt;
}

