#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page after A5 analyses of the example file at its 0.025 R0 and its
0.975 lambda, as headless Chromium shows it: into docs/page.png (the
README's picture, a window 1280 pixels wide, from the top),
docs/page-narrow.png (400 pixels wide, at the analysis),
docs/page-r0-lambda.png (the two analyses side by side) and
docs/page-every.png (the tables of every R0 and every lambda).

    /usr/bin/python3 web/tests/screenshot.py [--page build/web/korvex-a5.html] [--docs docs]
"""
import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
# name, width, height, the element shown at the top (none: the page's top)
PICTURES = [("page.png", 1280, 1900, None), ("page-narrow.png", 400, 844, ".analysis"),
            ("page-r0-lambda.png", 1280, 1300, "#a5-heading"),
            ("page-every.png", 1280, 1500, "#every-heading")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", default=ROOT / "build/web/korvex-a5.html")
    parser.add_argument("--docs", default=ROOT / "docs", type=pathlib.Path)
    args = parser.parse_args()
    browser = Browser()
    try:
        for name, width, height, top in PICTURES:
            browser.set_viewport(width, height)
            browser.open(args.page)
            browser.choose_file(ROOT / "examples/cohort20_Bootstrap samples (file11).txt")
            for rate in ("r0", "lambda"):
                browser.wait_for(lambda: browser.shown(f"{rate}-every-result"), 60,
                                 f"the table of every {rate}")
            browser.run("r0-rank-low")
            browser.run("lambda-rank-high")
            # The picture shows no focus ring of the keyboard's.
            browser.driver.execute_script("document.activeElement.blur()")
            if top:
                browser.driver.execute_script(
                    "document.querySelector(arguments[0]).scrollIntoView()", top)
            else:
                browser.driver.execute_script("window.scrollTo(0, 0)")
            browser.driver.save_screenshot(str(args.docs / name))
    finally:
        browser.close()


if __name__ == "__main__":
    main()
