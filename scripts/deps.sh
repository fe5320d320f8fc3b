# Sourced by play and test: makes sure the Debian packages the build needs are present.
# As root it installs what is missing; otherwise it prints the exact line to run and stops.

# What building and playing the game needs.
BALLWORKS_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libcli11-dev
  fonts-dejavu-core
)
# What the tests and benchmarks need besides.
BALLWORKS_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils
)

ballworks_missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || echo "$pkg"
  done
}

ballworks_ensure_packages() {
  local missing
  mapfile -t missing < <(ballworks_missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}
