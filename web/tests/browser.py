# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in headless Chromium, as the tests and scripts/bench --web drive it.

Debian's chromium and chromium-driver through Debian's python3-selenium (run
with /usr/bin/python3). Each Browser has a fresh profile and a downloads
folder of its own, and keeps Chromium's network log so that a test can tell
that the page requested nothing.
"""
import json
import pathlib
import shutil
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--window-size=1280,1600",
]


class Browser:
    def __init__(self):
        self.profile = pathlib.Path(tempfile.mkdtemp(prefix="korvex-chromium-"))
        self.downloads = self.profile / "downloads"
        self.downloads.mkdir()
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in FLAGS:
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={self.profile / 'profile'}")
        options.add_experimental_option("prefs", {
            "download.default_directory": str(self.downloads),
            "download.prompt_for_download": False,
        })
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(self.downloads)})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, page):
        self.driver.get(pathlib.Path(page).resolve().as_uri())
        self.wait_ready()

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def text(self, element_id):
        return self.element(element_id).text

    def shown(self, element_id):
        return self.element(element_id).is_displayed()

    def state(self):
        return self.driver.find_element(By.TAG_NAME, "body").get_attribute("data-state")

    def wait_for(self, condition, seconds=60, what="the page"):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        raise TimeoutError(f"waited {seconds} s for {what}")

    def wait_ready(self, seconds=120):
        self.wait_for(lambda: self.state() == "ready", seconds, "the page to be ready")

    def choose_file(self, path):
        """Chooses a file as the user does with the file box, and waits until
        the page is done with it."""
        self.element("file-input").send_keys(str(pathlib.Path(path).resolve()))
        self.wait_for(lambda: self.state() == "busy" or self.shown("file-error")
                      or self.shown("condition-question") or self.shown("rates-section"),
                      30, "the page to take the file")
        self.wait_ready()

    def click(self, element_id):
        self.element(element_id).click()

    def run(self, element_id):
        """Clicks a control that starts a request and waits until it is done."""
        self.click(element_id)  # the page is busy when the click returns
        self.wait_ready()

    def type_into(self, element_id, text):
        box = self.element(element_id)
        box.clear()
        box.send_keys(text)

    def download(self, name, seconds=30, within=None):
        """Clicks the (first) link that offers `name`, within an element if
        given, and returns the downloaded bytes."""
        target = self.downloads / name
        if target.exists():
            target.unlink()
        where = within or self.driver
        selector = f'a[download="{css_string(name)}"]'
        self.wait_for(lambda: where.find_elements(By.CSS_SELECTOR, selector), seconds,
                      f"the link to {name}")
        link = where.find_element(By.CSS_SELECTOR, selector)
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", link)
        link.click()
        self.wait_for(lambda: target.exists() and not any(self.downloads.glob("*.crdownload")),
                      seconds, f"the download of {name}")
        return target.read_bytes()

    def panels(self):
        """The panels of the analyses, the newest first."""
        return self.driver.find_elements(By.CSS_SELECTOR, ".analyses > .analysis")

    def focused(self):
        return self.driver.switch_to.active_element

    def set_viewport(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def requests(self):
        """The URLs of every request Chromium's network log holds."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]


def css_string(text):
    return text.replace("\\", "\\\\").replace('"', '\\"')
