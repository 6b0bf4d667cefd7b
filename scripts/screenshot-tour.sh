#!/usr/bin/env bash
# Takes a screenshot tour of the game with the headless driver, for people to look at what a
# player sees: the splash, the menu, the tribe name, a story page, the villager selection, the
# island, every information screen, the trophies, the help pages and the credits; then the
# island with a tribe of 150 (made by a short soak run) as its weather changes.
#
#   scripts/screenshot-tour.sh OUT [preset]
#
# OUT receives the PNG pictures; the build of the preset (default release) must be there.
set -euo pipefail

out=${1:?usage: scripts/screenshot-tour.sh OUT [preset]}
preset=${2:-release}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/$preset"
headless="$build/tools/quillory-headless"
soak="$build/tools/quillory-soak"
mkdir -p "$out"
work=$(mktemp -d /tmp/quillory-tour-XXXXXX)
trap 'rm -rf "$work"' EXIT

# Windows virtual keys and characters as the script types them.
esc=27 f1=112
cat >"$work/front.script" <<EOF
1 click 400 300
2 click 400 300
3 click 400 300
4 click 400 300
70 click 500 465     # Play
80 text Ylvarin
90 click 335 358     # OK
140 click 700 555    # Skip All
200 click 438 554    # Select, five times
240 click 438 554
280 click 438 554
320 click 438 554
360 click 438 554
420 click 484 318    # No tutorial
540 click 399 99     # OK to the welcome
550 click 656 530    # the previous villager: the view goes to them
600 char 109         # m: the map
650 key $esc
700 char 116         # t: the technologies
750 key $f1
800 char 100         # d: the villager's details
850 key $esc
900 char 99          # c: the collections
950 key $f1
1000 char 112        # p: the puzzles
1050 key $esc
1100 click 50 541    # the trophies
1150 key $esc
1200 key $esc        # the menu
1250 click 659 506   # Help
1300 click 451 535   # the next page, three times
1340 click 451 535
1380 click 451 535
1420 click 200 569   # Credits
EOF
shots=()
for spec in 0:splash 60:menu 86:tribe_name 120:story 190:villager_select 590:island \
    640:overview 740:technologies 840:villager_detail 940:collections 1040:puzzles \
    1140:trophies 1240:menu_with_tribe 1290:help1 1330:help2 1370:help3 1410:help4 \
    1450:credits; do
    shots+=(--shot "${spec%%:*}:$out/${spec#*:}.png")
done
"$headless" --frames 1460 --script "$work/front.script" --user-dir "$work/front" "${shots[@]}"

# A tribe of 150 from a short soak run, then nearly two hours of island time with a picture
# every two minutes or so: the weather changes on its own schedule. The view is dragged to the
# village, and an island event's first answer (or its OK) is clicked now and then.
"$soak" --hours 0.02 --keep --user-dir "$work/tribe" >/dev/null
{
    printf '700 down 500 400\n702 move 450 350\n710 move 150 100\n712 up 150 100\n'
    for ((frame = 1000; frame <= 200000; frame += 300)); do
        echo "$frame click 400 387"
        echo "$((frame + 150)) click 400 430"
    done
} >"$work/tribe.script"
shots=()
for ((frame = 1100; frame <= 200000; frame += 4000)); do
    shots+=(--shot "$frame:$out/tribe150_$(printf %06d $frame).png")
done
"$headless" --frames 200010 --script "$work/tribe.script" --user-dir "$work/tribe" "${shots[@]}"
echo "screenshot-tour: pictures in $out"
