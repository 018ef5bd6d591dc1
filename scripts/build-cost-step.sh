#!/usr/bin/env bash
# Compiler and linker launcher of scripts/build-cost.sh: runs one build step and appends
# its CPU-seconds (user + system of the compiler or linker) and its output file to
# $ZT_COST_LOG.
out=""
prev=""
for arg in "$@"; do
    if [ "$prev" = "-o" ]; then
        out="$arg"
    fi
    prev="$arg"
done
"$@"
status=$?
# The second line of `times` is the CPU time of this shell's children: the step itself.
# (`times` runs in this shell, not in a pipe, where it would see another shell's children.)
times_file=$(mktemp)
times >"$times_file"
read -r user system < <(sed -n 2p "$times_file")
rm -f "$times_file"
to_seconds() {
    awk -v t="$1" 'BEGIN { split(t, p, "m"); sub("s", "", p[2]); printf "%.3f", p[1] * 60 + p[2] }'
}
cpu=$(awk -v u="$(to_seconds "$user")" -v s="$(to_seconds "$system")" 'BEGIN { printf "%.3f", u + s }')
echo "$cpu $out" >>"${ZT_COST_LOG:?}"
exit $status
