#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page after an A5 analysis of the example file at its 0.025 R0, as
headless Chromium shows it, into docs/page.png (the README's picture).

    /usr/bin/python3 web/tests/screenshot.py [--page build/web/korvex-a5.html] [--out docs/page.png]
"""
import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", default=ROOT / "build/web/korvex-a5.html")
    parser.add_argument("--out", default=ROOT / "docs/page.png")
    args = parser.parse_args()
    browser = Browser()
    try:
        browser.open(args.page)
        browser.choose_file(ROOT / "examples/cohort20_Bootstrap samples (file11).txt")
        browser.run("rank-low")
        height = browser.driver.execute_script("return document.body.scrollHeight")
        browser.driver.set_window_size(1280, height + 40)
        browser.driver.save_screenshot(str(args.out))
    finally:
        browser.close()


if __name__ == "__main__":
    main()
