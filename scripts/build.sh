#!/usr/bin/env bash
# Configures and builds Warf into build/. A fresh build folder is configured
# as Release (optimised, without debug information: the test programs link
# the whole module, and with debug information the folder takes some 18 GB
# instead of about 5); a folder already configured keeps its build type, and
# WARF_BUILD_TYPE=RelWithDebInfo chooses debug information on a fresh one.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
if [ -f "$here/build/CMakeCache.txt" ] && [ -z "${WARF_BUILD_TYPE:-}" ]; then
  cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
else
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE="${WARF_BUILD_TYPE:-Release}" >/dev/null
fi
cmake --build "$here/build" --parallel "$(nproc)"
