#!/usr/bin/env bash
# Renders contact sheets of every sprite group plus assembled characters from their rig files.
#   tools/art/preview.sh [OUT_DIR] [ZOOM]      (default build-art/preview, zoom 2)
# Needs rsvg-convert (Debian librsvg2-bin) and ImageMagick's montage.  Each sheet shows the sprites on a
# night-blue card with a red dot on the pivot, so a misplaced pivot is easy to spot.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/build-art/preview}
zoom=${2:-2}
sprites=$root/assets/sprites
rigs=$root/assets/data/rigs
command -v rsvg-convert >/dev/null || { echo "preview: install librsvg2-bin (rsvg-convert)" >&2; exit 1; }
mkdir -p "$out/png"
python3 "$here/lint.py" || exit 1

# one PNG per sprite, with its pivot marked
render() {   # svg png zoom
  local svg=$1 png=$2 z=$3 piv
  piv=$(grep -o 'data-pivot="[^"]*"' "$svg" | head -1 | sed 's/data-pivot="\(.*\)"/\1/')
  rsvg-convert -z "$z" "$svg" -o "$png.tmp.png"
  if [ -n "$piv" ]; then
    set -- $piv
    local x y
    x=$(awk -v a="$1" -v z="$z" 'BEGIN{printf "%d", a*z}')
    y=$(awk -v a="$2" -v z="$z" 'BEGIN{printf "%d", a*z}')
    convert "$png.tmp.png" -fill '#ff3040' -stroke none -draw "circle $x,$y $((x+2)),$y" "$png"
    rm -f "$png.tmp.png"
  else
    mv "$png.tmp.png" "$png"
  fi
}

sheet() {   # name zoom tile-geometry files...
  local name=$1 z=$2 tile=$3; shift 3
  local pngs=()
  for f in "$@"; do
    local rel=${f#$sprites/}
    local png="$out/png/${rel//\//__}.png"
    render "$f" "$png" "$z"
    pngs+=(-label "${rel%.svg}" "$png")
  done
  [ ${#pngs[@]} -gt 0 ] || return 0
  montage -background '#243352' -fill '#e8ecf4' -pointsize 10 "${pngs[@]}" \
    -tile "$tile" -geometry +8+8 "$out/sheet_$name.png"
  echo "preview: $out/sheet_$name.png"
}

shopt -s nullglob
sheet weapons "$zoom" 4x "$sprites"/weapons/*.svg
sheet soldier "$zoom" 8x "$sprites"/soldier/*.svg
sheet outfit "$zoom" 10x "$sprites"/soldier/outfit/*.svg
for d in "$sprites"/zombie/*/; do
  sheet "zombie_$(basename "$d")" "$zoom" 8x "$d"*.svg
done
sheet fx 4 8x "$sprites"/fx/*.svg
sheet pickups 3 6x "$sprites"/pickups/*.svg
sheet props 1 5x "$sprites"/props/*.svg
sheet scenery 0.5 2x "$sprites"/scenery/*.svg
sheet ui 1 8x "$sprites"/ui/*.svg

# assembled characters: rest pose and a pose from the rig file, standing on a ground line
asm=()
for rig in "$rigs"/*.json; do
  n=$(basename "$rig" .json)
  python3 "$here/assemble.py" "$rig" "$out/$n.svg" --ground
  rsvg-convert -z "$zoom" -b '#243352' "$out/$n.svg" -o "$out/$n.png"
  asm+=(-label "$n" "$out/$n.png")
  if grep -q '"poses"' "$rig"; then
    for p in aim_rifle:weapons/m16a4.svg aim_pistol:weapons/g17.svg aim_blade:weapons/katana.svg; do
      python3 "$here/assemble.py" "$rig" "$out/${n}_${p%%:*}.svg" --pose "${p%%:*}" --weapon "${p#*:}" --ground
      rsvg-convert -z "$zoom" -b '#243352' "$out/${n}_${p%%:*}.svg" -o "$out/${n}_${p%%:*}.png"
      asm+=(-label "$n ${p%%:*}" "$out/${n}_${p%%:*}.png")
    done
  fi
done
[ ${#asm[@]} -gt 0 ] && montage -background '#243352' -fill '#e8ecf4' -pointsize 14 "${asm[@]}" \
  -tile 6x -geometry +10+10 "$out/sheet_characters.png" && echo "preview: $out/sheet_characters.png"

# screenshot-like mocks of a night wave (with a HUD) and of the base at dusk
python3 "$here/scene_mock.py" "$out"
for m in scene_night scene_base; do
  rsvg-convert "$out/$m.svg" -o "$out/$m.png" && echo "preview: $out/$m.png"
done

# the game's own rasteriser: SDL2_image (nanosvg) must load every file and draw something
if pkg-config --exists sdl2 SDL2_image 2>/dev/null; then
  mkdir -p "$out/nanosvg"
  cc -O1 -o "$out/nanosvg_check" "$here/nanosvg_check.c" $(pkg-config --cflags --libs sdl2 SDL2_image)
  if find "$sprites" -name '*.svg' -print0 | xargs -0 "$out/nanosvg_check" "$out/nanosvg" > "$out/nanosvg/report.txt"; then
    echo "preview: nanosvg loaded $(grep -c '^OK' "$out/nanosvg/report.txt") sprites"
  else
    grep -v '^OK' "$out/nanosvg/report.txt" >&2
    exit 1
  fi
fi
