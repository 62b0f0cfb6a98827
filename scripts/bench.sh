#!/usr/bin/env bash
# Runs the benchmarks one at a time (all of build/bin/bench_*, or those
# named), each with the machine's load before and after it, and keeps what
# each printed. Usage: scripts/bench.sh [BUILD_DIR] [bench_name ...]
# The lines of every program go to BUILD_DIR/bench-ultimo/<name>.out (the
# RATIO, INFO, GAP and FAILED lines) and .err (floors and phases); a summary
# of every line with the load beside it ends the run, the programs that
# failed named last.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
if [ $# -gt 0 ] && [ -d "$1" ]; then
  build="$(cd "$1" && pwd)"
  shift
fi
export QT_QPA_PLATFORM=offscreen
export ISC_USER=WARF_NESSUNO
lock_dir="$(mktemp -d "${TMPDIR:-/tmp}/warf-bench-lock-XXXXXX")"
export FIREBIRD_LOCK="$lock_dir"
trap 'rm -rf "$lock_dir"' EXIT

out="$build/bench-ultimo"
mkdir -p "$out"
if [ $# -gt 0 ]; then
  programmi=("$@")
else
  programmi=()
  for p in "$build"/bin/bench_*; do
    [ -x "$p" ] && programmi+=("$(basename "$p")")
  done
fi

falliti=()
riepilogo="$out/riepilogo.txt"
: >"$riepilogo"
for nome in "${programmi[@]}"; do
  prima=$(cut -d' ' -f1 /proc/loadavg)
  inizio=$(date +%s)
  "$build/bin/$nome" >"$out/$nome.out" 2>"$out/$nome.err"
  esito=$?
  dopo=$(cut -d' ' -f1 /proc/loadavg)
  durata=$(( $(date +%s) - inizio ))
  sed "s/\$/   [load $prima-$dopo, ${durata} s]/" "$out/$nome.out" | tee -a "$riepilogo"
  [ "$esito" -ne 0 ] && falliti+=("$nome (exit $esito)")
done
echo
echo "Linee in $riepilogo; uscite e fasi in $out/"
if [ ${#falliti[@]} -gt 0 ]; then
  echo "Falliti:"
  printf '  %s\n' "${falliti[@]}"
  exit 1
fi
