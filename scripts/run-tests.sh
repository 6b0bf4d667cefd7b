#!/usr/bin/env bash
# Builds the release and the sanitizer builds and runs the whole test suite on both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for preset in release sanitize; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j 8
done
# As root, the tests of read-only folders and of the lock skip: once more as a plain user.
if [ "$(id -u)" -eq 0 ]; then
  scripts/run-unprivileged-tests.sh release
fi
