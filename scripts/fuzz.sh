#!/usr/bin/env bash
# Runs every fuzz target of a sanitizer build for a given time.
#
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR] [-- extra libFuzzer options]
#
# SECONDS (per target) defaults to 20 and BUILD_DIR to build-asan
# (configured with -DKELMIR_BUILD_FUZZ=ON). Each target starts from its seed
# corpus in fuzz/corpus/<name>/ (read only; new inputs go to a scratch
# folder), with a per-input time limit of 10 seconds and leak detection on.
# Any crash, leak, time-out or sanitizer report makes the script fail; the
# input that caused it is kept in fuzz-artifacts/.
#
# FUZZ_TARGETS, a list of target names separated by blanks, runs only those
# (all of them when it is unset or empty), so that a long run can be given
# to each target on its own, for example ten million inputs of one target
# in four processes:
#
#   FUZZ_TARGETS="fuzz_mode_shape fuzz_node_history" \
#     scripts/fuzz.sh 0 build-asan -- -runs=10000000 -fork=4
#
# (SECONDS 0 sets no time limit; with -fork, -runs counts the inputs of all
# the processes together.)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${2:-build-asan}
shift $(( $# > 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift
extra=("$@")

# Each input is written to a file; a memory file system keeps that cheap.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

all_targets=(fuzz_project_reader fuzz_sap2000_reader fuzz_node_history fuzz_element_history
             fuzz_mode_shape fuzz_text_results fuzz_preference_files)
declare -A corpus=(
  [fuzz_project_reader]=project
  [fuzz_sap2000_reader]=sap2000
  [fuzz_node_history]=node_history
  [fuzz_element_history]=element_history
  [fuzz_mode_shape]=mode_shape
  [fuzz_text_results]=text_results
  [fuzz_preference_files]=preference_files
)
declare -A dict=(
  [fuzz_project_reader]=fuzz/project.dict
  [fuzz_sap2000_reader]=fuzz/sap2000.dict
  [fuzz_text_results]=fuzz/text_results.dict
  [fuzz_preference_files]=fuzz/preference_files.dict
)
# The model-file readers cover much of the core with every input; there
# libFuzzer's entropic scheduling (its per-feature frequency bookkeeping)
# costs several times the reading itself, so those targets run without it.
declare -A own=(
  [fuzz_project_reader]=-entropic=0
  [fuzz_sap2000_reader]=-entropic=0
)

targets=()
if [ -n "${FUZZ_TARGETS:-}" ]; then
  for target in $FUZZ_TARGETS; do
    if [ -z "${corpus[$target]:-}" ]; then
      echo "fuzz: no target $target (the targets: ${all_targets[*]})"
      exit 1
    fi
    targets+=("$target")
  done
else
  targets=("${all_targets[@]}")
fi

mkdir -p fuzz-artifacts
status=0
ran=0
for target in "${targets[@]}"; do
  exe="$build/fuzz/$target"
  if [ ! -x "$exe" ]; then
    echo "fuzz: $target is not built in $build, skipped"
    continue
  fi
  seeds="fuzz/corpus/${corpus[$target]}"
  scratch=$(mktemp -d)
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1
           -artifact_prefix="fuzz-artifacts/$target-")
  [ -n "${dict[$target]:-}" ] && [ -f "${dict[$target]}" ] && options+=(-dict="${dict[$target]}")
  [ -n "${own[$target]:-}" ] && options+=("${own[$target]}")
  if [ "$seconds" -gt 0 ]; then echo "== fuzz $target for $seconds s"; else echo "== fuzz $target"; fi
  if ! "$exe" "${options[@]}" "${extra[@]}" "$scratch" "$seeds"; then
    echo "fuzz: $target FAILED (see fuzz-artifacts/)"
    status=1
  fi
  rm -rf "$scratch"
  ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "fuzz: no target built in $build"; exit 1; }
exit $status
