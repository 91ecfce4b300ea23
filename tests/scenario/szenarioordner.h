/*
 * Test fixture that runs each test in a new temporary directory named after the process id and the
 * test, in UTC, with Uhr reading a fixed time. TearDown undoes SetUp in reverse order: clock
 * source, working directory, then the directory itself. The helpers read and write files as raw
 * bytes, count entries in the log, and turn a thrown Fehler* into its message.
 */
#pragma once

#include "model/fehler.h"
#include "model/uhr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// Fixture: each test runs in an empty directory of its own (so "error.log"
// starts empty), in UTC, with the clock fixed at 2024-03-07 09:05:59.
class SzenarioOrdner : public ::testing::Test {
protected:
    static std::time_t festeZeit() { return 1709802359; }

    void SetUp() override
    {
        alt = std::filesystem::current_path();
        ordner = std::filesystem::temp_directory_path() /
                 ("quendrova-szenario-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes leftovers from an earlier run that had the same process id and test name.
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
        std::filesystem::current_path(ordner);
        setenv("TZ", "UTC", 1);
        // tzset makes the library's time conversions use the TZ value just set.
        tzset();
        Uhr::setzeQuelle(festeZeit);
    }
    void TearDown() override
    {
        Uhr::setzeQuelle(nullptr);
        // The test leaves the directory before it is removed.
        std::filesystem::current_path(alt);
        std::filesystem::remove_all(ordner);
    }

    static void schreibe(const std::string& datei, const std::string& inhalt)
    {
        std::ofstream aus(datei, std::ios::binary);
        aus << inhalt;
    }
    static std::string lies(const std::string& datei)
    {
        // For a file that is missing, nothing is copied and lies returns "", so logeintraege gives
        // 0 when there is no log.
        std::ifstream ein(datei, std::ios::binary);
        std::ostringstream inhalt;
        inhalt << ein.rdbuf();
        return inhalt.str();
    }
    // Entries in "error.log" so far.
    static int logeintraege()
    {
        const std::string log = lies("error.log");
        int anzahl = 0;
        for (auto pos = log.find("=FEHLER="); pos != std::string::npos;
             pos = log.find("=FEHLER=", pos + 1))
            ++anzahl;
        return anzahl;
    }

    // Runs f, which must throw a Fehler*, and returns its message.
    template <typename F>
    static std::string meldungVon(F f)
    {
        try {
            f();
        } catch (Fehler* fehler) {
            const std::string meldung = fehler->gibMeldung();
            delete fehler;
            return meldung;
        }
        // Tests compare against this text to tell that nothing was thrown.
        return "(kein Fehler)";
    }

    std::filesystem::path alt;
    std::filesystem::path ordner;
};
