#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. A private
# Firebird server is started on loopback for the tests of the remote path and
# stopped at the end.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
# An attachment that names no user logs in as the operating-system user: a
# normal user owns nothing in the archives the tests create as SYSDBA, while
# root happens to be SYSDBA and would hide such an attachment. Every test
# process logs in as a user that owns nothing unless it names its user, so
# a run as root fails where a newcomer's run would.
export ISC_USER=WARF_NESSUNO

# The embedded engine's lock folder of this run alone: every test process of
# the run shares it (two processes opening one file agree on its locks), and
# no other run on the machine, nor what a killed process left behind in an
# older folder, can hold the engine's global locks of this one.
lock_dir="$(mktemp -d "${TMPDIR:-/tmp}/warf-tests-lock-XXXXXX")"
export FIREBIRD_LOCK="$lock_dir"

server_dir="$(mktemp -d "${TMPDIR:-/tmp}/warf-fbserver-XXXXXX")"
cleanup() {
  "$here/scripts/fbserver.sh" stop "$server_dir" >/dev/null 2>&1 || true
  rm -rf "$server_dir" "$lock_dir"
}
trap cleanup EXIT
port=$(( 30000 + RANDOM % 5000 ))
if "$here/scripts/fbserver.sh" start "$server_dir" "$port" >"$server_dir.log" 2>&1; then
  export WARF_FBSERVER_DIR="$server_dir"
else
  echo "Server Firebird di prova non avviato: i test sul server saranno saltati." >&2
  cat "$server_dir.log" >&2 || true
fi
rm -f "$server_dir.log"

cd "$here/build"
log="$here/build/ctest-ultimo.log"
inizio=$(date +%s)
set +e
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 2>&1 | tee "$log"
esito=${PIPESTATUS[0]}
set -e
durata=$(( $(date +%s) - inizio ))

# A summary to read at a glance: the cases run and failed (by name), the
# wall time, the ten slowest cases.
casi=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log" || true)
falliti=$(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log" | grep -v ' Passed ' | grep -v -e '\*\*\*Skipped' -e '(Disabled)' | sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+).*/\1/' || true)
nfalliti=$(printf '%s' "$falliti" | grep -c . || true)
# Cases skipped by their own choice (the official e-invoice schemas absent
# from this machine, no X display for the window-position tests).
saltati=$(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*Skipped' "$log" | sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+).*/\1/' || true)
nsaltati=$(printf '%s' "$saltati" | grep -c . || true)
echo
echo "Casi eseguiti: $casi, falliti: $nfalliti, saltati: $nsaltati, tempo: $((durata / 60)) min $((durata % 60)) s"
if [ "$nfalliti" -gt 0 ]; then
  echo "Falliti:"
  printf '%s\n' "$falliti" | sed 's/^/  /'
fi
if [ "$nsaltati" -gt 0 ]; then
  echo "Saltati:"
  printf '%s\n' "$saltati" | sed 's/^/  /'
fi
echo "I dieci casi più lenti:"
grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* sec$' "$log" |
  sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' |
  sort -rn | awk 'NR <= 10 {printf "  %8.2f s  %s\n", $1, $2}'
echo "Riepilogo: $((casi - nfalliti - nsaltati)) passed, $nfalliti failed, $nsaltati skipped"
exit "$esito"
