# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads korvex-cli's tables of every value with pandas.read_csv as a user's
script should: with float_precision="round_trip", since pandas' default
converter misreads many doubles by a unit in the last place, whatever digits
they are written with. Prints every cell as the bits of its
double (16 hexadecimal digits), so that the test can compare them exactly.

    read_every_value.py CSV_FILE...

Output lines:  csv <file> <row> <column> <bits>
"""

import struct
import sys

import pandas


def bits(value):
    return "%016x" % struct.unpack("<Q", struct.pack("<d", float(value)))[0]


def main(csv_paths):
    for file_index, path in enumerate(csv_paths):
        table = pandas.read_csv(path, float_precision="round_trip")
        columns = list(table.columns)
        for row_index, row in enumerate(table.itertuples(index=False)):
            for column, value in zip(columns, row):
                print("csv", file_index, row_index, column, bits(value))


if __name__ == "__main__":
    main(sys.argv[1:])
