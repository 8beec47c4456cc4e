#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. The Lynx
# tool speaks Chinese: a CJK font and the toolkit's own Chinese texts.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ ccache qt6-base-dev qt6-base-private-dev libgtest-dev libgmock-dev pkg-config libxlsxwriter-dev libzip-dev libfreexl-dev fonts-liberation
  fonts-wqy-microhei qt6-translations-l10n)
# The STOP sweep (tools/stopsweep.sh): an X server of its own, input through
# XTEST, a window manager, and the X protocol library it asks for windows;
# its input extension tells the user's own keys and clicks (the tests type
# through XTEST).
PACKAGES+=(xvfb xdotool openbox libxcb1-dev libxcb-xinput-dev libxcb-xtest0-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
