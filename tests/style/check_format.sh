#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when any C++ file of the repository differs from .clang-format.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench tools fuzz \( -name '*.cpp' -o -name '*.h' \))
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found"; exit 1; }
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "Run: clang-format -i on the files above"
  exit 1
fi
echo "${#files[@]} files follow .clang-format"
