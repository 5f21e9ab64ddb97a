#!/usr/bin/env bash
# The screenshot sheet: every screen a player meets, at the screen shapes we support, in one
# folder, so a change of layout can be judged at a glance.
#
#   tools/screens/sheet.sh [OUT_DIR] [SIZE...]
#
# OUT_DIR defaults to build/sheet; sizes default to the six shapes below. For each size it writes
#   SIZE_menu.png          the title menu
#   SIZE_base_menu.png     the base menu on arrival
#   SIZE_base_walk.png     walking the base, standing on a weapon (its card up)
#   SIZE_wave_schemeN.png  the wave level in control scheme N (0 aim stick, 1 touch, 2 stick +
#                          button) as the first zombies walk in, armed with an AKM
#   SIZE_wave_start.png    the wave-start banner
#   SIZE_chooser.png       the first run's controls chooser over the wave level
#   SIZE_after_wave.png    the after-wave screen of a first wave the built-in player cleared
#   SIZE_death.png         the death screen
# NIGHTFALL=path picks the binary (default build/nightfall); SEED=n the seed (default 4). Adverts
# are off (--no-ads): the sheet is of the game's own screens, not of the base's advert card.
set -euo pipefail

here="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${NIGHTFALL:-$here/build/nightfall}"
out="${1:-$here/build/sheet}"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(640x360 1024x768 1280x800 1920x1080 2340x1080 2400x1080)
seed="${SEED:-4}"
[ -x "$bin" ] || { echo "sheet: no game at $bin (build first, or set NIGHTFALL)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A store as a returning player has it: a control scheme chosen and, when asked, an AKM carried.
store() {  # store PATH SCHEME ARMED
  python3 - "$1" "$2" "$3" <<'PY'
import sqlite3, sys
path, scheme, armed = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
db = sqlite3.connect(path)
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
           "CHECK (type IN ('int','float','string')), value NOT NULL)")
db.execute("INSERT OR REPLACE INTO prefs VALUES('Control_Scheme','int',?)", (scheme,))
if armed:
    db.execute("INSERT OR REPLACE INTO prefs VALUES('Player_Equipped_Weapons','string','2,')")
db.commit()
PY
}

# Who plays: a script's path, or "autoplay" for the built-in player.
player() { if [ "$1" = autoplay ]; then echo --autoplay; else echo --script "$1"; fi; }

# The first time (seconds, in steps) a dump shows the canvas of that name enabled, in a run at
# SIZE (the built-in player touches the screen, so its game differs with the size). Prints nothing
# when it never does.
first_shown() {  # first_shown SIZE CANVAS_PATH SCENE SCHEME ARMED PLAYER FROM TO STEP
  local size="$1" canvas="$2" scene="$3" scheme="$4" armed="$5" who="$6" from="$7" to="$8" step="$9"
  local db="$work/probe.db" dumps=()
  rm -f "$db" "$work"/probe_*.json; store "$db" "$scheme" "$armed"
  for t in $(seq "$from" "$step" "$to"); do dumps+=(--dump "$t:$work/probe_$t.json"); done
  "$bin" --headless --no-ads --size "$size" --seed "$seed" --scene "$scene" --store "$db" $(player "$who") \
    --seconds "$to" "${dumps[@]}" >/dev/null 2>&1 || true
  python3 - "$canvas" "$work" $(seq "$from" "$step" "$to") <<'PY'
import json, sys
canvas, work, times = sys.argv[1], sys.argv[2], sys.argv[3:]
for t in times:
    try:
        d = json.load(open(f"{work}/probe_{t}.json"))
    except Exception:
        continue
    for o in d["objects"]:
        if o["path"] == canvas and o.get("active") and o.get("state", {}).get("canvasEnabled") == "true":
            print(t)
            sys.exit(0)
PY
}

: >"$work/idle.txt"
# Walk into the crowd until it pulls the soldier down (standing still, they push him back through
# the barricade to the base instead).
echo "1 axis Horizontal 1" >"$work/walk_in.txt"


shot() {  # shot SIZE NAME SCENE SCHEME ARMED SCRIPT TIME [fresh]
  local size="$1" name="$2" scene="$3" scheme="$4" armed="$5" script="$6" time="$7" fresh="${8:-}"
  local db="$work/$size-$name.db"
  rm -f "$db"
  [ -n "$fresh" ] || store "$db" "$scheme" "$armed"
  "$bin" --headless --no-ads --size "$size" --seed "$seed" --scene "$scene" --store "$db" $(player "$script") \
    --seconds "$(python3 -c "print($time + 0.05)")" --screenshot "$time:$out/${size}_$name.png" >/dev/null 2>&1 ||
    echo "sheet: $size $name failed" >&2
}

walk="$work/walk.txt"
printf '1.2 click Explore_Button\n1.4 axis Horizontal 0.4\n2.0 axis Horizontal none\n' >"$walk"
for size in "${sizes[@]}"; do
  echo "sheet: $size"
  shot "$size" menu Menu 0 0 "$work/idle.txt" 1.5
  shot "$size" base_menu Base_v1 0 0 "$work/idle.txt" 1.5
  shot "$size" base_walk Base_v1 0 0 "$walk" 2.6
  shot "$size" wave_start 1 0 1 "$work/idle.txt" 2
  shot "$size" chooser 1 0 0 "$work/idle.txt" 2 fresh
  for scheme in 0 1 2; do shot "$size" "wave_scheme$scheme" 1 "$scheme" 1 "$work/idle.txt" 16; done
  # The built-in player clears the first wave with the AKM; walking into the crowd ends in death.
  after=$(first_shown "$size" "Interface/Canvas_AfterWave" 1 0 1 autoplay 20 120 1)
  death=$(first_shown "$size" "Death_UI" 1 0 0 "$work/walk_in.txt" 10 120 2)
  if [ -n "$after" ]; then shot "$size" after_wave 1 0 1 autoplay "$after"
  else echo "sheet: $size: the first wave was not cleared in 120 s: no after-wave picture" >&2; fi
  if [ -n "$death" ]; then shot "$size" death 1 0 0 "$work/walk_in.txt" "$((death + 2))"
  else echo "sheet: $size: the soldier did not die in 120 s: no death picture" >&2; fi
done
echo "sheet: $(ls "$out" | wc -l) pictures in $out"
