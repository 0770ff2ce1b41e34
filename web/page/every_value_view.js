// SPDX-License-Identifier: GPL-3.0-or-later
// A rate's table of every value: for each different value of the file, the
// life tables that have it (S) against those its compositions lead one to
// expect (H), with the engine's picture and summary, the table sorted and
// paged as the engine orders it, each value one click from its analysis, and
// korvex-cli's CSV and SVG to download, and the SVG drawn as PNG.

import {copyWithParts, count, element, markSortedColumn, show, showError, sortingHeadCell} from "./elements.js";
import {downloadItem, pictureAsPng, pictureElement} from "./downloads.js";
import {valueButton} from "./analysis_panel.js";

// Rows asked of the engine at a time.
export const kEveryRows = 25;

// The columns: the engine's name of each, the key of its number in a row,
// and its heading (null: the rate's name).
const kEveryColumns = [
  ["value", "value", null],
  ["observed_count", "S", "Observed count (S)"],
  ["expected_count", "H", "Expected count (H)"],
  ["different_life_tables", "different_life_tables", "Different life tables"],
  ["specific_sum", "D", "D"],
  ["probability_among_all", "F", "F = D / A"],
  ["probability_within_bootstrap", "G", "G = D / C"],
];

// A number of a row as the page writes it: counts with separators, the
// others as the engine wrote them.
function cellText(row, key) {
  const value = row[key];
  return typeof value === "number" ? count(value) : value.text;
}

export class EveryValueView {
  // `rate`: the rate's words; `context`: engine() and generation(), the
  // worker that holds the file and the workers started so far; compute(key),
  // which asks the engine for the table (with progress) and resolves with
  // its reply or null; cancel(), which stops that pass; csv(key), which
  // resolves with the CSV's reply or null; analyse(value), which analyses a
  // value of the rate.
  constructor(template, rate, context) {
    const {root, parts} = copyWithParts(template, `${rate.key}-every`);
    this.root = root;
    this.parts = parts;
    this.rate = rate;
    this.context = context;
    this.generation = 0;
    this.urls = [];
    this.column = "value";
    this.descending = false;
    this.first = 0;
    parts.heading.textContent = `Observed and expected for every ${rate.name}`;
    parts.compute.addEventListener("click", () => context.compute(rate.key));
    parts.cancel.addEventListener("click", () => context.cancel());
    for (const [column, , label] of kEveryColumns) {
      parts.head.append(sortingHeadCell(column, label || rate.name,
                                        {numeric: true, sorted: column === "value"},
                                        (by) => this.sortBy(by)));
    }
    parts.previous.addEventListener("click", () => {
      this.load(this.column, this.descending, Math.max(0, this.first - kEveryRows));
    });
    parts.next.addEventListener("click", () => {
      this.load(this.column, this.descending, this.first + kEveryRows);
    });
    parts.pager.setAttribute("aria-label", `Pages of the table of every ${rate.name}`);
  }

  // The pass runs while the page stays usable: an analysis asked for
  // meanwhile waits for it in the engine's worker.
  computing() {
    const parts = this.parts;
    parts.status.textContent = "";
    parts.busyLabel.textContent = `Computing S and H for every ${this.rate.name} of the file`;
    parts.bar.removeAttribute("value");
    show(parts.compute, false);
    show(parts.busy, true);
  }

  showProgress(progress) {
    const bar = this.parts.bar;
    bar.max = progress.total > 0 ? progress.total : 1;
    bar.value = Math.min(progress.done, bar.max);
  }

  // The pass was cancelled or failed: the user may ask for it again.
  stopped(text) {
    this.generation = 0;
    this.parts.status.textContent = text;
    show(this.parts.busy, false);
    show(this.parts.compute, true);
  }

  // The table shown was computed by the worker that holds the file now.
  ready() {
    return this.shown() && this.generation === this.context.generation();
  }

  shown() {
    return this.generation !== 0;
  }

  // The engine's answer to an every_value request, with its files (the SVG).
  show(reply) {
    const answer = reply.answer;
    const parts = this.parts;
    for (const url of this.urls) URL.revokeObjectURL(url);
    this.urls = [];
    this.generation = this.context.generation();
    parts.status.textContent = "";
    show(parts.busy, false);
    show(parts.compute, false);
    const picture = reply.files.find((file) => file.name === answer.picture);
    parts.picture.replaceChildren();
    if (picture) parts.picture.append(pictureElement(new TextDecoder().decode(picture.bytes)));
    parts.summary.textContent = answer.summary;
    this.showRows(answer.table);
    parts.downloads.replaceChildren();
    this.offerCsv(answer.csv_name);
    if (picture) {
      parts.downloads.append(downloadItem(picture.name,
                                          new Blob([picture.bytes], {type: "image/svg+xml"}),
                                          this.urls));
      this.offerPng(picture);
    }
    show(parts.result, true);
  }

  // The picture drawn by the browser, as the analyses' PNG is.
  async offerPng(picture) {
    const name = picture.name.replace(/\.svg$/, ".png");
    try {
      const png = await pictureAsPng(new TextDecoder().decode(picture.bytes));
      this.parts.downloads.append(downloadItem(name, png, this.urls));
    } catch (failure) {
      this.parts.downloads.append(element("li", {className: "warning"},
        `The PNG picture could not be drawn in this browser (${failure.message}).`));
    }
  }

  // The CSV is written when it is first asked for: at the limits it holds
  // two million rows, which the page keeps only once the user wants them.
  offerCsv(name) {
    const link = element("a", {href: "#", download: name}, name);
    const item = element("li");
    item.append(link);
    link.addEventListener("click", async (event) => {
      if (link.dataset.written) return;
      event.preventDefault();
      const reply = await this.context.csv(this.rate.key);
      const file = reply && reply.answer.ok && reply.files.find((taken) => taken.name === name);
      if (!file) {
        showError(this.parts.error, reply && !reply.answer.ok
          ? reply.answer.failure.message : "The table could not be written.");
        return;
      }
      const url = URL.createObjectURL(new Blob([file.bytes], {type: "text/csv"}));
      this.urls.push(url);
      link.href = url;
      link.dataset.written = "yes";
      item.append(element("span", {className: "size"}, ` ${count(file.bytes.length)} bytes`));
      link.click();
    });
    this.parts.downloads.append(item);
  }

  // Rows from the engine; a table of a worker that was ended since (a
  // cancelled run) is computed again first.
  async askRows(fields) {
    const ask = () => this.context.engine().answer("every_value_rows",
                                                   {rate: this.rate.key, near: "", ...fields});
    let answer = this.ready() ? await ask() : null;
    if (!answer || (!answer.ok && answer.failure.kind === "unknown-table")) {
      if (!(await this.context.compute(this.rate.key))) return null;
      answer = await ask();
    }
    return answer;
  }

  // Sorted by `column`, the other way round when it already is.
  sortBy(column) {
    this.load(column, this.column === column ? !this.descending : false, 0);
  }

  async load(column, descending, first) {
    show(this.parts.error, false);
    const answer = await this.askRows({column, descending, first, count: kEveryRows});
    if (!answer) return;
    if (!answer.ok) {
      showError(this.parts.error,
                answer.failure.kind === "cancelled" ? "" : answer.failure.message);
      return;
    }
    this.showRows(answer);
  }

  showRows(table) {
    const parts = this.parts;
    this.column = table.sorted_by;
    this.descending = table.descending;
    this.first = table.first;
    markSortedColumn(parts.head, table.sorted_by, table.descending);
    parts.rows.replaceChildren();
    for (const row of table.rows) {
      const line = element("tr");
      const value = element("td", {className: "number"});
      value.append(valueButton(this.rate.name, row.value, this.context.analyse));
      line.append(value);
      for (const [, key] of kEveryColumns.slice(1)) {
        line.append(element("td", {className: "number"}, cellText(row, key)));
      }
      parts.rows.append(line);
    }
    const last = table.first + table.rows.length;
    parts.caption.textContent = `Every ${this.rate.name} of the file: choose one to analyse it`;
    parts.place.textContent = table.total === 0
        ? "No life table."
        : `Rows ${count(table.first + 1)} to ${count(last)} of ${count(table.total)}`;
    parts.previous.disabled = table.first === 0;
    parts.next.disabled = last >= table.total;
  }

  // The rows of the table around a value, in ascending order, for an
  // analysis's panel; null while the table is not there.
  async rowsAround(value, rows) {
    if (!this.ready()) return null;
    const answer = await this.context.engine().answer("every_value_rows", {
      rate: this.rate.key, near: value, column: "value", descending: false, first: 0,
      count: rows});
    return answer.ok ? answer : null;
  }

  forget() {
    for (const url of this.urls) URL.revokeObjectURL(url);
    this.urls = [];
  }
}
