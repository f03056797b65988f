#!/usr/bin/env bash
# Two builds of sennavik-bench over the year series, taking turns: ROUNDS
# rounds (12 unless given), each running both programs once (the first of
# the two alternating), each run the series' median of 5 warm samples in
# CPU seconds. Prints per series each side's median of those and the median
# and range of the per-round ratios AFTER / BEFORE. Times on a shared machine
# drift between runs; the ratios of runs taken in turn hold. WARM=N takes N
# warm samples a run instead of 5. The after build reads AFTER_YEAR_FILE
# when given (the same snapshots in the form it opens), YEAR_FILE otherwise.
# usage: scripts/bench-turns.sh BEFORE_BENCH AFTER_BENCH [ROUNDS [YEAR_FILE [AFTER_YEAR_FILE]]]
set -euo pipefail
usage="usage: $0 BEFORE_BENCH AFTER_BENCH [ROUNDS [YEAR_FILE [AFTER_YEAR_FILE]]]"
[ $# -ge 2 ] && [ $# -le 5 ] || { echo "$usage" >&2; exit 2; }
before=$1 after=$2 rounds=${3:-12} before_file=${4:-/work/year.db}
after_file=${5:-$before_file}
echo "machine at the start: load average $(cut -d' ' -f1-3 /proc/loadavg), processors $(nproc)"
export QT_QPA_PLATFORM=offscreen
samples=$(mktemp)
trap 'rm -f "$samples"' EXIT
for ((r = 0; r < rounds; ++r)); do
  order="before after"
  ((r % 2)) && order="after before"
  for side in $order; do
    bin=$before file=$before_file
    [ "$side" = after ] && bin=$after file=$after_file
    "$bin" --year "$file" --only series --cold 0 --warm "${WARM:-5}" 2>/dev/null |
      sed -n "s/^series \(.*\) row [0-9]*  .*(cpu \([0-9.]*\)).*/$r|$side|\1|\2/p" >>"$samples"
  done
done
echo "machine at the end: load average $(cut -d' ' -f1-3 /proc/loadavg), processors $(nproc)"
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-36s %8s %8s %8s  %s\n' "series (CPU s, median)" before after ratio "range of the rounds' ratios"
cut -d'|' -f3 "$samples" | awk '!seen[$0]++' | while IFS= read -r series; do
  b=$(awk -F'|' -v s="$series" '$3 == s && $2 == "before" { print $4 }' "$samples" | median)
  a=$(awk -F'|' -v s="$series" '$3 == s && $2 == "after" { print $4 }' "$samples" | median)
  ratios=$(awk -F'|' -v s="$series" '$3 == s { v[$1 "|" $2] = $4; r[$1] = 1 }
      END { for (k in r) if (v[k "|before"] > 0) print v[k "|after"] / v[k "|before"] }' "$samples")
  printf '%-36s %8.4f %8.4f %8.3f  %.3f-%.3f\n' "$series" "$b" "$a" "$(median <<<"$ratios")" \
    "$(sort -g <<<"$ratios" | head -1)" "$(sort -g <<<"$ratios" | tail -1)"
done
