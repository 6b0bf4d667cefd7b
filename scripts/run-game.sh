#!/usr/bin/env bash
# Builds the game (release) on every core and starts it. Only the game and its generated data are
# built; the tests and benchmarks are run-tests.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --parallel "$(nproc)" --target quillory_game
exec build/release/app/quillory "$@"
