#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page build/web/korvex-a5.html, opened from disk in headless Chromium
and used as a user does, against korvex-cli on the same files: its reports
byte for byte, its messages, its lists.

    page_test.py --page PAGE --cli KORVEX_CLI --examples DIR [unittest arguments]
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402

EXAMPLE = "cohort20_Bootstrap samples (file11).txt"
A5_ENDINGS = ["_1_A5.txt", "_6_A5.txt", "_2_A5.txt", "_5_MNC_A5.txt"]
SETTINGS = argparse.Namespace()


def without_run_time(report):
    # The summary ends with the run's time, which two runs need not share.
    return re.sub(rb"Total time = [0-9]+ sec\.", b"Total time = N sec.", report)


def cli(*arguments, expect=0):
    done = subprocess.run([SETTINGS.cli, *map(str, arguments)], capture_output=True, text=True)
    if done.returncode != expect:
        raise AssertionError(f"korvex-cli {' '.join(map(str, arguments))} exited "
                             f"{done.returncode}: {done.stderr}")
    return done


class PageCase(unittest.TestCase):
    """One browser and one folder of data files for the tests of a class."""

    @classmethod
    def setUpClass(cls):
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix="korvex-page-test-"))
        cls.example = cls.folder / EXAMPLE
        shutil.copy(pathlib.Path(SETTINGS.examples) / EXAMPLE, cls.example)
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.browser.open(SETTINGS.page)

    def data_file(self, name, text):
        path = self.folder / name
        path.write_bytes(text)
        return path

    def analyse(self, r0_text):
        self.browser.type_into("r0-input", r0_text)
        self.browser.run("analyse-button")

    def assert_a5_reports_as_cli(self, data_file, specific_r0):
        """The four reports the page offers are korvex-cli's for the same R0."""
        base = data_file.name[:-31] if len(data_file.name) > 31 else data_file.stem
        for ending in A5_ENDINGS:
            name = f"{base}_R0 {specific_r0}{ending}"
            page_report = self.browser.download(name)
            cli_report = (data_file.parent / name).read_bytes()
            self.assertEqual(without_run_time(page_report), without_run_time(cli_report), name)


class A5Analysis(PageCase):
    def test_reports_of_an_r0_by_value_and_by_rank_are_korvex_clis(self):
        cases = [  # how the R0 is chosen, its R0, korvex-cli's arguments
            ("analyse-button", "2.25", ["--r0", "2.25"]),
            ("rank-high", "21.85", ["--r0-rank", "0.975"]),
        ]
        for control, specific_r0, arguments in cases:
            with self.subTest(control=control):
                self.browser.open(SETTINGS.page)
                self.browser.choose_file(self.example)
                if control == "analyse-button":
                    self.analyse(specific_r0)
                else:
                    self.browser.run(control)
                    self.assertIn(f"R0 at rank 0.975: {specific_r0}", self.browser.text("rank-note"))
                self.assertEqual(self.browser.element("r0-input").get_attribute("value"),
                                 specific_r0)
                cli("a5", self.example, *arguments)
                self.assert_a5_reports_as_cli(self.example, specific_r0)

    def test_summary_and_figures_are_the_engines(self):
        self.browser.choose_file(self.example)
        self.assertEqual(self.browser.text("fact-b"), "300")
        self.assertEqual(self.browser.text("fact-n"), "20")
        listing = cli("r0", self.example).stdout
        for label, expected in [("Smallest", "Smallest R0"), ("Rank 0.025", "R0 at rank 0.025"),
                                ("Rank 0.5", "R0 at rank 0.5"), ("Rank 0.975", "R0 at rank 0.975"),
                                ("Largest", "Largest R0")]:
            r0, count = re.search(rf"^{re.escape(expected)}: (\S+) \(([0-9]+) life tables?\)",
                                  listing, re.M).groups()
            row = [r for r in self.browser.text("r0-summary").splitlines() if r.startswith(label)]
            self.assertEqual(row, [f"{label} {r0} {count}"])
        self.analyse("2.25")
        figures = {row.get_attribute("data-figure"): row.text for row in
                   self.browser.driver.find_elements("css selector", "#figures tr")}
        self.assertTrue(figures["S"].startswith("Observed count 16 "))
        self.assertIn("Total number of life tables with R0 =2.25 is 16.",
                      self.browser.text("final-message"))
        bars = self.browser.driver.find_elements("css selector", "#histogram rect.bar")
        marked = self.browser.driver.find_elements("css selector", "#histogram rect.bar.marked")
        self.assertGreaterEqual(len(bars), 10)
        self.assertEqual(len(marked), 1)

    def test_an_r0_no_life_table_has_lists_the_nearest(self):
        self.browser.choose_file(self.example)
        self.analyse("2.3")
        self.assertTrue(self.browser.shown("nearest"))
        listed = re.findall(r"^  (\S+) \(([0-9]+) life tables?\)$",
                            cli("r0", self.example, "--near", "2.3").stdout, re.M)
        shown = re.findall(r"(\S+) \(([0-9]+)\)", self.browser.text("nearest-list"))
        self.assertEqual(shown, listed)

    def test_wrong_choices_are_told_beside_the_controls(self):
        self.browser.choose_file(self.example)
        for control, text, message in [("analyse-button", "2,25", 'not "2,25"'),
                                        ("rank-button", "1.5", 'not "1.5"')]:
            with self.subTest(text=text):
                box = "r0-input" if control == "analyse-button" else "rank-input"
                self.browser.type_into(box, text)
                self.browser.run(control)
                self.assertTrue(self.browser.shown("a5-error"))
                self.assertIn(message, self.browser.text("a5-error"))

    def test_nothing_leaves_the_page(self):
        policy = self.browser.driver.find_element(
            "css selector", 'meta[http-equiv="Content-Security-Policy"]').get_attribute("content")
        self.assertIn("default-src 'none'", policy)
        self.assertNotIn("connect-src", policy)
        self.browser.requests()  # what came before the page
        self.browser.open(SETTINGS.page)
        self.browser.choose_file(self.example)
        self.analyse("2.25")
        self.browser.download(f"cohort20_R0 2.25{A5_ENDINGS[2]}")
        requests = self.browser.requests()
        self.assertTrue(requests)
        for url in requests:
            self.assertRegex(url, r"^(file|blob|data):", "a request left the page")
        self.assertEqual(self.browser.console_errors(), [])


class SpecificSamples(PageCase):
    def test_report_is_korvex_clis(self):
        cases = [  # an A5 analysis before, the numbers typed, korvex-cli's arguments
            (None, "3 7 120", ["3", "7", "120"]),
            ("2.25", "5, 300", ["5", "300", "--specific-r0", "2.25"]),
        ]
        for analysed, numbers, arguments in cases:
            with self.subTest(numbers=numbers):
                self.browser.open(SETTINGS.page)
                self.browser.choose_file(self.example)
                if analysed:
                    self.analyse(analysed)
                self.browser.type_into("samples-input", numbers)
                self.browser.click("samples-button")
                self.browser.wait_for(lambda: self.browser.shown("samples-result")
                                      or self.browser.shown("samples-error"), 60, "the samples")
                self.assertFalse(self.browser.shown("samples-error"))
                rows = self.browser.text("samples-table").splitlines()
                self.assertEqual([row.split()[0] for row in rows], numbers.replace(",", "").split())
                for earlier in self.folder.glob("*_00_SpecBootLT*"):
                    earlier.unlink()
                cli("sample", self.example, *arguments)
                [written] = self.folder.glob("*_00_SpecBootLT*")
                self.assertTrue(written.name.endswith(f"_00_SpecBootLT {analysed or '0'}_6.txt"))
                self.assertEqual(self.browser.download(written.name), written.read_bytes())

    def test_numbers_out_of_order_are_refused(self):
        self.browser.choose_file(self.example)
        self.browser.type_into("samples-input", "7 3")
        self.browser.click("samples-button")
        self.browser.wait_for(lambda: self.browser.shown("samples-error"), 30, "the refusal")
        self.assertIn("increasing order", self.browser.text("samples-error"))


class FileErrors(PageCase):
    def test_a_malformed_file_is_told_as_korvex_cli_tells_it_and_the_page_goes_on(self):
        broken = self.data_file("cut.txt", self.example.read_bytes()[:20000])
        message = cli("a5", broken, "--r0", "2.25", expect=1).stderr.strip()
        self.browser.choose_file(broken)
        self.assertTrue(self.browser.shown("file-error"))
        self.assertEqual(self.browser.text("file-error"), message.replace(str(broken), broken.name))
        self.assertFalse(self.browser.shown("r0-section"))
        self.browser.choose_file(self.example)
        self.assertFalse(self.browser.shown("file-error"))
        self.assertTrue(self.browser.shown("a5-section"))

    def test_an_old_condition_line_is_corrected_as_the_user_chooses(self):
        lines = self.example.read_bytes().split(b"\r\n")
        lines[2] = b'"EffectBoot-Yes"'
        old = self.data_file("old_condition.txt", b"\r\n".join(lines))
        cases = [("condition-with-mating", "yes"), ("condition-without-mating", "no")]
        for choice, answer in cases:
            with self.subTest(choice=choice):
                self.browser.open(SETTINGS.page)
                self.browser.choose_file(old)
                self.assertTrue(self.browser.shown("condition-question"))
                self.assertIn("EffectBoot-Yes", self.browser.text("condition-found"))
                self.browser.run(choice)
                self.assertTrue(self.browser.shown("a5-section"))
                self.analyse("2.25")
                cli("a5", old, "--r0", "2.25", "--fix-condition", answer)
                self.assert_a5_reports_as_cli(old, "2.25")

    def test_no_correction_reads_nothing(self):
        lines = self.example.read_bytes().split(b"\r\n")
        lines[2] = b'"EffectBoot-Yes"'
        old = self.data_file("old_condition.txt", b"\r\n".join(lines))
        self.browser.choose_file(old)
        self.browser.click("condition-cancel")
        self.assertFalse(self.browser.shown("condition-question"))
        self.assertFalse(self.browser.shown("r0-section"))
        self.assertIn("was not read", self.browser.text("file-status"))


class Cancel(PageCase):
    def test_cancel_during_a_read_stops_it_and_the_page_goes_on(self):
        large = self.folder / "large.txt"
        cli("generate", "--samples", "200000", "--individuals", "72", "--seed", "3", "--out", large)
        self.browser.element("file-input").send_keys(str(large))
        self.browser.wait_for(lambda: self.browser.text("busy-label") == "Reading the file"
                              and self.browser.shown("busy"), 30, "the read to start")
        self.browser.click("cancel-button")
        self.browser.wait_ready()
        self.assertIn("was cancelled", self.browser.text("file-status"))
        self.assertFalse(self.browser.shown("r0-section"))
        self.browser.choose_file(self.example)
        self.analyse("2.25")
        self.assertIn("is 16.", self.browser.text("final-message"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--examples", required=True)
    known, rest = parser.parse_known_args()
    for key, value in vars(known).items():
        setattr(SETTINGS, key, value)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
