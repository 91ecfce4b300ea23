#pragma once

// Every message of the controller and the scenario reader, once, as Latin-1 bytes.
namespace SzenarioMeldung {

constexpr const char* taktzeit =
    "Parameter ausserhalb zulaessiger Grenzen.\n"
    "Die Taktzeit der Quendrova darf sich nur in den Grenzen zwischen 0.001 und 0.1 s bewegen.";

}  // namespace SzenarioMeldung
