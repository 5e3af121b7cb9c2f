#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks that every file lands where a
# desktop looks for it, validates the menu entry and the file types, and lets
# the MIME database tool read our package.
#   check_install.sh BUILD_DIR BINDIR DATADIR PICTURES(ON/OFF)
set -euo pipefail
build="$1" bindir="$2" datadir="$3" pictures="${4:-OFF}"
validate="${DESKTOP_FILE_VALIDATE:-desktop-file-validate}"
xmllint="${XMLLINT:-xmllint}"
update_mime="${UPDATE_MIME_DATABASE:-update-mime-database}"

prefix="$(mktemp -d "${TMPDIR:-/tmp}/tessarine-install.XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null

share="$prefix/$datadir"
for program in tessarine tessarine-file; do
  [ -x "$prefix/$bindir/$program" ] || fail "$bindir/$program missing or not executable"
done
expected=(
  "$share/applications/tessarine.desktop"
  "$share/icons/hicolor/scalable/apps/tessarine.svg"
  "$share/mime/packages/tessarine.xml"
  "$share/tessarine/help/index.html"
  "$share/tessarine/help/guide.css"
  "$share/tessarine/samples/heart.kgd"
  "$share/tessarine/samples/cables.kgd"
  "$share/tessarine/samples/cablekey.kgd"
  "$share/tessarine/samples/diamond.kgd"
)
if [ "$pictures" = "ON" ]; then
  expected+=("$share/tessarine/help/images/heart.png" "$share/tessarine/help/images/cables.png"
             "$share/tessarine/help/images/cablekey.png" "$share/tessarine/help/images/diamond.png")
fi
for f in "${expected[@]}"; do
  [ -s "$f" ] || fail "${f#"$prefix"/} missing or empty"
done
# The program is never installed anywhere but the prefix.
stray="$(find "$prefix" -type f | grep -v -e "^$prefix/$bindir/" -e "^$share/" || true)"
[ -z "$stray" ] || fail "files outside bin and share: $stray"

desktop="$share/applications/tessarine.desktop"
if [ -f "$desktop" ]; then
  out="$(XDG_DATA_DIRS="$share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" "$validate" "$desktop" 2>&1)" || fail "desktop-file-validate: $out"
  grep -qx "Exec=\"$prefix/$bindir/tessarine\" %f" "$desktop" || fail "Exec does not name the installed program with %f"
  grep -qx "MimeType=application/x-tessarine-chart;" "$desktop" || fail "MimeType is not the chart type"
fi

mime="$share/mime/packages/tessarine.xml"
if [ -f "$mime" ]; then
  "$xmllint" --noout "$mime" || fail "xmllint: the MIME package is not well-formed"
  glob() { "$xmllint" --xpath "string(//*[local-name()='mime-type'][@type='$1']/*[local-name()='glob']/@pattern)" "$mime"; }
  [ "$(glob application/x-tessarine-chart)" = "*.kgd" ] || fail "the chart type does not claim *.kgd"
  [ "$(glob application/x-tessarine-legend)" = "*.kgl" ] || fail "the legend type does not claim *.kgl"
  # What a file manager reads: the database built from our package.
  "$update_mime" "$share/mime" || fail "update-mime-database refused the package"
  grep -q "application/x-tessarine-chart:\*\.kgd" "$share/mime/globs2" || fail "the database does not map *.kgd"
  grep -q "application/x-tessarine-legend:\*\.kgl" "$share/mime/globs2" || fail "the database does not map *.kgl"
fi

svg="$share/icons/hicolor/scalable/apps/tessarine.svg"
[ ! -f "$svg" ] || "$xmllint" --noout "$svg" || fail "xmllint: the icon is not well-formed SVG"
# The guide reads offline: nothing it loads comes from the network.
for page in "$share"/tessarine/help/*.html "$share"/tessarine/help/*.css; do
  [ -f "$page" ] || continue
  ! grep -Eiq '(src|href)="(https?:)?//|url\((https?:)?//|@import' "$page" || fail "${page#"$prefix"/} loads from the network"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed and checked under a scratch prefix"
