#!/usr/bin/env bash
# Fails when a tracked C++ source drifts from the repository's .clang-format.
# To mend: git ls-files '*.cpp' '*.h' '*.inc' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' '*.inc' | xargs -0 clang-format --dry-run --Werror
echo "format: every tracked source matches .clang-format"
