#!/usr/bin/env bash
# The developer panel's two buttons that end the game, each followed by the next start on the
# same data folder:
#   - "删档并退出" deletes the save and quits; no save is written on the way out, and the next
#     start is a new island;
#   - the environment switch flips the setting in "debug.json" and quits; the next start shows
#     the other environment, and switches back.
#
#   quit_rows.sh DRIVE SCRIPTS
set -euo pipefail

drive=${1:?torv-drive}
scripts=${2:?the scripts folder}
data=$(mktemp -d)

fail() {
    echo "$1" >&2
    [[ -f $data/last.out ]] && tail -c 3000 "$data/last.out" >&2
    echo "the data folder: $data" >&2
    exit 1
}

start() {
    "$drive" --dev --data-dir "$data" "$scripts/$1.drive" > "$data/last.out" 2>&1 || fail "$1 failed"
}

start delete_and_quit
[[ ! -e $data/arc.ld ]] || fail "the save is still there after the delete row"
start after_delete

start switch_domain
grep -q '"useOnlineDomain": *true' "$data/debug.json" || fail "debug.json does not keep the switch: $(cat "$data/debug.json")"
start after_switch
start after_switch_back

rm -rf "$data"
echo "passed"
