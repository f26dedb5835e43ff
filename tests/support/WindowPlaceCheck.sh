#!/usr/bin/env bash
# The main window keeps its place across starts under a real window manager (the frame it adds
# must not shift the window at each start). Runs the program three times on a virtual X screen
# with openbox, closing it as a user does; the remembered position must stay the same.
#   WindowPlaceCheck.sh PLOTWISE_BINARY WORK_DIR
# Exit code 77 (skipped) when the X tools are not installed.
set -euo pipefail
program=$1
work=$2
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
for tool in xvfb-run openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
export PLOTWISE_HOME="$work/window-place-home"
rm -rf "$PLOTWISE_HOME"

cat >"$work/window-place-run.sh" <<'INNER'
#!/usr/bin/env bash
set -u
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
for round in 1 2 3; do
    "$1" >/dev/null 2>&1 &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
    sleep 1
    xdotool windowactivate --sync "$wid" key alt+F4
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill "$pid" 2>/dev/null
    grep -A2 '^\[Position_user' "$PLOTWISE_HOME/config/plotwise.ini" | tr '\n' ' '
    echo
done
kill "$wm" 2>/dev/null
INNER
chmod +x "$work/window-place-run.sh"
unset QT_QPA_PLATFORM
positions=$(xvfb-run -a -s "-screen 0 1280x900x24" "$work/window-place-run.sh" "$program" 2>/dev/null)
echo "$positions"
first=$(echo "$positions" | sed -n 1p)
if [ -z "$first" ] || [ "$(echo "$positions" | sort -u | wc -l)" -ne 1 ]; then
    echo "the window moved between starts"
    exit 1
fi
