#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The A5 analysis written as a pandas user would write it, for the benchmark.

    a5_pandas.py FILE R0

Prints one line: C=<sum of the coefficients of the different compositions of
all samples> D=<the same for the samples whose R0 is R0> S=<samples with that
R0> groups=<their different compositions>.
"""
import math
import sys

import numpy as np
import pandas as pd


def coefficient_sum(compositions, n):
    """The summed multinomial coefficients n!/prod(c!) of the given rows."""
    # Small factorials are exact doubles, so only n! and the product round.
    factorials = np.array([float(math.factorial(k)) for k in range(n + 1)])
    return float((factorials[n] / factorials[compositions].prod(axis=1)).sum())


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: a5_pandas.py FILE R0")
    path, r0 = sys.argv[1], float(sys.argv[2])

    # Line 4 holds B and n; the B sample lines follow, then the trailer.
    sizes = pd.read_csv(path, skiprows=3, nrows=1, header=None)
    b, n = int(sizes.iat[0, 1]), int(sizes.iat[0, 3])
    # A sample line: its label, n individual numbers, "R0", R0, "lambda", lambda.
    samples = pd.read_csv(path, skiprows=4, nrows=b, header=None,
                          usecols=list(range(1, n + 1)) + [n + 2])
    draws = samples.iloc[:, :n].to_numpy(dtype=np.int64)
    selected = (samples.iloc[:, n] == r0).to_numpy()

    # Compositions: one bincount over all draws, each sample in its own n slots.
    slots = draws - 1 + n * np.arange(b, dtype=np.int64)[:, None]
    compositions = np.bincount(slots.ravel(), minlength=b * n).reshape(b, n).astype(np.uint8)
    del slots, draws

    different = np.unique(compositions, axis=0)
    different_selected = np.unique(compositions[selected], axis=0)
    c = coefficient_sum(different, n)
    d = coefficient_sum(different_selected, n)
    print(f"C={c!r} D={d!r} S={int(selected.sum())} groups={len(different_selected)}")


if __name__ == "__main__":
    main()
