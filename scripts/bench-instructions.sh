#!/usr/bin/env bash
# Instructions each year series costs in two builds of sennavik-bench,
# counted by valgrind's callgrind: steady, where CPU times on a shared
# machine drift by tens of percent between runs. Valgrind is a measuring
# tool, not something the program builds or runs with: install it where you
# measure (apt-get install valgrind). Per series and program, one run with
# one warm sample and one with three; half their difference is one warm
# series, without the log-on and the first run's translations. Runs JOBS
# (4 unless given) at a time.
# The after build reads AFTER_YEAR_FILE when given, YEAR_FILE otherwise: a
# build that opens only files of its own form needs the same snapshots
# written in that form (sennavik-demo FILE --days 365, or sennavik-rewrite).
# usage: scripts/bench-instructions.sh BEFORE_BENCH AFTER_BENCH [YEAR_FILE [AFTER_YEAR_FILE]]
set -euo pipefail
usage="usage: $0 BEFORE_BENCH AFTER_BENCH [YEAR_FILE [AFTER_YEAR_FILE]]"
[ $# -ge 2 ] && [ $# -le 4 ] || { echo "$usage" >&2; exit 2; }
command -v valgrind >/dev/null ||
  { echo "$0: valgrind is not installed (apt-get install valgrind; only for measuring)" >&2; exit 2; }
before=$1 after=$2 before_file=${3:-/work/year.db}
after_file=${4:-$before_file}
for f in "$before_file" "$after_file"; do
  [ -f "$f" ] || { echo "$0: no year file $f" >&2; exit 2; }
done
series=("Load Profile" "Instance Efficiency" "Wait Events" "Time Model" "Latch Activity"
        "Segments by Logical Reads" "Library Cache Activity")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
count() { # SIDE BIN FILE INDEX SERIES WARM: the run's instructions into a file
  # (callgrind counts a run that failed too: only a run that succeeded counts)
  local log="$out/$1-$4-$6.log"
  if valgrind --tool=callgrind --callgrind-out-file=/dev/null "$2" --year "$3" --only "$5" \
      --cold 0 --warm "$6" >/dev/null 2>"$log"; then
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log" >"$out/$1-$4-$6"
  fi
}
export -f count
export out
load() { echo "machine at the $1: load average $(cut -d' ' -f1-3 /proc/loadavg), processors $(nproc)"; }
load start
for side in before after; do
  bin=$before file=$before_file
  [ "$side" = after ] && bin=$after file=$after_file
  for i in "${!series[@]}"; do
    for warm in 1 3; do
      printf '%s\0%s\0%s\0%s\0%s\0%s\0' "$side" "$bin" "$file" "$i" "${series[$i]}" "$warm"
    done
  done
done | xargs -0 -n 6 -P "${JOBS:-4}" bash -c 'count "$@"' _
# A run that failed (a refused file, a crash) counted nothing: say which.
failed=0
for side in before after; do
  for i in "${!series[@]}"; do
    for warm in 1 3; do
      [ -s "$out/$side-$i-$warm" ] || {
        echo "$0: $side, ${series[$i]}, --warm $warm: the run failed:" >&2
        grep -v '^==' "$out/$side-$i-$warm.log" | tail -3 >&2 || true
        failed=1
      }
    done
  done
done
[ "$failed" = 0 ] || exit 1
load end
echo "before: $before on $before_file"
echo "after:  $after on $after_file"
printf '%-28s %14s %14s %7s\n' "series (instructions)" before after ratio
for i in "${!series[@]}"; do
  b=$(( ($(cat "$out/before-$i-3") - $(cat "$out/before-$i-1")) / 2 ))
  a=$(( ($(cat "$out/after-$i-3") - $(cat "$out/after-$i-1")) / 2 ))
  printf '%-28s %14d %14d %7.3f\n' "${series[$i]}" "$b" "$a" "$(echo "$a / $b" | bc -l)"
done
