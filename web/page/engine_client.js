// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's client: one worker running the engine. request() sends one
// request by name, with its fields, and resolves with the worker's reply
// {answer, files, seconds}; progress goes to onProgress. A running request
// cannot be interrupted (the worker hears nothing until it is done), so
// cancelling ends the worker.

export class EngineWorker {
  // `script` is the worker's script as text (engine_worker.js, bundled).
  constructor(script, onProgress, {readsFiles = false} = {}) {
    const source = new Blob([script], {type: "text/javascript"});
    const url = URL.createObjectURL(source);
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    // The worker that reads files starts workers of its own from the same
    // script to read the parts of a large file, ready before a file is
    // chosen; ending it ends them too.
    if (readsFiles) this.worker.postMessage({type: "prepare", script: source});
    this.pending = new Map();
    this.nextId = 1;
    this.ready = new Promise((resolve, reject) => {
      this.worker.onmessage = (event) => {
        const message = event.data;
        if (message.type === "ready") {
          resolve();
        } else if (message.type === "progress") {
          onProgress(message);
        } else if (message.type === "answer") {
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
      this.pending.set(id, {resolve, reject});
      this.worker.postMessage({id, request, fields, file});
    });
  }

  // The answer alone, for quick requests (a page of a list or table); a
  // worker ended meanwhile gives a failure of kind "cancelled".
  async answer(request, fields = {}) {
    try {
      return (await this.request(request, fields)).answer;
    } catch (failure) {
      return {ok: false, failure: {kind: failure.cancelled ? "cancelled" : "internal",
                                   message: failure.message}};
    }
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
