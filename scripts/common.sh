# Shared by scripts/run and scripts/test: install what is missing, then build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The embedded Firebird engine keeps its lock files in /tmp/firebird, a folder private to the
# first user who made it (root running the tests, say). An ordinary user's program and tests
# keep theirs apart; the program itself makes the same choice when started by hand.
if [ "$(id -u)" -ne 0 ] && [ -z "${FIREBIRD_LOCK:-}" ]; then
  export FIREBIRD_LOCK="/tmp/firebird-$(id -u)"
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
  local wanted missing=()
  wanted=$(grep -v '^\s*#' "$ROOT/scripts/packages.txt" | grep -v '^\s*$')
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
  # The pt_BR locale (dates and amounts are shown the Brazilian way).
  if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf8$'; then
    as_root sed -i 's/^# *pt_BR.UTF-8 UTF-8/pt_BR.UTF-8 UTF-8/' /etc/locale.gen
    as_root locale-gen >/dev/null
  fi
}

# build_tree DIR TYPE [TARGET...]: configure and build (every target when none is named).
build_tree() {
  local dir="$1" type="$2" targets=()
  shift 2
  for t in "$@"; do targets+=(--target "$t"); done
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" >/dev/null
  cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
}
