#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: when every package is already installed it only checks and returns.
# Usage: scripts/install-deps.sh [--fuzz]
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git lld
    qt6-base-dev qt6-base-dev-tools libqt6sql6-odbc libqt6sql6-sqlite qt6-svg-dev
    libgsf-1-dev libxml2-dev libxml2-utils libicu-dev libssl-dev zlib1g-dev libminizip-dev
    libjpeg-dev libpng-dev libtiff-dev libopenjp2-7-dev libmng-dev
    libcurl4-openssl-dev unixodbc-dev unixodbc libsqliteodbc
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 fonts-crosextra-carlito fonts-dejavu-core fonts-wqy-microhei
    libemf2svg-dev libwmf-dev fonts-urw-base35 qt6-image-formats-plugins
    python3-pyftpdlib python3-openssl
    emf2svg libwmf-bin librsvg2-bin pngcheck
    xvfb xauth imagemagick poppler-utils qpdf cups-client cups-daemon cups-server-common
    libxlsxwriter-dev python3-openpyxl libzip-dev libfreexl-dev python3-xlwt
    dpkg-dev file desktop-file-utils xdg-utils libglib2.0-bin libgif-dev lintian man-db xdotool
    x11-utils libxcb1-dev xclip
    qtkeychain-qt6-dev gnome-keyring dbus-bin libsecret-tools
)
# The layout peer run (scripts/layout-peer.sh) needs node and npm; Debian's only when the
# commands are missing (a node already on the machine may conflict with Debian's npm).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
fi
# The fuzzing build (scripts/fuzz.sh) also needs clang and its libFuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
