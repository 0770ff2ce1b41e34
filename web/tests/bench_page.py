#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's speed, for scripts/bench --web: opens the page from disk in
headless Chromium, chooses FILE and analyses R0, RUNS times, each in a fresh
page, and prints the medians of the read and of the analysis in seconds, as
the user waits for them (from the choice to the page being ready again).

    bench_page.py --page PAGE --file FILE --r0 R0 [--runs 3]
"""
import argparse
import pathlib
import statistics
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--file", required=True)
    parser.add_argument("--r0", required=True)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    browser = Browser()
    reads, analyses = [], []
    try:
        for _ in range(args.runs):
            browser.open(args.page)
            start = time.monotonic()
            browser.choose_file(args.file)
            reads.append(time.monotonic() - start)
            if not browser.shown("r0-section"):
                sys.exit("bench_page.py: the page did not read the file: "
                         + browser.text("file-error"))
            browser.type_into("r0-input", args.r0)
            start = time.monotonic()
            browser.run("analyse-button")
            analyses.append(time.monotonic() - start)
            if not browser.shown("a5-result"):
                sys.exit("bench_page.py: the analysis failed: " + browser.text("a5-error"))
    finally:
        browser.close()
    print(f"{statistics.median(reads):.3f} {statistics.median(analyses):.3f}")


if __name__ == "__main__":
    main()
