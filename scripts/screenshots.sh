#!/usr/bin/env bash
# Takes screenshots of the program under a virtual display, at 1280x800 and 1920x1080,
# maximised and not, right- and left-handed, and a tour of the chord tasks and secondary
# windows, into screenshots/ (or the folder given).
#   scripts/screenshots.sh [folder]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/screenshots}"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build" >/dev/null
mkdir -p "$out"

for size in 1280x800 1920x1080; do
  for state in 2 0; do
    for hand in 1 -1; do
      tmp="$(mktemp -d)"
      mkdir -p "$tmp/config/fretlark"
      # Settings of a second run: the layout was captured for this screen, so the stored
      # window state and size are used.
      w="${size%x*}"; h="${size#*x}"
      cat > "$tmp/config/fretlark/fretlark.conf" <<CONF
[Window]
WindowState=$state
FormWidth=$(( w * 15 * 3 / 4 ))
FormHeight=$(( h * 15 * 3 / 4 ))

[Guitar%20size]
Left%20handed=$hand
CONF
      name="$out/tabulon-${size}-$([ "$state" = 2 ] && echo max || echo normal)-$([ "$hand" = 1 ] && echo right || echo left).png"
      XDG_CONFIG_HOME="$tmp/config" TBN_USER_DATA="$tmp/data" TBN_SCREENSHOT="$name" \
        timeout 120 xvfb-run -a -s "-screen 0 ${size}x24" "$here/build/app/Tbn43" >/dev/null 2>&1 || true
      [ -f "$name" ] && echo "$name" || echo "no screenshot for $name" >&2
      rm -rf "$tmp"
    done
  done
done

# The four chord tasks, the chord filter, the melody editor, the Sequencer and the pick tools,
# driven in the running program.
for size in 1280x800 1920x1080; do
  XDG_RUNTIME_DIR="$(mktemp -d)" timeout 180 xvfb-run -a -s "-screen 0 ${size}x24" \
    "$here/build/app/tests/screenshot_tour" "$out/tour-$size" "$size" 2>/dev/null || echo "the tour at $size did not finish" >&2
  # The printed page, the clipboard pictures, the stored-chord strip and the pick tools of a
  # left-handed guitar.
  XDG_RUNTIME_DIR="$(mktemp -d)" timeout 180 xvfb-run -a -s "-screen 0 ${size}x24" \
    "$here/build/app/tests/screenshot_tour" "$out/tour-$size-left" "$size" left 2>/dev/null || echo "the left-handed tour at $size did not finish" >&2
done
