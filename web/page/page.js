// SPDX-License-Identifier: GPL-3.0-or-later
// The page: passes the user's choices to the engine's worker and shows its
// answers. Every number, rank, bin and report comes from the engine; this
// script only lays them out.
"use strict";

const $ = (id) => document.getElementById(id);

// What each stage of the engine's progress is called (common/progress.h).
const kStageNames = [
  "Reading the file",
  "Selecting the life tables with the specific R0",
  "Composing every sample",
  "Reading forward to the samples",
];
// The condition-line choices, as the engine numbers them.
const kCorrection = {none: 0, withMating: 1, withoutMating: 2};

// The figures of an analysis in the order shown, each with what it means.
const kFigures = [
  ["S", "Observed count", "bootstrap life tables whose R0 is the specific R0"],
  ["H", "Expected count (H = G × B)", "life tables expected to have it, from the coefficients"],
  ["E", "E = C / A", "probability of this bootstrap's compositions among all compositions"],
  ["F", "F = D / A", "probability of the specific R0 among all compositions"],
  ["G", "G = D / C", "probability of the specific R0 within this bootstrap"],
  ["C", "C", "sum of the multinomial coefficients of the different compositions of all samples"],
  ["D", "D", "sum of the coefficients of the different life tables with the specific R0"],
  ["A", "A = nⁿ", "sum of the coefficients of every possible composition"],
  ["different_life_tables", "Different life tables", "different compositions among those life tables"],
];

// One worker running the engine. request() sends one request and resolves
// with the worker's answer; progress goes to onProgress. A running request
// cannot be interrupted (the worker hears nothing until it is done), so
// cancelling ends the worker.
class EngineWorker {
  constructor(onProgress) {
    const source = $("engine-worker").textContent;
    const url = URL.createObjectURL(new Blob([source], {type: "text/javascript"}));
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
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

  async request(type, fields = {}) {
    await this.ready;
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject});
      this.worker.postMessage({id, type, ...fields});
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
  file: null,          // the File chosen
  correction: kCorrection.none,
  fileRead: false,
  lastAnalysedR0: "",  // as typed, for the name of a specific-sample report
  samplesEngine: null, // the worker of a specific-sample run
  downloads: [],       // blob: URLs offered, revoked when replaced
};

function show(element, visible) {
  element.hidden = !visible;
}

function setBusy(busy) {
  document.body.dataset.state = busy ? "busy" : "ready";
  for (const id of ["file-input", "analyse-button", "rank-low", "rank-high", "rank-button"]) {
    $(id).disabled = busy;
  }
  $("drop-zone").classList.toggle("disabled", busy);
}

function showError(id, text) {
  $(id).textContent = text || "";
  show($(id), Boolean(text));
}

function showProgress(progress) {
  const bar = $("busy-bar");
  $("busy-label").textContent = kStageNames[progress.stage] || "Working";
  bar.max = progress.total > 0 ? progress.total : 1;
  bar.value = Math.min(progress.done, bar.max);
}

function startEngine() {
  page.engine = new EngineWorker(showProgress);
  page.engine.ready.then(() => setBusy(false), (failure) => {
    showError("file-error", "The engine could not start in this browser: " + failure.message);
  });
}

// Runs one request of the file's worker with the progress bar and Cancel
// shown; resolves with the engine's answer, or null when cancelled.
async function withProgress(label, type, fields) {
  setBusy(true);
  $("busy-label").textContent = label;
  $("busy-bar").removeAttribute("value");
  show($("busy"), true);
  try {
    return await page.engine.request(type, fields);
  } catch (failure) {
    if (failure.cancelled) return null;
    return {answer: {ok: false, failure: {kind: "internal", message: failure.message}}, files: []};
  } finally {
    show($("busy"), false);
    setBusy(false);
  }
}

function cancelRun() {
  page.engine.end();
  page.fileRead = false;
  startEngine();
}

function clearDownloads() {
  for (const url of page.downloads) URL.revokeObjectURL(url);
  page.downloads = [];
}

function offerDownloads(listId, files) {
  const list = $(listId);
  list.replaceChildren();
  for (const file of files) {
    const url = URL.createObjectURL(new Blob([file.bytes], {type: "text/plain"}));
    page.downloads.push(url);
    const link = document.createElement("a");
    link.href = url;
    link.download = file.name;
    link.textContent = file.name;
    const size = document.createElement("span");
    size.className = "size";
    size.textContent = ` ${file.bytes.byteLength.toLocaleString("en")} bytes`;
    const item = document.createElement("li");
    item.append(link, size);
    list.append(item);
  }
}

// --- the file -------------------------------------------------------------

function forgetFile() {
  page.fileRead = false;
  page.lastAnalysedR0 = "";
  clearDownloads();
  for (const id of ["r0-section", "a5-section", "samples-section", "a5-result",
                    "samples-result", "condition-question"]) {
    show($(id), false);
  }
  for (const id of ["file-error", "a5-error", "samples-error"]) showError(id, "");
  $("rank-note").textContent = "";
}

async function chooseFile(file) {
  if (!file) return;
  if (document.body.dataset.state === "busy") return;
  forgetFile();
  page.file = file;
  page.correction = kCorrection.none;
  $("file-status").textContent = `Opening ${file.name}…`;
  const reply = await withProgress("Opening the file", "open", {file});
  if (!reply) return cancelled("Opening cancelled.");
  const answer = reply.answer;
  if (!answer.ok) {
    $("file-status").textContent = `${file.name} could not be read.`;
    return showError("file-error", answer.failure.message);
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

async function readFile(correction) {
  show($("condition-question"), false);
  page.correction = correction;
  const name = page.file.name;
  $("file-status").textContent = `Reading ${name}…`;
  const reply = await withProgress("Reading the file", "read", {file: page.file, correction});
  if (!reply) {
    forgetFile();
    return cancelled(`Reading ${name} was cancelled.`);
  }
  const answer = reply.answer;
  if (!answer.ok) {
    $("file-status").textContent = `${name} could not be read.`;
    return showError("file-error", answer.failure.message);
  }
  page.fileRead = true;
  const time = reply.seconds >= 0.1 ? ` in ${reply.seconds.toFixed(1)} s` : "";
  $("file-status").textContent = `${name} read${time}.`;
  showSummary(answer.summary);
}

function r0Cells(row, label, value) {
  const head = document.createElement("th");
  head.scope = "row";
  head.textContent = label;
  const r0 = document.createElement("td");
  r0.className = "number";
  const count = document.createElement("td");
  count.className = "number";
  if (value) {
    const use = document.createElement("button");
    use.type = "button";
    use.className = "link";
    use.textContent = value.r0.text;
    use.title = `Analyse R0 ${value.r0.text}`;
    use.addEventListener("click", () => analyse(value.r0.text));
    r0.append(use);
    count.textContent = value.life_tables.toLocaleString("en");
  }
  row.append(head, r0, count);
}

function showSummary(summary) {
  $("fact-file").textContent = summary.file;
  $("fact-b").textContent = summary.life_tables.toLocaleString("en");
  $("fact-n").textContent = summary.sample_size;
  $("fact-different").textContent = summary.different_r0s.toLocaleString("en");
  const body = $("r0-summary");
  body.replaceChildren();
  const rows = [["Smallest", summary.smallest]];
  for (const ranked of summary.ranks || []) rows.push([`Rank ${ranked.rank}`, ranked]);
  rows.push(["Largest", summary.largest]);
  for (const [label, value] of rows) {
    const row = document.createElement("tr");
    r0Cells(row, label, value);
    body.append(row);
  }
  const low = (summary.ranks || [])[0];
  $("r0-input").value = "";
  $("r0-input").placeholder = low ? `for example ${low.r0.text}` : "";
  for (const id of ["r0-section", "a5-section", "samples-section"]) show($(id), true);
}

// --- the A5 analysis ------------------------------------------------------

async function takeRank(rank) {
  if (!page.fileRead || document.body.dataset.state === "busy") return;
  showError("a5-error", "");
  setBusy(true);
  let reply;
  try {
    reply = await page.engine.request("rank", {rank});
  } finally {
    setBusy(false);
  }
  const answer = reply.answer;
  if (!answer.ok) return showError("a5-error", answer.failure.message);
  const ranked = answer.ranked;
  $("rank-note").textContent = `R0 at rank ${ranked.rank}: ${ranked.r0.text} ` +
    `(position ${ranked.position.toLocaleString("en")}, ` +
    `${ranked.life_tables.toLocaleString("en")} life tables with it).`;
  return analyse(ranked.r0.text);
}

async function analyse(r0Text) {
  if (!page.fileRead || document.body.dataset.state === "busy") return;
  $("r0-input").value = r0Text;
  showError("a5-error", "");
  const reply = await withProgress("Analysing", "analyse", {r0: r0Text});
  if (!reply) {
    // Ending the worker dropped the file; it is read again as it was.
    $("a5-error").textContent = "";
    $("rank-note").textContent = "The analysis was cancelled.";
    return rereadAfterCancel();
  }
  const answer = reply.answer;
  if (!answer.ok) {
    show($("a5-result"), false);
    return showError("a5-error", answer.failure.message);
  }
  page.lastAnalysedR0 = r0Text;
  showAnalysis(answer, reply.files);
}

function rereadAfterCancel() {
  return readFile(page.correction);
}

function showAnalysis(answer, files) {
  $("final-message").textContent = answer.final_message;
  const body = $("figures");
  body.replaceChildren();
  for (const [key, label, meaning] of kFigures) {
    const row = document.createElement("tr");
    row.dataset.figure = key;
    const head = document.createElement("th");
    head.scope = "row";
    head.textContent = label;
    const value = document.createElement("td");
    value.className = "number";
    value.textContent = answer.figures[key].text;
    const note = document.createElement("td");
    note.className = "meaning";
    note.textContent = meaning;
    row.append(head, value, note);
    body.append(row);
  }
  const nearest = $("nearest-list");
  nearest.replaceChildren();
  for (const near of answer.nearest) {
    const item = document.createElement("li");
    const use = document.createElement("button");
    use.type = "button";
    use.className = "link";
    use.textContent = near.r0.text;
    use.addEventListener("click", () => analyse(near.r0.text));
    item.append(use, ` (${near.life_tables.toLocaleString("en")})`);
    nearest.append(item);
  }
  show($("nearest"), answer.nearest.length > 0);
  drawHistogram(answer.histogram, answer.specific_r0);
  clearDownloads();
  offerDownloads("a5-reports", files);
  show($("a5-result"), true);
}

// --- the histogram, drawn from the engine's bins ---------------------------

const kSvg = "http://www.w3.org/2000/svg";
const kPlot = {width: 640, height: 300, left: 64, right: 16, top: 16, bottom: 44};

function svg(name, attributes, text) {
  const element = document.createElementNS(kSvg, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  if (text !== undefined) element.textContent = text;
  return element;
}

function drawHistogram(histogram, specificR0) {
  const holder = $("histogram");
  holder.replaceChildren();
  const bins = histogram.bins;
  $("histogram-caption").textContent = [histogram.title, histogram.subtitle,
                                        ...histogram.notes].filter(Boolean).join(" · ");
  if (bins.length === 0) return;
  const low = bins[0].low;
  const high = bins[bins.length - 1].high;
  const countTicks = histogram.count_ticks;
  const top = Math.max(histogram.tallest,
                       countTicks.length ? countTicks[countTicks.length - 1].value : 0, 1);
  const width = kPlot.width - kPlot.left - kPlot.right;
  const height = kPlot.height - kPlot.top - kPlot.bottom;
  const x = (value) => kPlot.left + (value - low) / (high - low || 1) * width;
  const y = (count) => kPlot.top + height - count / top * height;

  const picture = svg("svg", {viewBox: `0 0 ${kPlot.width} ${kPlot.height}`, role: "img",
                              "aria-label": `Histogram of the bootstrap R0s; the specific R0 ` +
                                            `${specificR0.text} is marked.`});
  for (const tick of countTicks) {
    picture.append(svg("line", {x1: kPlot.left, x2: kPlot.width - kPlot.right,
                                y1: y(tick.value), y2: y(tick.value), class: "grid"}));
    picture.append(svg("text", {x: kPlot.left - 6, y: y(tick.value) + 4, class: "tick count"},
                       tick.text));
  }
  bins.forEach((bin, index) => {
    const marked = index === histogram.specific_r0_bin;
    const bar = svg("rect", {x: x(bin.low) + 0.5, y: y(bin.life_tables),
                             width: Math.max(x(bin.high) - x(bin.low) - 1, 1),
                             height: y(0) - y(bin.life_tables), class: marked ? "bar marked" : "bar"});
    bar.append(svg("title", {}, `${bin.life_tables} life tables`));
    picture.append(bar);
  });
  picture.append(svg("line", {x1: kPlot.left, x2: kPlot.width - kPlot.right, y1: y(0), y2: y(0),
                              class: "axis"}));
  for (const tick of histogram.r0_ticks) {
    picture.append(svg("line", {x1: x(tick.value), x2: x(tick.value), y1: y(0), y2: y(0) + 5,
                                class: "axis"}));
    picture.append(svg("text", {x: x(tick.value), y: y(0) + 19, class: "tick r0"}, tick.text));
  }
  if (specificR0.value >= low && specificR0.value <= high) {
    picture.append(svg("line", {x1: x(specificR0.value), x2: x(specificR0.value), y1: kPlot.top,
                                y2: y(0), class: "specific"}));
    picture.append(svg("text", {x: x(specificR0.value) + 4, y: kPlot.top + 10, class: "specific-label"},
                       `R0 ${specificR0.text}`));
  }
  picture.append(svg("text", {x: kPlot.left + width / 2, y: kPlot.height - 6, class: "axis-title"},
                     "bootstrap R0"));
  picture.append(svg("text", {x: 14, y: kPlot.top + height / 2, class: "axis-title vertical",
                              transform: `rotate(-90 14 ${kPlot.top + height / 2})`},
                     "life tables"));
  holder.append(picture);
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
    reply = await engine.request("samples", {file: page.file, numbers: $("samples-input").value,
                                             lastR0: page.lastAnalysedR0,
                                             correction: page.correction});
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
    const row = document.createElement("tr");
    for (const text of [found.sample.toLocaleString("en"), found.coefficient.text, found.r0.text,
                        found.lambda.text]) {
      const cell = document.createElement("td");
      cell.className = "number";
      cell.textContent = text;
      row.append(cell);
    }
    body.append(row);
  }
  $("samples-missing").textContent = answer.missing || "";
  show($("samples-missing"), Boolean(answer.missing));
  offerDownloads("samples-reports", reply.files);
  show($("samples-result"), true);
}

function cancelSamples() {
  if (page.samplesEngine) page.samplesEngine.end();
}

// --- wiring ----------------------------------------------------------------

function wire() {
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
  });
  $("a5-form").addEventListener("submit", (event) => {
    event.preventDefault();
    analyse($("r0-input").value);
  });
  for (const id of ["rank-low", "rank-high"]) {
    $(id).addEventListener("click", () => takeRank($(id).dataset.rank));
  }
  $("rank-button").addEventListener("click", () => takeRank($("rank-input").value));
  $("samples-form").addEventListener("submit", (event) => {
    event.preventDefault();
    computeSamples();
  });
  $("samples-cancel").addEventListener("click", cancelSamples);
}

wire();
setBusy(true);
startEngine();
