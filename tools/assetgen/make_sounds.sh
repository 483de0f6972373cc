#!/usr/bin/env bash
# Makes every sound the client plays, with sox, into OUT/music and OUT/pk:
#   make_sounds.sh OUT
# The names are the ones the client asks for; the sounds are our own, synthesised here.
set -euo pipefail
out="${1:?usage: make_sounds.sh OUT}"
mkdir -p "$out/music" "$out/pk"
fmt=(-r 22050 -c 1 -b 16)
# s FILE CHAIN... [-- EFFECTS...]: the chain's pieces (separated by ":") one after the other,
# then the effects over the whole sound.
s() {
    local file=$1 chain=() fx=()
    shift
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do chain+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    fx=("$@")
    local raw="$file.raw.wav"
    sox -V1 -n "${fmt[@]}" "$raw" "${chain[@]}"
    sox -V1 "$raw" "${fmt[@]}" "$file" "${fx[@]}"
    rm -f "$raw"
}

# --- table sounds (common/music) -----------------------------------------------------------
# The looping table sound: a slow plucked pentatonic phrase, soft, that loops without a seam.
notes=(A3 C4 D4 E4 G4 E4 D4 C4 A3 G3 A3 C4 E4 D4 C4 A3)
chain=()
for n in "${notes[@]}"; do chain+=(synth 0.42 pluck "$n" :); done
s "$out/music/majiang.wav" "${chain[@]::${#chain[@]}-1}" -- fade 0.02 0 0.05 vol 0.35 reverb 40
# A tile played: a short wooden clack.
s "$out/music/dapai.wav" synth 0.07 noise lowpass 2500 highpass 300 : synth 0.05 pluck C5 \
    -- vol 0.8 fade 0 0 0.03
# Tiles taken: two soft clicks.
s "$out/music/qupai.wav" synth 0.04 noise lowpass 2000 : synth 0.05 sine 0 : \
    synth 0.04 noise lowpass 1800 -- vol 0.6 fade 0 0 0.02
# The shuffle: tiles rattling on the cloth.
chain=()
for i in $(seq 1 14); do
    chain+=(synth 0.03 noise lowpass $((1500 + (i * 317) % 1500)) : synth 0.0$((3 + i % 5)) sine 0 :)
done
s "$out/music/xipai.wav" "${chain[@]::${#chain[@]}-1}" -- vol 0.7 fade 0 0 0.1
# The dice: clicks that slow down.
chain=()
for gap in 2 2 3 3 4 5 6 8; do chain+=(synth 0.025 noise highpass 900 : synth 0.0$gap sine 0 :); done
s "$out/music/zhise.wav" "${chain[@]::${#chain[@]}-1}" -- vol 0.8
# Countdown warning: one short beep.
s "$out/music/tishi.wav" synth 0.12 sine 1046 -- vol 0.5 fade 0.005 0 0.03

# --- effects (common/pk) ----------------------------------------------------------------------
s "$out/pk/sys080.wav" synth 0.09 pluck G4 : synth 0.05 noise lowpass 3000 -- vol 0.6 fade 0 0 0.03
s "$out/pk/sys030.wav" synth 0.05 pluck E5 -- vol 0.5 fade 0 0 0.02
s "$out/pk/sys031.wav" synth 0.05 pluck A5 -- vol 0.5 fade 0 0 0.02
# Bombs, growing in weight: soft bomb, hard bomb, rocket and sky bomb.
s "$out/pk/sys040.wav" synth 0.6 brownnoise lowpass 900 -- norm -2 fade 0 0 0.5
s "$out/pk/sys050.wav" synth 0.9 brownnoise lowpass 600 : synth 0.3 brownnoise lowpass 300 \
    -- norm -1 fade 0 0 0.6
s "$out/pk/sys060.wav" synth 0.4 sine 300-1500 vol 0.4 : synth 1.0 brownnoise lowpass 500 \
    -- norm -1 fade 0 0 0.8
# A refused play: a low buzz.
s "$out/pk/sys110.wav" synth 0.28 square 150 -- vol 0.25 fade 0 0 0.05
# Settlement jingles.
s "$out/pk/sys121.wav" synth 0.12 pluck C5 : synth 0.12 pluck E5 : synth 0.12 pluck G5 : \
    synth 0.4 pluck C6 -- vol 0.7 fade 0 0 0.2
s "$out/pk/sys150.wav" synth 0.15 pluck G4 : synth 0.15 pluck E4 : synth 0.5 pluck C4 \
    -- vol 0.7 fade 0 0 0.3

# --- voices of the quick phrases (common/pk) ---------------------------------------------------
# v + voice set (1-4) + 0 + sex (0 or 1) + list (01 or 02) + phrase part + .wav, where the phrase
# part is "9" for phrase 9 and 0 followed by the number otherwise. Each voice "speaks" its
# phrase as a few pitched syllables: women higher, each voice set its own pitch.
voice() {
    local set=$1 sex=$2 list=$3 idx=$4
    local part="0$idx"
    [ "$idx" -eq 9 ] && part="9"
    local base=$(( (sex == 0 ? 230 : 120) + set * 18 ))
    local syllables=$(( 3 + (idx + set + list) % 4 ))
    local chain=() k f d
    for k in $(seq 1 "$syllables"); do
        f=$(( base + ((k * 37 + idx * 11 + list * 5) % 60) - 20 ))
        d=$(printf '0.%02d' $(( 9 + (k * 7 + idx) % 8 )))
        chain+=(synth "$d" sine "$f" : synth 0.04 sine 0 :)
    done
    local file="$out/pk/v${set}0${sex}0${list}${part}.wav"
    sox -V1 -n "${fmt[@]}" "$file.raw.wav" "${chain[@]::${#chain[@]}-1}"
    sox -V1 "$file.raw.wav" "${fmt[@]}" "$file" tremolo 28 40 bandpass 900 1.2 norm -3 \
        fade 0.01 0 0.05
    rm -f "$file.raw.wav"
}
export -f voice
export out
export fmt_str="${fmt[*]}"
jobs=()
for set in 1 2 3 4; do
    for sex in 0 1; do
        for list in 1 2; do
            for idx in $(seq 0 19); do jobs+=("$set $sex $list $idx"); done
        done
    done
done
printf '%s\n' "${jobs[@]}" | xargs -P 4 -L 1 bash -c 'fmt=($fmt_str); voice "$@"' _
