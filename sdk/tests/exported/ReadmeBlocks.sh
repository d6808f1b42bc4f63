#!/usr/bin/env bash
# Runs every shell block of the README that is marked for it (a line
# "<!-- README test -->" before a ```sh block), in order, as a reader runs
# them from the top of the tree: in a copy of the tree made of links to the
# sources, whose build/run and build/asan are this test's build tree, with a
# home of its own. A block that fails fails the test with its text.
#
#   ReadmeBlocks.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source_dir=$1 build_dir=$2 work=$3
readme="$source_dir/README.md"

rm -rf "$work"
mkdir -p "$work/tree/build" "$work/home" "$work/blocks"
for entry in "$source_dir"/* "$source_dir"/.clang-format; do
  [ "$(basename "$entry")" = build ] || ln -s "$entry" "$work/tree/$(basename "$entry")"
done
ln -s "$build_dir" "$work/tree/build/run"
ln -s "$build_dir" "$work/tree/build/asan"

# The marked blocks, one file each.
awk -v dir="$work/blocks" '
  /^<!-- README test -->$/ { marked = 1; next }
  marked && /^```sh$/ { n++; file = sprintf("%s/%02d.sh", dir, n); inside = 1; marked = 0; next }
  inside && /^```$/ { inside = 0; close(file); next }
  inside { print > file; next }
  { marked = 0 }' "$readme"
shopt -s nullglob
blocks=("$work"/blocks/*.sh)
if [ ${#blocks[@]} -eq 0 ]; then
  echo "README.md marks no shell block for this test" >&2
  exit 1
fi

for block in "${blocks[@]}"; do
  echo "== README block $(basename "$block" .sh)"
  if ! (cd "$work/tree" && HOME="$work/home" bash -euo pipefail "$block") >"$block.out" 2>&1; then
    cat "$block.out"
    printf '\nThis block of README.md failed:\n%s\n' "$(cat "$block")" >&2
    exit 1
  fi
  cat "$block.out"
done
rm -rf "$work"
