#!/usr/bin/env bash
# Makes every sound of the game as MP3: noise-based effects with sox, tonal
# effects and the music with make-tones, voice lines with espeak-ng's
# Vietnamese voice, levels set with sox and encoding with lame.
#   make-sounds.sh OUTPUT_FOLDER   (run from tools/content, after make-tones is built)
set -euo pipefail
out="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# -R: the same noise on every run.
synth() { sox -R -n -r 44100 -c 1 -b 16 "$@"; }

# Effects: peaks at -1 dBFS, or lower where the game raises the gain (1.2 to
# 1.5 for dealing and the turn chime), so that nothing clips.
level() { sox -R "$1" -r 44100 -b 16 "$2" gain -n "$3"; }

synth "$work/click_a.wav" synth 0.045 sine 2200:900 fade q 0.001 0.045 0.04
synth "$work/click_b.wav" synth 0.02 whitenoise gain -8 highpass 3000 fade q 0.001 0.02 0.018
sox -R -m "$work/click_a.wav" "$work/click_b.wav" "$work/click.wav"
level "$work/click.wav" "$work/button_click.wav" -1

synth "$work/swish.wav" synth 0.2 pinknoise gain -6 bandpass 3200 1.2q fade q 0.03 0.2 0.14
synth "$work/tick.wav" synth 0.03 brownnoise gain -6 lowpass 2500 fade q 0.001 0.03 0.028 pad 0.17
sox -R -m "$work/swish.wav" "$work/tick.wav" "$work/deal.wav"
level "$work/deal.wav" "$work/chia_bai.wav" -4.5

card_down() {  # name lowpass gain
  synth "$work/slap.wav" synth 0.09 brownnoise gain -6 lowpass "$2" fade h 0.001 0.09 0.085
  synth "$work/thump.wav" synth 0.06 sine 140:70 fade q 0.001 0.06 0.055 gain -6
  sox -R -m "$work/slap.wav" "$work/thump.wav" "$work/down.wav"
  level "$work/down.wav" "$work/$1.wav" "$3"
}
card_down downcards 3200 -2
card_down downcardshard 6000 -1
card_down downcardssoft 1400 -6

synth "$work/draw0.wav" synth 0.26 pinknoise gain -6 bandpass 2800 1.5q fade q 0.02 0.26 0.2
level "$work/draw0.wav" "$work/rut_bai_0.wav" -3
synth "$work/draw1.wav" synth 0.22 pinknoise gain -6 bandpass 4000 1.5q fade q 0.01 0.22 0.16
level "$work/draw1.wav" "$work/rut_bai_1.wav" -3

build/make-tones "$work"
for f in win thua; do
  sox -R "$work/$f.wav" -c 1 "$work/$f-mono.wav"
  level "$work/$f-mono.wav" "$work/$f-out.wav" -1
  mv "$work/$f-out.wav" "$work/$f.wav"
done
sox -R "$work/toi_luot.wav" -c 1 "$work/chime.wav"
level "$work/chime.wav" "$work/toi_luot.wav" -4.5

# Voice lines: the phrase each file name spells, with its tones and marks.
voice() {  # name pitch speed phrase
  espeak-ng -v vi -p "$2" -s "$3" -w "$work/$1-raw.wav" "$4"
  sox -R "$work/$1-raw.wav" -r 44100 -b 16 "$work/$1.wav" \
    gain -3 highpass 90 treble 3 reverb 12 50 40 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
    pad 0.02 0.08 gain -n -1
}
voice chet_may_ne_con 45 165 "Chết mày nè con!"
voice chiu_thua_di 60 160 "Chịu thua đi!"
voice ho_bao_ha_may 40 160 "Hổ báo hả mày?"
voice may_ha_buoi 55 165 "Mày hả bưởi?"
voice lau_ba_co_luon 50 170 "Láu bà cố luôn!"
voice le_di 65 170 "Lẹ đi!"
voice ngon_do_di 42 160 "Ngon đỡ đi!"
voice dung_lai 50 155 "Dừng lại!"
voice bo_qua 55 160 "Bỏ qua!"

# Music: well below the effects (the game also plays it at half volume).
sox -R "$work/background.wav" -b 16 "$work/music.wav" lowpass 6000 gain -n -8

mono=(button_click chia_bai downcards downcardshard downcardssoft rut_bai_0 rut_bai_1
      win thua toi_luot chet_may_ne_con chiu_thua_di ho_bao_ha_may may_ha_buoi
      lau_ba_co_luon le_di ngon_do_di dung_lai bo_qua)
for f in "${mono[@]}"; do
  lame --quiet --noreplaygain --resample 44.1 -m m -b 64 "$work/$f.wav" "$out/$f.mp3"
done
lame --quiet --noreplaygain --resample 44.1 -m j -b 96 "$work/music.wav" "$out/background.mp3"
