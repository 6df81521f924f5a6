#!/usr/bin/env bash
# Starts with damaged files, each in a data folder of its own:
#   - preferences with a damaged line, and preferences that are not ours at all: the start goes on
#     (the foreign file kept aside);
#   - a damaged manifest, and a damaged bundle that the loading needs: the window shows which file
#     is at fault, and the start stops there instead of loading for ever.
#
#   damaged_files.sh DRIVE [SHOTS]    (SHOTS: a folder for pictures of the notice)
set -euo pipefail

drive=${1:?torv-drive}
shots=${2:-}
packed=$(dirname "$drive")/../bundles
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[[ -f $packed/StreamingAssets.torv ]] || { echo "no packed bundles at $packed; make test packs them" >&2; exit 1; }

fail() {
    echo "$1" >&2
    [[ -f $work/last.out ]] && tail -c 3000 "$work/last.out" >&2
    exit 1
}

# Runs the driver on a data folder, in a language, with a script from standard input; the exit
# code is returned.
start() {
    local data=$1 language=${2:-en}
    set +e
    env LC_ALL="$language" "$drive" --data-dir "$data" > "$work/last.out" 2>&1
    local code=$?
    set -e
    ! grep -q '"ok":false' "$work/last.out" || fail "a command failed in $data"
    return $code
}

# One byte in the middle of a file turned over.
flip() {
    local size
    size=$(stat -c %s "$1")
    printf '\xff' | dd of="$1" bs=1 seek=$((size / 2)) conv=notrunc status=none
}

data=$work/line
mkdir -p "$data"
printf 'torv-preferences 1\ni\tsetting_music\t0\ni\tsetting_sound\tloud\n' > "$data/preferences.txt"
echo 'until state == Main within 120' | start "$data" || fail "a damaged line in the preferences stopped the start"

data=$work/foreign
mkdir -p "$data"
printf '{"not": "preferences"}\n' > "$data/preferences.txt"
echo 'until state == Main within 120' | start "$data" || fail "a foreign preferences file stopped the start"
[[ -f $data/preferences.txt.damaged ]] || fail "the foreign preferences file was not kept aside"

for language in en fr; do
    data=$work/manifest-$language
    mkdir -p "$data/bundles"
    cp "$packed/StreamingAssets.torv" "$data/bundles/"
    flip "$data/bundles/StreamingAssets.torv"
    script='expect state == DamagedFiles
wait 1'
    [[ -n $shots ]] && script+=$'\n'"shot $shots/manifest-$language.png"
    if start "$data" "$language" <<< "$script"; then fail "a damaged manifest counted as a start"; fi
    grep -q 'torv-drive: The bundle manifest' "$work/last.out" || fail "the manifest's damage was not named"

    # The currency bar's screen is among what the loading reads before the island opens.
    data=$work/bundle-$language
    mkdir -p "$data/bundles/ui"
    head -c 2000 "$packed/ui/currency.bundle" > "$data/bundles/ui/currency.bundle"
    script='setup faults expected
until damagedFile != null within 60
wait 3
expect state == Loader
expect faults >= 1'
    [[ -n $shots ]] && script+=$'\n'"shot $shots/bundle-$language.png"
    start "$data" "$language" <<< "$script" || fail "the notice of a damaged bundle did not show"
done
echo "passed"
