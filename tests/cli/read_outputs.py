# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads korvex-cli's JSON document and CSV files with Python's own json and
csv modules, as a user's script would, and prints every number they hold as
the bits of its double, so that the test can compare them exactly.

    read_outputs.py JSON_FILE CSV_FILE...

Output lines:  json <analysis> <key> <bits>   and   csv <file> <row> <column> <bits>
"""

import csv
import json
import struct
import sys

KEYS = ["specific_r0", "observed_count", "different_life_tables",
        "all_compositions_sum", "bootstrap_sum", "specific_sum",
        "probability_of_bootstrap", "probability_among_all",
        "probability_within_bootstrap", "expected_count"]


def bits(value):
    return struct.unpack("<q", struct.pack("<d", float(value)))[0]


def main(json_path, csv_paths):
    with open(json_path, encoding="utf-8") as document_file:
        document = json.load(document_file)
    for index, analysis in enumerate(document["analyses"]):
        for key in KEYS:
            print("json", index, key, bits(analysis[key]))
    for file_index, path in enumerate(csv_paths):
        with open(path, newline="", encoding="utf-8") as csv_file:
            for row_index, row in enumerate(csv.DictReader(csv_file)):
                for column, text in row.items():
                    print("csv", file_index, row_index, column, bits(text))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
