#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix, checks that every file lands where a
# desktop looks for it, validates the menu entry and the file types, lets the
# MIME database tool read our package and GLib tell a document by its content,
# runs the thumbnailer as a file manager would, and validates the AppStream
# description with the menu entry, icon and screenshot it names.
#   check_install.sh BUILD_DIR BINDIR DATADIR PICTURES(ON/OFF) APP_ID MANDIR
set -euo pipefail
build="$1" bindir="$2" datadir="$3" pictures="${4:-OFF}" app_id="${5:-org.tessarine.Tessarine}"
mandir="${6:-$datadir/man}"
validate="${DESKTOP_FILE_VALIDATE:-desktop-file-validate}"
xmllint="${XMLLINT:-xmllint}"
update_mime="${UPDATE_MIME_DATABASE:-update-mime-database}"
appstreamcli="${APPSTREAMCLI:-appstreamcli}"
gio="${GIO:-gio}"
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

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
  "$share/applications/$app_id.desktop"
  "$share/icons/hicolor/scalable/apps/$app_id.svg"
  "$share/metainfo/$app_id.metainfo.xml"
  "$share/tessarine/screenshots/main-window.png"
  "$share/mime/packages/tessarine.xml"
  "$share/thumbnailers/tessarine.thumbnailer"
  "$share/doc/tessarine/LICENSE"
  "$prefix/$mandir/man1/tessarine.1.gz"
  "$prefix/$mandir/man1/tessarine-file.1.gz"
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

desktop="$share/applications/$app_id.desktop"
if [ -f "$desktop" ]; then
  out="$(XDG_DATA_DIRS="$share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" "$validate" "$desktop" 2>&1)" || fail "desktop-file-validate: $out"
  grep -qx "Icon=$app_id" "$desktop" || fail "the menu entry's icon is not $app_id"
  grep -qx "Exec=\"$prefix/$bindir/tessarine\" %f" "$desktop" || fail "Exec does not name the installed program with %f"
  grep -qx "MimeType=application/x-tessarine;application/x-tessarine-chart;" "$desktop" ||
    fail "MimeType does not name the document and the chart types: $(grep '^MimeType=' "$desktop")"
fi

mime="$share/mime/packages/tessarine.xml"
if [ -f "$mime" ]; then
  "$xmllint" --noout "$mime" || fail "xmllint: the MIME package is not well-formed"
  glob() { "$xmllint" --xpath "string(//*[local-name()='mime-type'][@type='$1']/*[local-name()='glob']/@pattern)" "$mime"; }
  [ "$(glob application/x-tessarine)" = "*.tessarine" ] || fail "the document type does not claim *.tessarine"
  [ "$(glob application/x-tessarine-chart)" = "*.kgd" ] || fail "the chart type does not claim *.kgd"
  [ "$(glob application/x-tessarine-legend)" = "*.kgl" ] || fail "the legend type does not claim *.kgl"
  # What a file manager reads: the database built from our package.
  "$update_mime" "$share/mime" || fail "update-mime-database refused the package"
  grep -q "application/x-tessarine:\*\.tessarine" "$share/mime/globs2" || fail "the database does not map *.tessarine"
  grep -q "application/x-tessarine-chart:\*\.kgd" "$share/mime/globs2" || fail "the database does not map *.kgd"
  grep -q "application/x-tessarine-legend:\*\.kgl" "$share/mime/globs2" || fail "the database does not map *.kgl"
fi

# A document made by the installed tessarine-file, under names that say
# nothing: GLib (as GNOME's file manager does) knows it by the SQLite header
# and our application id, and another SQLite database stays a database.
charts="$prefix/charts"
mkdir -p "$charts" "$prefix/data-home"
cat >"$charts/swatch.json" <<'JSON'
{"format": "tessarine-chart", "version": 1, "meta": {"kind": "squares", "rows": 2, "cols": 3},
 "cells": {"key": [{}, {"color": "#CC0000"}], "rows": [[1, 1, 0], [0, 1, 1]]}}
JSON
"$prefix/$bindir/tessarine-file" load "$charts/swatch.json" "$charts/swatch.tessarine" ||
  fail "the installed tessarine-file cannot load a chart from JSON"
content_type() {
  XDG_DATA_HOME="$prefix/data-home" XDG_DATA_DIRS="$share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" \
    "$gio" info -a standard::content-type "$1" 2>/dev/null | sed -n 's/^ *standard::content-type: //p'
}
if [ -f "$charts/swatch.tessarine" ]; then
  cp "$charts/swatch.tessarine" "$charts/swatch.data"
  [ "$(content_type "$charts/swatch.tessarine")" = "application/x-tessarine" ] ||
    fail "a .tessarine file is $(content_type "$charts/swatch.tessarine")"
  [ "$(content_type "$charts/swatch.data")" = "application/x-tessarine" ] ||
    fail "a document named swatch.data is $(content_type "$charts/swatch.data"), not known by its content"
  # Another program's database: the same header with another application id.
  cp "$charts/swatch.tessarine" "$charts/other.data"
  printf '\0\0\0\1' | dd of="$charts/other.data" bs=1 seek=68 conv=notrunc status=none
  [ "$(content_type "$charts/other.data")" != "application/x-tessarine" ] ||
    fail "any SQLite database is taken for a Tessarine document"
fi

# The thumbnailer, run as a file manager runs it: %i the chart, %o the
# picture to write, %s the size.
thumbnailer="$share/thumbnailers/tessarine.thumbnailer"
if [ -f "$thumbnailer" ]; then
  entry() { sed -n "s/^$1=//p" "$thumbnailer"; }
  [ "$(head -n 1 "$thumbnailer")" = "[Thumbnailer Entry]" ] || fail "the thumbnailer has no [Thumbnailer Entry] group"
  [ "$(entry TryExec)" = "$prefix/$bindir/tessarine-file" ] || fail "the thumbnailer's TryExec is $(entry TryExec)"
  [ "$(entry Exec)" = "$prefix/$bindir/tessarine-file thumbnail %i %o --size %s" ] ||
    fail "the thumbnailer runs: $(entry Exec)"
  [ "$(entry MimeType)" = "application/x-tessarine;application/x-tessarine-chart;" ] ||
    fail "the thumbnailer's MimeType is $(entry MimeType)"
  for chart in "$charts/swatch.tessarine" "$share/tessarine/samples/heart.kgd"; do
    [ -f "$chart" ] || continue
    exec_line="$(entry Exec)"
    exec_line="${exec_line//%i/$chart}"
    exec_line="${exec_line//%o/$charts/thumb.png}"
    exec_line="${exec_line//%s/128}"
    rm -f "$charts/thumb.png"
    read -ra argv <<<"$exec_line"
    "${argv[@]}" || fail "the thumbnailer failed on ${chart##*/}"
    [ "$(head -c 8 "$charts/thumb.png" 2>/dev/null | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] ||
      fail "the thumbnail of ${chart##*/} is not a PNG"
    size="$(od -An -tu1 -j16 -N8 "$charts/thumb.png" | awk '{ w = $1*16777216+$2*65536+$3*256+$4; h = $5*16777216+$6*65536+$7*256+$8; print (w > h ? w : h) }')"
    [ "$size" = 128 ] || fail "the thumbnail of ${chart##*/} is $size pixels on its longer side, not 128"
  done
fi

svg="$share/icons/hicolor/scalable/apps/$app_id.svg"
[ ! -f "$svg" ] || "$xmllint" --noout "$svg" || fail "xmllint: the icon is not well-formed SVG"
# The software-centre description: valid, and naming what was installed.
metainfo="$share/metainfo/$app_id.metainfo.xml"
if [ -f "$metainfo" ]; then
  out="$("$appstreamcli" validate --no-net "$metainfo" 2>&1)" || fail "appstreamcli validate: $out"
  meta() { "$xmllint" --xpath "string($1)" "$metainfo"; }
  [ "$(meta /component/id)" = "$app_id" ] || fail "the metainfo's id is not $app_id"
  [ "$(meta "/component/launchable[@type='desktop-id']")" = "$app_id.desktop" ] ||
    fail "the metainfo does not launch $app_id.desktop"
  [ "$(meta /component/project_license)" = "GPL-3.0-or-later" ] || fail "the metainfo's licence is not GPL-3.0-or-later"
  # The newest release is the version the installed programs report.
  release="$(meta "/component/releases/release[1]/@version")"
  for program in tessarine tessarine-file; do
    version="$("$prefix/$bindir/$program" --version | head -n 1)"
    [ "$version" = "$program $release" ] || fail "$program --version says '$version', the metainfo's release is $release"
  done
  # The screenshot is the picture the build drew, at the size the metainfo gives.
  png="$share/tessarine/screenshots/main-window.png"
  if [ -f "$png" ]; then
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "the screenshot is not a PNG"
    size="$(od -An -tu1 -j16 -N8 "$png" | awk '{ printf "%d %d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')"
    declared="$(meta "/component/screenshots/screenshot[1]/image[1]/@width") $(meta "/component/screenshots/screenshot[1]/image[1]/@height")"
    [ "$size" = "$declared" ] || fail "the screenshot is $size pixels, the metainfo says $declared"
    image="$(meta "/component/screenshots/screenshot[1]/image[1]")"
    [ "${image##*/}" = "main-window.png" ] || fail "the metainfo's screenshot is $image, not main-window.png"
  fi
fi

# The licence travels with the program, and each program has its manual page.
cmp -s "$source_dir/LICENSE" "$share/doc/tessarine/LICENSE" || fail "share/doc/tessarine/LICENSE differs from LICENSE"
for program in tessarine tessarine-file; do
  page="$prefix/$mandir/man1/$program.1.gz"
  [ -f "$page" ] || continue
  gzip -t "$page" || fail "$program.1.gz is not a good gzip file"
  gzip -dc "$page" | grep -q "^\.TH ${program^^} 1 " || fail "$program.1.gz has no .TH line for section 1"
done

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
