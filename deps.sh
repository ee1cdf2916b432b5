# Sourced by run.sh and test.sh: installs the Debian packages the build needs.
# As root it runs apt-get; otherwise it prints the exact command and stops.
ZV_PACKAGES="build-essential cmake pkg-config libsdl2-dev libimgui-dev libminizip-dev libpng-dev \
zlib1g-dev libgtest-dev libbenchmark-dev nlohmann-json3-dev binutils-m68k-linux-gnu z80asm zip \
fonts-dejavu-core xvfb xauth libgl-dev libgl1-mesa-dri libxtst-dev \
sox pngcheck openbox x11-utils xdotool python3"

zv_install_deps() {
  local missing=""
  for p in $ZV_PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $p"
    fi
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q && apt-get install -y -q $missing
  else
    echo "Missing packages:$missing"
    echo "Install them with:"
    echo "  sudo apt-get install -y$missing"
    exit 1
  fi
}
