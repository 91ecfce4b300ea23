#!/usr/bin/env bash
# Runs every benchmark case once, briefly, as a smoke test: it fails only when a
# case cannot run (a scenario that does not load, a crash), never on a time.
#
#   bench/smoke.sh [build directory]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
programm=$build/bench/quendrova_leistung
if [ ! -x "$programm" ]; then
  echo "smoke: $programm missing (is libbenchmark-dev installed?)" >&2
  exit 1
fi
ausgabe=$(mktemp -d)
trap 'rm -rf "$ausgabe"' EXIT
xvfb=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi
# A short warm-up and one iteration per case; the working directory takes the
# error.log that a failing case would write.
(cd "$ausgabe" && "${xvfb[@]}" "$OLDPWD/$programm" --einschwingen=60 --benchmark_min_time=0 \
  --benchmark_repetitions=1 --benchmark_format=json --benchmark_out="$ausgabe/smoke.json" \
  --benchmark_out_format=json >/dev/null)
python3 - "$ausgabe/smoke.json" <<'PY'
import json, sys
# Our messages are Latin-1; the benchmark library copies them into its JSON as they are.
faelle = json.loads(open(sys.argv[1], "rb").read().decode("latin-1"))["benchmarks"]
fehler = [b for b in faelle if b.get("error_occurred")]
for b in faelle:
    print("%-40s %s" % (b["name"], b.get("error_message", "ok")))
if not faelle or fehler:
    sys.exit(1)
PY
