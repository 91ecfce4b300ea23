#!/usr/bin/env python3
"""Writes an N x N grid of four-way intersections as a Quendrova scenario.

Every intersection has four approaches of three turn lanes (LINKS, MITTE,
RECHTS, 100 m, 50 km/h) that end at the intersection box; each turn lane leads
into the outgoing road lane of its turn. A road lane (100 m) runs from one
intersection to the next and has the next intersection's approach lanes as
successors (0.25, 0.5, 0.25). Road lanes that leave the grid are dead ends;
every border entry has a road lane of its own with a generator on it.

Scene units are 0.1 m. Right-hand traffic: the incoming lanes lie on the right
of a road's centre line, the outgoing lane on the other side of it.

    gitter.py N [--erstellzeit S] [--anzahl K] [--auffuellen MB] [-o datei.xml]
"""

import argparse
import sys

SPUR_BREITE = 20        # every lane is drawn 2 m wide
ZUFAHRT = 1000          # turn lanes: 100 m
STRASSE = 1000          # road lane between two intersections: 100 m
FAECHER = 100           # gap in which the connectors fan out to the turn lanes
HALB = 3 * SPUR_BREITE  # half the intersection box: three incoming lanes
ABSTAND = 2 * HALB + ZUFAHRT + STRASSE + FAECHER  # between intersection centres
RAND = 200
TEMPO = 50

# Inflow that keeps about 20, 500 and 8000 vehicles running in steady state
# (measured with the benchmark's warm-up).
ERSTELLZEIT = {1: 11.0, 5: 9.0, 20: 9.0}

OST, NORD, WEST, SUED = range(4)  # driving direction of a lane


def zahl(wert):
    return ("%.1f" % wert).rstrip("0").rstrip(".")


class Gitter:
    def __init__(self, n):
        self.n = n
        self.spuren = []           # (id, attribute text, [(id, richtung, p)])
        self.naechste_id = 1
        self.zufahrt = {}          # (i, j, fahrtrichtung) -> [LINKS, MITTE, RECHTS] ids
        self.ausfahrt = {}         # (i, j, fahrtrichtung) -> id of the outgoing road lane
        self.einfahrten = []       # ids of the border entry lanes
        self.baue()

    def mitte(self, i, j):
        versatz = RAND + HALB + ZUFAHRT + FAECHER + STRASSE
        return versatz + i * ABSTAND, versatz + j * ABSTAND

    def neue_spur(self, x, y, fahrtrichtung, laenge):
        kennung = self.naechste_id
        self.naechste_id += 1
        ausrichtung = "HOR" if fahrtrichtung in (OST, WEST) else "VER"
        richtung = {OST: "LTOR", WEST: "RTOL", NORD: "UP", SUED: "DOWN"}[fahrtrichtung]
        attribute = ('id="%d" laenge="%d" ausrichtung="%s" richtung="%s" x="%s" y="%s" z="0" '
                     'maximaleGeschwindigkeit="%d"'
                     % (kennung, laenge, ausrichtung, richtung, zahl(x), zahl(y), TEMPO))
        self.spuren.append([kennung, attribute, []])
        return kennung

    def zufahrten(self, cx, cy, fahrtrichtung):
        """Three turn lanes that end at the box, LINKS leftmost in driving direction."""
        b = SPUR_BREITE
        ids = []
        for k in range(3):  # LINKS, MITTE, RECHTS
            if fahrtrichtung == OST:    # from the west, on the south half
                x, y = cx - HALB - ZUFAHRT, cy - b - k * b
            elif fahrtrichtung == WEST:  # from the east, on the north half
                x, y = cx + HALB + ZUFAHRT, cy + b + k * b
            elif fahrtrichtung == NORD:  # from the south, on the east half
                x, y = cx + k * b, cy - HALB - ZUFAHRT
            else:                        # from the north, on the west half
                x, y = cx - k * b, cy + HALB + ZUFAHRT
            ids.append(self.neue_spur(x, y, fahrtrichtung, ZUFAHRT))
        return ids

    def ausfahrt_start(self, cx, cy, fahrtrichtung):
        """Start of the one outgoing lane, in the middle of its half of the road."""
        b = SPUR_BREITE
        if fahrtrichtung == OST:
            return cx + HALB, cy - 2 * b
        if fahrtrichtung == WEST:
            return cx - HALB, cy + 2 * b
        if fahrtrichtung == NORD:
            return cx + b, cy + HALB
        return cx - b, cy - HALB

    def baue(self):
        n = self.n
        for j in range(n):
            for i in range(n):
                cx, cy = self.mitte(i, j)
                for r in (OST, NORD, WEST, SUED):
                    self.zufahrt[(i, j, r)] = self.zufahrten(cx, cy, r)
                for r in (OST, NORD, WEST, SUED):
                    x, y = self.ausfahrt_start(cx, cy, r)
                    self.ausfahrt[(i, j, r)] = self.neue_spur(x, y, r, STRASSE)
        # Each turn lane leads into the outgoing lane of its turn.
        links = {OST: NORD, NORD: WEST, WEST: SUED, SUED: OST}
        rechts = {v: k for k, v in links.items()}
        for (i, j, r), ids in self.zufahrt.items():
            ziele = (links[r], r, rechts[r])
            for k, (kennung, ziel) in enumerate(zip(ids, ziele)):
                self.nachfolger(kennung, [(self.ausfahrt[(i, j, ziel)], k + 1, "1")])
        # A road lane feeds the next intersection's approach; at the border it is a dead end.
        schritt = {OST: (1, 0), WEST: (-1, 0), NORD: (0, 1), SUED: (0, -1)}
        for (i, j, r), kennung in self.ausfahrt.items():
            di, dj = schritt[r]
            if 0 <= i + di < n and 0 <= j + dj < n:
                self.verzweige(kennung, self.zufahrt[(i + di, j + dj, r)])
        # Border entries: a road lane from outside into every border approach.
        for j in range(n):
            for i in range(n):
                for r in (OST, NORD, WEST, SUED):
                    di, dj = schritt[r]
                    if 0 <= i - di < n and 0 <= j - dj < n:
                        continue
                    cx, cy = self.mitte(i - di, j - dj)  # the missing neighbour
                    x, y = self.ausfahrt_start(cx, cy, r)
                    kennung = self.neue_spur(x, y, r, STRASSE)
                    self.verzweige(kennung, self.zufahrt[(i, j, r)])
                    self.einfahrten.append(kennung)

    def nachfolger(self, kennung, liste):
        self.spuren[kennung - 1][2].extend(liste)

    def verzweige(self, kennung, zufahrt):
        self.nachfolger(kennung, [(zufahrt[0], 1, "0.25"), (zufahrt[1], 2, "0.5"),
                                  (zufahrt[2], 3, "0.25")])

    @staticmethod
    def generator(aus, g, kennung, anzahl, erstellzeit, buch):
        aus.write('  <generator id="%d" spurID="%d" fahrzeugAnzahl="%d" erstellzeit="%s">\n'
                  % (g, kennung, anzahl, erstellzeit))
        aus.write('    <fahrzeug typ="PKW" laenge="4.5" lebensdauer="-1" '
                  'beschleunigungPositiv="2.3" beschleunigungNegativ="-7.5" '
                  'hoechstgeschwindigkeit="180" rot="%d" gruen="%d" blau="%d"/>\n'
                  % ((60 * g) % 256, (110 * g) % 256, 200))
        for richtung in buch:
            aus.write('    <fahrtenbucheintrag richtung="%s"/>\n' % richtung)
        aus.write("  </generator>\n")

    def schreibe(self, aus, erstellzeit, anzahl, auffuellen=0):
        worte = {1: "LINKS", 2: "MITTE", 3: "RECHTS"}
        aus.write('<?xml version="1.0" encoding="ISO-8859-1"?>\n')
        aus.write("<verkehrsraum>\n")
        for kennung, attribute, nachfolger in self.spuren:
            if not nachfolger:
                aus.write("  <spur %s/>\n" % attribute)
                continue
            aus.write("  <spur %s>\n" % attribute)
            for ziel, richtung, p in nachfolger:
                aus.write('    <nachfolger id="%d" richtung="%s" wahrscheinlichkeit="%s"/>\n'
                          % (ziel, worte[richtung], p))
            aus.write("  </spur>\n")
        for g, kennung in enumerate(self.einfahrten, 1):
            self.generator(aus, g, kennung, anzahl, erstellzeit, [])
        # Padding for load measurements: more generators, each with a template
        # and a route book, until the file has the asked size. Sixteen entries
        # keep a 50 MB file below the reader's cap of 100,000 generators.
        g = len(self.einfahrten)
        buch = ["MITTE", "LINKS", "RECHTS", "MITTE"] * 4
        while auffuellen and aus.tell() < auffuellen:
            g += 1
            kennung = self.einfahrten[g % len(self.einfahrten)]
            self.generator(aus, g, kennung, anzahl, erstellzeit, buch)
        k = 1
        seiten = (("norden", SUED), ("osten", WEST), ("sueden", NORD), ("westen", OST))
        for j in range(self.n):
            for i in range(self.n):
                attribute = []
                for seite, r in seiten:
                    for wort, kennung in zip(("Links", "Mitte", "Rechts"), self.zufahrt[(i, j, r)]):
                        attribute.append('%s%s="%d"' % (seite, wort, kennung))
                aus.write('  <kreuzung id="%d" ampelalgorithmus="1" %s/>\n' % (k, " ".join(attribute)))
                k += 1
        aus.write("</verkehrsraum>\n")


def main():
    teiler = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    teiler.add_argument("n", type=int, help="intersections per side")
    teiler.add_argument("--erstellzeit", type=float,
                        help="seconds between two vehicles of one generator")
    teiler.add_argument("--anzahl", type=int, default=1000000,
                        help="vehicles per generator (default: more than any run uses)")
    teiler.add_argument("--auffuellen", type=float, default=0, metavar="MB",
                        help="pad with generators until the file has this size (needs -o)")
    teiler.add_argument("-o", "--ausgabe", help="output file (default: standard output)")
    argumente = teiler.parse_args()
    if argumente.n < 1:
        teiler.error("n must be at least 1")
    if argumente.auffuellen and not argumente.ausgabe:
        teiler.error("--auffuellen needs -o")
    erstellzeit = argumente.erstellzeit
    if erstellzeit is None:
        erstellzeit = ERSTELLZEIT.get(argumente.n, 9.0)
    gitter = Gitter(argumente.n)
    if argumente.ausgabe:
        with open(argumente.ausgabe, "w", encoding="latin-1") as aus:
            gitter.schreibe(aus, "%g" % erstellzeit, argumente.anzahl,
                            int(argumente.auffuellen * 1e6))
    else:
        gitter.schreibe(sys.stdout, "%g" % erstellzeit, argumente.anzahl)


if __name__ == "__main__":
    main()
