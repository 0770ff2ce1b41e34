// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's worker. bundle_page.py puts it after emscripten's module
// (createKorvexEngine) and the wasm bytes (KORVEX_WASM_BASE64), and the page
// starts it from a Blob: a browser refuses a worker's script from file://.
//
// The page sends one request at a time: {id, request, fields, file}. The
// worker passes it on to the engine as it comes (korvex_request), with the
// path of `file`, when there is one, as the field "path"; it knows one
// request itself, "read", which reads a large file in parts. It answers
// {id, type: "answer", answer, files, seconds}, where answer is the engine's
// JSON and files the reports it wrote, taken out of the worker's memory.
// While the engine works it posts {type: "progress", pass, label, done,
// total}: the pass by the engine's name and its label for the user.
//
// The same script runs in the part workers that the engine's worker starts
// to read a large file: each reads one part with a copy of the engine of its
// own and hands its rows over (see readParts below).
"use strict";

// The chosen file is mounted read-only at /picked (WORKERFS reads slices of
// the File, no copy) and linked into kWork, an in-memory folder, where the
// engine writes the reports beside it. The reports' names follow a rule that
// counts the code points of the data file's whole path; kWork is as long as
// the folders where files usually lie (35 code points or more), so that the
// page names the reports as the desktop program and korvex-cli do there.
// The engine leaves the folder out of what it reports to the page.
const kPicked = "/picked";
const kWork = "/korvex-a5/the-folder-of-the-chosen-file";
// Progress is posted at most this often, and at the end of each stage.
const kProgressEveryMs = 50;

let engine = null;
let lastProgress = {pass: "", at: 0, done: 0};

function base64Bytes(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// `pass` names one of the engine's long passes, `label` says it to the user.
function tellProgress(pass, label, done, total) {
  const now = performance.now();
  // Within a pass the bar never goes back: the sequential pass that takes
  // the parts read reports less than the parts' workers reported before it.
  if (pass === lastProgress.pass) done = Math.max(done, lastProgress.done);
  if (pass !== lastProgress.pass || done >= total || now - lastProgress.at >= kProgressEveryMs) {
    lastProgress = {pass, at: now, done};
    postMessage({type: "progress", pass, label, done, total});
  }
}

// The engine's one entry point: a request by name with its fields.
function call(request, fields = {}) {
  return JSON.parse(engine.ccall("korvex_request", "string", ["string"],
                                 [JSON.stringify({request, ...fields})]));
}

function dataPath(name) {
  return kWork + "/" + name;
}

// Mounts the File in place of the one before, clears the reports, and
// returns the path the engine reads it by.
function mount(file) {
  const FS = engine.FS;
  try {
    FS.unmount(kPicked);
  } catch (e) {
    // Nothing was mounted yet.
  }
  for (const folder of [kPicked, "/korvex-a5", kWork]) {
    if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
  }
  for (const entry of FS.readdir(kWork)) {
    if (entry !== "." && entry !== "..") FS.unlink(dataPath(entry));
  }
  FS.mount(engine.WORKERFS || FS.filesystems.WORKERFS, {files: [file]}, kPicked);
  FS.symlink(kPicked + "/" + file.name, dataPath(file.name));
  return dataPath(file.name);
}

// A few short-lived objects, which bring V8's collection of the young
// generation, and with it that of the buffers of file reads and rows just
// dropped.
function collectSoon() {
  let garbage = null;
  for (let i = 0; i < 20000; i++) garbage = {previous: garbage};
}

// Each read of the File is an ArrayBuffer that FileReaderSync makes and the
// wasm copies at once. A worker busy in wasm allocates hardly any JavaScript
// objects, so V8 would collect those buffers late and the tab's memory would
// swell. The engine's reads are made in pieces, each followed by a few
// short-lived objects that bring the young generation's collection in time.
// Small pieces keep the tab's peak low; a part worker takes larger ones,
// since each read of the File has a fixed cost (docs/performance.md has the
// figures).
const kReadPieceBytes = 4 << 20;
const kPartReadPieceBytes = 8 << 20;
let readPieceBytes = kReadPieceBytes;

// The File can no longer be read once it was changed, moved or removed after
// it was chosen: FileReaderSync throws. The engine gets it as any read that
// fails (EIO), so that it reports which file and where, as korvex-cli
// does; thrown on, the error would leave the engine's calls undone halfway.
const kInputOutputError = 29;  // EIO, as emscripten numbers it

function readInPieces(fileSystem) {
  const read = fileSystem.stream_ops.read;
  fileSystem.stream_ops.read = function (stream, buffer, offset, length, position) {
    const fed = partFeed ? partFeed.take(buffer, offset, length, position) : 0;
    if (fed > 0) return fed;
    let done = 0;
    try {
      while (done < length) {
        const piece = Math.min(length - done, readPieceBytes);
        const got = read.call(this, stream, buffer, offset + done, piece, position + done);
        if (got <= 0) break;
        done += got;
        collectSoon();
      }
    } catch (e) {
      if (e instanceof engine.FS.ErrnoError) throw e;
      throw new engine.FS.ErrnoError(kInputOutputError);
    }
    return done;
  };
}

// A part's worker reads its part from the File's stream, which hands the
// bytes over for less work of the browser than reads of slices. The
// engine cannot wait for a stream, so it reads what has come and pauses
// where the bytes may run short (korvex_part_store); meanwhile the worker
// takes more. Bytes the stream has not brought (or dropped) are read as
// slices, so what the engine reads never depends on the stream.
class PartFeed {
  constructor(file, begin) {
    this.reader = file.slice(begin).stream().getReader();
    this.chunks = [];       // what came and was not yet read, in order
    this.start = begin;     // where the first of them begins in the file
    this.available = begin; // where the last of them ends
    this.ended = false;     // the stream brought the file's last byte
  }

  // Takes bytes from the stream until they reach `offset`, or the file's end.
  async takeUpTo(offset) {
    while (!this.ended && this.available < offset) {
      const {done, value} = await this.reader.read();
      if (done) {
        this.ended = true;
      } else {
        this.chunks.push(value);
        this.available += value.length;
      }
    }
  }

  // The bytes the engine may read at once, as it is given them: -1, all.
  availableToEngine() {
    return this.ended ? -1 : this.available;
  }

  // Copies what came of the `length` bytes at `position` into buffer at
  // `offset`, and says how many; the engine reads on from there, so what
  // came before it is dropped.
  take(buffer, offset, length, position) {
    while (this.chunks.length && this.start + this.chunks[0].length <= position) {
      this.start += this.chunks.shift().length;
    }
    let copied = 0;
    let chunkStart = this.start;
    for (const chunk of this.chunks) {
      if (copied === length) break;
      const from = position + copied - chunkStart;
      if (from < 0) break;
      const count = Math.min(chunk.length - from, length - copied);
      buffer.set(chunk.subarray(from, from + count), offset + copied);
      copied += count;
      chunkStart += chunk.length;
    }
    return copied;
  }

  // Stops the stream; a stream that failed has nothing more to say.
  end() {
    this.reader.cancel().catch(() => {});
    this.chunks = [];
  }
}

// The stream a part's worker reads; null in the engine's worker.
let partFeed = null;
// How far a part's worker lets the stream run ahead of the engine.
const kFeedAheadBytes = 4 << 20;

// The reports an answer names, as bytes to hand to the page; each is removed
// from the worker's memory once taken.
function takeReports(answer) {
  const files = [];
  for (const report of (answer.ok && answer.reports) || []) {
    if (!engine.FS.analyzePath(report.path).exists) continue;
    const bytes = engine.FS.readFile(report.path);
    engine.FS.unlink(report.path);
    files.push({name: report.name, bytes});
  }
  return files;
}

// Workers that read the parts of a large file at once: one a core and one
// more, but no more than three. The engine's worker only places the rows
// they hand over. A part worker waits for the stream about as long as it
// parses (see PartFeed), and a third worker parses meanwhile; a fourth only
// adds memory. With one core the engine's worker reads alone.
const kCores = navigator.hardwareConcurrency || 2;
const kPartWorkers = kCores < 2 ? 0 : Math.min(kCores + 1, 3);

// Places rows that part `k`'s worker handed over where the engine says they
// go in the record set; false when the engine refuses them. Their buffers are
// garbage then, left to V8 (freeing them at once with
// ArrayBuffer.prototype.transfer holds the tab's memory higher).
function placeRows(k, rows) {
  const at = call("part_rows", {part: k, first_sample: rows.firstSample, count: rows.count});
  if (at.ok) {
    engine.HEAPU8.set(new Uint8Array(rows.individuals), at.individuals);
    engine.HEAPF64.set(new Float64Array(rows.r0s), at.r0s / 8);
    engine.HEAPF64.set(new Float64Array(rows.lambdas), at.lambdas / 8);
  }
  collectSoon();
  return at.ok;
}

// The part workers' script (this script), and the part workers started for
// the next read: a worker takes a noticeable time to start, so they are started
// before a file is chosen (when this worker starts, and again when a file is
// opened after a read), not once the read has begun.
let partScript = null;
let spareWorkers = [];

function startPartWorkers() {
  if (!partScript || spareWorkers.length || kPartWorkers < 2) return;
  const url = URL.createObjectURL(partScript);
  for (let k = 0; k < kPartWorkers; k++) spareWorkers.push(new Worker(url));
  URL.revokeObjectURL(url);
}

function takePartWorkers() {
  startPartWorkers();
  const workers = spareWorkers;
  spareWorkers = [];
  return workers;
}

// Reads the parts of a large file (header.parts), each with one of
// `workers`, and resolves with what each stored, [[stored, stop], ...]. As
// the engine's threads do (file_parts.h): each worker reads its part's first
// label; once all have, the engine says below which row each stores; then
// each reads its samples and hands them over in batches, which go straight
// into the record set. A worker is ended as soon as it has answered. A part
// whose worker fails counts as read by none: the sequential pass reads it.
function readParts(file, workers, header) {
  const parts = header.parts;
  const firstLabels = parts.map(() => null);
  const stored = parts.map(() => null);
  const refused = parts.map(() => false);
  const read = parts.map(() => 0);
  return new Promise((resolve) => {
    let answered = 0;
    const finish = (k, result) => {
      if (stored[k]) return;
      stored[k] = refused[k] ? [0, 0] : result;
      workers[k].terminate();
      if (++answered === parts.length) resolve(stored);
    };
    const labelRead = (k, label) => {
      if (firstLabels[k]) return;
      firstLabels[k] = label;
      if (!firstLabels.every(Boolean)) return;
      const limits = call("limit_part_rows", {first_labels: firstLabels});
      workers.forEach((worker, j) => {
        if (stored[j]) return;
        if (limits.ok && limits.last_rows[j] > 0) {
          worker.postMessage({type: "store", lastRow: limits.last_rows[j]});
        } else {
          finish(j, [0, 0]);
        }
      });
    };
    workers.forEach((worker, k) => {
      const fail = () => {
        refused[k] = true;
        labelRead(k, [0, 0]);
        finish(k, [0, 0]);
      };
      worker.onmessage = (event) => {
        const message = event.data;
        try {
          if (message.type === "first-label") {
            labelRead(k, [message.firstSample, message.firstLabel]);
          } else if (message.type === "rows") {
            if (!placeRows(k, message)) refused[k] = true;
          } else if (message.type === "progress") {
            read[k] = message.done;
            tellProgress(message.pass, message.label,
                         parts[0].begin + read.reduce((a, b) => a + b, 0), file.size);
          } else if (message.type === "stored") {
            finish(k, [message.stored, message.stop]);
          } else if (message.type === "failed") {
            fail();
          }
        } catch (e) {
          fail();
        }
      };
      worker.onerror = (event) => {
        event.preventDefault();
        fail();
      };
      worker.postMessage({type: "part", file, samples: header.samples,
                          sampleSize: header.sample_size, begin: parts[k].begin,
                          end: parts[k].end});
    });
  });
}

// Requests without an answer. To the engine's worker: {type: "prepare",
// script} gives the part workers' script. To a part's worker: {type:
// "part"} reads the first label, then {type: "store"} the samples (see
// readParts).
const silentHandlers = {
  prepare(request) {
    partScript = request.script;
    startPartWorkers();
  },
  async part(request) {
    readPieceBytes = kPartReadPieceBytes;
    const path = mount(request.file);
    partFeed = new PartFeed(request.file, request.begin);
    await partFeed.takeUpTo(request.begin + kFeedAheadBytes);
    const label = call("part_first_label", {path, samples: request.samples,
                                            sample_size: request.sampleSize,
                                            begin: request.begin, end: request.end});
    postMessage({type: "first-label", firstSample: label.first_sample,
                 firstLabel: label.first_label});
  },
  async store(request) {
    let result = null;
    for (;;) {
      result = call("part_store", {last_row: request.lastRow,
                                   available: partFeed.availableToEngine()});
      if (!result.paused) break;
      await partFeed.takeUpTo(partFeed.available + kFeedAheadBytes);
    }
    partFeed.end();
    postMessage({type: "stored", stored: result.stored, stop: result.stop});
  },
};

// A part's worker hands its rows over as they are read, out of the engine's
// memory, which then takes the next batch.
function handOverRows(firstSample, count, individuals, individualBytes, r0s, lambdas) {
  const rows = {
    type: "rows", firstSample, count,
    individuals: engine.HEAPU8.slice(individuals, individuals + individualBytes).buffer,
    r0s: engine.HEAPF64.slice(r0s / 8, r0s / 8 + count).buffer,
    lambdas: engine.HEAPF64.slice(lambdas / 8, lambdas / 8 + count).buffer,
  };
  postMessage(rows, [rows.individuals, rows.r0s, rows.lambdas]);
}

// A large file is read in parts by workers of their own (readParts); a file
// too small to share is read here alone.
async function readFile(request) {
  const path = mount(request.file);
  const workers = takePartWorkers();
  const header = call("read_header", {path, correction: request.fields.correction,
                                      readers: workers.length});
  for (const idle of workers.splice(header.ok ? header.parts.length : 0)) idle.terminate();
  if (!header.ok) return header;
  const stored = header.parts.length ? await readParts(request.file, workers, header) : [];
  return call("read_samples", {stored});
}

// Any other request goes to the engine as it is; a file that comes with it
// is mounted first and named by its path.
function passOn(request) {
  const fields = {...request.fields};
  if (request.file) {
    // A file just chosen is read next: the part workers get ready meanwhile.
    startPartWorkers();
    fields.path = mount(request.file);
  }
  return call(request.request, fields);
}

async function answer(request) {
  const start = performance.now();
  lastProgress = {pass: "", at: 0, done: 0};
  let result;
  try {
    result = request.request === "read" ? await readFile(request) : passOn(request);
  } catch (e) {
    result = {ok: false, failure: {kind: "internal", message: String(e && e.message || e)}};
  }
  const files = takeReports(result);
  postMessage({id: request.id, type: "answer", answer: result, files,
               seconds: (performance.now() - start) / 1000},
              files.map((file) => file.bytes.buffer));
  // While the page shows the file just read, the engine counts what every
  // A5 analysis of it needs; a request that comes meanwhile waits for it.
  if (request.request === "read" && result.ok) {
    collectSoon();  // the rows handed over by the part workers, first
    try {
      call("prepare_sums");
    } catch (e) {
      // Left to the analysis, which reports what went wrong; a request that
      // threw here would stop every request after it.
    }
  }
}

const ready = createKorvexEngine({
  wasmBinary: base64Bytes(KORVEX_WASM_BASE64),
  tellProgress,
  handOverRows,
  print: () => {},
  printErr: () => {},
}).then((module) => {
  engine = module;
  readInPieces(engine.WORKERFS || engine.FS.filesystems.WORKERFS);
  postMessage({type: "ready"});
});

// One request after another, each done before the next begins.
// A request without an answer that fails (in a part's worker: the File can
// no longer be read, say) is answered as "failed", so that the part is read
// by the engine's worker, which reports what went wrong; unanswered, the read
// would wait for it for ever.
let queue = ready;
onmessage = (event) => {
  const request = event.data;
  const silent = request.type && silentHandlers[request.type];
  queue = queue.then(silent ? async () => {
    try {
      await silent(request);
    } catch (e) {
      postMessage({type: "failed"});
    }
  } : () => answer(request));
};
