// SPDX-License-Identifier: GPL-3.0-or-later
// Specific samples: the coefficients of samples named by number, found by a
// worker of their own so that cancelling leaves the file read as it is.

import {count, element, show, showError} from "./elements.js";
import {EngineWorker} from "./engine_client.js";
import {offerFiles} from "./downloads.js";

export class SamplesView {
  // `request()` gives what the run takes from the page: {file, correction,
  // lastR0}.
  constructor(elements, request) {
    this.elements = elements;
    this.request = request;
    this.engine = null;
    this.urls = [];
    elements.samplesForm.addEventListener("submit", (event) => {
      event.preventDefault();
      this.compute();
    });
    elements.samplesCancel.addEventListener("click", () => {
      if (this.engine) this.engine.end();
    });
  }

  async compute() {
    const elements = this.elements;
    const {file, correction, lastR0} = this.request();
    if (!file || this.engine) return;
    showError(elements.samplesError, "");
    show(elements.samplesResult, false);
    const bar = elements.samplesBar;
    bar.removeAttribute("value");
    show(elements.samplesBusy, true);
    elements.samplesButton.disabled = true;
    this.engine = new EngineWorker(elements.workerScript.textContent, (progress) => {
      bar.max = progress.total > 0 ? progress.total : 1;
      bar.value = Math.min(progress.done, bar.max);
    });
    let reply = null;
    try {
      reply = await this.engine.request("specific_samples", {
        numbers: elements.samplesInput.value, last_r0: lastR0, correction}, file);
    } catch (failure) {
      if (!failure.cancelled) showError(elements.samplesError, failure.message);
    } finally {
      this.engine.end();
      this.engine = null;
      show(elements.samplesBusy, false);
      elements.samplesButton.disabled = false;
    }
    if (reply) this.showResult(reply);
  }

  showResult(reply) {
    const elements = this.elements;
    const answer = reply.answer;
    if (!answer.ok) return showError(elements.samplesError, answer.failure.message);
    elements.samplesTable.replaceChildren();
    for (const found of answer.found) {
      const row = element("tr");
      for (const text of [count(found.sample), found.coefficient.text, found.r0.text,
                          found.lambda.text]) {
        row.append(element("td", {className: "number"}, text));
      }
      elements.samplesTable.append(row);
    }
    // Why the run stopped, in the engine's words: a number not above the
    // one before it, a number beyond the file, or a first number 0.
    const notes = [answer.out_of_order, answer.missing,
                   answer.ended_at_once ? "A first sample number of 0 ends the run: no sample " +
                                          "is looked for and no report is written." : ""];
    elements.samplesMissing.textContent = notes.filter(Boolean).join("\n");
    show(elements.samplesMissing, notes.some(Boolean));
    this.forget();
    elements.samplesReports.replaceChildren();
    offerFiles(elements.samplesReports, reply.files, this.urls);
    show(elements.samplesResult, true);
  }

  // Drops the result of the file before.
  forget() {
    for (const url of this.urls) URL.revokeObjectURL(url);
    this.urls = [];
  }
}
