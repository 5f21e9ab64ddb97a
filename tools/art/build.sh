#!/usr/bin/env bash
# Regenerates every sprite under assets/sprites and every rig under assets/data/rigs from the generators
# in this folder.  Needs Debian's python3-shapely for the system python (apt-get install python3-shapely).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
py=/usr/bin/python3
"$py" -c 'import shapely' 2>/dev/null || { echo "art: install python3-shapely" >&2; exit 1; }
cd "$here"
for g in gen_soldier gen_zombies gen_weapons gen_attachments gen_fx gen_world gen_ui; do
  "$py" "$g.py" >/dev/null
  echo "art: $g done"
done
