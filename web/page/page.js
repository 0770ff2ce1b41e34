// SPDX-License-Identifier: GPL-3.0-or-later
// The page: passes the user's choices to the engine's worker and shows its
// answers. Every number, rank, picture, table row and report comes from the
// engine; the page only lays them out and packs the engine's files for
// download. The other scripts each do one job: elements.js finds the
// elements, engine_client.js talks to the worker, file_summary.js shows the
// file, every_value_view.js the tables of every value, rate_analyses.js and
// analysis_panel.js the analyses,
// life_table_table.js their tables, downloads.js their files, samples.js the
// specific samples.

import {count, pageElements, show} from "./elements.js";
import {EngineWorker} from "./engine_client.js";
import {showFileSummary} from "./file_summary.js";
import {RateAnalysesView} from "./rate_analyses.js";
import {EveryValueView, kEveryRows} from "./every_value_view.js";
import {SamplesView} from "./samples.js";
import {kGroupRows} from "./life_table_table.js";

// The condition-line choices, as the engine names them.
const kCorrection = {none: "none", withMating: "with-mating", withoutMating: "without-mating"};

const elements = pageElements();

const page = {
  engine: null,         // the worker that holds the file read
  nextEngine: null,     // a fresh worker, ready for the next file
  generation: 0,        // counts the workers started: a panel's analysis lives in one
  file: null,           // the File chosen
  correction: kCorrection.none,
  fileRead: false,
  engineSeconds: {},    // the worker's own time for its last answer of each request
  partsRead: 0,         // how the file was read: in so many parts, by part workers,
  readByPartWorkers: 0, // and so many of its samples taken from them
  lastAnalysedR0: "",   // as typed, for the name of a specific-sample report
  analyses: new Map(),  // each rate's column of analyses, by the rate's key
  everyValues: new Map(), // each rate's table of every value, by the rate's key
  everyRunning: null,   // the table whose pass the worker runs, if any
};

// Rows of the table of every value shown around an analysed value.
const kPlaceRows = 7;

// --- busy and ready ------------------------------------------------------------

function busy() {
  return document.body.dataset.state === "busy";
}

// Busy, every control marked data-busy-disables is disabled, and the page's
// style dims what it names (page.css).
function setBusy(isBusy) {
  document.body.dataset.state = isBusy ? "busy" : "ready";
  for (const control of document.querySelectorAll("[data-busy-disables]")) {
    control.disabled = isBusy;
  }
}

function showProgress(progress) {
  if (page.everyRunning) page.everyRunning.showProgress(progress);
  elements.busyLabel.textContent = progress.label;
  const bar = elements.busyBar;
  bar.max = progress.total > 0 ? progress.total : 1;
  bar.value = Math.min(progress.done, bar.max);
}

function newEngine() {
  return new EngineWorker(elements.workerScript.textContent, showProgress, {readsFiles: true});
}

// A worker's memory only grows: each file is read by a fresh worker, and the
// one that held the file before is ended with all it held. The page starts
// the next one while it shows a file, so that it is ready when the next file
// is chosen.
function startEngine() {
  if (page.engine) page.engine.end();
  page.engine = page.nextEngine || newEngine();
  page.nextEngine = null;
  page.generation++;
  // The page turns ready when its first worker is; a later worker is
  // started within a run, which says when it is done.
  const first = page.generation === 1;
  page.engine.ready.then(() => {
    if (first) setBusy(false);
  }, (failure) => {
    showFileError("The engine could not start in this browser.", failure.message);
  });
}

// The next worker starts once this one has done what it does after a read
// (see engine_worker.js) and the page has been idle a while, so that its
// start takes no processor from an analysis asked for at once.
const kNextEngineAfterMs = 2000;

function startNextEngine() {
  const engine = page.engine;
  const later = () => setTimeout(() => {
    if (engine !== page.engine || page.nextEngine) return;
    if (busy() || page.everyRunning) return later();
    page.nextEngine = newEngine();
  }, kNextEngineAfterMs);
  engine.answer("prepare_sums").then(later);
}

async function withProgress(label, request, fields, file) {
  setBusy(true);
  elements.busyLabel.textContent = label;
  elements.busyBar.removeAttribute("value");
  show(elements.busy, true);
  try {
    const reply = await page.engine.request(request, fields, file);
    page.engineSeconds[request] = reply.seconds;
    return reply;
  } catch (failure) {
    if (failure.cancelled) return null;
    return {answer: {ok: false, failure: {kind: "internal", message: failure.message}},
            files: []};
  } finally {
    show(elements.busy, false);
    setBusy(false);
  }
}

function cancelRun() {
  page.fileRead = false;
  startEngine();
}

// --- the file -------------------------------------------------------------------

function showFileError(title, message) {
  elements.fileErrorTitle.textContent = title || "";
  elements.fileErrorMessage.textContent = message || "";
  show(elements.fileError, Boolean(title || message));
}

function forgetFile() {
  page.fileRead = false;
  page.lastAnalysedR0 = "";
  for (const view of page.analyses.values()) view.closeAll();
  for (const view of page.everyValues.values()) view.forget();
  page.everyValues = new Map();
  samples.forget();
  for (const section of [elements.ratesSection, elements.everySection, elements.a5Section, elements.samplesSection,
                         elements.samplesResult, elements.conditionQuestion]) {
    show(section, false);
  }
  showFileError("", "");
  show(elements.samplesError, false);
}

async function chooseFile(file) {
  if (!file || busy()) return;
  forgetFile();
  if (page.file) startEngine();
  page.file = file;
  page.correction = kCorrection.none;
  elements.fileStatus.textContent = `Opening ${file.name}…`;
  const reply = await withProgress("Opening the file", "condition_line", {}, file);
  if (!reply) return cancelled("Opening cancelled.");
  const answer = reply.answer;
  if (!answer.ok) {
    elements.fileStatus.textContent = `${file.name} was not read.`;
    const title = file.size === 0
        ? `${file.name} is empty: it is no bootstrap record file.`
        : `${file.name} is not a bootstrap record file that Korvex A5 can read.`;
    return showFileError(title, answer.failure.message);
  }
  if (!answer.accepted) {
    elements.conditionFound.textContent = answer.condition;
    elements.fileStatus.textContent = `${file.name}: its condition line needs your choice.`;
    show(elements.conditionQuestion, true);
    elements.conditionWithMating.focus();
    return;
  }
  return readFile(kCorrection.none);
}

function cancelled(text) {
  elements.fileStatus.textContent = `${text} Choose a file to start again.`;
}

async function readFile(correction, {quiet = false} = {}) {
  show(elements.conditionQuestion, false);
  page.correction = correction;
  const name = page.file.name;
  elements.fileStatus.textContent = `Reading ${name}…`;
  const reply = await withProgress("Reading the file", "read", {correction}, page.file);
  if (!reply) {
    forgetFile();
    return cancelled(`Reading ${name} was cancelled.`);
  }
  const answer = reply.answer;
  if (!answer.ok) {
    elements.fileStatus.textContent = `${name} was not read.`;
    return showFileError(`${name} could not be read.`, answer.failure.message);
  }
  page.fileRead = true;
  startNextEngine();
  page.partsRead = answer.parts;
  page.readByPartWorkers = answer.read_by_part_workers;
  const time = reply.seconds >= 0.1 ? ` in ${reply.seconds.toFixed(1)} s` : "";
  elements.fileStatus.textContent = `${name} read${time}.`;
  if (quiet) return computeEveryValues({shownBefore: true});
  showFileSummary(elements, answer.summary, () => page.engine, analyse);
  showAnalysisColumns(answer.summary);
  showEveryValues(answer.summary);
  show(elements.samplesSection, true);
  elements.ratesHeading.focus();
  computeEveryValues();
}

// --- every value of each rate ---------------------------------------------------

const everyValueContext = {
  generation: () => page.generation,
  engine: () => page.engine,
  compute: computeEveryValue,
  cancel: cancelEveryValue,
  csv: (rate) => withProgress("Writing the table", "every_value_csv", {rate}),
};

function showEveryValues(file) {
  page.everyValues = new Map(file.rates.map((summary) => [summary.rate.key, new EveryValueView(
    elements.everyValueTemplate, summary.rate,
    {...everyValueContext, analyse: (value) => analyse(summary.rate.key, value, "")})]));
  elements.everyValues.replaceChildren(...[...page.everyValues.values()].map((view) => view.root));
  show(elements.everySection, true);
}

// The table of every value of a rate: a pass over every sample, run after
// the read has shown the file. The page stays usable meanwhile; the pass
// shows its progress in its own panel, and its Cancel ends the worker as any
// run's does. Its reply, or null.
async function computeEveryValue(rate) {
  const view = page.everyValues.get(rate);
  if (!view || !page.fileRead || page.everyRunning) return null;
  view.computing();
  page.everyRunning = view;
  let reply = null;
  let failure = null;
  try {
    reply = await page.engine.request("every_value", {rate, rows: kEveryRows});
  } catch (thrown) {
    failure = thrown.cancelled ? "The table was cancelled." : thrown.message;
  } finally {
    page.everyRunning = null;
  }
  if (!reply) {
    view.stopped(failure);
    return null;
  }
  if (!reply.answer.ok) {
    view.stopped(reply.answer.failure.message);
    return null;
  }
  view.show(reply);
  page.analyses.get(rate).placeAll();
  return reply;
}

// Cancel in a table's panel, while the page is otherwise idle: the worker is
// ended and the file read again, as after any cancelled run.
function cancelEveryValue() {
  if (busy()) return;
  cancelRun();
  readFile(page.correction, {quiet: true});
}

// Each rate's table in turn; after one that was cancelled or failed, the
// others wait for the user to ask for them. After a file read again (a
// cancelled run), only the tables shown before are computed again.
async function computeEveryValues({shownBefore = false} = {}) {
  const views = [...page.everyValues.values()].filter((view) => !shownBefore || view.shown());
  for (const [k, view] of views.entries()) {
    if (!(await computeEveryValue(view.rate.key))) {
      for (const waiting of views.slice(k + 1)) waiting.stopped("");
      return;
    }
  }
}

async function rowsAround(rate, value) {
  const view = page.everyValues.get(rate);
  return view ? view.rowsAround(value, kPlaceRows) : null;
}

// --- the A5 analyses -------------------------------------------------------------

const actions = {
  analyse,
  takeRank,
  rowsAround,
  panelContext: {
    generation: () => page.generation,
    engine: () => page.engine,
    analyseAgain,
  },
};

function showAnalysisColumns(file) {
  page.analyses = new Map(file.rates.map((summary) => [
    summary.rate.key, new RateAnalysesView(elements, summary, actions)]));
  elements.rateAnalyses.replaceChildren(...[...page.analyses.values()].map((view) => view.root));
  setBusy(busy());
  show(elements.a5Section, true);
}

async function takeRank(rate, rank) {
  const view = page.analyses.get(rate);
  if (!page.fileRead || busy()) return;
  view.showError("");
  // Busy from the click: right after a read the engine is still counting
  // what every analysis needs, and the rank waits for that.
  const reply = await withProgress("Analysing", "value_at_rank", {rate, rank});
  if (!reply) return readAgainAfterCancel(view);
  const answer = reply.answer;
  if (!answer.ok) return view.showError(answer.failure.message);
  const ranked = answer.ranked;
  view.note(`${view.rate.name} at rank ${ranked.rank}: ${ranked.value.text} ` +
            `(position ${count(ranked.position)}, ${count(ranked.life_tables)} life tables with it).`);
  return analyse(rate, ranked.value.text, ranked.rank);
}

// Cancel ended the worker, which dropped the file: it is read again as it
// was, and the panels shown ask the new worker for their analyses again.
function readAgainAfterCancel(view) {
  view.note("The analysis was cancelled.");
  return readFile(page.correction, {quiet: true});
}

async function analyse(rate, value, rank = "") {
  const view = page.analyses.get(rate);
  if (!page.fileRead || busy()) return;
  view.parts.input.value = value;
  view.showError("");
  const reply = await withProgress("Analysing", "analyse", {rate, value, rank, rows: kGroupRows});
  if (!reply) return readAgainAfterCancel(view);
  const answer = reply.answer;
  if (!answer.ok) return view.showError(answer.failure.message);
  if (rate === "r0") page.lastAnalysedR0 = value;
  const panel = view.addPanel(answer, reply.files);
  panel.parts.title.focus();
}

// An analysis again, for a panel whose worker was ended: its answer, or null.
async function analyseAgain(rate, value, rank) {
  if (busy() || !page.fileRead) return null;
  const again = await withProgress("Analysing again", "analyse", {rate, value, rank, rows: 0});
  return again && again.answer.ok ? again.answer : null;
}

// --- specific samples -------------------------------------------------------------

const samples = new SamplesView(elements, () => ({
  file: page.file, correction: page.correction, lastR0: page.lastAnalysedR0}));

// --- wiring -------------------------------------------------------------------------

function wireFile() {
  elements.fileInput.addEventListener("change", (event) => {
    chooseFile(event.target.files[0]);
    event.target.value = "";
  });
  const zone = elements.dropZone;
  zone.tabIndex = 0;
  zone.addEventListener("keydown", (event) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      elements.fileInput.click();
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

  elements.cancel.addEventListener("click", () => cancelRun());
  elements.conditionWithMating.addEventListener("click",
                                                () => readFile(kCorrection.withMating));
  elements.conditionWithoutMating.addEventListener("click",
                                                   () => readFile(kCorrection.withoutMating));
  elements.conditionCancel.addEventListener("click", () => {
    show(elements.conditionQuestion, false);
    elements.fileStatus.textContent = `${page.file.name} was not read. Correct its third line, ` +
      "then choose it again.";
    elements.dropZone.focus();
  });
}

wireFile();
setBusy(true);
startEngine();
