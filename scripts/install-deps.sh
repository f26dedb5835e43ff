#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Plotwise needs.
# Skips apt entirely when everything is already there.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config clang-format git
    qt6-base-dev qt6-svg-dev libqt6svg6
    libqcustomplot-dev libqcustomplot2.1-qt6
    libfast-float-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth fonts-dejavu-core openbox xdotool
    file dpkg-dev desktop-file-utils libxml2-utils shared-mime-info mandoc poppler-utils
    emf2svg libwmf-bin
    libcurl4-openssl-dev zlib1g-dev python3
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
