#!/usr/bin/env bash
# Runs, as an unprivileged user, the tests that have nothing to check under root (root writes
# into read-only folders anyway, so they skip there): run-tests.sh calls it when it runs as
# root, as CI does. The user (quillory-test) is made when missing. The release build must
# exist; it is only read. Usage: scripts/run-unprivileged-tests.sh [preset, default release]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
tests="$PWD/build/$preset/tests"
user=quillory-test
# Test program and the tests in it that skip as root.
runs=(
  "platform_tests InstanceLock.AFileThatCannotBeMadeOrUsedFailsWithAReason"
  "engine_tests SavedFileTest.AnUnwritableFolderFailsTheSave"
  "app_tests ProgramTest.AnUnusableUserFolderIsReportedAndEndsWithAnError"
)

if [ "$(id -u)" -ne 0 ]; then
  echo "run-unprivileged-tests: not root; the ordinary test run covers these" >&2
  exit 0
fi
id -u "$user" >/dev/null 2>&1 ||
  useradd --system --user-group --no-create-home --shell /usr/sbin/nologin "$user"
as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups --inh-caps=-all)

# The user only needs to pass through the folders above the build tree (not read them).
dir="$tests"
while [ "$dir" != / ]; do
  if ! "${as_user[@]}" test -x "$dir"; then
    echo "run-unprivileged-tests: letting $user pass through $dir (o+x)"
    chmod o+x "$dir"
  fi
  dir="$(dirname "$dir")"
done

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
chown "$user:" "$home"
for run in "${runs[@]}"; do
  read -r program filter <<<"$run"
  echo "== $program --gtest_filter=$filter (as $user)"
  out="$(cd "$home" && env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/xdg" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "${as_user[@]}" "$tests/$program" --gtest_filter="$filter" 2>&1)" || {
    echo "$out"
    exit 1
  }
  echo "$out" | tail -n 3
  # A renamed test would match nothing and pass unseen.
  if ! grep -q '^\[  PASSED  \] 1 test' <<<"$out" || grep -q '^\[  SKIPPED \]' <<<"$out"; then
    echo "run-unprivileged-tests: $filter did not run as one passing test" >&2
    exit 1
  fi
done
