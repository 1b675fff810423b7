#!/usr/bin/env bash
# Saves one project file from several processes at the same time and counts
# the saves that fail: WRITERS processes (4) each run kelmir-roundtrip MODEL
# over one shared file, SAVES saves (1600) in all. Prints the count and the
# messages of the failed saves. Everything happens in a temporary folder of
# its own, which goes at the end.
#
#   bench/concurrent_saves.sh TOOL MODEL [WRITERS] [SAVES]
#
# TOOL is kelmir-roundtrip (of any build), MODEL a project file to save, for
# example tests/core/files/data/every_record_saved.ipt.
set -euo pipefail
tool=$(realpath "$1")
model=$(realpath "$2")
writers=${3:-4}
saves=${4:-1600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$model" "$work/model.ipt"
cd "$work"
per=$(( saves / writers ))
for w in $(seq "$writers"); do
  (
    failed=0
    for _ in $(seq "$per"); do
      if ! "$tool" model.ipt shared.ipt 2>"err_$w" >/dev/null; then
        failed=$((failed + 1))
        grep -v '^kelmir-roundtrip: \[' "err_$w" >>"failures_$w" || true
      fi
    done
    echo "$failed" >"count_$w"
  ) &
done
wait
total=0
for w in $(seq "$writers"); do total=$((total + $(cat "count_$w"))); done
echo "$writers writers, $((per * writers)) saves: $total failed"
cat failures_* 2>/dev/null | sort | uniq -c || true
