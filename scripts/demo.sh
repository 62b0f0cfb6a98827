#!/usr/bin/env bash
# Builds Warf, prepares the embedded demo installation (once) and opens the
# host's launcher on it. Extra arguments go to the host, e.g.
#   scripts/demo.sh --open ShowMagazziniFormX --user 1
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# The launcher is a window: without a graphical session Qt would abort with
# a message of its own, after the whole build. Say it first, in Italian.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Per aprire le finestre serve una sessione grafica: avviare scripts/demo.sh da un desktop," >&2
  echo "oppure senza schermo con: xvfb-run scripts/demo.sh" >&2
  exit 1
fi
"$here/scripts/build.sh"
inst="${WARF_DEMO_DIR:-$here/build/demo-installation}"
# Copies the current binaries into the installation; creates the databases
# and sample data only when they are missing.
"$here/build/bin/warfdemo" "$inst"
exec "$inst/warfhost" "$@"
