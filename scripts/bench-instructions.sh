#!/usr/bin/env bash
# Instructions each year series costs in two builds of sennavik-bench,
# counted by valgrind's callgrind (apt-get install valgrind): steady, where
# CPU times on a shared machine drift by tens of percent between runs. Per
# series and program, one run with one warm sample and one with three; half
# their difference is one warm series, without the log-on and the first
# run's translations. Runs JOBS (4 unless given) at a time.
# usage: scripts/bench-instructions.sh BEFORE_BENCH AFTER_BENCH [YEAR_FILE]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BEFORE_BENCH AFTER_BENCH [YEAR_FILE]" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "$0: valgrind is not installed" >&2; exit 2; }
before=$1 after=$2 file=${3:-/work/year.db}
series=("Load Profile" "Instance Efficiency" "Wait Events" "Time Model" "Latch Activity"
        "Segments by Logical Reads" "Library Cache Activity")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
count() { # SIDE BIN INDEX SERIES WARM: the run's instructions into a file
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$2" --year "$file" --only "$4" \
    --cold 0 --warm "$5" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p' >"$out/$1-$3-$5"
}
export -f count
export file out
for side in before after; do
  bin=$before
  [ "$side" = after ] && bin=$after
  for i in "${!series[@]}"; do
    for warm in 1 3; do
      printf '%s\0%s\0%s\0%s\0%s\0' "$side" "$bin" "$i" "${series[$i]}" "$warm"
    done
  done
done | xargs -0 -n 5 -P "${JOBS:-4}" bash -c 'count "$@"' _
printf '%-28s %14s %14s %7s\n' "series (instructions)" before after ratio
for i in "${!series[@]}"; do
  b=$(( ($(cat "$out/before-$i-3") - $(cat "$out/before-$i-1")) / 2 ))
  a=$(( ($(cat "$out/after-$i-3") - $(cat "$out/after-$i-1")) / 2 ))
  printf '%-28s %14d %14d %7.3f\n' "${series[$i]}" "$b" "$a" "$(echo "$a / $b" | bc -l)"
done
