// SPDX-License-Identifier: GPL-3.0-or-later
// The table of different life tables of an analysis: a page of rows at a
// time, sorted by any column, as the engine sorts and pages them.

import {count, element, markSortedColumn, show, sortingHeadCell} from "./elements.js";

// Rows asked of the engine at a time.
export const kGroupRows = 25;

// The columns: the engine's name of each, its heading, and whether it is a
// number.
const kGroupColumns = [
  ["group", "Group", true],
  ["first_sample", "First sample", true],
  ["tally", "Tally", true],
  ["r0", "R0", true],
  ["lambda", "lambda", true],
  ["coefficient", "Multinomial coefficient", true],
  ["composition", "Composition (times each individual 1…n was drawn)", false],
];

export class LifeTableTable {
  // `parts`: the panel's parts; `ask(fields)` resolves with the engine's
  // answer to a life_tables request for this analysis, or null when none
  // came (the page was busy).
  constructor(parts, ask, valueName) {
    this.parts = parts;
    this.ask = ask;
    this.valueName = valueName;
    this.column = "group";
    this.descending = false;
    this.first = 0;
    for (const [column, label, numeric] of kGroupColumns) {
      parts.groupsHead.append(sortingHeadCell(column, label,
                                              {numeric, sorted: column === "group"},
                                              (by) => this.sortBy(by)));
    }
    parts.groupsPrevious.addEventListener("click", () => {
      this.load(this.column, this.descending, Math.max(0, this.first - kGroupRows));
    });
    parts.groupsNext.addEventListener("click", () => {
      this.load(this.column, this.descending, this.first + kGroupRows);
    });
    parts.groupsPager.setAttribute("aria-label", "Pages of the table of different life tables");
  }

  // Sorted by `column`, the other way round when it already is.
  sortBy(column) {
    this.load(column, this.column === column ? !this.descending : false, 0);
  }

  async load(column, descending, first) {
    show(this.parts.groupsError, false);
    const answer = await this.ask({column, descending, first, count: kGroupRows});
    if (!answer) return;
    if (!answer.ok) {
      this.parts.groupsError.textContent = answer.failure.message;
      show(this.parts.groupsError, answer.failure.kind !== "cancelled");
      return;
    }
    this.show(answer);
  }

  show(table) {
    const parts = this.parts;
    this.column = table.sorted_by;
    this.descending = table.descending;
    this.first = table.first;
    markSortedColumn(parts.groupsHead, table.sorted_by, table.descending);
    parts.groupsBody.replaceChildren();
    for (const row of table.rows) {
      const line = element("tr");
      for (const text of [count(row.group), count(row.first_sample), count(row.tally),
                          row.r0.text, row.lambda.text, row.coefficient.text]) {
        line.append(element("td", {className: "number"}, text));
      }
      line.append(element("td", {className: "composition"}, row.composition));
      parts.groupsBody.append(line);
    }
    const last = table.first + table.rows.length;
    parts.groupsTitle.textContent = `The ${count(table.total)} different life tables`;
    parts.groupsPlace.textContent = table.total === 0
        ? `No life table has this ${this.valueName}.`
        : `Rows ${count(table.first + 1)} to ${count(last)} of ${count(table.total)}`;
    parts.groupsPrevious.disabled = table.first === 0;
    parts.groupsNext.disabled = last >= table.total;
  }
}
