// SPDX-License-Identifier: GPL-3.0-or-later
// The file read and its summary: B and n, and for each rate a column with
// the engine's picture of its values, the 95 % interval in words, the values
// at the ranks and the list of every value, paged or around a typed value.

import {copyWithParts, count, element, show, showError} from "./elements.js";
import {pictureElement} from "./downloads.js";
import {valueButton} from "./analysis_panel.js";

// Values of the list asked of the engine at a time.
const kListRows = 50;

// The facts of the file, above the rates' columns.
export function showFacts(elements, file) {
  elements.factFile.textContent = file.file;
  elements.factB.textContent = count(file.life_tables);
  elements.factN.textContent = file.sample_size;
  for (const summary of file.rates) {
    const fact = elements.factDifferent[summary.rate.key];
    if (fact) fact.textContent = count(summary.different);
  }
}

export class RateSummaryView {
  // `summary`: the engine's summary of one rate; `engine()` the worker that
  // holds the file; `analyse(value, rank)` analyses a value of the rate.
  constructor(template, summary, engine, analyse) {
    const {root, parts} = copyWithParts(template, summary.rate.key);
    this.root = root;
    this.parts = parts;
    this.rate = summary.rate;
    this.engine = engine;
    this.analyse = analyse;
    this.first = 0;
    this.total = summary.different;
    const {name, plural} = this.rate;
    parts.summaryHeading.textContent = `The ${plural}`;
    parts.picture.append(pictureElement(summary.picture));
    parts.interval.textContent = summary.interval ? `${summary.interval}.` : "";
    parts.rankCaption.textContent = `The ${plural} by rank (position floor(B·rank) + 1 in ` +
      "ascending order); choose one to analyse it";
    parts.valueHeading.textContent = name;
    parts.listTitle.textContent = `Every ${name} of the file, in ascending order`;
    parts.listNearLabel.textContent = `Show the ${plural} near`;
    parts.listValueHeading.textContent = `${name} (choose one to analyse it)`;
    parts.listPager.setAttribute("aria-label", `Pages of the ${name} list`);
    this.showRanks(summary);
    this.wire();
  }

  showRanks(summary) {
    const rows = [["Smallest", summary.smallest, ""]];
    for (const ranked of summary.ranks || []) rows.push([`Rank ${ranked.rank}`, ranked, ranked.rank]);
    rows.push(["Largest", summary.largest, ""]);
    for (const [label, value, rank] of rows) {
      const row = element("tr");
      const cell = element("td");
      const tables = element("td", {className: "number"});
      if (value) {
        cell.append(valueButton(this.rate.name, value.value, (text) => this.analyse(text, rank)));
        tables.textContent = count(value.life_tables);
      }
      row.append(element("th", {scope: "row"}, label), cell, tables);
      this.parts.summary.append(row);
    }
  }

  wire() {
    const parts = this.parts;
    parts.listBox.addEventListener("toggle", () => {
      if (parts.listBox.open && parts.list.children.length === 0) this.showList(0);
    });
    parts.listForm.addEventListener("submit", (event) => {
      event.preventDefault();
      this.showList(0, parts.listNear.value);
    });
    parts.listFirst.addEventListener("click", () => this.showList(0));
    parts.listPrevious.addEventListener("click",
                                        () => this.showList(Math.max(0, this.first - kListRows)));
    parts.listNext.addEventListener("click", () => this.showList(this.first + kListRows));
    parts.listLast.addEventListener("click",
                                    () => this.showList(Math.max(0, this.total - kListRows)));
  }

  // A page of the rate's different values from index `first`, or around the
  // value nearest to `near`.
  async showList(first, near = "") {
    const parts = this.parts;
    showError(parts.listError, "");
    const answer = await this.engine().answer("value_list", {rate: this.rate.key, first,
                                                             count: kListRows, near});
    if (!answer.ok) {
      if (answer.failure.kind !== "cancelled") showError(parts.listError, answer.failure.message);
      return;
    }
    this.first = answer.first;
    this.total = answer.total;
    parts.list.replaceChildren();
    let focus = null;
    for (const value of answer.values) {
      const row = element("tr");
      const use = valueButton(this.rate.name, value.value, (text) => this.analyse(text, ""));
      if (value.index === answer.nearest_index) {
        row.className = "nearest-row";
        focus = use;
      }
      const positions = value.first_position === value.last_position
                            ? count(value.first_position)
                            : `${count(value.first_position)}–${count(value.last_position)}`;
      const cell = element("td");
      cell.append(use);
      row.append(cell, element("td", {className: "number"}, count(value.life_tables)),
                 element("td", {className: "number"}, positions));
      parts.list.append(row);
    }
    const last = answer.first + answer.values.length;
    const {name, plural} = this.rate;
    parts.listCaption.textContent = answer.total === 0 ? `The file holds no ${name}.`
        : `${plural} ${count(answer.first + 1)} to ${count(last)} of ${count(answer.total)} ` +
          `different ${plural}`;
    parts.listFirst.disabled = parts.listPrevious.disabled = answer.first === 0;
    parts.listNext.disabled = parts.listLast.disabled = last >= answer.total;
    if (focus) focus.focus();
  }
}

// Shows the file's summary: its facts and a column per rate, in place of
// those of the file before.
export function showFileSummary(elements, file, engine, analyse) {
  showFacts(elements, file);
  const views = file.rates.map((summary) => new RateSummaryView(
      elements.rateSummaryTemplate, summary, engine,
      (value, rank) => analyse(summary.rate.key, value, rank)));
  elements.rateSummaries.replaceChildren(...views.map((view) => view.root));
  show(elements.ratesSection, true);
  return views;
}
