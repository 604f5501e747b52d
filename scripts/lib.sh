# Shared by the scripts: package list, ccache settings and the build function.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(cmake ninja-build pkg-config g++ ccache juce-modules-source
  libasound2-dev libflac-dev libvorbis-dev libogg-dev libsndfile1-dev libfreetype-dev libpng-dev libjpeg-dev
  zlib1g-dev libssl-dev libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libxrender-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb x11-utils xauth clang libclang-rt-14-dev locales
  unzip zip)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ccache hits across fresh clones: paths relative to the clone, __DATE__ ignored, cache outside.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quorvane-ccache}"
export CCACHE_BASEDIR="$root"
export CCACHE_SLOPPINESS=time_macros
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

jobs="${QUORVANE_JOBS:-$(nproc)}"

# build <folder> [cmake options...]
build() {
  local dir="$root/build/$1"; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

# with_display <command...>: runs the command on a fresh Xvfb server. A bare server has no window
# manager, so the atoms JUCE's windows ask for are created first; without them X answers BadAtom.
with_display() {
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
    for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW WM_CHANGE_STATE WM_STATE _NET_WM_PING \
      _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
      xprop -root -f "$atom" 32a -set "$atom" "$atom"
    done
    exec "$@"' with_display "$@"
}
