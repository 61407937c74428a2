# shellcheck shell=bash
# The shot the farm tests render, in $FARM_TMP laid out as the README's
# recipes expect (the project's assets/ and farm/, plughost on the PATH):
# shot/in_0001.png .. in_0048.png, small frames cut from the sample frame at
# moving offsets, and ref/, the same command run once over the whole range.
# Sourced after services.sh; $PLUGHOST and $SOURCE are set. The test then
# runs in $FARM_TMP.

FARM_FRAMES=48

farm_make_shot() {
    local frame
    cd "$FARM_TMP" || return
    ln -s "$SOURCE/assets" assets
    ln -s "$SOURCE/farm" farm
    PATH=$(dirname "$PLUGHOST"):$PATH
    export PATH
    mkdir -p shot ref out
    for frame in $(seq $FARM_FRAMES); do
        plughost montage -o "$(printf shot/in_%04d.png "$frame")" \
            --crop "$((frame * 20)),$((300 + frame * 5)),320,180" assets/sample/frame.png 2>/dev/null
    done
    plughost grain shot/in_%04d.png ref/grain_%04d.png --frames 1-$FARM_FRAMES \
        --settings assets/presets/16mm.grain 2>/dev/null
}

# Fails naming the first of frames $1..$2 of out/ that is missing or differs from ref/.
farm_same_as_reference() {
    local frame name
    for frame in $(seq "$1" "$2"); do
        name=$(printf grain_%04d.png "$frame")
        cmp -s "ref/$name" "out/$name" || { farm_say "out/$name differs from one run"; return 1; }
    done
}

# Fails when a temporary file of an output is left in out/.
farm_no_temporary_left() {
    local left
    left=$(find out -name '*.tmp-*')
    [ -z "$left" ] || { farm_say "temporary files left: $left"; return 1; }
}
