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
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
