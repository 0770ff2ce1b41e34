#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark's pandas or data.table peer (bench/peers/) must find the C, D,
# S and number of different compositions that korvex-cli a5 reports, on the
# example file and on small generated files that reach the corners: repeated
# compositions, an R0 that no sample has, a single individual, 72
# individuals. Exits 77 (skipped) when the peer's language or library is not
# installed: the benchmark installs them, the test suite does not.
#
#   peer_agreement_test.sh KORVEX_CLI SOURCE_DIR pandas|datatable
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "usage: peer_agreement_test.sh KORVEX_CLI SOURCE_DIR pandas|datatable" >&2
    exit 2
fi
cli=$1
source_dir=$2
peers=$source_dir/bench/peers

case $3 in
pandas)
    # Debian's python3-pandas lives beside the system python, whatever python3
    # comes first on the path.
    if ! /usr/bin/python3 -c 'import numpy, pandas' 2>/dev/null; then
        echo "skipped: python3-pandas is not installed (scripts/bench --peers installs it)"
        exit 77
    fi
    peer=(/usr/bin/python3 "$peers/a5_pandas.py")
    ;;
datatable)
    if ! command -v Rscript >/dev/null ||
        ! Rscript -e 'library(data.table)' >/dev/null 2>&1; then
        echo "skipped: Rscript with data.table is not installed" \
            "(scripts/bench --peers installs r-cran-data.table)"
        exit 77
    fi
    peer=(Rscript "$peers/a5_datatable.R")
    ;;
*)
    echo "unknown peer $3" >&2
    exit 2
    ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The R0 at RANK (0.025 or 0.975) that the file's trailer names.
trailer_r0() {
    awk -v rank="$2" -F'"' '
        { for (i = 2; i + 2 <= NF; i += 2) if ($i == "R0 at rank " rank) print $(i + 2) }
    ' "$1"
}

# The cases: a name, the file (copied from examples/, or generated from
# samples, individuals and seed) and the R0 (a number, or the R0 at a rank
# that the file's trailer names).
cases=()
for example in "$source_dir"/examples/*.txt; do
    cases+=("example $(basename "$example")|copy $example|rank 0.025")
done
cases+=(
    "repeated compositions|generate 60 4 3|rank 0.025"
    "no sample with the R0|generate 60 4 3|999"
    "one individual|generate 5 1 2|rank 0.975"
    "72 individuals|generate 3000 72 7|rank 0.975"
    "72 individuals, low R0|generate 3000 72 7|rank 0.025"
)

failed=0
number=0
for case in "${cases[@]}"; do
    IFS='|' read -r name source r0 <<<"$case"
    number=$((number + 1))
    dir=$work/$number
    mkdir "$dir"
    read -r how arguments <<<"$source"
    if [ "$how" = copy ]; then
        file=$dir/$(basename "$arguments")
        cp "$arguments" "$file"
    else
        file=$dir/records.txt
        read -r samples individuals seed <<<"$arguments"
        "$cli" generate --samples "$samples" --individuals "$individuals" --seed "$seed" \
            --out "$file" >/dev/null
    fi
    if [[ $r0 == rank* ]]; then
        r0=$(trailer_r0 "$file" "${r0#rank }")
    fi

    if ! "$cli" a5 "$file" --r0 "$r0" >/dev/null; then
        echo "FAILED $name: korvex-cli a5 failed at R0 \"$r0\""
        failed=1
        continue
    fi
    reports=("$dir"/*_2_A5.txt)
    if [ ${#reports[@]} -ne 1 ] || [ ! -f "${reports[0]}" ]; then
        echo "FAILED $name: korvex-cli a5 wrote no single _2_A5 report"
        failed=1
        continue
    fi
    if ! line=$("${peer[@]}" "$file" "$r0"); then
        echo "FAILED $name: the peer failed"
        failed=1
        continue
    fi
    if differences=$("$peers/agree" "${reports[0]}" "$line"); then
        echo "ok $name (R0 $r0): $line"
    else
        echo "FAILED $name (R0 $r0): $line"
        echo "$differences"
        failed=1
    fi
done
exit "$failed"
