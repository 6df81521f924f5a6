#!/usr/bin/env bash
# Hours of random play and of the bot in one run of the game, checked after every ten minutes: no
# fault, touch gets through again within a minute, whatever holds the world still gives way to the
# bot within two (a dialog answered, a presentation tapped), no creature stays off the open land,
# and the memory stays flat.
#
#   endurance.sh DRIVE HOURS SEED [new|late] [CLOCK]
#
# DRIVE is torv-drive. "new" starts from an empty data folder, as a new player; "late" skips the
# tutorial and opens every feature first. CLOCK (an ISO time) sets the start of the virtual clock,
# so a late run can start inside the events' seasons. Blocks alternate random touches (`monkey`) and
# the bot (`play`). The resident size is sampled after each block; the run fails when the last
# quarter's mean exceeds the second quarter's by more than 15 % and 40 MB. Prints one summary line.
set -euo pipefail

drive=${1:?torv-drive}
hours=${2:?hours of game time}
seed=${3:-1}
mode=${4:-new}
clock=${5:-}
blocks=$(awk -v h="$hours" 'BEGIN { b = int(h * 6 + 0.5); print (b < 1 ? 1 : b) }')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"

{
    echo 'until world == Map_0000 within 180'
    if [[ $mode == late ]]; then
        echo 'setup guide skip'
        echo 'setup features open'
    fi
    for ((b = 1; b <= blocks; b++)); do
        if ((b % 2)); then echo 'monkey 600'; else echo 'play 600'; fi
        echo 'expect faults == 0'
        echo 'until input.touch == true within 60'
        echo 'play 120 until worldPaused == false && input.touch == true'
        # A creature dropped over the sky walks back onto the land at its next wander.
        echo 'until npcsAstray == 0 within 30'
        echo 'state'
    done
    # The last block's sample is taken while the game still plays, not while it closes and saves.
    echo 'play 60'
} > "$work/script"

args=(--data-dir "$work/data" --seed "$seed")
[[ -n $clock ]] && args+=(--clock "$clock")
"$drive" "${args[@]}" "$work/script" > "$work/out" 2> "$work/err" &
pid=$!

# One resident-size sample (in kB) per finished block.
samples=()
seen=0
while kill -0 $pid 2> /dev/null; do
    done_blocks=$(grep -c '"worldPaused"' "$work/out" || true)
    if ((done_blocks > seen)); then
        seen=$done_blocks
        rss=$(awk '/^VmRSS:/ { print $2 }' /proc/$pid/status 2> /dev/null || echo 0)
        samples+=("$rss")
    fi
    sleep 1
done
status=0
wait $pid || status=$?
# The last block may end between two looks.
seen=$(grep -c '"worldPaused"' "$work/out" || true)
last=0
((${#samples[@]})) && last=${samples[${#samples[@]} - 1]}
while ((${#samples[@]} < seen)); do samples+=("$last"); done

summary="seed $seed $mode: $seen of $blocks blocks"
if ((status != 0 || seen < blocks)); then
    echo "$summary; the run stopped (exit $status)" >&2
    tail -c 3000 "$work/out" >&2
    tail -c 2000 "$work/err" >&2
    exit 1
fi

n=${#samples[@]}
if ((n >= 4)); then
    read -r early late < <(printf '%s\n' "${samples[@]}" | awk -v n="$n" '
        { v[NR] = $1 }
        END {
            q = int(n / 4)
            for (i = q + 1; i <= 2 * q; i++) { e += v[i]; ne++ }
            for (i = n - q + 1; i <= n; i++) { l += v[i]; nl++ }
            printf "%d %d\n", e / ne, l / nl
        }')
    summary="$summary; resident $((early / 1024)) MB in the second quarter, $((late / 1024)) MB in the last"
    if ((late > early * 115 / 100 && late - early > 40 * 1024)); then
        echo "$summary: the memory grew" >&2
        exit 1
    fi
fi
echo "$summary; no fault, no lasting block"
