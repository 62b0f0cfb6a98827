#!/usr/bin/env bash
# Builds Warf, prepares the embedded demo installation (once) and opens the
# host's launcher on it. Extra arguments go to the host, e.g.
#   scripts/demo.sh --open ShowMagazziniFormX --user 1
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh"
inst="${WARF_DEMO_DIR:-$here/build/demo-installation}"
# Copies the current binaries into the installation; creates the databases
# and sample data only when they are missing.
"$here/build/bin/warfdemo" "$inst"
exec "$inst/warfhost" "$@"
