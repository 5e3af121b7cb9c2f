#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file of the repository lacks its licence line, naming
# each one. First checks scripts/spdx-add itself on a small scratch tree: the
# right comment for each kind of file, below a #! line, nothing added twice,
# documents and data untouched, permissions kept.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
tool="$PWD/scripts/spdx-add"
line="SPDX-License-Identifier: GPL-3.0-or-later"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessarine-spdx.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$scratch/src" "$scratch/scripts" "$scratch/docs"
printf 'int main() { return 0; }\n' >"$scratch/src/main.cpp"
printf '#pragma once\n' >"$scratch/src/a.h"
printf '#pragma once\n#define V @V@\n' >"$scratch/src/Info.h.in"
printf 'add_subdirectory(src)\n' >"$scratch/CMakeLists.txt"
printf 'set(X 1)\n' >"$scratch/docs/x.cmake"
printf '#!/usr/bin/env bash\necho hi\n' >"$scratch/scripts/run"
printf '#!/bin/sh\necho hi\n' >"$scratch/scripts/t.sh"
printf 'echo sourced\n' >"$scratch/scripts/lib.sh"
printf '#!/usr/bin/env python3\nprint(1)\n' >"$scratch/scripts/tool"
printf '# Title\n' >"$scratch/docs/README.md"
printf '<svg/>\n' >"$scratch/docs/icon.svg"
printf '// SPDX-License-Identifier: MIT\nint x;\n' >"$scratch/src/other.cpp"
chmod 755 "$scratch/scripts/run"

# file | its first lines afterwards, "\n" between them ("-" for unchanged)
expect() {
  local f="$1" want="$2"
  [ "$want" = "-" ] && return 0
  local got
  got="$(head -n "$(printf '%b' "$want" | wc -l | awk '{print $1 + 1}')" "$scratch/$f")"
  [ "$got" = "$(printf '%b' "$want")" ] || fail "spdx-add wrote $f as: $got"
}
"$tool" "$scratch" >/dev/null 2>&1 && fail "spdx-add succeeded although a file holds another licence line"
"$tool" "$scratch" >/dev/null 2>&1 || true # a second run: must change nothing more
while IFS='|' read -r f want; do
  expect "$f" "$want"
done <<CASES
src/main.cpp|// $line\nint main() { return 0; }
src/a.h|// $line\n#pragma once
src/Info.h.in|// $line\n#pragma once
CMakeLists.txt|# $line\nadd_subdirectory(src)
docs/x.cmake|# $line\nset(X 1)
scripts/run|#!/usr/bin/env bash\n# $line\necho hi
scripts/t.sh|#!/bin/sh\n# $line\necho hi
scripts/lib.sh|# $line\necho sourced
scripts/tool|#!/usr/bin/env python3\nprint(1)
docs/README.md|# Title
docs/icon.svg|<svg/>
src/other.cpp|// SPDX-License-Identifier: MIT\nint x;
CASES
[ "$(grep -c "$line" "$scratch/scripts/run")" -eq 1 ] || fail "spdx-add added the line twice"
[ "$(stat -c %a "$scratch/scripts/run")" = "755" ] || fail "spdx-add lost the script's permissions"
out="$("$tool" --check "$scratch" 2>&1)" && fail "--check passed a tree with a foreign licence line"
rm "$scratch/src/other.cpp"
printf 'int y;\n' >"$scratch/src/late.cpp"
out="$("$tool" --check "$scratch" 2>&1)" && fail "--check passed a tree with a file that lacks the line"
grep -qx "missing the licence line: src/late.cpp" <<<"$out" || fail "--check did not name src/late.cpp: $out"
"$tool" "$scratch" >/dev/null && "$tool" --check "$scratch" >/dev/null || fail "--check fails after spdx-add"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of spdx-add failed"
  exit 1
fi

# The repository itself.
"$tool" --check
