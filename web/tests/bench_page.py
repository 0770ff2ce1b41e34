#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's speed and memory, for scripts/bench --web: opens the page from
disk in headless Chromium, chooses FILE and analyses R0, RUNS times, each in
a fresh browser, and prints four medians on one line, the number of parts
that part workers read the file in (0: the engine's worker read it alone),
and the medians of the engine worker's own time for the read and the
analysis, from its answers (-1 where the page does not tell them):

    read_seconds analysis_seconds peak_rss_mb peak_private_mb parts engine_read engine_analysis
    page_read page_analysis

Given several pages, it runs them in alternation, so that all meet the same load,
and prints one line for each, in the order given.

The times are as the user waits for them (from the choice to the page being
ready again), as WebDriver sees it: polled every 50 ms, each look a round
trip to the browser. page_read and page_analysis are the same waits as the
page itself times them, from its turning busy to the first frame drawn after
it turns ready again, with the answer shown (-1 where it cannot tell). The
memory is that of the tab: Chromium runs the page and its worker in one
renderer process, whose peak resident size (VmHWM in /proc,
shared code of Chromium included) and peak private memory (RssAnon +
RssShmem, what the tab itself holds, sampled every 50 ms) are taken.

    bench_page.py --page PAGE [--page PAGE...] --file FILE --r0 R0 [--runs 3]

With --reads N it measures instead how the tab's memory holds over reads of
FILE, one after another in the same tab: for each page, one line of the
peak private memory (MB) of each read, from its choice until the engine has
done all it does after it, medians of the runs.

    bench_page.py --page PAGE [--page PAGE...] --file FILE --reads 3 [--runs 3]
"""
import argparse
import pathlib
import statistics
import sys
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402


def descendants(root):
    children = {}
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            parent = int((entry / "stat").read_text().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry.name))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo += children.get(pid, [])
    return found


def renderers_memory(browser):
    """{pid: (VmHWM, RssAnon + RssShmem)} in kB for the browser's renderers."""
    memory = {}
    for pid in descendants(browser.driver.service.process.pid):
        try:
            if "--type=renderer" not in pathlib.Path(f"/proc/{pid}/cmdline").read_text():
                continue
            fields = dict(line.split(":", 1) for line in
                          pathlib.Path(f"/proc/{pid}/status").read_text().splitlines())
            kb = {key: int(fields[key].split()[0]) for key in ("VmHWM", "RssAnon", "RssShmem")}
            memory[pid] = (kb["VmHWM"], kb["RssAnon"] + kb["RssShmem"])
        except (OSError, KeyError, ValueError):
            continue
    return memory


class PrivateMemoryPeak:
    """Samples the renderers' private memory until stopped; keeps each one's peak."""

    def __init__(self, browser):
        self.browser = browser
        self.peaks = {}
        self.running = True
        self.thread = threading.Thread(target=self.sample)
        self.thread.start()

    def sample(self):
        while self.running:
            for pid, (_, private) in renderers_memory(self.browser).items():
                self.peaks[pid] = max(self.peaks.get(pid, 0), private)
            time.sleep(0.05)

    def stop(self):
        self.running = False
        self.thread.join()


# Keeps the moments the page turns busy (its setBusy), and those of the
# first frame drawn after it turns ready again, when the answer it shows by
# then is on the screen: in the page's own clock, from when it is open.
BUSY_TIMES = """
window.benchBusyTimes = [];
if (typeof setBusy === "function") {
  const setBusyAsBefore = setBusy;
  window.setBusy = (isBusy) => {
    if (isBusy) {
      benchBusyTimes.push([true, performance.now()]);
    } else {
      requestAnimationFrame(() => benchBusyTimes.push([false, performance.now()]));
    }
    return setBusyAsBefore(isBusy);
  };
}
"""


def busy_seconds(browser):
    """From the first time the page turned busy since the last call to the
    last time it turned ready, in seconds; -1 where the page did not tell."""
    # The frame after the last turn to ready may not have been drawn yet.
    browser.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "requestAnimationFrame(() => requestAnimationFrame(() => done()));")
    times = browser.driver.execute_script(
        "const t = window.benchBusyTimes || []; window.benchBusyTimes = []; return t;")
    began = [at for busy, at in times if busy]
    ended = [at for busy, at in times if not busy]
    if not began or not ended:
        return -1
    return (ended[-1] - began[0]) / 1000


# The page's ids: this page's, then those of the page before its rates
# stood side by side, so that the two can take alternating runs.
SECTION = "return document.getElementById('rates-section') ? 'rates-section' : 'r0-section'"
ANALYSE = ("return document.getElementById('r0-analyse-button') ? 'r0-analyse-button' "
           ": 'analyse-button'")
ANALYSIS_ERROR = "return document.getElementById('r0-error') ? 'r0-error' : 'a5-error'"


# True once the tables of every value that the page computes after a read
# are there (or were stopped), and on a page without them.
TABLES_DONE = """
return typeof page === "undefined" || !page.everyValues || [...page.everyValues.values()]
  .every((view) => !view.parts.result.hidden || !view.parts.compute.hidden);
"""


def table_seconds(browser, rate, start):
    """Seconds from `start` until the table of every value of a rate shows;
    -1 on a page without it."""
    shown = f"""const view = page.everyValues && page.everyValues.get("{rate}");
                return view ? !view.parts.result.hidden : null;"""
    if browser.driver.execute_script(shown) is None:
        return -1
    browser.wait_for(lambda: browser.driver.execute_script(shown), 600,
                     f"the table of every {rate}")
    return time.monotonic() - start


def tables_done(browser):
    """Waits for the tables of every value, which the page computes after a
    read while it stays usable: an analysis asked for meanwhile waits for
    them, and the A5 wait is taken without them, as before the page had them."""
    browser.wait_for(lambda: browser.driver.execute_script(TABLES_DONE), 600,
                     "the tables of every value")


def engine_idle(browser):
    """Waits until the file's worker has done what it does after a read: a
    request queued behind it is answered."""
    browser.driver.set_script_timeout(120)
    browser.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const engine = page.engine;
        (engine.answer ? engine.answer("prepare_sums") : engine.request("forget", {analysis: 0}))
            .then(() => done(), () => done());""")


def reads_run(page, file, reads):
    """The peak private memory of the page's renderer over each of `reads`
    reads of `file` in one tab, in MB."""
    browser = Browser()
    try:
        browser.open(page)
        private = PrivateMemoryPeak(browser)
        peaks = []
        try:
            for _ in range(reads):
                private.peaks = {}
                browser.choose_file(file)
                if not browser.shown(browser.driver.execute_script(SECTION)):
                    sys.exit("bench_page.py: the page did not read the file")
                tables_done(browser)
                engine_idle(browser)
                # As a user looks at the file before choosing the next: the
                # page gets its next worker ready meanwhile.
                time.sleep(3)
                peaks.append(max(private.peaks.values(), default=0) / 1024)
        finally:
            private.stop()
        return peaks
    finally:
        browser.close()


def one_run(page, file, r0):
    browser = Browser()
    try:
        browser.open(page)
        browser.driver.execute_script(BUSY_TIMES)
        private = PrivateMemoryPeak(browser)
        try:
            start = time.monotonic()
            browser.choose_file(file)
            read = time.monotonic() - start
            page_read = busy_seconds(browser)
            if not browser.shown(browser.driver.execute_script(SECTION)):
                sys.exit("bench_page.py: the page did not read the file: "
                         + browser.text("file-error"))
            parts = browser.driver.execute_script("return page.partsRead") or 0
            engine_read = browser.driver.execute_script(
                "return page.engineSeconds ? page.engineSeconds.read : -1")
            tables_start = time.monotonic()
            every_r0 = table_seconds(browser, "r0", tables_start)
            every_lambda = table_seconds(browser, "lambda", tables_start)
            tables_done(browser)
            browser.type_into("r0-input", r0)
            start = time.monotonic()
            browser.run(browser.driver.execute_script(ANALYSE))
            analysis = time.monotonic() - start
            page_analysis = busy_seconds(browser)
            engine_analysis = browser.driver.execute_script(
                "return page.engineSeconds ? page.engineSeconds.analyse : -1")
            if not browser.panels():
                sys.exit("bench_page.py: the analysis failed: "
                         + browser.text(browser.driver.execute_script(ANALYSIS_ERROR)))
            memory = renderers_memory(browser)
        finally:
            private.stop()
        # The page's renderer is the one that grew most.
        pid = max(memory, key=lambda p: memory[p][0])
        return (read, analysis, memory[pid][0] / 1024, private.peaks.get(pid, 0) / 1024, parts,
                engine_read if engine_read is not None else -1,
                engine_analysis if engine_analysis is not None else -1, page_read, page_analysis,
                every_r0, every_lambda)
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, action="append")
    parser.add_argument("--file", required=True)
    parser.add_argument("--r0")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--reads", type=int, default=0)
    args = parser.parse_args()
    if args.reads:
        peaks = {page: [] for page in args.page}
        for _ in range(args.runs):
            for page in args.page:
                peaks[page].append(reads_run(page, args.file, args.reads))
        for page in args.page:
            print(" ".join(f"{statistics.median(values):.0f}" for values in zip(*peaks[page])))
        return
    if not args.r0:
        parser.error("--r0 is needed unless --reads is given")

    runs = {page: [] for page in args.page}
    for _ in range(args.runs):
        for page in args.page:
            runs[page].append(one_run(page, args.file, args.r0))
    for page in args.page:
        print(" ".join(f"{statistics.median(values):.3f}" for values in zip(*runs[page])))


if __name__ == "__main__":
    main()
