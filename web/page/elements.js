// SPDX-License-Identifier: GPL-3.0-or-later
// Every element the page works with is found here: the page's fixed parts
// by id, and the parts of a copy of a template (a rate's column, an
// analysis's panel) by their data-part names.

export const $ = (id) => document.getElementById(id);

export function pageElements() {
  return {
    workerScript: $("engine-worker"),
    fileInput: $("file-input"),
    dropZone: $("drop-zone"),
    busy: $("busy"),
    busyLabel: $("busy-label"),
    busyBar: $("busy-bar"),
    cancel: $("cancel-button"),
    conditionQuestion: $("condition-question"),
    conditionFound: $("condition-found"),
    conditionWithMating: $("condition-with-mating"),
    conditionWithoutMating: $("condition-without-mating"),
    conditionCancel: $("condition-cancel"),
    fileError: $("file-error"),
    fileErrorTitle: $("file-error-title"),
    fileErrorMessage: $("file-error-message"),
    fileStatus: $("file-status"),
    ratesSection: $("rates-section"),
    ratesHeading: $("rates-heading"),
    factFile: $("fact-file"),
    factB: $("fact-b"),
    factN: $("fact-n"),
    factDifferent: {r0: $("fact-different-r0s"), lambda: $("fact-different-lambdas")},
    rateSummaries: $("rate-summaries"),
    everySection: $("every-section"),
    everyValues: $("every-values"),
    a5Section: $("a5-section"),
    rateAnalyses: $("rate-analyses"),
    samplesSection: $("samples-section"),
    samplesForm: $("samples-form"),
    samplesInput: $("samples-input"),
    samplesButton: $("samples-button"),
    samplesBusy: $("samples-busy"),
    samplesBar: $("samples-bar"),
    samplesCancel: $("samples-cancel"),
    samplesError: $("samples-error"),
    samplesResult: $("samples-result"),
    samplesTable: $("samples-table"),
    samplesMissing: $("samples-missing"),
    samplesReports: $("samples-reports"),
    rateSummaryTemplate: $("rate-summary-template"),
    rateAnalysesTemplate: $("rate-analyses-template"),
    analysisTemplate: $("analysis-template"),
    everyValueTemplate: $("every-value-template"),
  };
}

function camelCase(name) {
  return name.replace(/-([a-z])/g, (_, letter) => letter.toUpperCase());
}

// A copy of a template whose parts get the ids `${prefix}-${part}`, with the
// labels pointed at them: {root, parts}, parts by their names in camelCase.
export function copyWithParts(template, prefix) {
  const root = template.content.firstElementChild.cloneNode(true);
  const parts = {};
  for (const part of root.querySelectorAll("[data-part]")) {
    part.id = `${prefix}-${part.dataset.part}`;
    parts[camelCase(part.dataset.part)] = part;
  }
  for (const label of root.querySelectorAll("[data-for]")) {
    label.htmlFor = `${prefix}-${label.dataset.for}`;
  }
  return {root, parts};
}

// The parts of an analysis's panel, a copy of the analysis template.
export function panelParts(panel) {
  const find = (selector) => panel.querySelector(selector);
  return {
    title: find(".analysis-title"),
    close: find(".close-analysis"),
    finalMessage: find(".final-message"),
    nearest: find(".nearest"),
    nearestWords: find(".nearest-words"),
    nearestList: find(".nearest-list"),
    picture: find(".analysis-picture"),
    figures: find(".figures-body"),
    place: find(".every-place"),
    placeTitle: find(".every-place-title"),
    placeWords: find(".every-place-words"),
    placeValue: find(".every-place-value"),
    placeRows: find(".every-place-rows"),
    groupsTitle: find(".life-tables-title"),
    groupsHead: find("table.groups thead tr"),
    groupsBody: find("table.groups tbody"),
    groupsPager: find(".pager"),
    groupsPrevious: find(".groups-previous"),
    groupsNext: find(".groups-next"),
    groupsPlace: find(".groups-place"),
    groupsError: find(".groups-error"),
    downloads: find(".downloads"),
  };
}

// A new element with attributes and text.
export function element(name, attributes = {}, text) {
  const made = document.createElement(name);
  for (const [key, value] of Object.entries(attributes)) {
    if (key === "className") made.className = value;
    else made.setAttribute(key, value);
  }
  if (text !== undefined) made.textContent = text;
  return made;
}

// A head cell of a table that the engine sorts: a button that calls
// onSort(column); `sorted` when the table first comes sorted by it.
export function sortingHeadCell(column, label, {numeric, sorted}, onSort) {
  const sort = element("button", {type: "button", className: "sort", "data-column": column},
                       label);
  sort.addEventListener("click", () => onSort(column));
  const cell = element("th", {scope: "col", "aria-sort": sorted ? "ascending" : "none"});
  if (numeric) cell.className = "number";
  cell.append(sort);
  return cell;
}

// Marks in the head the column that the rows are sorted by.
export function markSortedColumn(head, column, descending) {
  for (const cell of head.children) {
    const sorted = cell.firstElementChild.dataset.column === column;
    cell.setAttribute("aria-sort", sorted ? (descending ? "descending" : "ascending") : "none");
  }
}

export function show(target, visible) {
  target.hidden = !visible;
}

// An error beside a control; no text hides it.
export function showError(box, text) {
  box.textContent = text || "";
  show(box, Boolean(text));
}

// A count as the page writes it: "150,000".
export function count(value) {
  return value.toLocaleString("en");
}
