// SPDX-License-Identifier: GPL-3.0-or-later
// A rate's column of A5 analyses: its box for a value, its ranks, and the
// panels of its analyses, the newest first.

import {copyWithParts, showError} from "./elements.js";
import {AnalysisPanel} from "./analysis_panel.js";

export class RateAnalysesView {
  // `summary`: the engine's summary of the rate; `actions`: analyse(rate,
  // value, rank), takeRank(rate, rank) and rowsAround(rate, value) (the rows
  // of the table of every value around it, or null) of the page, and the
  // context that each panel needs (see AnalysisPanel).
  constructor(elements, summary, actions) {
    const {root, parts} = copyWithParts(elements.rateAnalysesTemplate, summary.rate.key);
    this.root = root;
    this.parts = parts;
    this.rate = summary.rate;
    this.actions = actions;
    this.panelTemplate = elements.analysisTemplate;
    this.panels = [];
    const {key, name, plural} = this.rate;
    parts.analysesHeading.textContent = `The ${plural}`;
    parts.inputLabel.textContent = `Specific ${name}`;
    parts.rankLabel.textContent = `or the ${name} at rank`;
    parts.rankLow.setAttribute("aria-describedby", parts.rankLabel.id);
    parts.rankHigh.setAttribute("aria-describedby", parts.rankLabel.id);
    const low = (summary.ranks || [])[0];
    parts.input.placeholder = low ? `for example ${low.value.text}` : "";
    parts.form.addEventListener("submit", (event) => {
      event.preventDefault();
      actions.analyse(key, parts.input.value, "");
    });
    for (const button of [parts.rankLow, parts.rankHigh]) {
      button.addEventListener("click", () => actions.takeRank(key, button.dataset.rank));
    }
    parts.rankForm.addEventListener("submit", (event) => {
      event.preventDefault();
      actions.takeRank(key, parts.rankInput.value);
    });
  }

  showError(text) {
    showError(this.parts.error, text);
  }

  note(text) {
    this.parts.rankNote.textContent = text;
  }

  // A new panel for an analysis's answer, first in the column.
  addPanel(answer, files) {
    const context = {...this.actions.panelContext, input: this.parts.input,
                     analyse: (value) => this.actions.analyse(this.rate.key, value, ""),
                     closed: (panel) => { this.panels = this.panels.filter((p) => p !== panel); }};
    const panel = new AnalysisPanel(this.panelTemplate, answer, files, context);
    this.panels.unshift(panel);
    this.parts.analyses.prepend(panel.root);
    panel.showMark();
    this.place(panel);
    return panel;
  }

  // A panel's place in the table of every value, once that table is there.
  async place(panel) {
    panel.showPlace(await this.actions.rowsAround(this.rate.key, panel.value));
  }

  placeAll() {
    for (const panel of this.panels) this.place(panel);
  }

  closeAll() {
    for (const panel of [...this.panels]) panel.close({tellEngine: false});
  }
}
