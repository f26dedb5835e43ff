#!/usr/bin/env bash
# What `cmake --install` puts on a desktop: installs the build into a temporary prefix, checks
# every installed file with the desktop's own validators, and runs the installed programs the
# way a user of a machine without a session does (no XDG_RUNTIME_DIR): no noise on stderr.
#   InstallCheck.sh BUILD_DIR VERSION WORK_DIR
set -euo pipefail
build=$1
version=$2
work=$3
prefix="$work/install-check"
rm -rf "$prefix"
mkdir -p "$prefix/tmp"
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

share="$prefix/share"
expected=(
    bin/plotwise bin/plotwise-render
    share/applications/plotwise.desktop
    share/mime/packages/plotwise.xml
    share/icons/hicolor/scalable/apps/plotwise.svg
    share/man/man1/plotwise.1.gz share/man/man1/plotwise-render.1.gz
    share/doc/plotwise/examples/teplota.txt
)
for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/plotwise.png")
done
for f in "${expected[@]}"; do
    [ -s "$prefix/$f" ] || fail "not installed: $f"
done
for f in bin/plotwise bin/plotwise-render; do
    [ -x "$prefix/$f" ] || fail "not executable: $f"
done

# Each PNG is the size its folder says (a wrong rendering would be scaled by the desktop).
for size in 16 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/plotwise.png"
    file "$png" | grep -q "PNG image data, $size x $size" || fail "$png: $(file -b "$png")"
done

out=$(desktop-file-validate "$share/applications/plotwise.desktop" 2>&1) || fail "launcher: $out"
[ -z "$out" ] || fail "launcher: $out"
xmllint --noout "$share/mime/packages/plotwise.xml" || fail "file types: not valid XML"
# The desktop's MIME database compiler takes the file types and maps the extensions.
XDG_DATA_DIRS="$share" update-mime-database "$share/mime" 2>&1 | { ! grep .; } || fail "update-mime-database complained"
grep -qx 'application/x-plotwise-project:\*\.pwp' "$share/mime/globs" || fail "*.pwp not mapped"
grep -qx 'text/x-plotwise-data:\*\.dat' "$share/mime/globs" || fail "*.dat not mapped"
grep -q '^MimeType=.*application/x-plotwise-project;' "$share/applications/plotwise.desktop" ||
    fail "the launcher does not open projects"

for page in plotwise plotwise-render; do
    lint=$(zcat "$share/man/man1/$page.1.gz" | mandoc -T lint -W warning 2>&1) ||
        fail "$page.1: $lint"
    [ -z "$lint" ] || fail "$page.1: $lint"
    zcat "$share/man/man1/$page.1.gz" | grep -q "Plotwise $version" || fail "$page.1: no version"
done

# The installed programs, without a session's runtime folder: answers on stdout, nothing on stderr.
run() {
    env -u XDG_RUNTIME_DIR TMPDIR="$prefix/tmp" PLOTWISE_HOME="$prefix/home" "$@" \
        >"$prefix/stdout" 2>"$prefix/stderr"
}
run "$prefix/bin/plotwise" --version || fail "plotwise --version failed"
[ "$(cat "$prefix/stdout")" = "Plotwise $version" ] || fail "plotwise --version: $(cat "$prefix/stdout")"
[ ! -s "$prefix/stderr" ] || fail "plotwise --version wrote to stderr: $(cat "$prefix/stderr")"
run "$prefix/bin/plotwise" --help || fail "plotwise --help failed"
grep -q '^Usage: plotwise' "$prefix/stdout" || fail "plotwise --help: no usage"
run "$prefix/bin/plotwise-render" --version || fail "plotwise-render --version failed"
[ "$(cat "$prefix/stdout")" = "plotwise-render $version" ] ||
    fail "plotwise-render --version: $(cat "$prefix/stdout")"

run env -u QT_QPA_PLATFORM "$prefix/bin/plotwise-render" \
    -f "$share/doc/plotwise/examples/teplota.txt" --first-row 3 --x 1 --y 2 --y 3 \
    -o "$prefix/teplota.png" || fail "plotwise-render failed: $(cat "$prefix/stderr")"
file "$prefix/teplota.png" | grep -q "PNG image data, 1200 x 800" || fail "no picture written"
[ ! -s "$prefix/stderr" ] || fail "plotwise-render wrote to stderr: $(cat "$prefix/stderr")"
# The runtime folder it made for Qt is private.
[ "$(stat -c %a "$prefix/tmp/runtime-$(id -u)")" = 700 ] || fail "runtime folder not private"

echo "installed and checked under $prefix"
