// SPDX-License-Identifier: GPL-3.0-or-later
// The page: passes the user's choices to the engine's worker and shows its
// answers. Every number, rank, bin, table row and report comes from the
// engine; this script only lays them out, draws the engine's bins, and
// packs the engine's files for download.
"use strict";

const $ = (id) => document.getElementById(id);

// The condition-line choices, as the engine names them.
const kCorrection = {none: "none", withMating: "with-mating", withoutMating: "without-mating"};
// Rows asked of the engine at a time.
const kR0ListRows = 50;
const kGroupRows = 25;

// The figures of an analysis in the order shown, each with what it means.
const kFigures = [
  ["S", "Observed count (S)", "bootstrap life tables whose R0 is the specific R0"],
  ["H", "Expected count (H = G × B)", "life tables expected to have it, from the coefficients"],
  ["different_life_tables", "Different life tables", "different compositions among those life tables"],
  ["G", "G = D / C", "probability of the specific R0 within this bootstrap"],
  ["F", "F = D / A", "probability of the specific R0 among all compositions"],
  ["E", "E = C / A", "probability of this bootstrap's compositions among all compositions"],
  ["D", "D", "sum of the coefficients of the different life tables with the specific R0"],
  ["C", "C", "sum of the multinomial coefficients of the different compositions of all samples"],
  ["A", "A = nⁿ", "sum of the coefficients of every possible composition"],
];

// The columns of a table of different life tables: the engine's name of
// each, its heading, and whether it is a number.
const kGroupColumns = [
  ["group", "Group", true],
  ["first_sample", "First sample", true],
  ["tally", "Tally", true],
  ["r0", "R0", true],
  ["lambda", "lambda", true],
  ["coefficient", "Multinomial coefficient", true],
  ["composition", "Composition (times each individual 1…n was drawn)", false],
];

// One worker running the engine. request() sends one request and resolves
// with the worker's answer; progress goes to onProgress. A running request
// cannot be interrupted (the worker hears nothing until it is done), so
// cancelling ends the worker.
class EngineWorker {
  constructor(onProgress, {readsFiles = false} = {}) {
    const source = $("engine-worker").textContent;
    const script = new Blob([source], {type: "text/javascript"});
    const url = URL.createObjectURL(script);
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    // The worker that reads files starts workers of its own from the same
    // script to read the parts of a large file, ready before a file is
    // chosen; ending it ends them too.
    if (readsFiles) this.worker.postMessage({type: "prepare", script});
    this.pending = new Map();
    this.nextId = 1;
    this.onProgress = onProgress;
    this.ready = new Promise((resolve, reject) => {
      this.worker.onmessage = (event) => {
        const message = event.data;
        if (message.type === "ready") resolve();
        else if (message.type === "progress") this.onProgress(message);
        else if (message.type === "answer") {
          const settle = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (settle) settle.resolve(message);
        }
      };
      this.worker.onerror = (event) => {
        const failure = new Error(event.message || "The engine stopped unexpectedly.");
        reject(failure);
        for (const settle of this.pending.values()) settle.reject(failure);
        this.pending.clear();
      };
    });
  }

  // A request of the engine by name, with its fields; `file`, when given,
  // is mounted in the worker and named by the field "path".
  async request(request, fields = {}, file = undefined) {
    await this.ready;
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      const answered = (message) => {
        page.engineSeconds[request] = message.seconds;
        resolve(message);
      };
      this.pending.set(id, {resolve: answered, reject});
      this.worker.postMessage({id, request, fields, file});
    });
  }

  // Ends the worker; what it was doing is dropped.
  end() {
    this.worker.terminate();
    const cancelled = new Error("cancelled");
    cancelled.cancelled = true;
    for (const settle of this.pending.values()) settle.reject(cancelled);
    this.pending.clear();
  }
}

const page = {
  engine: null,        // the worker that holds the file read
  generation: 0,       // counts the workers started: a panel's analysis lives in one
  file: null,          // the File chosen
  correction: kCorrection.none,
  fileRead: false,
  engineSeconds: {},   // the engine worker's own time for its last answer of each kind
  partsRead: 0,        // how the file was read: in so many parts, by part workers,
  readByPartWorkers: 0, // and so many of its samples taken from them
  lastAnalysedR0: "",  // as typed, for the name of a specific-sample report
  samplesEngine: null, // the worker of a specific-sample run
  r0ListFirst: 0,      // the first index of the R0 list shown
  r0ListTotal: 0,
  downloads: [],       // blob: URLs of the specific-sample report, revoked when replaced
};

function show(element, visible) {
  element.hidden = !visible;
}

function busy() {
  return document.body.dataset.state === "busy";
}

function setBusy(isBusy) {
  document.body.dataset.state = isBusy ? "busy" : "ready";
  for (const id of ["file-input", "analyse-button", "rank-low", "rank-high", "rank-button"]) {
    $(id).disabled = isBusy;
  }
  $("drop-zone").classList.toggle("disabled", isBusy);
}

function showError(id, text) {
  $(id).textContent = text || "";
  show($(id), Boolean(text));
}

function showFileError(title, message) {
  $("file-error-title").textContent = title || "";
  $("file-error-message").textContent = message || "";
  show($("file-error"), Boolean(title || message));
}

function showProgress(progress) {
  const bar = $("busy-bar");
  $("busy-label").textContent = progress.pass;
  bar.max = progress.total > 0 ? progress.total : 1;
  bar.value = Math.min(progress.done, bar.max);
}

function startEngine() {
  page.engine = new EngineWorker(showProgress, {readsFiles: true});
  page.generation++;
  page.engine.ready.then(() => setBusy(false), (failure) => {
    showFileError("The engine could not start in this browser.", failure.message);
  });
}

// Runs one request of the file's worker with the progress bar and Cancel
// shown; resolves with the worker's reply, or null when cancelled.
async function withProgress(label, request, fields, file) {
  setBusy(true);
  $("busy-label").textContent = label;
  $("busy-bar").removeAttribute("value");
  show($("busy"), true);
  try {
    return await page.engine.request(request, fields, file);
  } catch (failure) {
    if (failure.cancelled) return null;
    return {answer: {ok: false, failure: {kind: "internal", message: failure.message}}, files: []};
  } finally {
    show($("busy"), false);
    setBusy(false);
  }
}

// A quick request of the file's worker (a page of a list or table): its
// answer, or a failure when the worker was ended meanwhile.
async function quickRequest(request, fields) {
  try {
    return (await page.engine.request(request, fields)).answer;
  } catch (failure) {
    return {ok: false, failure: {kind: failure.cancelled ? "cancelled" : "internal",
                                 message: failure.message}};
  }
}

function cancelRun() {
  page.engine.end();
  page.fileRead = false;
  startEngine();
}

function element(name, attributes = {}, text) {
  const made = document.createElement(name);
  for (const [key, value] of Object.entries(attributes)) {
    if (key === "className") made.className = value;
    else made.setAttribute(key, value);
  }
  if (text !== undefined) made.textContent = text;
  return made;
}

function count(value) {
  return value.toLocaleString("en");
}

// A button that analyses an R0 of the file.
function r0Button(r0, rank) {
  const use = element("button", {type: "button", className: "link",
                                 "aria-label": `Analyse R0 ${r0.text}`}, r0.text);
  use.addEventListener("click", () => analyse(r0.text, rank));
  return use;
}

// A link that downloads bytes under a name; `urls` collects its blob: URL.
function downloadItem(name, blob, urls) {
  const url = URL.createObjectURL(blob);
  urls.push(url);
  const link = element("a", {href: url, download: name}, name);
  const item = element("li");
  item.append(link, element("span", {className: "size"}, ` ${count(blob.size)} bytes`));
  return item;
}

// --- the file -------------------------------------------------------------

function forgetFile() {
  page.fileRead = false;
  page.lastAnalysedR0 = "";
  for (const url of page.downloads) URL.revokeObjectURL(url);
  page.downloads = [];
  for (const panel of [...$("analyses").children]) closeAnalysis(panel, false);
  for (const id of ["r0-section", "a5-section", "samples-section", "samples-result",
                    "condition-question"]) {
    show($(id), false);
  }
  showFileError("", "");
  for (const id of ["a5-error", "samples-error", "r0-list-error"]) showError(id, "");
  $("rank-note").textContent = "";
  $("r0-list-box").open = false;
}

async function chooseFile(file) {
  if (!file || busy()) return;
  forgetFile();
  page.file = file;
  page.correction = kCorrection.none;
  $("file-status").textContent = `Opening ${file.name}…`;
  const reply = await withProgress("Opening the file", "condition_line", {}, file);
  if (!reply) return cancelled("Opening cancelled.");
  const answer = reply.answer;
  if (!answer.ok) {
    $("file-status").textContent = `${file.name} was not read.`;
    const title = file.size === 0 ? `${file.name} is empty: it is no bootstrap record file.`
                                  : `${file.name} is not a bootstrap record file that Korvex A5 can read.`;
    return showFileError(title, answer.failure.message);
  }
  if (!answer.accepted) {
    $("condition-found").textContent = answer.condition;
    $("file-status").textContent = `${file.name}: its condition line needs your choice.`;
    show($("condition-question"), true);
    $("condition-with-mating").focus();
    return;
  }
  return readFile(kCorrection.none);
}

function cancelled(text) {
  $("file-status").textContent = `${text} Choose a file to start again.`;
}

async function readFile(correction, {quiet = false} = {}) {
  show($("condition-question"), false);
  page.correction = correction;
  const name = page.file.name;
  $("file-status").textContent = `Reading ${name}…`;
  const reply = await withProgress("Reading the file", "read", {correction}, page.file);
  if (!reply) {
    forgetFile();
    return cancelled(`Reading ${name} was cancelled.`);
  }
  const answer = reply.answer;
  if (!answer.ok) {
    $("file-status").textContent = `${name} was not read.`;
    return showFileError(`${name} could not be read.`, answer.failure.message);
  }
  page.fileRead = true;
  page.partsRead = answer.parts;
  page.readByPartWorkers = answer.read_by_part_workers;
  const time = reply.seconds >= 0.1 ? ` in ${reply.seconds.toFixed(1)} s` : "";
  $("file-status").textContent = `${name} read${time}.`;
  if (quiet) return;
  showSummary(answer.summary);
  $("r0-heading").focus();
}

function showSummary(file) {
  const [summary, lambdas] = file.rates;
  $("fact-file").textContent = file.file;
  $("fact-b").textContent = count(file.life_tables);
  $("fact-n").textContent = file.sample_size;
  $("fact-different-r0s").textContent = count(summary.different);
  $("fact-different-lambdas").textContent = count(lambdas.different);
  const holder = $("file-histogram");
  holder.replaceChildren(histogramPicture(summary.histogram, null));
  const body = $("r0-summary");
  body.replaceChildren();
  const rows = [["Smallest", summary.smallest, ""]];
  for (const ranked of summary.ranks || []) rows.push([`Rank ${ranked.rank}`, ranked, ranked.rank]);
  rows.push(["Largest", summary.largest, ""]);
  for (const [label, value, rank] of rows) {
    const row = element("tr");
    const r0 = element("td");
    const tables = element("td", {className: "number"});
    if (value) {
      r0.append(r0Button(value.value, rank));
      tables.textContent = count(value.life_tables);
    }
    row.append(element("th", {scope: "row"}, label), r0, tables);
    body.append(row);
  }
  page.r0ListTotal = summary.different;
  page.r0ListFirst = 0;
  $("r0-list-near").value = "";
  $("r0-list").replaceChildren();
  const low = (summary.ranks || [])[0];
  $("r0-input").value = "";
  $("r0-input").placeholder = low ? `for example ${low.value.text}` : "";
  for (const id of ["r0-section", "a5-section", "samples-section"]) show($(id), true);
}

// --- the list of the file's R0s -------------------------------------------

async function showR0List(first, near = "") {
  if (!page.fileRead) return;
  showError("r0-list-error", "");
  const answer = await quickRequest("value_list", {rate: "r0", first, count: kR0ListRows, near});
  if (!answer.ok) {
    if (answer.failure.kind !== "cancelled") showError("r0-list-error", answer.failure.message);
    return;
  }
  page.r0ListFirst = answer.first;
  page.r0ListTotal = answer.total;
  const body = $("r0-list");
  body.replaceChildren();
  let focus = null;
  for (const value of answer.values) {
    const row = element("tr");
    const use = r0Button(value.value, "");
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
    body.append(row);
  }
  const last = answer.first + answer.values.length;
  $("r0-list-caption").textContent = answer.total === 0 ? "The file holds no R0."
      : `R0s ${count(answer.first + 1)} to ${count(last)} of ${count(answer.total)} different R0s`;
  $("r0-list-first").disabled = $("r0-list-previous").disabled = answer.first === 0;
  $("r0-list-next").disabled = $("r0-list-last").disabled = last >= answer.total;
  if (focus) focus.focus();
}

// --- the A5 analyses ------------------------------------------------------

async function takeRank(rank) {
  if (!page.fileRead || busy()) return;
  showError("a5-error", "");
  // Busy from the click: right after a read the engine is still counting
  // what every analysis needs, and the rank waits for that.
  const reply = await withProgress("Analysing", "value_at_rank", {rate: "r0", rank});
  if (!reply) return readAgainAfterCancel();
  const answer = reply.answer;
  if (!answer.ok) return showError("a5-error", answer.failure.message);
  const ranked = answer.ranked;
  $("rank-note").textContent = `R0 at rank ${ranked.rank}: ${ranked.value.text} ` +
    `(position ${count(ranked.position)}, ${count(ranked.life_tables)} life tables with it).`;
  return analyse(ranked.value.text, ranked.rank);
}

// Cancel ended the worker, which dropped the file: it is read again as it
// was, and the panels shown ask the new worker for their analyses again.
function readAgainAfterCancel() {
  $("rank-note").textContent = "The analysis was cancelled.";
  return readFile(page.correction, {quiet: true});
}

async function analyse(r0Text, rank = "") {
  if (!page.fileRead || busy()) return;
  $("r0-input").value = r0Text;
  showError("a5-error", "");
  const reply = await withProgress("Analysing", "analyse",
                                   {rate: "r0", value: r0Text, rank, rows: kGroupRows});
  if (!reply) return readAgainAfterCancel();
  const answer = reply.answer;
  if (!answer.ok) return showError("a5-error", answer.failure.message);
  page.lastAnalysedR0 = r0Text;
  const panel = showAnalysis(answer, reply.files);
  panel.querySelector(".analysis-title").focus();
}

function closeAnalysis(panel, tellEngine = true) {
  for (const url of panel.analysis.urls) URL.revokeObjectURL(url);
  if (tellEngine && panel.analysis.generation === page.generation) {
    quickRequest("forget_analysis", {analysis: panel.analysis.id});
  }
  panel.remove();
}

function showAnalysis(answer, files) {
  const panel = $("analysis-template").content.firstElementChild.cloneNode(true);
  panel.analysis = {id: answer.analysis, generation: page.generation, r0: answer.specific.text,
                    rank: answer.rank, column: "group", descending: false, first: 0, urls: []};
  const title = `R0 ${answer.specific.text}` + (answer.rank ? ` (rank ${answer.rank})` : "");
  const heading = panel.querySelector(".analysis-title");
  heading.textContent = title;
  heading.id = `analysis-${page.generation}-${answer.analysis}`;
  panel.setAttribute("aria-labelledby", heading.id);
  const close = panel.querySelector(".close-analysis");
  close.setAttribute("aria-label", `Close the analysis of ${title}`);
  close.addEventListener("click", () => {
    const next = panel.nextElementSibling || panel.previousElementSibling;
    closeAnalysis(panel);
    (next ? next.querySelector(".analysis-title") : $("r0-input")).focus();
  });
  panel.querySelector(".final-message").textContent = answer.final_message;
  showFigures(panel.querySelector(".figures-body"), answer.figures);
  const nearest = panel.querySelector(".nearest-list");
  for (const near of answer.nearest) {
    const item = element("li");
    item.append(r0Button(near.value, ""), ` (${count(near.life_tables)})`);
    nearest.append(item);
  }
  show(panel.querySelector(".nearest"), answer.nearest.length > 0);
  const picture = histogramPicture(answer.histogram, answer.specific);
  panel.querySelector(".analysis-histogram").append(picture);
  setUpGroupTable(panel);
  showGroups(panel, answer.life_tables);
  $("analyses").prepend(panel);
  offerAnalysisDownloads(panel, answer, files, picture);
  return panel;
}

function showFigures(body, figures) {
  for (const [key, label, meaning] of kFigures) {
    const row = element("tr", {"data-figure": key});
    const head = element("th", {scope: "row"}, label);
    head.append(element("span", {className: "meaning"}, meaning));
    row.append(head, element("td", {className: "number"}, figures[key].text));
    body.append(row);
  }
}

// --- the table of different life tables ------------------------------------

function setUpGroupTable(panel) {
  const head = panel.querySelector("table.groups thead tr");
  for (const [column, label, numeric] of kGroupColumns) {
    const sort = element("button", {type: "button", className: "sort", "data-column": column},
                         label);
    sort.addEventListener("click", () => {
      const state = panel.analysis;
      const descending = state.column === column ? !state.descending : false;
      loadGroups(panel, column, descending, 0);
    });
    const cell = element("th", {scope: "col", "aria-sort": column === "group" ? "ascending" : "none"});
    if (numeric) cell.className = "number";
    cell.append(sort);
    head.append(cell);
  }
  panel.querySelector(".groups-previous").addEventListener("click", () => {
    const state = panel.analysis;
    loadGroups(panel, state.column, state.descending, Math.max(0, state.first - kGroupRows));
  });
  panel.querySelector(".groups-next").addEventListener("click", () => {
    const state = panel.analysis;
    loadGroups(panel, state.column, state.descending, state.first + kGroupRows);
  });
  panel.querySelector(".pager").setAttribute("aria-label", "Pages of the table of different life tables");
}

// Asks the engine for rows of the panel's table. An analysis made by a
// worker that was ended since (a cancelled run) is made again first.
async function loadGroups(panel, column, descending, first) {
  const state = panel.analysis;
  const error = panel.querySelector(".groups-error");
  show(error, false);
  let answer = null;
  if (state.generation === page.generation) {
    answer = await quickRequest("life_tables", {analysis: state.id, column, descending, first,
                                                count: kGroupRows});
  }
  if (!answer || (!answer.ok && answer.failure.kind === "unknown-analysis")) {
    if (busy() || !page.fileRead) return;
    const again = await withProgress("Analysing again", "analyse",
                                     {rate: "r0", value: state.r0, rank: state.rank, rows: 0});
    if (!again || !again.answer.ok) return;
    state.id = again.answer.analysis;
    state.generation = page.generation;
    answer = await quickRequest("life_tables", {analysis: state.id, column, descending, first,
                                                count: kGroupRows});
  }
  if (!answer.ok) {
    error.textContent = answer.failure.message;
    show(error, answer.failure.kind !== "cancelled");
    return;
  }
  showGroups(panel, answer);
}

function showGroups(panel, table) {
  const state = panel.analysis;
  state.column = table.sorted_by;
  state.descending = table.descending;
  state.first = table.first;
  for (const cell of panel.querySelectorAll("table.groups thead th")) {
    const sorted = cell.firstElementChild.dataset.column === table.sorted_by;
    cell.setAttribute("aria-sort", sorted ? (table.descending ? "descending" : "ascending") : "none");
  }
  const body = panel.querySelector("table.groups tbody");
  body.replaceChildren();
  for (const row of table.rows) {
    const line = element("tr");
    for (const text of [count(row.group), count(row.first_sample), count(row.tally), row.r0.text,
                        row.lambda.text, row.coefficient.text]) {
      line.append(element("td", {className: "number"}, text));
    }
    line.append(element("td", {className: "composition"}, row.composition));
    body.append(line);
  }
  const last = table.first + table.rows.length;
  panel.querySelector(".life-tables-title").textContent =
      `The ${count(table.total)} different life tables`;
  panel.querySelector(".groups-place").textContent = table.total === 0 ? "No life table has this R0."
      : `Rows ${count(table.first + 1)} to ${count(last)} of ${count(table.total)}`;
  panel.querySelector(".groups-previous").disabled = table.first === 0;
  panel.querySelector(".groups-next").disabled = last >= table.total;
}

// --- downloads ---------------------------------------------------------------

async function offerAnalysisDownloads(panel, answer, files, picture) {
  const list = panel.querySelector(".downloads");
  const urls = panel.analysis.urls;
  const bundle = files.map((file) => ({name: file.name, bytes: file.bytes}));
  for (const file of files) {
    const type = file.name.endsWith(".json") ? "application/json"
               : file.name.endsWith(".csv") ? "text/csv" : "text/plain";
    list.append(downloadItem(file.name, new Blob([file.bytes], {type}), urls));
  }
  const svgText = pictureText(picture);
  const svgBytes = new TextEncoder().encode(svgText);
  list.append(downloadItem(answer.picture_names.svg, new Blob([svgBytes], {type: "image/svg+xml"}),
                           urls));
  bundle.push({name: answer.picture_names.svg, bytes: svgBytes});
  try {
    const png = await pictureAsPng(svgText);
    list.append(downloadItem(answer.picture_names.png, png, urls));
    bundle.push({name: answer.picture_names.png, bytes: new Uint8Array(await png.arrayBuffer())});
  } catch (failure) {
    list.append(element("li", {className: "warning"},
                        `The PNG picture could not be drawn in this browser (${failure.message}).`));
  }
  const all = downloadItem(answer.bundle_name, zipArchive(bundle), urls);
  all.classList.add("all");
  all.firstElementChild.textContent = `${answer.bundle_name} (all of them)`;
  list.append(all);
}

// --- the histogram, drawn from the engine's bins ---------------------------

const kSvg = "http://www.w3.org/2000/svg";
// The picture's size, and its frame of bars inside it.
const kPlot = {width: 720, height: 420, left: 70, right: 20, top: 64, bottom: 52};
// Presentation attributes rather than the page's style sheet, so that the
// downloaded SVG and PNG look as the page does.
const kInk = {text: "#1d2a33", muted: "#5b6b76", bar: "#8cc5cc", marked: "#d9480f",
              grid: "#e3e9ec", font: "system-ui, 'Segoe UI', Roboto, 'Liberation Sans', Arial, sans-serif"};

function svg(name, attributes, text) {
  const made = document.createElementNS(kSvg, name);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, value);
  if (text !== undefined) made.textContent = text;
  return made;
}

// The engine's histogram as an SVG element; specificR0 null for none.
function histogramPicture(histogram, specificR0) {
  const picture = svg("svg", {viewBox: `0 0 ${kPlot.width} ${kPlot.height}`,
                              width: kPlot.width, height: kPlot.height, role: "img",
                              "font-family": kInk.font, class: "histogram-picture"});
  const label = [histogram.title, histogram.subtitle, ...histogram.notes].join(". ");
  picture.setAttribute("aria-label", label);
  picture.append(svg("title", {}, label));
  picture.append(svg("rect", {x: 0, y: 0, width: kPlot.width, height: kPlot.height, fill: "#ffffff"}));
  picture.append(svg("text", {x: kPlot.width / 2, y: 24, "text-anchor": "middle", "font-size": 16,
                              "font-weight": 600, fill: kInk.text}, histogram.title));
  picture.append(svg("text", {x: kPlot.width / 2, y: 44, "text-anchor": "middle", "font-size": 13,
                              fill: kInk.muted}, histogram.subtitle));
  const bins = histogram.bins;
  const width = kPlot.width - kPlot.left - kPlot.right;
  const height = kPlot.height - kPlot.top - kPlot.bottom;
  if (bins.length > 0) {
    const low = bins[0].low;
    const high = bins[bins.length - 1].high;
    const countTicks = histogram.count_ticks;
    const top = Math.max(histogram.tallest,
                         countTicks.length ? countTicks[countTicks.length - 1].value : 0, 1);
    const x = (value) => kPlot.left + (value - low) / (high - low || 1) * width;
    const y = (tables) => kPlot.top + height - tables / top * height;
    for (const tick of countTicks) {
      picture.append(svg("line", {x1: kPlot.left, x2: kPlot.width - kPlot.right, y1: y(tick.value),
                                  y2: y(tick.value), stroke: kInk.grid}));
      picture.append(svg("text", {x: kPlot.left - 6, y: y(tick.value) + 4, "text-anchor": "end",
                                  "font-size": 12, fill: kInk.muted}, tick.text));
    }
    bins.forEach((bin, index) => {
      const marked = index === histogram.marked_bin;
      const bar = svg("rect", {x: x(bin.low) + 0.5, y: y(bin.life_tables),
                               width: Math.max(x(bin.high) - x(bin.low) - 1, 1),
                               height: y(0) - y(bin.life_tables),
                               fill: marked ? kInk.marked : kInk.bar,
                               class: marked ? "bar marked" : "bar"});
      bar.append(svg("title", {}, `${bin.life_tables} life tables`));
      picture.append(bar);
    });
    picture.append(svg("line", {x1: kPlot.left, x2: kPlot.width - kPlot.right, y1: y(0), y2: y(0),
                                stroke: kInk.text}));
    for (const tick of histogram.value_ticks) {
      picture.append(svg("line", {x1: x(tick.value), x2: x(tick.value), y1: y(0), y2: y(0) + 5,
                                  stroke: kInk.text}));
      picture.append(svg("text", {x: x(tick.value), y: y(0) + 19, "text-anchor": "middle",
                                  "font-size": 12, fill: kInk.muted}, tick.text));
    }
    if (specificR0 && histogram.marked_bin !== null) {
      const at = x(specificR0.value);
      picture.append(svg("line", {x1: at, x2: at, y1: kPlot.top, y2: y(0), stroke: kInk.marked,
                                  "stroke-width": 2, "stroke-dasharray": "5 3"}));
    }
  }
  drawNotes(picture, histogram.notes);
  picture.append(svg("text", {x: kPlot.left + width / 2, y: kPlot.height - 10, "text-anchor": "middle",
                              "font-size": 13, fill: kInk.text}, "R0 (net reproductive rate)"));
  const middle = kPlot.top + height / 2;
  picture.append(svg("text", {x: 16, y: middle, "text-anchor": "middle", "font-size": 13,
                              fill: kInk.text, transform: `rotate(-90 16 ${middle})`},
                     "Bootstrap life tables"));
  return picture;
}

// The engine's notes, top right inside the frame; the first names the
// specific R0, in the colour of its mark.
function drawNotes(picture, notes) {
  if (notes.length === 0) return;
  const lineHeight = 17;
  // Wide enough for the longest note at about 7 pixels a character.
  const boxWidth = Math.min(kPlot.width - kPlot.left - kPlot.right - 12,
                            16 + 7 * Math.max(...notes.map((note) => note.length)));
  const left = kPlot.width - kPlot.right - boxWidth - 6;
  picture.append(svg("rect", {x: left, y: kPlot.top + 4, width: boxWidth,
                              height: notes.length * lineHeight + 10, fill: "#ffffff",
                              "fill-opacity": 0.9, stroke: kInk.grid}));
  notes.forEach((note, index) => {
    picture.append(svg("text", {x: left + 8, y: kPlot.top + 20 + index * lineHeight, "font-size": 13,
                                fill: index === 0 ? kInk.marked : kInk.text}, note));
  });
}

function pictureText(picture) {
  return '<?xml version="1.0" encoding="UTF-8"?>\n' +
         new XMLSerializer().serializeToString(picture) + "\n";
}

// The SVG drawn at twice its size into a canvas, as PNG. The picture comes
// in as a data: URL, which the page's policy allows for images.
function pictureAsPng(svgText) {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => {
      const scale = 2;
      const canvas = document.createElement("canvas");
      canvas.width = kPlot.width * scale;
      canvas.height = kPlot.height * scale;
      const context = canvas.getContext("2d");
      context.scale(scale, scale);
      context.drawImage(image, 0, 0, kPlot.width, kPlot.height);
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("no PNG"))), "image/png");
    };
    image.onerror = () => reject(new Error("the SVG could not be drawn"));
    const bytes = new TextEncoder().encode(svgText);
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    image.src = "data:image/svg+xml;base64," + btoa(binary);
  });
}

// --- specific samples ------------------------------------------------------

async function computeSamples() {
  if (!page.file || page.samplesEngine) return;
  showError("samples-error", "");
  show($("samples-result"), false);
  const bar = $("samples-bar");
  bar.removeAttribute("value");
  show($("samples-busy"), true);
  $("samples-button").disabled = true;
  // A run of its own worker: cancelling it leaves the file read as it is.
  const engine = new EngineWorker((progress) => {
    bar.max = progress.total > 0 ? progress.total : 1;
    bar.value = Math.min(progress.done, bar.max);
  });
  page.samplesEngine = engine;
  let reply = null;
  try {
    reply = await engine.request("specific_samples", {numbers: $("samples-input").value,
                                                      last_r0: page.lastAnalysedR0,
                                                      correction: page.correction}, page.file);
  } catch (failure) {
    if (!failure.cancelled) showError("samples-error", failure.message);
  } finally {
    engine.end();
    page.samplesEngine = null;
    show($("samples-busy"), false);
    $("samples-button").disabled = false;
  }
  if (!reply) return;
  const answer = reply.answer;
  if (!answer.ok) return showError("samples-error", answer.failure.message);
  const body = $("samples-table");
  body.replaceChildren();
  for (const found of answer.found) {
    const row = element("tr");
    for (const text of [count(found.sample), found.coefficient.text, found.r0.text,
                        found.lambda.text]) {
      row.append(element("td", {className: "number"}, text));
    }
    body.append(row);
  }
  $("samples-missing").textContent = answer.missing || "";
  show($("samples-missing"), Boolean(answer.missing));
  for (const url of page.downloads) URL.revokeObjectURL(url);
  page.downloads = [];
  const list = $("samples-reports");
  list.replaceChildren();
  for (const file of reply.files) {
    list.append(downloadItem(file.name, new Blob([file.bytes], {type: "text/plain"}),
                             page.downloads));
  }
  show($("samples-result"), true);
}

function cancelSamples() {
  if (page.samplesEngine) page.samplesEngine.end();
}

// --- wiring ----------------------------------------------------------------

function wireFile() {
  $("file-input").addEventListener("change", (event) => {
    chooseFile(event.target.files[0]);
    event.target.value = "";
  });
  const zone = $("drop-zone");
  zone.tabIndex = 0;
  zone.addEventListener("keydown", (event) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      $("file-input").click();
    }
  });
  for (const type of ["dragenter", "dragover"]) {
    zone.addEventListener(type, (event) => {
      event.preventDefault();
      zone.classList.add("dragging");
    });
  }
  zone.addEventListener("dragleave", () => zone.classList.remove("dragging"));
  zone.addEventListener("drop", (event) => {
    event.preventDefault();
    zone.classList.remove("dragging");
    chooseFile(event.dataTransfer.files[0]);
  });
  // A file dropped beside the zone is not opened by the browser in place of the page.
  window.addEventListener("dragover", (event) => event.preventDefault());
  window.addEventListener("drop", (event) => event.preventDefault());

  $("cancel-button").addEventListener("click", () => cancelRun());
  $("condition-with-mating").addEventListener("click", () => readFile(kCorrection.withMating));
  $("condition-without-mating").addEventListener("click",
                                                () => readFile(kCorrection.withoutMating));
  $("condition-cancel").addEventListener("click", () => {
    show($("condition-question"), false);
    $("file-status").textContent = `${page.file.name} was not read. Correct its third line, ` +
      "then choose it again.";
    $("drop-zone").focus();
  });
}

function wireChoices() {
  $("a5-form").addEventListener("submit", (event) => {
    event.preventDefault();
    analyse($("r0-input").value);
  });
  for (const id of ["rank-low", "rank-high"]) {
    $(id).addEventListener("click", () => takeRank($(id).dataset.rank));
  }
  $("rank-form").addEventListener("submit", (event) => {
    event.preventDefault();
    takeRank($("rank-input").value);
  });
  $("r0-list-box").addEventListener("toggle", () => {
    if ($("r0-list-box").open && $("r0-list").children.length === 0) showR0List(0);
  });
  $("r0-list-form").addEventListener("submit", (event) => {
    event.preventDefault();
    showR0List(0, $("r0-list-near").value);
  });
  $("r0-list-first").addEventListener("click", () => showR0List(0));
  $("r0-list-previous").addEventListener("click",
                                         () => showR0List(Math.max(0, page.r0ListFirst - kR0ListRows)));
  $("r0-list-next").addEventListener("click", () => showR0List(page.r0ListFirst + kR0ListRows));
  $("r0-list-last").addEventListener("click",
                                     () => showR0List(Math.max(0, page.r0ListTotal - kR0ListRows)));
  $("samples-form").addEventListener("submit", (event) => {
    event.preventDefault();
    computeSamples();
  });
  $("samples-cancel").addEventListener("click", cancelSamples);
}

wireFile();
wireChoices();
setBusy(true);
startEngine();
