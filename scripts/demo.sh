#!/usr/bin/env bash
# Builds Warf, prepares the embedded demo installation (once) and opens the
# host's launcher on it. Extra arguments go to the host, e.g.
#   scripts/demo.sh --open ShowMagazziniFormX --user 1
# Run it again from a second terminal for a second user (e.g. "magazzino",
# password "magazzino"): both work on the same archives.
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
# Several programs on the installation at once (a second user in another
# terminal runs this script again): the embedded engine of each one in its
# shared mode, through the root folder "firebird" that warfdemo writes in the
# installation (its settings say ServerMode = Classic). Every program started
# here uses it, warfdemo too, so that a refresh works beside a running host.
# A host started without FIREBIRD holds the archives alone.
condivisa() { [ -f "$inst/firebird/firebird.conf" ] && export FIREBIRD="$inst/firebird"; return 0; }
condivisa
# Copies the current binaries into the installation; creates the databases
# and sample data only when they are missing.
"$here/build/bin/warfdemo" "$inst"
condivisa
exec "$inst/warfhost" "$@"
