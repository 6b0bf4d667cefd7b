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
  # Each test program once more in one process, in an order shuffled by a seed the log shows,
  # so that no test leans on what another left.
  seed=${QUILLORY_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
  echo "shuffled in-process runs ($preset): --gtest_random_seed=$seed"
  for program in build/"$preset"/tests/*_tests; do
    "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
  done
done
# As root, the tests of read-only folders and of the lock skip: once more as a plain user.
if [ "$(id -u)" -eq 0 ]; then
  scripts/run-unprivileged-tests.sh release
fi
