# Sourced by scripts/web: the Debian packages and the Debian source packages the browser
# build is made from. As root it installs what is missing; otherwise it prints the exact
# commands to run and stops.

source "$(dirname "${BASH_SOURCE[0]}")/deps.sh"

BALLWORKS_WEB_PACKAGES=(emscripten nodejs dpkg-dev brotli nlohmann-json3-dev libcli11-dev)
BALLWORKS_WEB_TEST_PACKAGES=(chromium curl)
# Source packages rebuilt for WebAssembly: Emscripten's own ports download their
# sources, which Debian's frozen Emscripten cache refuses.
BALLWORKS_WEB_SOURCES=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d)
BALLWORKS_DEBSRC_LIST=/etc/apt/sources.list.d/ballworks-deb-src.sources

# The deb-src stanza mirrors the binary archive the machine already uses, so the sources
# match the versions of the native build.
ballworks_debsrc_stanza() {
  local f
  for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$BALLWORKS_DEBSRC_LIST" ] && continue
    awk 'BEGIN{RS=""; ORS="\n\n"} /URIs:[ \t]*[^\n]*debian/ && /Types:[ \t]*deb/ {sub(/Types:[ \t]*deb[^\n]*/, "Types: deb-src"); print}' "$f"
    return 0
  done
  # One-line format: turn each "deb URL suite comp" of Debian's archive into deb-src.
  grep -hE '^deb[[:space:]]+[^[:space:]]*debian' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /'
}

ballworks_have_debsrc() {
  grep -rqsE '^(Types:[[:space:]]*deb-src|deb-src[[:space:]])' /etc/apt/sources.list /etc/apt/sources.list.d/
}

ballworks_ensure_debsrc() {
  ballworks_have_debsrc && return 0
  local stanza
  stanza=$(ballworks_debsrc_stanza)
  if [ -z "$stanza" ]; then
    echo "No Debian archive found in the apt sources to take the source packages from." >&2
    exit 1
  fi
  if [ "$(id -u)" -eq 0 ]; then
    echo "Adding the source archive to apt: $BALLWORKS_DEBSRC_LIST"
    case "$stanza" in
      deb-src*) printf '%s\n' "$stanza" > "${BALLWORKS_DEBSRC_LIST%.sources}.list"; BALLWORKS_DEBSRC_LIST="${BALLWORKS_DEBSRC_LIST%.sources}.list" ;;
      *) printf '%s\n' "$stanza" > "$BALLWORKS_DEBSRC_LIST" ;;
    esac
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
  else
    echo "The browser build needs Debian's source packages. Add the source archive with:" >&2
    echo "  sudo tee $BALLWORKS_DEBSRC_LIST <<'END'" >&2
    printf '%s\nEND\n' "$stanza" >&2
    echo "  sudo apt-get update" >&2
    exit 1
  fi
}
