#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command-line conventions of both programs, run as a user runs them:
# --help, --version and help COMMAND on standard output with status 0, a wrong
# option on standard error with the usage and status 2, all without a display;
# then the main program started offscreen until its window shows, with a
# project path given as the shell splits it. Also checks that the manual pages
# document every option the help names and that groff reads them cleanly.
#   check_command_line.sh TESSARINE TESSARINE_FILE MAN_DIR SAMPLE.kgd
set -uo pipefail
tessarine="$(realpath "$1")" tessarine_file="$(realpath "$2")" man_dir="$3" sample="$4"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessarine-cli.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run WANT_STATUS PROGRAM ARGS...: runs with no display at all; keeps the
# streams in $out and $err.
run() {
  local want="$1"
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$scratch/out" 2>"$scratch/err"
  local status=$?
  out="$(cat "$scratch/out")" err="$(cat "$scratch/err")"
  [ "$status" -eq "$want" ] || fail "$(basename "$1") ${*:2}: status $status, expected $want; stderr: $err"
}
has() { grep -qF -- "$2" <<<"$1"; }

version_re='^[0-9]+\.[0-9]+\.[0-9]+$'

# ---- What prints help or the version: standard output, status 0, nothing on stderr.
# program | arguments | what the output starts with
while IFS='|' read -r program args first; do
  [ -n "$program" ] || continue
  read -ra argv <<<"$args"
  bin="$tessarine"
  [ "$program" = "tessarine-file" ] && bin="$tessarine_file"
  run 0 "$bin" "${argv[@]}"
  [ -z "$err" ] || fail "$program $args wrote to stderr: $err"
  [ "$(head -n 1 <<<"$out")" = "$first" ] || fail "$program $args: first line '$(head -n 1 <<<"$out")', expected '$first'"
done <<'CASES'
tessarine|--help|Usage: tessarine [OPTION]... [FILE.kgd]
tessarine|-h|Usage: tessarine [OPTION]... [FILE.kgd]
tessarine|--bogus --help|Usage: tessarine [OPTION]... [FILE.kgd]
tessarine|-platform offscreen --help|Usage: tessarine [OPTION]... [FILE.kgd]
tessarine-file|--help|Usage: tessarine-file COMMAND ARGUMENT...
tessarine-file|-h|Usage: tessarine-file COMMAND ARGUMENT...
tessarine-file|help|Usage: tessarine-file COMMAND ARGUMENT...
tessarine-file|help dump|Usage: tessarine-file dump FILE
tessarine-file|help load|Usage: tessarine-file load JSON OUT
tessarine-file|help thumbnail|Usage: tessarine-file thumbnail IN OUT.png [--size N]
tessarine-file|help roundtrip|Usage: tessarine-file roundtrip IN OUT
tessarine-file|help counts|Usage: tessarine-file counts IN [--json] [--fabric-count N] [--strands N]
tessarine-file|help instructions|Usage: tessarine-file instructions IN [--json] [--round] [--first-ws] [--whole | --area COLS:ROWS]
tessarine-file|help export|Usage: tessarine-file export IN OUT.pdf|OUT.png [--sheets chart|legend|both] [--dpi N]
tessarine-file|help import|Usage: tessarine-file import IMAGE OUT.kgd|OUT.tessarine [OPTION...]
tessarine-file|help help|Usage: tessarine-file help [COMMAND]
tessarine-file|export --help|Usage: tessarine-file export IN OUT.pdf|OUT.png [--sheets chart|legend|both] [--dpi N]
tessarine-file|counts -h|Usage: tessarine-file counts IN [--json] [--fabric-count N] [--strands N]
tessarine-file|thumbnail --help|Usage: tessarine-file thumbnail IN OUT.png [--size N]
CASES

# Every command the overview lists has its own help.
run 0 "$tessarine_file" --help
overview="$out"
commands="$(sed -n '/^Commands:/,/^$/p' <<<"$overview" | awk '/^  [a-z]+( |$)/ { print $1 }')"
[ -n "$commands" ] || fail "the overview lists no commands"
for c in $commands; do
  run 0 "$tessarine_file" help "$c"
  has "$out" "tessarine-file $c" || fail "help $c does not show its usage"
done

# --version: the program's name and a three-part version, then the licence.
for program in tessarine tessarine-file; do
  bin="$tessarine"
  [ "$program" = "tessarine-file" ] && bin="$tessarine_file"
  run 0 "$bin" --version
  read -r name version <<<"$(head -n 1 <<<"$out")"
  [ "$name" = "$program" ] || fail "$program --version names '$name'"
  [[ "$version" =~ $version_re ]] || fail "$program --version gives '$version', not MAJOR.MINOR.REVISION"
  has "$out" "GPL-3.0-or-later" || fail "$program --version does not name the licence"
  has "$out" "NO WARRANTY" || fail "$program --version does not disclaim warranty"
  [ -z "$err" ] || fail "$program --version wrote to stderr: $err"
done
run 0 "$tessarine" --version
tessarine_version="$(head -n 1 <<<"$out" | cut -d' ' -f2)"
run 0 "$tessarine_file" --version
[ "$(head -n 1 <<<"$out" | cut -d' ' -f2)" = "$tessarine_version" ] || fail "the two programs report different versions"

# ---- Wrong usage: the reason and the usage on standard error, status 2, nothing on stdout.
# program | arguments | the reason
while IFS='|' read -r program args reason; do
  [ -n "$program" ] || continue
  read -ra argv <<<"$args"
  bin="$tessarine" usage="Usage: tessarine [OPTION]"
  [ "$program" = "tessarine-file" ] && bin="$tessarine_file" usage="usage: tessarine-file"
  run 2 "$bin" "${argv[@]}"
  [ -z "$out" ] || fail "$program $args wrote to stdout: $out"
  has "$err" "$reason" || fail "$program $args: stderr lacks '$reason': $err"
  grep -qiF -- "$usage" <<<"$err" || fail "$program $args: stderr shows no usage: $err"
done <<'CASES'
tessarine|--bogus|unknown option '--bogus'
tessarine|-x|unknown option '-x'
tessarine|--version=2|unknown option '--version=2'
tessarine|-platform|option '-platform' needs a value
tessarine|--style|option '--style' needs a value
tessarine-file||a command is needed
tessarine-file|--bogus|unknown option --bogus
tessarine-file|-x dump|unknown option -x
tessarine-file|help frobnicate|no command 'frobnicate'
tessarine-file|help dump counts|help takes one command
tessarine-file|frobnicate|no command 'frobnicate'
tessarine-file|dump|usage: tessarine-file
tessarine-file|counts a.kgd --bogus|unknown option --bogus
tessarine-file|import a.png b.kgd --bogus|unknown option --bogus
tessarine-file|export a.kgd b.pdf --bogus|unknown option --bogus
tessarine-file|import a.png b.kgd --colors 20|--colors takes a whole number from 2 to 19 on a .kgd sheet (a .tessarine chart takes up to 256), not 20
tessarine-file|import a.png b.tessarine --columns 1001|--columns takes a whole number from 1 to 1000, not 1001
tessarine-file|import a.png b.kgd --tidy 13|--tidy takes a whole number from 0 to 12, not 13
tessarine-file|import a.png b.kgd --dither 101|--dither takes a whole number from 0 to 100, not 101
tessarine-file|import a.png b.kgd --density 16|--density takes a whole number from 3 to 15 per inch on a .kgd sheet
tessarine-file|import a.png b.svg|OUT must end in .kgd or .tessarine: b.svg
tessarine-file|export a.kgd b.png --dpi 2000|--dpi takes a whole number from 10 to 1200, not 2000
tessarine-file|load a.json|missing argument OUT
tessarine-file|thumbnail a.kgd b.png --size 9|--size takes a whole number from
CASES

# ---- The program starts offscreen and shows its window. Each start has a
# home, settings and runtime folder of its own.
start() {
  local home="$scratch/home-$RANDOM"
  mkdir -p "$home/config" "$home/data" "$home/runtime"
  chmod 700 "$home/runtime"
  (cd "$scratch/charts" && env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen TESSARINE_QUIT_WHEN_SHOWN=1 \
    timeout 120 "$tessarine" "$@" >"$scratch/out" 2>"$scratch/err")
  status=$?
  out="$(cat "$scratch/out")" err="$(cat "$scratch/err")"
}
mkdir -p "$scratch/charts"
cp "$sample" "$scratch/charts/My chart.kgd"
cp "$sample" "$scratch/charts/Hat -2.kgd"
cp "$sample" "$scratch/charts/-lace.kgd"
# arguments (words split at '|') | what the program says
while IFS='|' read -r -a argv; do
  want="${argv[-1]}"
  unset 'argv[-1]'
  start "${argv[@]}"
  [ "$status" -eq 0 ] || fail "tessarine ${argv[*]}: status $status (124: the window never showed); $err"
  [ "$out" = "tessarine: the main window is shown, with $want open" ] || fail "tessarine ${argv[*]}: said '$out'"
done <<'CASES'
no project
My chart.kgd|My chart.kgd
My|chart.kgd|My chart.kgd
Hat|-2.kgd|Hat -2.kgd
--|-lace.kgd|-lace.kgd
-platform|offscreen|My chart.kgd|My chart.kgd
CASES

# ---- The manual pages: every option the help names, the overview's and
# each command's, is documented; groff reads each page without a warning.
for program in tessarine tessarine-file; do
  bin="$tessarine"
  [ "$program" = "tessarine-file" ] && bin="$tessarine_file"
  page="$man_dir/$program.1"
  [ -f "$page" ] || { fail "no manual page $page"; continue; }
  helps=("--help")
  [ "$program" = "tessarine-file" ] && for c in $commands; do helps+=("help $c"); done
  for help in "${helps[@]}"; do
    read -ra argv <<<"$help"
    run 0 "$bin" "${argv[@]}"
    for option in $(grep -oE -- '(^|[] ,[|])--?[a-z][a-z-]*' <<<"$out" | tr -d '[] ,|' | sort -u); do
      grep -qF -- "${option//-/\\-}" "$page" || fail "$program.1 does not document $option ($help)"
    done
  done
  if command -v groff >/dev/null 2>&1; then
    warnings="$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)"
    [ -z "$warnings" ] || fail "groff warns about $program.1: $warnings"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "command lines, start-up offscreen and manual pages checked"
