#!/usr/bin/env bash
# Runs SUMO and Quendrova on equivalent grids on this machine, in one run, and
# prints one table: scenario, running vehicles, SUMO updates/s, ours, ratio.
# The congested 5 x 5 grid (a vehicle every 6 s per entry) is also run as the
# whole command-line job (load, one simulated hour, export) and set against
# SUMO's 5 x 5 grid.
# The table, with the rest of our benchmark's figures and the machine's core
# count, is written between the markers of docs/leistung.md.
#
#   bench/vergleich.sh [build directory]      (default: build)
#
# Environment: EINSCHWINGEN (s of simulated warm-up for SUMO, default 1800; ours
# warms up until its count is steady, at most 7200 s), MESSEN (s simulated in
# SUMO's measured run, default 330), OPTIONEN (more arguments for our benchmark
# program, e.g. "--einschwingen=60 --benchmark_min_time=0" for a quick try).
set -euo pipefail
cd "$(dirname "$0")/.."
wurzel=$(pwd)
build=${1:-build}
einschwingen=${EINSCHWINGEN:-1800}
messen=${MESSEN:-330}  # five cycles of SUMO's lights (2 x (30 + 3) s)

# SUMO is not a build dependency; it is installed only for this comparison.
if ! command -v sumo >/dev/null || ! command -v netgenerate >/dev/null ||
   ! command -v jtrrouter >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends sumo
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target quendrova_leistung quendrova_lauf -j"$(nproc)" >/dev/null
programm=$wurzel/$build/bench/quendrova_leistung
lauf=$wurzel/$build/bench/quendrova_lauf

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

# Seconds between two vehicles at each border entry: our generators' interval
# (bench/gitter.py) where SUMO's network carries it. Its single lane per
# direction, shared by all turns, locks up on the 5 x 5 grid at 8 s (vehicles
# wait to enter and get teleported), so the two larger grids get 12 s. SUMO's
# trips are also shorter (100 m between junctions against our 222 m), so it runs
# fewer vehicles; the table shows both counts.
declare -A sumoPeriode=([1]=11 [5]=12 [20]=12)
# Every SUMO run, in its grid's folder.
gemeinsam=(--net-file netz.net.xml --route-files routen.rou.xml --xml-validation never
           --xml-validation.net never --step-length 0.1 --no-step-log --no-warnings)

for n in 1 5 20; do
  d=$arbeit/sumo$n
  mkdir -p "$d"
  (
    cd "$d"
    # One lane per direction, 100 m, 50 km/h, fixed-time lights 30 s green and
    # 3 s yellow; attached border roads are the sources and the sinks.
    netgenerate --grid --grid.number "$n" --grid.length 100 --grid.attach-length 100 \
      --default.lanenumber 1 --default.speed 13.89 --default-junction-type traffic_light \
      --tls.default-type static --tls.green.time 30 --tls.yellow.time 3 --no-turnarounds \
      --output-file netz.net.xml >netgenerate.log 2>&1 || { cat netgenerate.log >&2; exit 1; }
    ende=$((einschwingen + messen))
    python3 - "${sumoPeriode[$n]}" "$ende" <<'PY'
import sys
import xml.etree.ElementTree as ET
periode, ende = sys.argv[1], sys.argv[2]
rand = ("left", "right", "top", "bottom")
kanten = [k for k in ET.parse("netz.net.xml").getroot().iter("edge")
          if k.get("function") != "internal"]
with open("senken.txt", "w") as aus:
    aus.write(",".join(k.get("id") for k in kanten if k.get("to", "").startswith(rand)))
with open("zufluss.xml", "w") as aus:
    # The same vehicle as our generators' template: 4.5 m, 2.3 and -7.5 m/s^2.
    aus.write('<routes>\n  <vType id="pkw" length="4.5" accel="2.3" decel="7.5" maxSpeed="50"/>\n')
    for k in kanten:
        if k.get("from", "").startswith(rand):
            aus.write('  <flow id="q_%s" type="pkw" from="%s" begin="0" end="%s" period="%s" '
                      'departLane="best" departSpeed="max"/>\n' % (k.get("id"), k.get("id"), ende, periode))
    aus.write("</routes>\n")
PY
    # Turns 25 / 50 / 25 % at every junction, as our road lanes choose.
    jtrrouter --net-file netz.net.xml --route-files zufluss.xml --xml-validation never \
      --turn-defaults 25,50,25 --allow-loops --sink-edges "$(cat senken.txt)" \
      --output-file routen.rou.xml --no-warnings --no-step-log >jtrrouter.log 2>&1 ||
      { cat jtrrouter.log >&2; exit 1; }
    # The state is written at the start of the step at that time, so run one step past it.
    sumo "${gemeinsam[@]}" --end "$einschwingen.1" --save-state.times "$einschwingen" \
      --save-state.files zustand.xml >einschwingen.log 2>&1 || { cat einschwingen.log >&2; exit 1; }
    # The measured run starts from the warm state; its UPS are vehicle updates
    # per second. Three runs, the table takes the median: one run of the small
    # grids lasts about a second, so a moment's load would decide it.
    for i in 1 2 3; do
      sumo "${gemeinsam[@]}" --load-state zustand.xml --end "$ende" --duration-log.statistics \
        --summary-output "summe_$i.xml" >"messen_$i.log" 2>&1 || { cat "messen_$i.log" >&2; exit 1; }
    done
  )
done

# Ours: the benchmark program, every case three times, in the same run; the
# table takes the medians, since the machine may be busy with other work.
xvfb=()
command -v xvfb-run >/dev/null && xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
# shellcheck disable=SC2086
(cd "$arbeit" && "${xvfb[@]}" "$programm" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true ${OPTIONEN:-} --benchmark_format=json \
  --benchmark_out="$arbeit/unsere.json" --benchmark_out_format=json >/dev/null 2>"$arbeit/unsere.log") || {
  cat "$arbeit/unsere.log" >&2
  exit 1
}

# The whole job on the congested grid: the steps from one counted run, the time
# from five runs without counting, each right after one more measured run of
# SUMO's 5 x 5 grid, so that both sides of this row share the moment's load.
# The medians of the five go into the table.
(
  cd "$arbeit"
  "$lauf" "$wurzel/$build/bench/gitter5_6s.xml" 3600 f.csv k.csv --schritte >lauf_zaehlen.log
  for i in 1 2 3 4 5; do
    (
      cd sumo5
      sumo "${gemeinsam[@]}" --load-state zustand.xml --end "$((einschwingen + messen))" \
        --duration-log.statistics >"neben_$i.log" 2>&1 || { cat "neben_$i.log" >&2; exit 1; }
    )
    rm -f f.csv k.csv
    "$lauf" "$wurzel/$build/bench/gitter5_6s.xml" 3600 f.csv k.csv >"lauf_$i.log"
  done
)

python3 - "$arbeit" "$wurzel/docs/leistung.md" "$(nproc)" <<'PY'
import datetime, json, os, platform, re, statistics, sys
import xml.etree.ElementTree as ET

arbeit, doku, kerne = sys.argv[1], sys.argv[2], sys.argv[3]
unsere = {b["name"]: b for b in json.load(open(os.path.join(arbeit, "unsere.json")))["benchmarks"]}

def unser(name):
    passende = [b for k, b in unsere.items() if k.startswith(name) and "error_occurred" not in b]
    for b in passende:
        if b.get("aggregate_name") == "median":
            return b
    return passende[0] if passende else None

def sumo(n):
    d = os.path.join(arbeit, "sumo%d" % n)
    ups = statistics.median(float(re.search(r"UPS: ([0-9.]+)", open(os.path.join(d, "messen_%d.log" % i)).read()).group(1))
                            for i in (1, 2, 3))
    laufend = [int(s.get("running")) for s in ET.parse(os.path.join(d, "summe_1.xml")).getroot()]
    return ups, sum(laufend) / len(laufend)

def zahl(x, stellen=0):
    return "{:,.{}f}".format(x, stellen)

zeilen = ["| scenario | running vehicles, SUMO | running vehicles, ours | SUMO updates/s "
          "| ours, updates/s | ratio | ours, ns per running vehicle and tick |",
          "|---|---:|---:|---:|---:|---:|---:|"]
for titel, n, fall in (("1 × 1", 1, "Takt/gitter/1/"), ("5 × 5", 5, "Takt/gitter/5/"),
                       ("5 × 5, ours every 6 s (congested)", 5, "Takt/gitter5_6s/"),
                       ("20 × 20", 20, "Takt/gitter/20/")):
    ups, laufend_sumo = sumo(n)
    b = unser(fall)
    if b is None:
        zeilen.append("| %s | %s | – | %s | – | – | – |" % (titel, zahl(laufend_sumo), zahl(ups)))
        continue
    unsere_ups = b["schritte_pro_s"]
    zeilen.append("| %s | %s | %s | %s | %s | %s | %s |" % (
        titel, zahl(laufend_sumo), zahl(b["laufend"]), zahl(ups), zahl(unsere_ups),
        zahl(unsere_ups / ups, 1) + " ×", zahl(b["ns_pro_schritt"], 1)))

# The whole job: steps of the counted run over the median wall time of the
# others, against the median of the SUMO runs made between them.
zaehlen = open(os.path.join(arbeit, "lauf_zaehlen.log")).read()
schritte = int(re.search(r"vehicle steps (\d+)", zaehlen).group(1))
wand = statistics.median(float(re.search(r"wall ([0-9.]+) s", open(os.path.join(arbeit, "lauf_%d.log" % i)).read()).group(1))
                         for i in range(1, 6))
ups5 = statistics.median(float(re.search(r"UPS: ([0-9.]+)", open(os.path.join(arbeit, "sumo5", "neben_%d.log" % i)).read()).group(1))
                         for i in range(1, 6))
laufend5 = sumo(5)[1]
ganz = schritte / wand
zeilen.append("| 5 × 5, ours every 6 s, whole job: load, 1 h, export (%.2f s) | %s | %s | %s | %s | %s | %s |" % (
    wand, zahl(laufend5), zahl(schritte / 36000), zahl(ups5), zahl(ganz), zahl(ganz / ups5, 1) + " ×",
    zahl(wand * 1e9 / schritte, 1)))

weitere = ["| measurement (ours) | value |", "|---|---:|"]
for name, titel, feld, stellen, einheit in (
        ("Laden/gitter20.xml", "load of the 20 × 20 file (1.6 MB), all three passes", "MB_pro_s", 1, "MB/s"),
        ("Laden/synthetisch50.xml", "load of the 50 MB file, all three passes", "MB_pro_s", 1, "MB/s"),
        ("Zaehlpass/synthetisch50.xml", "one counting pass alone, 50 MB file", "MB_pro_s", 1, "MB/s"),
        ("Bild/gitter20_2000", "one frame, 20 × 20, at least 2,000 running vehicles", "ms_pro_bild", 2, "ms"),
        ("Bild/gitter20_eingeschwungen", "one frame, 20 × 20, steady state", "ms_pro_bild", 2, "ms"),
        ("Bild/gitter20_ohne_fahrzeuge", "one frame, 20 × 20, without vehicles", "ms_pro_bild", 2, "ms"),
        ("Speicher/gitter20", "heap per vehicle (object and list node)", "B_pro_fahrzeug", 0, "B"),
        ("Speicher/gitter20", "one empty lane (object and its 4 reserved queue slots)", "B_pro_leerer_Spur", 0, "B"),
        ("Takt/stau/10/", "one lane, 10 vehicles jammed at a red light, per vehicle and tick", "ns_pro_schritt", 1, "ns"),
        ("Takt/stau/100/", "one lane, 100 vehicles jammed, per vehicle and tick", "ns_pro_schritt", 1, "ns"),
        ("Takt/stau/1000/", "one lane, 1000 vehicles jammed, per vehicle and tick", "ns_pro_schritt", 1, "ns"),
        ("Liste/fertige", "a finished vehicle kept in the list, per tick", "ns_pro_fertigem", 1, "ns"),
        ("Export/fahrzeuge/1000000/", "export of 1,000,000 vehicle rows (32 MB)", "real_time", 0, "ms"),
        ("Takt/gitter/20/", "heap requests per tick besides new vehicles and queue growth (20 × 20)", "new_ohne_fahrzeug", 0, ""),
        ("Takt/gitter/20/", "queue growths per tick (20 × 20)", "wachstum_pro_takt", 4, ""),
        ("Takt/gitter5_6s/", "queue growths per tick (5 × 5, every 6 s)", "wachstum_pro_takt", 4, ""),
        ("Takt/gitter/20/", "finished vehicles in the list while measuring (20 × 20)", "fertig_in_liste", 0, "")):
    b = unser(name)
    wert = "–" if b is None else (zahl(b[feld], stellen) + (" " + einheit if einheit else ""))
    if b is not None and name.startswith("Bild") and b["laufend"]:
        wert += " (%s running)" % zahl(b["laufend"])
    weitere.append("| %s | %s |" % (titel, wert))
s10, s1000 = unser("Takt/stau/10/"), unser("Takt/stau/1000/")
if s10 and s1000:
    weitere.append("| jammed lane, cost per vehicle and tick at 1000 over 10 vehicles | %s × |"
                   % zahl(s1000["ns_pro_schritt"] / s10["ns_pro_schritt"], 2))

cpu = "?"
for zeile in open("/proc/cpuinfo"):
    if zeile.startswith("model name"):
        cpu = zeile.split(":", 1)[1].strip()
        break
renderer = next((b.get("label", "") for k, b in unsere.items() if k.startswith("Bild/")), "")
kopf = ("Measured on %s on %s cores (%s, %s)%s. One run of `bench/vergleich.sh`: SUMO %s "
        "and `quendrova_leistung` one after the other on the same machine."
        % (datetime.date.today().isoformat(), kerne, cpu, platform.machine(),
           ", renderer " + renderer if renderer else "",
           os.popen("sumo --version 2>/dev/null").readline().split("Version")[-1].strip()))
block = "\n".join([kopf, "", *zeilen, "", *weitere])
print(block)

anfang, ende = "<!-- vergleich:anfang -->", "<!-- vergleich:ende -->"
os.makedirs(os.path.dirname(doku), exist_ok=True)
text = open(doku).read() if os.path.exists(doku) else "# Performance\n\n%s\n%s\n" % (anfang, ende)
if anfang not in text:
    text += "\n%s\n%s\n" % (anfang, ende)
vorne, rest = text.split(anfang, 1)
hinten = rest.split(ende, 1)[1]
open(doku, "w").write(vorne + anfang + "\n" + block + "\n" + ende + hinten)
PY
