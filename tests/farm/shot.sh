# The shot the farm tests render: 48 small frames cut from the sample frame
# at moving offsets, and the reference, the same command run once over the
# whole range. Sourced after services.sh; $PLUGHOST and $SOURCE are set.

FARM_FRAMES=48

# shot/in_0001.png .. in_0048.png, and ref/grain_%04d.png from one run.
farm_make_shot() {
    mkdir -p "$FARM_TMP/shot" "$FARM_TMP/ref" "$FARM_TMP/out"
    for frame in $(seq $FARM_FRAMES); do
        "$PLUGHOST" montage -o "$(printf "$FARM_TMP/shot/in_%04d.png" "$frame")" \
            --crop "$((frame * 20)),$((300 + frame * 5)),320,180" "$SOURCE/assets/sample/frame.png" 2>/dev/null
    done
    "$PLUGHOST" grain "$FARM_TMP/shot/in_%04d.png" "$FARM_TMP/ref/grain_%04d.png" --frames 1-$FARM_FRAMES \
        $FARM_GRAIN_OPTIONS 2>/dev/null
}

FARM_GRAIN_OPTIONS="--settings assets/presets/16mm.grain"

# Fails naming the first of frames $1..$2 of out/ that is missing or differs from ref/.
farm_same_as_reference() {
    for frame in $(seq "$1" "$2"); do
        name=$(printf grain_%04d.png "$frame")
        cmp -s "$FARM_TMP/ref/$name" "$FARM_TMP/out/$name" || { farm_say "out/$name differs from one run"; return 1; }
    done
}

# Fails when a temporary file of an output is left in out/.
farm_no_temporary_left() {
    left=$(find "$FARM_TMP/out" -name '*.tmp-*')
    [ -z "$left" ] || { farm_say "temporary files left: $left"; return 1; }
}
