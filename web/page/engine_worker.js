// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's worker. bundle_page.py puts it after emscripten's module
// (createKorvexEngine) and the wasm bytes (KORVEX_WASM_BASE64), and the page
// starts it from a Blob: a browser refuses a worker's script from file://.
//
// The page sends one request at a time: {id, type, ...}. The worker answers
// {id, type: "answer", answer, files, seconds}, where answer is the engine's
// JSON and files the reports it wrote, taken out of the worker's memory.
// While the engine works it posts {type: "progress", stage, done, total}.
"use strict";

// The chosen file is mounted read-only at /picked (WORKERFS reads slices of
// the File, no copy) and linked into kWork, an in-memory folder, where the
// engine writes the reports beside it. The reports' names follow a rule that
// counts the code points of the data file's whole path; kWork is as long as
// the folders where files usually lie (35 code points or more), so that the
// page names the reports as the desktop program and korvex-cli do there.
// The engine leaves the folder out of what it tells the page.
const kPicked = "/picked";
const kWork = "/korvex-a5/the-folder-of-the-chosen-file";
// Progress is posted at most this often, and at the end of each stage.
const kProgressEveryMs = 50;

let engine = null;
let lastProgress = {stage: -1, at: 0};

function base64Bytes(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function tellProgress(stage, done, total) {
  const now = performance.now();
  if (stage !== lastProgress.stage || done >= total || now - lastProgress.at >= kProgressEveryMs) {
    lastProgress = {stage, at: now};
    postMessage({type: "progress", stage, done, total});
  }
  // Nothing the page does can reach a running call: it stops one by ending
  // this worker.
  return true;
}

function call(name, types, args) {
  return JSON.parse(engine.ccall(name, "string", types, args));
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

// Each read of the File is an ArrayBuffer that FileReaderSync makes and the
// wasm copies at once. A worker busy in wasm allocates hardly any JavaScript
// objects, so V8 collected those buffers late, and at the largest files they
// took up to 300 MB more of the tab's memory. The engine's 16 MB reads are
// made in pieces of 4 MB, each followed by a few short-lived objects that
// bring the young generation's collection, which frees them, in time: the
// tab's peak at 2,000,002 x 72 went from 774 MB to about 440 MB (16 MB pieces:
// about 500 MB), and the read took no longer.
const kReadPieceBytes = 4 << 20;

function readInPieces(fileSystem) {
  const read = fileSystem.stream_ops.read;
  fileSystem.stream_ops.read = function (stream, buffer, offset, length, position) {
    let done = 0;
    while (done < length) {
      const piece = Math.min(length - done, kReadPieceBytes);
      const got = read.call(this, stream, buffer, offset + done, piece, position + done);
      if (got <= 0) break;
      done += got;
      let garbage = null;
      for (let i = 0; i < 20000; i++) garbage = {previous: garbage};
    }
    return done;
  };
}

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

let path = null;

const handlers = {
  open(request) {
    path = mount(request.file);
    return call("korvex_condition_line", ["string"], [path]);
  },
  read(request) {
    path = mount(request.file);
    return call("korvex_read_file", ["string", "number"], [path, request.correction]);
  },
  rank(request) {
    return call("korvex_r0_at_rank", ["string"], [request.rank]);
  },
  r0List(request) {
    return call("korvex_r0_list", ["number", "number", "string"],
                [request.first, request.count, request.near || ""]);
  },
  analyse(request) {
    return call("korvex_analyse", ["string", "string", "number"],
                [request.r0, request.rank || "", request.rows]);
  },
  lifeTables(request) {
    return call("korvex_life_tables", ["number", "string", "number", "number", "number"],
                [request.analysis, request.column, request.descending ? 1 : 0, request.first,
                 request.count]);
  },
  forget(request) {
    return call("korvex_forget_analysis", ["number"], [request.analysis]);
  },
  samples(request) {
    if (request.file) path = mount(request.file);
    return call("korvex_specific_samples", ["string", "string", "string", "number"],
                [path, request.numbers, request.lastR0, request.correction]);
  },
};

function answer(request) {
  const start = performance.now();
  lastProgress = {stage: -1, at: 0};
  let result;
  try {
    result = handlers[request.type](request);
  } catch (e) {
    result = {ok: false, failure: {kind: "internal", message: String(e && e.message || e)}};
  }
  const files = takeReports(result);
  postMessage({id: request.id, type: "answer", answer: result, files,
               seconds: (performance.now() - start) / 1000},
              files.map((file) => file.bytes.buffer));
}

const ready = createKorvexEngine({
  wasmBinary: base64Bytes(KORVEX_WASM_BASE64),
  tellProgress,
  print: () => {},
  printErr: () => {},
}).then((module) => {
  engine = module;
  readInPieces(engine.WORKERFS || engine.FS.filesystems.WORKERFS);
  postMessage({type: "ready"});
});

onmessage = (event) => {
  ready.then(() => answer(event.data));
};
