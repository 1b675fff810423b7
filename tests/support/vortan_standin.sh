#!/bin/sh
# A stand-in for the solver VORTAN, installed as "vortan" in a test folder.
#
# It appends its argument count and then each argument, one per line, to the
# file that KELMIR_STANDIN_RECORD names. When the input file (the first
# argument followed by ".ipt") exists, it writes the results the solver would
# with kelmir-resultgen (KELMIR_RESULTGEN): the stem is the argument, N the
# lines of the input file whose first word is "Node", E those whose first word
# is "Element" (the solver numbers the k-th "Element" line k), and
# KELMIR_STANDIN_STEPS (default 3) output steps of nodes and elements. Last it
# appends the line "finished", so that a test knows the results are complete.
record="${KELMIR_STANDIN_RECORD:-/dev/null}"
{
  echo "$#"
  for argument in "$@"; do echo "$argument"; done
} >> "$record"
input="$1.ipt"
if [ -f "$input" ] && [ -n "$KELMIR_RESULTGEN" ]; then
  steps="${KELMIR_STANDIN_STEPS:-3}"
  nodes=$(awk '$1 == "Node" { n++ } END { print n + 0 }' "$input")
  elements=$(awk '$1 == "Element" { n++ } END { print n + 0 }' "$input")
  "$KELMIR_RESULTGEN" "$1" --header "$steps,$steps" --nodes "$nodes" --elements "$elements"
fi
echo "finished" >> "$record"
