#!/usr/bin/env bash
# The game against a separately started game server, over real HTTP on loopback.
#
#   server_process.sh DRIVE SERVER SCRIPTS
#
# DRIVE is torv-drive, SERVER torv-server, SCRIPTS the folder of the device scripts. One server
# folder and three device data folders, all made here and removed after a run that passes (kept,
# with their paths printed, after one that fails):
#   1. Two devices and one account: the first uploads its camp; the second, a data folder of its
#      own, is offered the choice, restores the first one's camp, and has it at its next start.
#   2. A closable announcement put into the server's folder comes up on a device's next start, is
#      closed by touch, and does not come up at the start after that.
#   3. A blocking announcement comes up at every start and cannot be closed.
set -euo pipefail

drive=${1:?torv-drive}
server=${2:?torv-server}
scripts=${3:?the scripts folder}
work=$(mktemp -d)
pid=

stop_server() {
    if [[ -n $pid ]]; then
        kill "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
        pid=
    fi
}
trap stop_server EXIT

fail() {
    echo "$1" >&2
    for log in "$work"/*.out "$work"/server.log; do
        [[ -f $log ]] && { echo "--- $log" >&2; tail -c 3000 "$log" >&2; }
    done
    echo "the folders: $work" >&2
    trap - EXIT
    stop_server
    exit 1
}

# The server on a free port: a few tries among high ports, as another may be taken.
# The server keeps its records in the "server" folder of its data folder.
mkdir -p "$work/host/server"
url=
for ((try = 0; try < 20; try++)); do
    port=$((20000 + RANDOM % 30000))
    "$server" --data-dir "$work/host" --port "$port" > "$work/server.log" 2>&1 &
    pid=$!
    for ((t = 0; t < 50; t++)); do
        grep -q 'listening on' "$work/server.log" && break
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done
    if grep -q 'listening on' "$work/server.log"; then
        url=$(sed -n 's/^torv-server: listening on //p' "$work/server.log" | head -1)
        break
    fi
    wait "$pid" 2> /dev/null || true
    pid=
done
[[ -n $url ]] || fail "torv-server did not start"

# One start of a device: its data folder, its script.
start() {
    local device=$1 script=$2
    mkdir -p "$work/$device"
    "$drive" --server "$url" --data-dir "$work/$device" "$scripts/$script.drive" \
        > "$work/$device-$script.out" 2>&1 || fail "$device: $script failed"
    kill -0 "$pid" 2> /dev/null || fail "the server ended during $device: $script"
}

# An announcement as an operator publishes it: a file in the server's folder.
publish() {
    local id=$1 closable=$2
    cat > "$work/host/server/announcement.json" << JSON
{"id":"$id","jump_button_visible":false,"close_button_visible":$closable,
 "i18n_title":{"en":"Island news","fr":"Nouvelles de l'île"},
 "i18n_content":{"en":"The ferry runs late this week.","fr":"Le bac a du retard cette semaine."},
 "latest_version":"9.0.0"}
JSON
}

start first sync_first_device
start second sync_second_device
start second sync_second_device_again

publish notice-closable true
start first announce_closable_first
start first announce_closable_again

publish notice-blocking false
start third announce_blocking
start third announce_blocking

stop_server
rm -rf "$work"
echo "passed"
