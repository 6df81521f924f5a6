#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of play and of saving, on one data folder, and checks
# every next start: it loads (no damaged archive, no fault, no save left half written) and keeps at
# least the progress of the start before it, which was loaded from a finished save.
#
#   kill_restart.sh DRIVE KILLS [SEED] [DATA_DIR]
#
# DRIVE is torv-drive. Each start waits until it can be played (the camp, a level or the level map),
# reports its state, then plays (the bot on odd starts, random touches on even ones) until it is
# killed 0 to 8 s later; one start in ten is killed while it is still loading. A data folder made
# here is removed after a run that passes and kept, with its path printed, after one that fails.
set -euo pipefail

drive=${1:?torv-drive}
kills=${2:?number of kills}
seed=${3:-1}
data=${4:-}
own_data=0
[[ -n $data ]] || { data=$(mktemp -d); own_data=1; }
mkdir -p "$data"
RANDOM=$seed
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "kill $1: $2" >&2
    [[ -f $work/out ]] && tail -c 2000 "$work/out" >&2
    echo "the data folder: $data" >&2
    exit 1
}

# A number field of the state line, or empty.
field() { grep -o "\"$1\":[^,}]*" "$work/out" | head -1 | cut -d: -f2- || true; }

last_time=0
checked=0
for ((i = 1; i <= kills + 1; i++)); do
    {
        echo 'until state == Main within 120'
        echo 'wait 1'
        echo 'state'
        if ((i % 2)); then echo 'play 600'; else echo 'monkey 600'; fi
    } > "$work/script"
    : > "$work/out"
    "$drive" --data-dir "$data" --seed $((seed * 1000 + i)) "$work/script" > "$work/out" 2> "$work/err" &
    pid=$!

    early=$((i <= kills && RANDOM % 10 == 0))
    if ((early)); then
        sleep "$((RANDOM % 3)).$((RANDOM % 10))"
    else
        # Wait for the start to report itself, then check it.
        for ((t = 0; t < 1800; t++)); do
            grep -q '"worldPaused"' "$work/out" && break
            kill -0 $pid 2> /dev/null || fail $i "the game ended before it was ready to play"
            sleep 0.1
        done
        grep -q '"worldPaused"' "$work/out" || fail $i "not ready to play within 180 s"
        error=$(field archiveError)
        [[ -z $error || $error == '""' || $error == 0 || $error == null ]] || fail $i "archive error $error"
        faults=$(field faults)
        [[ $faults == 0 ]] || fail $i "$faults faults at the start"
        time=$(field gameTime)
        [[ -n $time ]] || fail $i "no game time in the state"
        awk -v now="$time" -v before="$last_time" 'BEGIN { exit !(now + 0 >= before + 0) }' ||
            fail $i "progress went back: game time $time after $last_time"
        last_time=$time
        checked=$((checked + 1))
        ((i > kills)) && break
        sleep "$((RANDOM % 8)).$((RANDOM % 10))"
    fi
    kill -KILL $pid 2> /dev/null || true
    wait $pid 2> /dev/null || true
done
kill -KILL $pid 2> /dev/null || true
wait $pid 2> /dev/null || true

# A crash may leave a save being written; the next start clears it.
shopt -s nullglob
left=("$data"/arc.ld.tmp.*)
((${#left[@]} <= 1)) || fail $i "${#left[@]} unfinished saves left behind"
echo "$kills kills, $checked starts checked, game time $last_time s"
((own_data)) && rm -rf "$data"
exit 0
