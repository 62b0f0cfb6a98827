#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Warf needs,
# when it is missing. Safe to run again: it only installs what is absent.
set -euo pipefail

# libzip-dev: the ZIP of the electronic invoices sent to the intermediary;
# libxml2-utils: xmllint, which the tests run against the official schemas.
# libcurl4-openssl-dev: the FTP and HTTP transfers of the web channels;
# python3-pyftpdlib: the local FTP service of their tests; python3-openssl:
# its TLS, with a certificate made by the test (python3-cryptography).
# libmariadb-dev, libcurl4-openssl-dev: the order export to a customer's
# e-commerce database and its completion page; mariadb-server: its tests.
# libqt6opengl6-dev: the CMake files of qt6-charts-dev need Qt6OpenGL, which
# Debian's package does not pull in.
PACKAGES=(
  g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev
  qt6-base-dev libgl-dev qt6-multimedia-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  xvfb xauth openbox qt6-translations-l10n poppler-utils libcups2-dev libxlsxwriter-dev cups cups-client
  libreoffice-calc-nogui qt6-charts-dev libqt6opengl6-dev locales
  libqrencode-dev zbar-tools pxlib-dev
  libxtst6 libxcb1-dev xdotool imagemagick
  libzip-dev libxml2-utils
  libcurl4-openssl-dev python3-pyftpdlib python3-openssl python3-cryptography
  libmariadb-dev libcurl4-openssl-dev mariadb-server
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# LibreOffice reads "1,5" as a number only under an Italian locale: the
# conversions run soffice with LC_ALL=it_IT.UTF-8, which must exist.
ensure_locale() {
  if locale -a 2>/dev/null | grep -qix 'it_IT.utf8'; then return 0; fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "Servono i permessi di root per generare la localizzazione it_IT.UTF-8" >&2; return 1
    fi
  fi
  echo "Generazione localizzazione it_IT.UTF-8"
  $sudo localedef -i it_IT -f UTF-8 it_IT.UTF-8
}

if [ ${#missing[@]} -eq 0 ]; then
  ensure_locale
  exit 0
fi

echo "Installazione pacchetti mancanti: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "Servono i permessi di root per installare: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_locale
