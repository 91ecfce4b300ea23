#pragma once

#include <fstream>
#include <initializer_list>
#include <string>

// A statistics file opened for appending for one entry and closed again when
// the object goes: every field in double quotes, fields joined by ";".
class Csvdatei {
public:
    // Throws Fehler* with oeffnungsfehler plus the path (added after the log
    // entry is written) when the file cannot be opened.
    Csvdatei(const std::string& datei, const char* oeffnungsfehler);

    void zeile(std::initializer_list<std::string> felder);

private:
    std::ofstream aus;
};
