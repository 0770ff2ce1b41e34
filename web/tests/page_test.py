#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page build/web/korvex-a5.html, opened from disk in headless Chromium
and used as a user does, against korvex-cli on the same files: its reports,
JSON and CSV byte for byte, its messages, its lists and tables.

The page knows a file by its name alone; korvex-cli names it by its whole
path, which the comparisons leave out.

    page_test.py --page PAGE --cli KORVEX_CLI --examples DIR [unittest arguments]
"""
import argparse
import csv
import io
import json
import pathlib
import re
import time
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser  # noqa: E402

EXAMPLE = "cohort20_Bootstrap samples (file11).txt"
# A generated file with the producing program's ending, so that its reports
# are named as a real file's are.
GENERATED = "cohort40_Bootstrap samples (file11).txt"
A5_ENDINGS = ["_1_A5.txt", "_6_A5.txt", "_2_A5.txt", "_5_MNC_A5.txt"]
SETTINGS = argparse.Namespace()
# Texts typed where a number or a list of sample numbers is expected, with the
# verdict of the one reader of each, shared with the engine's and korvex-cli's
# tests.
TYPED_TEXTS = json.loads((pathlib.Path(__file__).resolve().parents[2]
                          / "tests/data/typed_texts.json").read_text())


def without_run_time(report):
    # The summary ends with the run's time, which two runs need not share.
    return re.sub(rb"Total time = [0-9]+ sec\.", b"Total time = N sec.", report)


def cli(*arguments, expect=0):
    done = subprocess.run([SETTINGS.cli, *map(str, arguments)], capture_output=True)
    if done.returncode != expect:
        raise AssertionError(f"korvex-cli {' '.join(map(str, arguments))} exited "
                             f"{done.returncode}: {done.stderr.decode(errors='replace')}")
    return done


def report_base(data_file, specific_r0):
    name = data_file.name
    return f"{name[:-31] if len(name) > 31 else data_file.stem}_R0 {specific_r0}"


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

    @classmethod
    def generate(cls):
        """Writes the generated file of 100,000 samples of 40 individuals into
        the class's folder (cls.generated); korvex-cli's words on it."""
        cls.generated = cls.folder / GENERATED
        return cli("generate", "--samples", "100000", "--individuals", "40", "--seed", "5",
                   "--out", cls.generated).stdout.decode()

    def setUp(self):
        self.browser.open(SETTINGS.page)

    def data_file(self, name, content):
        path = self.folder / name
        path.write_bytes(content)
        return path

    def newest(self):
        panels = self.browser.panels()
        self.assertTrue(panels, "no analysis panel")
        return panels[0]

    def analyse(self, r0_text):
        self.browser.type_into("r0-input", r0_text)
        self.browser.run("r0-analyse-button")

    def within(self, panel, selector):
        return panel.find_element(By.CSS_SELECTOR, selector)

    def assert_outputs_as_cli(self, data_file, arguments, panel=None):
        """The four reports, the CSV, the JSON document and the SVG picture that
        the page offers are those korvex-cli writes with --json --csv --plot
        for the same file and value; the PNG, drawn by the browser from that
        SVG, has the size of korvex-cli's."""
        done = cli("a5", data_file, *arguments, "--json", "--csv", "--plot")
        [analysis] = json.loads(done.stdout)["analyses"]
        panel = panel or self.newest()
        for path in map(pathlib.Path, analysis["reports"]):
            page_file = self.browser.download(path.name, within=panel)
            if path.suffix == ".png":
                self.assertEqual(png_size(page_file), png_size(path.read_bytes()), path.name)
            else:
                self.assertEqual(without_run_time(page_file), without_run_time(path.read_bytes()),
                                 path.name)
        # korvex-cli names every file by its whole path, as the desktop's file
        # dialog gives it; the page knows no folder.
        cli_json = done.stdout.replace(f"{data_file.parent}/".encode(), b"")
        json_name = pathlib.Path(analysis["reports"][0]).name.replace("_1_A5.txt", "_A5.json")
        self.assertEqual(self.browser.download(json_name, within=panel), cli_json)
        return analysis


def png_size(png):
    assert png[:8] == b"\x89PNG\r\n\x1a\n", "no PNG"
    return int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")


class A5Analysis(PageCase):
    def test_reports_json_and_csv_of_a_typed_r0_and_of_ranks_are_korvex_clis(self):
        cases = [  # how the R0 is chosen, its R0, korvex-cli's arguments, the note of a rank
            ("r0-analyse-button", "2.25", ["--r0", "2.25"], None),
            ("r0-analyse-button", "2.3", ["--r0", "2.3"], None),  # no life table has it
            ("r0-rank-low", "2.25", ["--r0-rank", "0.025"], "R0 at rank 0.025: 2.25"),
            ("r0-rank-high", "21.85", ["--r0-rank", "0.975"], "R0 at rank 0.975: 21.85"),
        ]
        for control, specific_r0, arguments, note in cases:
            with self.subTest(control=control, r0=specific_r0):
                self.browser.open(SETTINGS.page)
                self.browser.choose_file(self.example)
                if control == "r0-analyse-button":
                    self.analyse(specific_r0)
                else:
                    self.browser.run(control)
                    self.assertIn(note, self.browser.text("r0-rank-note"))
                self.assertEqual(self.browser.element("r0-input").get_attribute("value"),
                                 specific_r0)
                self.assert_outputs_as_cli(self.example, arguments)

    def test_the_file_is_summed_up_before_any_analysis(self):
        self.browser.choose_file(self.example)
        listing = cli("r0", self.example).stdout.decode()
        for element_id, label in [("fact-b", "Bootstrap life tables (B)"),
                                  ("fact-n", "Sample size (n)"),
                                  ("fact-different-r0s", "Different R0s"),
                                  ("fact-different-lambdas", "Different lambdas")]:
            with self.subTest(label=label):
                value = re.search(rf"^{re.escape(label)}: ([0-9]+)$", listing, re.M).group(1)
                self.assertEqual(self.browser.text(element_id).replace(",", ""), value)
        for label, expected in [("Smallest", "Smallest R0"), ("Rank 0.025", "R0 at rank 0.025"),
                                ("Rank 0.5", "R0 at rank 0.5"), ("Rank 0.975", "R0 at rank 0.975"),
                                ("Largest", "Largest R0")]:
            r0, count = re.search(rf"^{re.escape(expected)}: (\S+) \(([0-9]+) life tables?\)",
                                  listing, re.M).groups()
            row = [r for r in self.browser.text("r0-summary").splitlines() if r.startswith(label)]
            self.assertEqual(row, [f"{label} {r0} {count}"])
        # The engine's picture of each rate's values, nothing marked, and the
        # 95 % interval of each in words.
        for rate, name in [("r0", "R0"), ("lambda", "lambda")]:
            with self.subTest(rate=rate):
                picture = self.browser.element(f"{rate}-picture").find_element(By.TAG_NAME, "svg")
                self.assertEqual(picture.get_attribute("aria-label"),
                                 f"Bootstrap {name} distribution of {EXAMPLE}")
                self.assertNotIn("Specific", picture.get_attribute("textContent"))
                self.assertEqual(picture.find_elements(By.CSS_SELECTOR, "rect[fill-opacity]"), [],
                                 "a box of notes in the picture of a file's values")
        self.assertEqual(self.browser.text("r0-interval"),
                         "95 % of the bootstrap R0s lie between 2.25 and 21.85 "
                         "(ranks 0.025 and 0.975).")
        low, high = [re.search(rf"^lambda at rank {rank}: (\S+) ", cli("lambda", self.example)
                               .stdout.decode(), re.M).group(1) for rank in ("0.025", "0.975")]
        self.assertEqual(self.browser.text("lambda-interval"),
                         f"95 % of the bootstrap lambdas lie between {low} and {high} "
                         "(ranks 0.025 and 0.975).")

    def test_figures_and_histogram_of_an_analysis_are_the_engines(self):
        self.browser.choose_file(self.example)
        self.analyse("2.25")
        panel = self.newest()
        values = {row.get_attribute("data-figure"):
                  row.find_element(By.CSS_SELECTOR, "td").text for row in
                  panel.find_elements(By.CSS_SELECTOR, ".figures-body tr")}
        cli("a5", self.example, "--r0", "2.25")
        summary = (self.folder / "cohort20_R0 2.25_2_A5.txt").read_text()
        cases = [  # figure, where the summary report writes it
            ("S", r"Observed counts of this R0 = (\S+) \."),
            ("different_life_tables", r"different bootstrap life tables with specific Ro in [0-9]+ is (\S+) \."),
            ("A", r"A = n\^n = [^)]*\)= (\S+) \."),
            ("C", r"C = Sum\[S\(MNC\)\] = (\S+) \."),
            ("D", r"D = S\(MNC\) = (\S+)"),
            ("E", r"E = C/A = Sum\{P\[S\(MNC\)\]\} = (\S+) \."),
            ("F", r"F = D/A = P\[S\(MNC\)\] = (\S+) \."),
            ("G", r"G = D/C = (\S+) \."),
            ("H", r"H = G\*B = .* = (\S+) \."),
        ]
        for figure, written in cases:
            with self.subTest(figure=figure):
                self.assertEqual(values[figure], re.search(written, summary).group(1))
        self.assertIn("Total number of life tables with R0 =2.25 is 16.",
                      self.within(panel, ".final-message").text)
        # The picture is korvex-cli's, with the specific R0 and its counts.
        cli("a5", self.example, "--r0", "2.25", "--plot")
        picture = self.within(panel, ".analysis-picture svg")
        self.assertIn("Observed count = 16", picture.get_attribute("textContent"))
        shown = picture.get_attribute("outerHTML")
        written = (self.folder / "cohort20_R0 2.25_A5.svg").read_text()
        self.assertEqual(len(re.findall("<rect ", shown)), len(re.findall("<rect ", written)))

    def test_an_r0_no_life_table_has_lists_the_nearest_each_a_choice(self):
        self.browser.choose_file(self.example)
        self.analyse("2.3")
        panel = self.newest()
        self.assertTrue(self.within(panel, ".nearest").is_displayed())
        listed = re.findall(r"^  (\S+) \(([0-9]+) life tables?\)$",
                            cli("r0", self.example, "--near", "2.3").stdout.decode(), re.M)
        shown = re.findall(r"(\S+) \(([0-9]+)\)", self.within(panel, ".nearest-list").text)
        self.assertEqual(shown, listed)
        self.within(panel, ".nearest-list button").click()
        self.browser.wait_ready()
        self.assertEqual(len(self.browser.panels()), 2)
        self.assertEqual(self.within(self.newest(), ".analysis-title").text, f"R0 {listed[0][0]}")

    def test_several_r0s_of_one_read_each_keep_a_panel_of_their_own(self):
        self.browser.choose_file(self.example)
        self.analyse("2.25")
        self.browser.run("r0-rank-high")
        self.analyse("8.25")
        titles = [self.within(p, ".analysis-title").text for p in self.browser.panels()]
        self.assertEqual(titles, ["R0 8.25", "R0 21.85 (rank 0.975)", "R0 2.25"])
        # The first panel still offers its own reports, as korvex-cli writes them.
        self.assert_outputs_as_cli(self.example, ["--r0", "2.25"],
                                   panel=self.browser.panels()[2])
        self.within(self.browser.panels()[1], ".close-analysis").click()
        titles = [self.within(p, ".analysis-title").text for p in self.browser.panels()]
        self.assertEqual(titles, ["R0 8.25", "R0 2.25"])
        self.assertEqual(self.browser.focused().text, "R0 2.25")

    def test_wrong_choices_are_reported_beside_the_controls(self):
        self.browser.choose_file(self.example)
        for control, text, message in [("r0-analyse-button", "2,25",
                                         'The specific R0 expects a number, got "2,25".'),
                                        ("r0-rank-button", "1.5", 'not "1.5"')]:
            with self.subTest(text=text):
                box = "r0-input" if control == "r0-analyse-button" else "r0-rank-input"
                self.browser.type_into(box, text)
                self.browser.click(control)
                self.browser.wait_for(lambda: self.browser.shown("r0-error"), 30, "the refusal")
                self.assertIn(message, self.browser.text("r0-error"))
        self.assertEqual(self.browser.panels(), [])

    def test_nothing_leaves_the_page(self):
        policy = self.browser.driver.find_element(
            By.CSS_SELECTOR, 'meta[http-equiv="Content-Security-Policy"]').get_attribute("content")
        self.assertIn("default-src 'none'", policy)
        self.assertNotIn("connect-src", policy)
        self.browser.requests()  # what came before the page
        self.browser.open(SETTINGS.page)
        self.browser.choose_file(self.example)
        self.analyse("2.25")
        panel = self.newest()
        for ending in ["_2_A5.txt", "_A5.png", "_A5.zip"]:
            self.browser.download("cohort20_R0 2.25" + ending, within=panel)
        page_url = pathlib.Path(SETTINGS.page).resolve().as_uri()
        requests = self.browser.requests()
        self.assertIn(page_url, requests)
        for url in requests:
            # The page itself; its worker's script, its pictures and its
            # downloads are made in memory (blob: and data: URLs).
            if url != page_url and not re.match(r"^(blob|data):", url):
                self.fail(f"a request other than the page itself: {url}")
        self.assertEqual(self.browser.console_errors(), [])


class GeneratedFile(PageCase):
    """A generated file of 100,000 samples of 40 individuals."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        ranks = cls.generate()
        cls.low_r0 = re.search(r"rank 0.025: (\S+)", ranks).group(1)

    def test_reports_json_and_csv_are_korvex_clis(self):
        cases = [  # how the R0 is chosen, korvex-cli's arguments
            ("r0-rank-low", ["--r0-rank", "0.025"]),
            ("r0-analyse-button", ["--r0", "12.5"]),
        ]
        for control, arguments in cases:
            with self.subTest(arguments=arguments):
                self.browser.open(SETTINGS.page)
                self.browser.choose_file(self.generated)
                if control == "r0-analyse-button":
                    self.analyse(arguments[1])
                else:
                    self.browser.run(control)
                self.assert_outputs_as_cli(self.generated, arguments)

    def test_the_table_of_different_life_tables_sorts_and_pages_as_the_engine_orders(self):
        self.browser.choose_file(self.generated)
        self.browser.run("r0-rank-low")
        panel = self.newest()
        cli("a5", self.generated, "--r0", self.low_r0, "--csv")
        rows = list(csv.DictReader(io.StringIO(
            (self.folder / (report_base(self.generated, self.low_r0) + "_A5.csv")).read_text())))
        self.assertGreater(len(rows), 25, "the table should have more than one page")
        individuals = [key for key in rows[0] if key.startswith("i")]

        def composition(row):
            return [int(row[key]) for key in individuals]

        keys = {"group": lambda r: int(r["group"]), "tally": lambda r: int(r["tally"]),
                "first_sample": lambda r: int(r["first_sample"]),
                "lambda": lambda r: float(r["lambda"]),
                "coefficient": lambda r: float(r["multinomial_coefficient"]),
                "composition": composition}

        def shown_groups():
            return [int(cells[0].replace(",", "")) for cells in
                    (row.text.split() for row in
                     panel.find_elements(By.CSS_SELECTOR, "table.groups tbody tr"))]

        def sort_state(column):
            heading = self.within(panel, f'button.sort[data-column="{column}"]')
            return heading.find_element(By.XPATH, "..").get_attribute("aria-sort")

        def sort_by(column, descending):
            wanted = "descending" if descending else "ascending"
            for _ in range(2):
                before = sort_state(column)
                if before == wanted:
                    return
                self.within(panel, f'button.sort[data-column="{column}"]').click()
                self.browser.wait_for(lambda: sort_state(column) != before, 30, "the sort")
            self.assertEqual(sort_state(column), wanted)

        def turn_to(page):
            button = ".groups-next" if page > 0 else ".groups-previous"
            self.within(panel, button).click()
            self.browser.wait_for(lambda: self.within(panel, ".groups-place").text.startswith(
                f"Rows {page * 25 + 1} "), 30, "the page of the table")

        cases = [  # column, descending, page
            ("group", False, 0), ("group", True, 0), ("coefficient", False, 0),
            ("coefficient", True, 1), ("lambda", False, 1), ("tally", True, 0),
            ("composition", False, 0), ("first_sample", True, 1),
        ]
        for column, descending, page in cases:
            with self.subTest(column=column, descending=descending, page=page):
                sort_by(column, descending)
                if page:
                    turn_to(page)
                # A stable sort, in reverse too, keeps ties in the order of the groups.
                expected = sorted(sorted(rows, key=keys["group"]), key=keys[column],
                                  reverse=descending)
                self.assertEqual(shown_groups(),
                                 [int(r["group"]) for r in expected[page * 25:page * 25 + 25]])
                if page:
                    turn_to(0)
        # A row as the CSV has it: first sample, tally, lambda, coefficient, composition.
        sort_by("group", False)
        first = panel.find_element(By.CSS_SELECTOR, "table.groups tbody tr")
        cells = [cell.text for cell in first.find_elements(By.TAG_NAME, "td")]
        self.assertEqual(cells[1].replace(",", ""), rows[0]["first_sample"])
        self.assertEqual(cells[6].split(), [rows[0][key] for key in individuals])

    def test_the_list_of_the_files_r0s_finds_an_r0_near_a_value_and_analyses_it(self):
        self.browser.choose_file(self.generated)
        self.browser.element("r0-list-box").find_element(By.TAG_NAME, "summary").click()
        self.browser.wait_for(lambda: self.browser.text("r0-list"), 30, "the list of R0s")
        first_rows = self.browser.text("r0-list").splitlines()
        listing = cli("r0", self.generated, "--near", "12.5").stdout.decode()
        smallest = re.search(r"^Smallest R0: (\S+) \(([0-9]+)", listing, re.M).groups()
        self.assertEqual(first_rows[0].split()[:2], list(smallest))
        self.browser.type_into("r0-list-near", "12.5")
        self.browser.click("r0-list-go")
        nearest = re.findall(r"^  (\S+) \(([0-9]+) life tables?\)$", listing, re.M)
        self.browser.wait_for(lambda: nearest[0][0] in self.browser.text("r0-list"), 30,
                              "the R0s near 12.5")
        shown = {tuple(row.split()[:2]) for row in self.browser.text("r0-list").splitlines()}
        for r0, count in nearest:
            self.assertIn((r0, f"{int(count):,}"), shown)
        chosen = self.browser.focused()
        self.assertIn(chosen.text, [r0 for r0, _ in nearest])
        chosen.send_keys(Keys.ENTER)
        self.browser.wait_ready()
        self.assertEqual(self.within(self.newest(), ".analysis-title").text, f"R0 {chosen.text}")


class Lambdas(PageCase):
    """Everything the page offers for R0s, for lambdas: on the example and on
    a generated file of 100,000 samples of 40 individuals."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.generate()

    def lambda_at(self, data_file, rank):
        listing = cli("lambda", data_file).stdout.decode()
        return re.search(rf"^lambda at rank {rank}: (\S+) ", listing, re.M).group(1)

    def lambda_panel(self):
        panels = self.browser.driver.find_elements(By.CSS_SELECTOR, "#lambda-analyses > .analysis")
        self.assertTrue(panels, "no lambda panel")
        return panels[0]

    def test_downloads_at_both_ranks_and_a_typed_lambda_are_korvex_clis(self):
        for data_file in (self.example, self.generated):
            typed = self.lambda_at(data_file, "0.5")
            cases = [  # the control, what is typed, korvex-cli's arguments
                ("lambda-rank-low", None, ["--lambda-rank", "0.025"]),
                ("lambda-rank-high", None, ["--lambda-rank", "0.975"]),
                ("lambda-analyse-button", typed, ["--lambda", typed]),
            ]
            for control, text, arguments in cases:
                with self.subTest(file=data_file.name, arguments=arguments):
                    self.browser.open(SETTINGS.page)
                    self.browser.choose_file(data_file)
                    if text:
                        self.browser.type_into("lambda-input", text)
                    self.browser.run(control)
                    analysis = self.assert_outputs_as_cli(data_file, arguments,
                                                          panel=self.lambda_panel())
                    self.assertEqual(analysis["rate"], "lambda")
                    value = self.browser.element("lambda-input").get_attribute("value")
                    title = self.within(self.lambda_panel(), ".analysis-title").text
                    self.assertTrue(title.startswith(f"lambda {value}"), title)

    def test_a_lambda_no_life_table_has_lists_the_nearest_each_a_choice(self):
        self.browser.choose_file(self.example)
        self.browser.type_into("lambda-input", "1.01")
        self.browser.run("lambda-analyse-button")
        panel = self.lambda_panel()
        self.assertIn("No bootstrap life table has this lambda",
                      self.within(panel, ".nearest").text)
        listed = re.findall(r"^  (\S+) \(([0-9]+) life tables?\)$",
                            cli("lambda", self.example, "--near", "1.01").stdout.decode(), re.M)
        shown = re.findall(r"(\S+) \(([0-9]+)\)", self.within(panel, ".nearest-list").text)
        self.assertEqual(shown, listed)
        self.within(panel, ".nearest-list button").click()
        self.browser.wait_ready()
        self.assertEqual(self.within(self.lambda_panel(), ".analysis-title").text,
                         f"lambda {listed[0][0]}")

    def test_every_lambda_paged_and_near_a_value_each_a_choice(self):
        self.browser.choose_file(self.generated)
        self.browser.element("lambda-list-box").find_element(By.TAG_NAME, "summary").click()
        self.browser.wait_for(lambda: self.browser.text("lambda-list"), 30, "the list of lambdas")
        listing = cli("lambda", self.generated, "--near", "1.1").stdout.decode()
        smallest = re.search(r"^Smallest lambda: (\S+) \(([0-9]+)", listing, re.M).groups()
        self.assertEqual(self.browser.text("lambda-list").splitlines()[0].split()[:2],
                         list(smallest))
        self.browser.click("lambda-list-next")
        self.browser.wait_for(lambda: self.browser.text("lambda-list-caption").startswith(
            "lambdas 51 to 100 of "), 30, "the second page")
        self.browser.type_into("lambda-list-near", "1.1")
        self.browser.click("lambda-list-go")
        nearest = re.findall(r"^  (\S+) \(([0-9]+) life tables?\)$", listing, re.M)
        self.browser.wait_for(lambda: nearest[0][0] in self.browser.text("lambda-list"), 30,
                              "the lambdas near 1.1")
        chosen = self.browser.focused()
        self.assertIn(chosen.text, [value for value, _ in nearest])
        chosen.send_keys(Keys.ENTER)
        self.browser.wait_ready()
        self.assertEqual(self.within(self.lambda_panel(), ".analysis-title").text,
                         f"lambda {chosen.text}")

    def test_r0_and_lambda_panels_stand_side_by_side_from_one_read(self):
        self.browser.choose_file(self.example)
        self.browser.run("r0-rank-low")
        self.browser.run("lambda-rank-high")
        r0_panel = self.browser.driver.find_element(By.CSS_SELECTOR, "#r0-analyses > .analysis")
        lambda_panel = self.lambda_panel()
        self.assertEqual(self.within(r0_panel, ".analysis-title").text, "R0 2.25 (rank 0.025)")
        self.assertIn("(rank 0.975)", self.within(lambda_panel, ".analysis-title").text)
        self.assertLess(abs(r0_panel.rect["y"] - lambda_panel.rect["y"]), 100)
        self.assertGreater(lambda_panel.rect["x"], r0_panel.rect["x"] + r0_panel.rect["width"])
        self.assertIn("lambda at rank 0.975: ", self.browser.text("lambda-rank-note"))


class LargeFile(PageCase):
    """A generated file of 200,000 samples of 72 individuals: large enough for
    the engine's worker to have its parts read by workers of their own."""

    SAMPLES = 200000

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.large = cls.folder / GENERATED.replace("cohort40", "cohort72")
        ranks = cli("generate", "--samples", cls.SAMPLES, "--individuals", "72", "--seed", "11",
                    "--out", cls.large).stdout.decode()
        cls.low_r0 = re.search(r"rank 0.025: (\S+)", ranks).group(1)

    def test_the_parts_read_by_other_workers_give_korvex_clis_reports(self):
        self.browser.choose_file(self.large)
        self.assertEqual(self.browser.driver.execute_script("return page.readByPartWorkers"),
                         self.SAMPLES)
        self.assertEqual(self.browser.text("fact-b").replace(",", ""), str(self.SAMPLES))
        self.browser.run("r0-rank-low")
        self.assert_outputs_as_cli(self.large, ["--r0-rank", "0.025"])

    def test_a_rank_taken_right_after_the_read_shows_the_page_busy_at_once(self):
        # Right after a read the engine's worker counts what every analysis
        # needs, and a rank asked for then waits for it: the page is busy
        # from the click on (not still "ready" while nothing seems to
        # happen), and shows the analysis when it is ready again.
        self.browser.driver.execute_script("""
            window.stateAfterClick = null;
            const watch = new MutationObserver(() => {
              if (document.body.dataset.state !== "ready") return;
              // Once the page has taken the read's answer, in a task of its own.
              setTimeout(() => {
                if (!page.fileRead || window.stateAfterClick) return;
                watch.disconnect();
                document.getElementById("r0-rank-low").click();
                window.stateAfterClick = document.body.dataset.state;
              }, 0);
            });
            watch.observe(document.body, {attributes: true, attributeFilter: ["data-state"]});
        """)
        self.browser.choose_file(self.large)
        self.browser.wait_for(
            lambda: self.browser.driver.execute_script("return window.stateAfterClick"),
            30, "the click on 0.025")
        self.assertEqual(self.browser.driver.execute_script("return window.stateAfterClick"),
                         "busy")
        self.browser.wait_ready()
        self.assertTrue(self.browser.panels(), "no analysis shown once the page was ready")

    def test_a_row_longer_than_the_bytes_a_part_worker_waits_for_is_read_whole(self):
        # A part's worker hands the engine the file's bytes as the stream
        # brings them, a few MB ahead of the engine, which pauses where a few
        # hundred KB are left: a sample of 6 MB (blanks before an individual
        # number) reaches beyond them, and is read from the file itself.
        content = self.large.read_bytes()
        start = content.index(b",", content.index(b"\n", int(len(content) * 0.7)) + 1) + 1
        long_row = self.data_file("long_row_" + self.large.name,
                                  content[:start] + b" " * 6000000 + content[start:])
        self.browser.choose_file(long_row)
        self.assertEqual(self.browser.driver.execute_script("return page.readByPartWorkers"),
                         self.SAMPLES)
        self.browser.run("r0-rank-low")
        self.assert_outputs_as_cli(long_row, ["--r0-rank", "0.025"])

    def test_a_file_changed_while_it_is_read_is_reported_and_the_page_goes_on(self):
        # Once the file on disk changes, the browser begins no more reads of
        # it (streams already open read on). The file (600,000 samples) takes
        # the page most of a second to read; the change comes a tenth of a
        # second into it. The engine's worker, in the sequential pass where
        # the parts meet, meets a failed read, which it reports as korvex-cli
        # does, naming the byte where it was reading. The page waits for
        # nothing more and takes the next file.
        changing = self.folder / "changing.txt"
        cli("generate", "--samples", "600000", "--individuals", "72", "--seed", "5",
            "--out", changing)
        content = changing.read_bytes()
        self.browser.element("file-input").send_keys(str(changing))
        deadline = time.monotonic() + 30
        while (self.browser.text("busy-label") != "Reading the file"
               and time.monotonic() < deadline):
            pass
        time.sleep(0.1)
        with changing.open("ab") as more:
            more.write(b"\r\n")
        self.browser.wait_ready()
        self.assertTrue(self.browser.shown("file-error"))
        message = self.browser.text("file-error-message")
        reported = re.fullmatch(r'The bootstrap record file "' + re.escape(changing.name)
                            + r'" cannot be read: I/O error while reading (.+) \(byte ([0-9]+)\)\.',
                            message)
        self.assertIsNotNone(reported, message)
        what, byte = reported.group(1), int(reported.group(2))
        self.assertLess(byte, len(content), message)
        label = re.fullmatch(r"the label of sample ([0-9]+)", what)
        if label:
            self.assertTrue(content[byte:].startswith(
                f'"Bootstrap sample no. {label.group(1)}",'.encode()), message)
        self.browser.choose_file(self.example)
        self.assertTrue(self.browser.shown("rates-section"))

    def test_a_malformed_row_in_a_later_part_is_reported_as_korvex_cli_reports_it(self):
        content = self.large.read_bytes()

        def line_at(fraction):
            """The first byte of a sample's line at `fraction` of the file."""
            return content.index(b"\n", int(len(content) * fraction)) + 1

        def with_number(content, fraction, number):
            """The file with the first individual of the sample there written as `number`."""
            start = content.index(b",", line_at(fraction)) + 1
            end = content.index(b",", start)
            return content[:start] + number + content[end:]

        cases = [  # what is wrong, the file
            ("an individual out of range near the end", with_number(content, 0.9, b"99999")),
            ("the file cut in the middle of a row", content[:line_at(0.8) + 40]),
            ("an individual out of range near the start and another near the end",
             with_number(with_number(content, 0.9, b"99999"), 0.1, b"-40000")),
            ("a lambda out of range in the middle",
             content[:content.rindex(b",", 0, line_at(0.7)) + 1] + b"1e999\r\n"
             + content[line_at(0.7):]),
        ]
        for what, broken_content in cases:
            with self.subTest(what=what):
                broken = self.data_file("broken_" + self.large.name, broken_content)
                message = cli("a5", broken, "--r0", self.low_r0,
                              expect=1).stderr.decode().strip()
                self.browser.choose_file(broken)
                self.assertTrue(self.browser.shown("file-error"))
                self.assertEqual(self.browser.text("file-error-message"),
                                 message.replace(str(broken), broken.name))
                self.assertFalse(self.browser.shown("rates-section"))


class EveryValue(PageCase):
    """Observed against expected for every R0 and every lambda: each table's
    panel after a read, its summary, CSV and SVG as korvex-cli's (its PNG at
    the size of korvex-cli's), and each
    value one click from its analysis, whose panel shows its place."""

    RATES = [("r0", "R0", "--every-r0"), ("lambda", "Lambda", "--every-lambda")]

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.generate()

    def wait_for_table(self, rate):
        self.browser.wait_for(lambda: self.browser.shown(f"{rate}-every-result"), 120,
                              f"the table of every {rate}")

    def test_both_tables_their_summaries_and_downloads_are_korvex_clis(self):
        for data_file in (self.example, self.generated):
            self.browser.open(SETTINGS.page)
            self.browser.choose_file(data_file)
            for rate, tag, option in self.RATES:
                with self.subTest(file=data_file.name, rate=rate):
                    self.wait_for_table(rate)
                    name = "R0" if rate == "r0" else "lambda"
                    self.assertEqual(self.browser.text(f"{rate}-every-heading"),
                                     f"Observed and expected for every {name}")
                    printed = cli("a5", data_file, option, "--plot").stdout.decode()
                    self.assertEqual(self.browser.text(f"{rate}-every-summary").strip(),
                                     printed[printed.index("Every "):].strip())
                    base = f"{data_file.name[:-31]}_every {tag}_A5"
                    panel = self.browser.element(f"{rate}-every-result")
                    for ending in (".csv", ".svg"):
                        expected = (self.folder / (base + ending)).read_bytes()
                        self.assertEqual(self.browser.download(base + ending, within=panel),
                                         expected, base + ending)
                    # The PNG is drawn by the browser from that SVG, at its size.
                    self.assertEqual(png_size(self.browser.download(base + ".png", within=panel)),
                                     png_size((self.folder / (base + ".png")).read_bytes()))
                    rows = list(csv.reader(io.StringIO(
                        (self.folder / (base + ".csv")).read_text())))
                    self.assertEqual(self.browser.text(f"{rate}-every-place"),
                                     f"Rows 1 to {min(25, len(rows) - 1):,} of {len(rows) - 1:,}")

    def test_a_sorted_row_opens_its_analysis_whose_panel_shows_its_place(self):
        self.browser.choose_file(self.example)
        self.wait_for_table("r0")
        cli("a5", self.example, "--every-r0")
        rows = list(csv.DictReader(io.StringIO(
            (self.folder / "cohort20_every R0_A5.csv").read_text())))
        by_h = sorted(rows, key=lambda row: -float(row["expected_count"]))
        header = self.browser.element("r0-every-head")
        for order in ("ascending", "descending"):  # a second click sorts the other way
            header.find_element(By.CSS_SELECTOR, 'button[data-column="expected_count"]').click()
            self.browser.wait_for(lambda: header.find_elements(
                By.CSS_SELECTOR, f'th[aria-sort="{order}"] button[data-column="expected_count"]'),
                30, f"the table sorted by H, {order}")
        shown = [line.split()[0] for line in self.browser.text("r0-every-rows").splitlines()]
        self.assertEqual([float(value) for value in shown],
                         [float(row["value"]) for row in by_h[:25]])
        self.browser.click("r0-every-next")
        self.browser.wait_for(lambda: self.browser.text("r0-every-place") == "Rows 26 to 50 of 60",
                              30, "the second page")
        self.browser.click("r0-every-previous")
        self.browser.wait_for(lambda: self.browser.text("r0-every-place") == "Rows 1 to 25 of 60",
                              30, "the first page")
        chosen = self.browser.element("r0-every-rows").find_element(By.CSS_SELECTOR, "button")
        value = chosen.text
        chosen.click()
        self.browser.wait_ready()
        panel = self.newest()
        self.assertEqual(self.within(panel, ".analysis-title").text, f"R0 {value}")
        self.browser.wait_for(lambda: self.within(panel, ".every-place").is_displayed(), 30,
                              "the value's place in the table")
        # The marked row is the analysis's own S and H, and the CSV's row.
        marked = self.within(panel, ".every-place tr.marked").text.split()
        figure = lambda key: self.within(panel, f'tr[data-figure="{key}"] td').text
        self.assertEqual(marked, [value, figure("S"), figure("H")])
        row = by_h[0]
        self.assertEqual([float(marked[0]), int(marked[1])],
                         [float(row["value"]), int(row["observed_count"])])
        self.assertAlmostEqual(float(marked[2]), float(row["expected_count"]), delta=1e-12)
        place = [float(line.split()[0]) for line in
                 self.within(panel, ".every-place-rows").text.splitlines()]
        values = [float(row["value"]) for row in rows]
        first = min(max(0, values.index(float(value)) - 3), len(values) - 7)
        self.assertEqual(place, values[first:first + 7])

    def test_a_lambda_analysed_before_its_table_gets_its_place_once_the_table_is_there(self):
        # An analysis asked for right after the read waits for the pass of
        # every R0 in the engine's worker, and the lambda's table comes after.
        self.browser.choose_file(self.example)
        self.browser.run("lambda-rank-low")
        panel = self.browser.driver.find_element(By.CSS_SELECTOR, "#lambda-analyses > .analysis")
        self.wait_for_table("lambda")
        self.browser.wait_for(lambda: self.within(panel, ".every-place").is_displayed(), 30,
                              "the lambda's place in the table")
        self.assertIn("lambda", self.within(panel, ".every-place-title").text)

    def test_tables_shown_before_a_cancelled_run_are_computed_again(self):
        self.browser.choose_file(self.example)
        self.wait_for_table("lambda")
        # What Cancel during an analysis does: a new worker reads the file again.
        self.browser.driver.execute_script(
            "cancelRun(); readFile(page.correction, {quiet: true});")
        self.browser.wait_for(lambda: self.browser.driver.execute_script(
            "return [...page.everyValues.values()].every((view) => view.ready())"), 60,
            "the tables computed again")
        self.analyse("2.25")
        panel = self.newest()
        self.browser.wait_for(lambda: self.within(panel, ".every-place").is_displayed(), 30,
                              "the value's place in the table")
        self.assertEqual(self.within(panel, ".every-place tr.marked").text.split()[:2],
                         ["2.25", "16"])

    def test_cancel_stops_the_pass_and_compute_runs_it_again(self):
        self.browser.driver.execute_script("""
            const look = () => {
              const busy = document.getElementById("r0-every-busy");
              if (busy && !busy.hidden) document.getElementById("r0-every-cancel").click();
              else setTimeout(look, 1);
            };
            look();
        """)
        self.browser.choose_file(self.generated)
        self.browser.wait_for(lambda: self.browser.shown("r0-every-compute"), 60,
                              "the pass to be cancelled")
        self.browser.wait_ready()
        self.assertEqual(self.browser.text("r0-every-status"), "The table was cancelled.")
        self.assertTrue(self.browser.shown("lambda-every-compute"))
        self.browser.click("r0-every-compute")
        self.wait_for_table("r0")
        self.assertIn("Every R0: ", self.browser.text("r0-every-summary"))


class Downloads(PageCase):
    def test_pictures_and_the_zip_of_everything(self):
        self.browser.choose_file(self.example)
        self.analyse("2.25")
        panel = self.newest()
        base = "cohort20_R0 2.25"
        png = self.browser.download(base + "_A5.png", within=panel)
        self.assertEqual(png_size(png), (960, 600))
        bundle = zipfile.ZipFile(io.BytesIO(self.browser.download(base + "_A5.zip", within=panel)))
        self.assertIsNone(bundle.testzip())
        names = [base + ending for ending in
                 A5_ENDINGS + ["_A5.csv", "_A5.json", "_A5.svg", "_A5.png"]]
        self.assertEqual(bundle.namelist(), names)
        for name in names:
            with self.subTest(name=name):
                self.assertEqual(bundle.read(name), self.browser.download(name, within=panel))


class SpecificSamples(PageCase):
    def test_report_and_figures_are_korvex_clis(self):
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
                for earlier in self.folder.glob("*_00_SpecBootLT*"):
                    earlier.unlink()
                cli("sample", self.example, *arguments)
                [written] = self.folder.glob("*_00_SpecBootLT*")
                self.assertTrue(written.name.endswith(f"_00_SpecBootLT {analysed or '0'}_6.txt"))
                report = written.read_bytes()
                self.assertEqual(self.browser.download(written.name), report)
                # The report's entries: number, coefficient, lambda, R0; the
                # page's rows: number, coefficient, R0, lambda.
                entries = re.findall(
                    r"number is +(\S+) \r\n.*coefficient is +(\S+) \r\n"
                    r".*increase of this bootstrap sample is +(\S+) \r\n"
                    r".*reproductive rate of this bootstrap sample is +(\S+) \r\n",
                    report.decode())
                rows = [row.split() for row in self.browser.text("samples-table").splitlines()]
                self.assertEqual([row[0] for row in rows], numbers.replace(",", "").split())
                self.assertEqual(rows, [[number, coefficient, r0, rate]
                                        for number, coefficient, rate, r0 in entries])

    def test_sample_lists_are_read_and_run_as_korvex_cli_runs_them(self):
        # The lists that the engine's and korvex-cli's tests share, typed into
        # the box as one text: the same verdict, report and messages.
        self.browser.choose_file(self.example)
        for case in TYPED_TEXTS["sample_lists"]:
            # The box's one text separates numbers by commas too: a list whose
            # text holds one reads there as more numbers.
            if any("," in number for number in case["numbers"]):
                continue
            typed = " ".join(case["numbers"])
            with self.subTest(numbers=typed):
                for earlier in self.folder.glob("*_00_SpecBootLT*"):
                    earlier.unlink()
                done = subprocess.run([SETTINGS.cli, "sample", self.example, *case["numbers"]],
                                      capture_output=True)
                self.browser.type_into("samples-input", typed)
                self.browser.click("samples-button")
                self.browser.wait_for(lambda: not self.browser.shown("samples-busy"), 60,
                                      "the samples")
                if "refused" in case:
                    self.assertEqual(done.returncode, 2)
                    # korvex-cli's message, without its name, as a sentence.
                    said = done.stderr.decode().strip().removeprefix("korvex-cli: ")
                    self.assertEqual(self.browser.text("samples-error"),
                                     said[0].upper() + said[1:] + ".")
                    continue
                self.assertFalse(self.browser.shown("samples-error"))
                self.browser.wait_for(lambda: self.browser.shown("samples-result"), 30, "the result")
                written = list(self.folder.glob("*_00_SpecBootLT*"))
                if case.get("ends_at_once"):
                    self.assertEqual((done.returncode, written), (0, []))
                    self.assertEqual(self.browser.text("samples-table"), "")
                    self.assertEqual(self.browser.element("samples-reports")
                                     .find_elements(By.TAG_NAME, "a"), [])
                    continue
                rows = [int(row.split()[0]) for row in
                        self.browser.text("samples-table").splitlines()]
                self.assertEqual(rows, case["found"])
                self.assertEqual(self.browser.download(written[0].name), written[0].read_bytes())
                notes = self.browser.text("samples-missing")
                if case["not_found"] is None:
                    self.assertEqual(done.returncode, 0)
                    self.assertFalse(self.browser.shown("samples-missing"))
                else:
                    self.assertEqual(done.returncode, 2)
                    self.assertIn(done.stderr.decode().strip(), notes)
                numbers = [float(text) for text in case["numbers"]]
                if any(b <= a for a, b in zip(numbers, numbers[1:]) if b != 0):
                    self.assertIn("Sample numbers must increase", notes)

    def test_an_empty_box_replaces_the_error_before(self):
        self.browser.choose_file(self.example)
        for typed, message in [("x", 'A sample number expects a number, got "x".'),
                               ("", "Type the numbers of one or more samples, such as 3 7.")]:
            with self.subTest(typed=typed):
                self.browser.type_into("samples-input", typed)
                self.browser.click("samples-button")
                self.browser.wait_for(lambda: self.browser.text("samples-error") == message, 30,
                                      "the message")

    def test_typed_numbers_are_read_as_korvex_cli_reads_them(self):
        self.browser.choose_file(self.example)
        self.browser.driver.set_script_timeout(60)
        # An empty box asks for the list from its start, not near a value.
        for text, value in [case for case in TYPED_TEXTS["numbers"] if case[0]]:
            with self.subTest(text=text):
                answer = self.browser.driver.execute_async_script("""
                    const [text, done] = arguments;
                    page.engine.answer("value_list", {rate: "r0", first: 0, count: 1, near: text})
                        .then(done);""", text)
                self.assertEqual(answer["ok"], value is not None, answer)
                cli_done = subprocess.run([SETTINGS.cli, "r0", self.example, "--near", text],
                                          capture_output=True)
                self.assertEqual(cli_done.returncode == 0, value is not None)


class FileErrors(PageCase):
    def test_a_file_that_is_no_record_file_is_reported_and_the_page_goes_on(self):
        png = (b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x05\0\0\0\x03 \x08\x06\0\0\0"
               + bytes(range(256)) * 40)
        cases = [  # file name, content, the title shown, korvex-cli's answer
            ("cut.txt", self.example.read_bytes()[:20000], "could not be read", None),
            ("empty.txt", b"", "is empty", None),
            ("picture.png", png, "is not a bootstrap record file", "yes"),
            ("words.txt", "Lorem ipsum\ndolor sit amet\nconsectetur\n".encode() * 50,
             "is not a bootstrap record file", "yes"),
        ]
        for name, content, title, fix in cases:
            with self.subTest(name=name):
                broken = self.data_file(name, content)
                arguments = ["--fix-condition", fix] if fix else []
                message = cli("a5", broken, "--r0", "2.25", *arguments,
                              expect=1).stderr.decode().strip()
                self.browser.choose_file(broken)
                self.assertTrue(self.browser.shown("file-error"))
                self.assertIn(title, self.browser.text("file-error-title"))
                self.assertIn(name, self.browser.text("file-error-title"))
                self.assertEqual(self.browser.text("file-error-message"),
                                 message.replace(str(broken), broken.name))
                self.assertFalse(self.browser.shown("rates-section"))
                self.assertFalse(self.browser.shown("condition-question"))
                self.browser.choose_file(self.example)
                self.assertFalse(self.browser.shown("file-error"))
                self.analyse("2.25")
                self.assertIn("is 16.", self.within(self.newest(), ".final-message").text)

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
                self.assert_outputs_as_cli(old, ["--r0", "2.25", "--fix-condition", answer])

    def test_no_correction_reads_nothing(self):
        lines = self.example.read_bytes().split(b"\r\n")
        lines[2] = b'"EffectBoot-Yes"'
        old = self.data_file("old_condition.txt", b"\r\n".join(lines))
        self.browser.choose_file(old)
        self.browser.click("condition-cancel")
        self.assertFalse(self.browser.shown("condition-question"))
        self.assertFalse(self.browser.shown("rates-section"))
        self.assertIn("was not read", self.browser.text("file-status"))


class Cancel(PageCase):
    def test_cancel_during_a_read_stops_it_and_the_page_goes_on(self):
        large = self.folder / "large.txt"
        cli("generate", "--samples", "200000", "--individuals", "72", "--seed", "3", "--out", large)
        # The read takes a few tenths of a second, which a poll from here can
        # miss: the page itself clicks Cancel as soon as the read shows.
        self.browser.driver.execute_script("""
            const look = () => {
              if (document.getElementById("busy-label").textContent === "Reading the file"
                  && !document.getElementById("busy").hidden) {
                document.getElementById("cancel-button").click();
              } else {
                setTimeout(look, 1);
              }
            };
            look();
        """)
        self.browser.element("file-input").send_keys(str(large))
        self.browser.wait_for(lambda: "was cancelled" in self.browser.text("file-status"), 30,
                              "the read to be cancelled")
        self.browser.wait_ready()
        self.assertIn("was cancelled", self.browser.text("file-status"))
        self.assertFalse(self.browser.shown("rates-section"))
        self.browser.choose_file(self.example)
        self.analyse("2.25")
        self.assertIn("is 16.", self.within(self.newest(), ".final-message").text)

    def test_a_panel_of_an_ended_worker_still_sorts_its_table(self):
        self.browser.choose_file(self.example)
        self.analyse("2.25")
        panel = self.newest()
        # What Cancel during an analysis does: a new worker reads the file again.
        self.browser.driver.execute_script(
            "cancelRun(); readFile(page.correction, {quiet: true});")
        self.browser.wait_ready()
        self.within(panel, 'button.sort[data-column="first_sample"]').click()
        self.browser.wait_for(lambda: self.within(panel, 'button.sort[data-column="first_sample"]')
                              .find_element(By.XPATH, "..").get_attribute("aria-sort")
                              == "ascending", 60, "the table sorted again")
        groups = [row.text.split()[1] for row in
                  panel.find_elements(By.CSS_SELECTOR, "table.groups tbody tr")]
        self.assertEqual(len(groups), 16)
        self.assertEqual(groups, sorted(groups, key=lambda text: int(text.replace(",", ""))))


class Requests(PageCase):
    """The engine's one entry point, asked as the page asks it: a request
    that names no request, lacks a field, has one too many or one of the
    wrong kind is refused by the engine with a message that says which."""

    ASK = """
        const [request, fields, done] = arguments;
        const source = document.getElementById("engine-worker").textContent;
        const url = URL.createObjectURL(new Blob([source], {type: "text/javascript"}));
        const worker = new Worker(url);
        worker.onmessage = (event) => {
          if (event.data.type === "ready") {
            worker.postMessage({id: 1, request, fields});
          } else if (event.data.type === "answer") {
            worker.terminate();
            done(event.data.answer);
          }
        };
    """

    def ask(self, request, fields):
        self.browser.driver.set_script_timeout(60)
        return self.browser.driver.execute_async_script(self.ASK, request, fields)

    def test_a_wrong_request_is_refused_by_the_engine(self):
        analysis = {"rate": "r0", "value": "2.25", "rank": "", "rows": 25}
        cases = [  # request, fields, the message
            ("analyze", analysis, 'No request is named "analyze".'),
            ("analyse", {k: v for k, v in analysis.items() if k != "rows"},
             'The request "analyse" lacks its field "rows" (a whole number).'),
            ("analyse", {**analysis, "colour": "red"},
             'The request "analyse" has no field "colour".'),
            ("analyse", {**analysis, "value": 2.25},
             'The request "analyse" has "value" as number, not as a text.'),
            ("life_tables", {"analysis": 1, "column": "group", "descending": 0, "first": 0,
                             "count": 25},
             'The request "life_tables" has "descending" as number, not as true or false.'),
            ("every_value_rows", {"rate": "r0", "column": "value", "descending": False,
                                  "first": 0, "count": 25},
             'The request "every_value_rows" lacks its field "near" (a text).'),
            ("value_at_rank", {"rate": "R0", "rank": "0.5"},
             'No rate is named "R0"; the rates are "r0" and "lambda".'),
        ]
        for request, fields, message in cases:
            with self.subTest(request=request, fields=fields):
                answer = self.ask(request, fields)
                self.assertEqual(answer, {"ok": False,
                                          "failure": {"kind": "request", "message": message}})

    def test_a_right_request_is_answered(self):
        answer = self.ask("value_at_rank", {"rate": "lambda", "rank": "0.5"})
        self.assertEqual(answer["failure"]["message"], "Choose a bootstrap record file first.")

    def test_a_table_of_every_value_not_computed_is_asked_for_again(self):
        # A new worker (after a cancelled run) holds no table yet: the page
        # computes it again when asked to.
        rows = {"rate": "lambda", "column": "expected_count", "descending": True, "first": 0,
                "count": 25, "near": ""}
        cases = [  # request, fields, the failure
            ("every_value", {"rate": "r0", "rows": 25},
             {"kind": "choice", "message": "Choose a bootstrap record file first."}),
            ("every_value_rows", rows,
             {"kind": "unknown-table",
              "message": "The table of every lambda is no longer held; compute it again."}),
            ("every_value_csv", {"rate": "r0"},
             {"kind": "unknown-table",
              "message": "The table of every R0 is no longer held; compute it again."}),
        ]
        for request, fields, failure in cases:
            with self.subTest(request=request):
                self.assertEqual(self.ask(request, fields), {"ok": False, "failure": failure})


class Usability(PageCase):
    def test_every_control_has_a_label(self):
        self.browser.choose_file(self.example)
        self.analyse("2.25")
        self.browser.element("r0-list-box").find_element(By.TAG_NAME, "summary").click()
        self.browser.wait_for(lambda: self.browser.text("r0-list"), 30, "the list of R0s")
        unlabelled = self.browser.driver.execute_script("""
            const names = [];
            for (const control of document.querySelectorAll("input, button, select, textarea")) {
              const label = (control.labels && [...control.labels].map((l) => l.textContent).join(""))
                            || control.getAttribute("aria-label") || control.textContent;
              if (!label || !label.trim()) names.push(control.outerHTML.slice(0, 80));
            }
            return names;""")
        self.assertEqual(unlabelled, [])

    def test_an_analysis_with_the_keyboard_alone(self):
        self.browser.choose_file(self.example)
        # Reading moves the focus to the summary of the file.
        self.assertEqual(self.browser.focused().get_attribute("id"), "rates-heading")
        actions = self.browser.focused()
        for _ in range(40):
            actions.send_keys(Keys.TAB)
            actions = self.browser.focused()
            if actions.get_attribute("id") == "r0-rank-low":
                break
        self.assertEqual(actions.get_attribute("id"), "r0-rank-low", "Tab never reached 0.025")
        actions.send_keys(Keys.ENTER)
        self.browser.wait_ready()
        self.browser.wait_for(lambda: self.browser.panels(), 30, "the analysis")
        title = self.browser.focused()
        self.assertEqual(title.text, "R0 2.25 (rank 0.025)")
        # On to the table's headings, and sort by tally with the space bar.
        for _ in range(20):
            self.browser.focused().send_keys(Keys.TAB)
            if self.browser.focused().get_attribute("data-column") == "tally":
                break
        self.assertEqual(self.browser.focused().get_attribute("data-column"), "tally")
        self.browser.focused().send_keys(Keys.SPACE)
        self.browser.wait_for(lambda: self.browser.focused().find_element(By.XPATH, "..")
                              .get_attribute("aria-sort") == "ascending", 30, "the sort")

    def test_at_400_pixels_every_table_reads_and_the_pictures_labels_stay_10_pixels_high(self):
        try:
            self.browser.set_viewport(400, 900)
            self.browser.open(SETTINGS.page)
            self.browser.choose_file(self.example)
            self.browser.run("r0-rank-low")
            self.browser.run("lambda-rank-high")
            for rate in ("r0", "lambda"):
                self.browser.element(f"{rate}-list-box").find_element(By.TAG_NAME,
                                                                     "summary").click()
                self.browser.wait_for(lambda: self.browser.text(f"{rate}-list"), 30, "the list")
            tables = self.browser.driver.execute_script("""
                return [...document.querySelectorAll("table")].filter((t) => t.offsetParent)
                  .map((table) => {
                    const frame = table.closest(".table-frame");
                    const style = frame && getComputedStyle(frame);
                    return {caption: (table.caption || table.tHead || table).textContent.slice(0, 40),
                            framed: Boolean(frame),
                            fits: frame ? frame.scrollWidth <= frame.clientWidth : false,
                            scrolls: Boolean(style) && style.overflowX === "auto",
                            hinted: Boolean(style) && style.backgroundImage.includes("gradient")};
                  });""")
            self.assertGreaterEqual(len(tables), 8)
            for table in tables:
                with self.subTest(table=table["caption"]):
                    self.assertTrue(table["framed"])
                    self.assertTrue(table["fits"] or (table["scrolls"] and table["hinted"]), table)
            smallest = self.browser.driver.execute_script("""
                let smallest = Infinity;
                for (const picture of document.querySelectorAll(".picture-frame svg")) {
                  const scale = picture.getBoundingClientRect().width / picture.viewBox.baseVal.width;
                  for (const text of picture.querySelectorAll("text")) {
                    smallest = Math.min(smallest, parseFloat(getComputedStyle(text).fontSize) * scale);
                  }
                }
                return smallest;""")
            self.assertGreaterEqual(smallest, 10)
        finally:
            self.browser.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_the_error_box_holds_its_lines_without_blank_bands(self):
        self.browser.choose_file(self.data_file("empty.txt", b""))
        box, lines = self.browser.driver.execute_script("""
            const box = document.getElementById("file-error");
            const style = getComputedStyle(box);
            const inner = box.clientHeight - parseFloat(style.paddingTop)
                          - parseFloat(style.paddingBottom);
            const lines = [...box.children].reduce((sum, p) => sum + p.getBoundingClientRect().height
                                                   + parseFloat(getComputedStyle(p).marginTop)
                                                   + parseFloat(getComputedStyle(p).marginBottom), 0);
            return [inner, lines];""")
        self.assertLessEqual(box, lines + 1)

    def test_a_narrow_window_scrolls_only_down(self):
        try:
            for width in (1280, 390):
                with self.subTest(width=width):
                    self.browser.set_viewport(width, 800)
                    self.browser.open(SETTINGS.page)
                    self.browser.choose_file(self.example)
                    self.browser.run("r0-rank-low")
                    overflow = self.browser.driver.execute_script(
                        "return document.documentElement.scrollWidth - "
                        "document.documentElement.clientWidth")
                    self.assertLessEqual(overflow, 0)
        finally:
            self.browser.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--examples", required=True)
    known, rest = parser.parse_known_args()
    for key, value in vars(known).items():
        setattr(SETTINGS, key, str(pathlib.Path(value).resolve()))
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
