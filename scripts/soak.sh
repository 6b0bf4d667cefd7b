#!/usr/bin/env bash
# The soak run: the game on the island with 150 villagers for a number of game hours (4 unless
# given), headless and as fast as the machine goes, saving and loading every game hour. Builds
# the release preset's tool and data first. Not part of the test run or CI: it takes minutes.
#   scripts/soak.sh [HOURS] [more quillory-soak options...]
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:-4}"
[ $# -gt 0 ] && shift
case "$hours" in
  '' | *[!0-9.]* | *.*.* | .) echo "usage: scripts/soak.sh [HOURS] [options]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target quillory-soak quillory_data
exec build/release/tools/quillory-soak --hours "$hours" "$@"
