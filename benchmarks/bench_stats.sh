# Sourced by benchmarks/figures.sh and the bench scripts: figures of a column of numbers, and a
# process's processor time.

# min median max of the numbers on standard input, one a line ("- - -" for none).
spread() {
  sort -g | awk '{ value[NR] = $1 } END {
    if (NR == 0) { print "- - -"; exit }
    print value[1], value[int((NR + 1) / 2)], value[NR] }'
}

# The median of the numbers on standard input ("-" for none).
median() { spread | cut -d' ' -f2; }

# Nanoseconds on a processor, every thread of the process together, read from
# schedstat: clock ticks are far too coarse for a program that waits.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum }'; }

# Seconds the input cursor blinks after it is placed before it rests shown,
# from the constants in console/backend.h (run from the top of the tree).
cursor_blink_seconds() {
  awk '/kCursorBlinkHalfPeriod =/ { half = $NF } /kCursorBlinkHalfPeriodsBeforeRest =/ { count = $NF }
    END { printf "%.2f\n", half * count }' console/backend.h
}
