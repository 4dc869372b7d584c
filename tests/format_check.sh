#!/usr/bin/env bash
# Fails when a C++ file of ours differs from the repository's .clang-format; skips (77) without clang-format.
# Usage: format_check.sh SOURCE-ROOT
set -euo pipefail
root=${1:?usage: format_check.sh SOURCE-ROOT}
if ! command -v clang-format >/dev/null; then
  echo "SKIPPED: clang-format is not installed (Debian package clang-format)."
  exit 77
fi
cd "$root"
# The source folders by name, so build folders inside the tree (generated code) stay out.
mapfile -t files < <(find game forms files assets audio screens app editor tools tests bench web \
  -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
((${#files[@]})) || { echo "FAILED: no C++ files found under $root"; exit 1; }
clang-format --dry-run -Werror "${files[@]}"
echo "PASSED: ${#files[@]} files match .clang-format"
