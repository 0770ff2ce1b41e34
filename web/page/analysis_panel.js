// SPDX-License-Identifier: GPL-3.0-or-later
// The panel of one A5 analysis: its figures, the nearest values when no life
// table has the one asked for, the engine's picture, its table of different
// life tables and its downloads.

import {count, element, panelParts, show} from "./elements.js";
import {offerAnalysisFiles, pictureElement} from "./downloads.js";
import {LifeTableTable} from "./life_table_table.js";

// The figures in the order shown, each with what it means, for a rate named
// `name`.
function figureRows(name) {
  return [
    ["S", "Observed count (S)", `bootstrap life tables whose ${name} is the specific ${name}`],
    ["H", "Expected count (H = G × B)", "life tables expected to have it, from the coefficients"],
    ["different_life_tables", "Different life tables",
     "different compositions among those life tables"],
    ["G", "G = D / C", `probability of the specific ${name} within this bootstrap`],
    ["F", "F = D / A", `probability of the specific ${name} among all compositions`],
    ["E", "E = C / A", "probability of this bootstrap's compositions among all compositions"],
    ["D", "D", `sum of the coefficients of the different life tables with the specific ${name}`],
    ["C", "C", "sum of the multinomial coefficients of the different compositions of all samples"],
    ["A", "A = nⁿ", "sum of the coefficients of every possible composition"],
  ];
}

// A button that analyses a value of the file.
export function valueButton(name, value, onChoose) {
  const use = element("button", {type: "button", className: "link",
                                 "aria-label": `Analyse ${name} ${value.text}`}, value.text);
  use.addEventListener("click", () => onChoose(value.text));
  return use;
}

export class AnalysisPanel {
  // `context`: generation(), the workers started so far, of which this
  // analysis lives in one; engine(), the worker that holds the file;
  // analyseAgain(rate, value, rank), which resolves with a new analysis's
  // answer or null; analyse(value), which analyses another value of the
  // rate; closed(panel), once the panel is gone; input, the rate's box,
  // which takes the focus when the last panel closes.
  constructor(template, answer, files, context) {
    this.context = context;
    this.id = answer.analysis;
    this.generation = context.generation();
    this.rate = answer.rate;
    this.value = answer.specific.text;
    this.rank = answer.rank;
    this.urls = [];
    this.root = template.content.firstElementChild.cloneNode(true);
    const parts = panelParts(this.root);
    this.parts = parts;
    const name = this.rate.name;
    const title = `${name} ${this.value}` + (this.rank ? ` (rank ${this.rank})` : "");
    parts.title.textContent = title;
    parts.title.id = `analysis-${this.generation}-${this.id}`;
    this.root.setAttribute("aria-labelledby", parts.title.id);
    parts.close.setAttribute("aria-label", `Close the analysis of ${title}`);
    parts.close.addEventListener("click", () => {
      const next = this.root.nextElementSibling || this.root.previousElementSibling;
      this.close();
      (next ? next.querySelector(".analysis-title") : context.input).focus();
    });
    parts.finalMessage.textContent = answer.final_message;
    this.showFigures(answer.figures);
    parts.nearestWords.textContent = `No bootstrap life table has this ${name}. The nearest ` +
      `${this.rate.plural} of the file (life tables); choose one to analyse it:`;
    for (const near of answer.nearest) {
      const item = element("li");
      item.append(valueButton(name, near.value, context.analyse),
                  ` (${count(near.life_tables)})`);
      parts.nearestList.append(item);
    }
    show(parts.nearest, answer.nearest.length > 0);
    const picture = files.find((file) => file.name === answer.picture);
    const svgText = picture ? new TextDecoder().decode(picture.bytes) : "";
    if (picture) parts.picture.append(pictureElement(svgText));
    this.table = new LifeTableTable(parts, (fields) => this.askRows(fields), name);
    this.table.show(answer.life_tables);
    this.downloads = offerAnalysisFiles(parts.downloads, files, svgText, answer.png_name,
                                        answer.bundle_name, this.urls);
  }

  // The value's place in the table of every value of its rate: the rows
  // around it (the engine's answer to every_value_rows near the value), its
  // own row marked, so that its S and H stand beside its neighbours'.
  showPlace(around) {
    const parts = this.parts;
    show(parts.place, Boolean(around && around.rows.length));
    if (!around || !around.rows.length) return;
    const {name, plural} = this.rate;
    parts.placeTitle.textContent = `Its place among every ${name} of the file`;
    parts.placeWords.textContent = around.exact
      ? `The ${plural} beside ${this.value} in the table of every ${name}: is its S as far ` +
        "from its H as theirs are?"
      : `No life table has this ${name}; the ${plural} nearest to it in the table of every ${name}.`;
    parts.placeValue.textContent = name;
    parts.placeRows.replaceChildren();
    for (const row of around.rows) {
      const line = element("tr");
      const value = element("td", {className: "number"});
      value.append(valueButton(name, row.value, this.context.analyse));
      line.append(value, element("td", {className: "number"}, count(row.S)),
                  element("td", {className: "number"}, row.H.text));
      if (around.exact && row.index === around.nearest_index) {
        line.className = "marked";
        line.setAttribute("aria-current", "true");
      }
      parts.placeRows.append(line);
    }
  }

  // Where the picture is wider than its frame (a narrow window), the frame
  // scrolls to the specific value's mark. Call once the panel is shown.
  showMark() {
    const frame = this.parts.picture;
    const picture = frame.querySelector("svg");
    const mark = picture && picture.querySelector("g[stroke-dasharray] line");
    if (!mark || frame.scrollWidth <= frame.clientWidth) return;
    const scale = picture.getBoundingClientRect().width / picture.viewBox.baseVal.width;
    frame.scrollLeft = mark.x1.baseVal.value * scale - frame.clientWidth / 2;
  }

  showFigures(figures) {
    for (const [key, label, meaning] of figureRows(this.rate.name)) {
      const row = element("tr", {"data-figure": key});
      const head = element("th", {scope: "row"}, label);
      head.append(element("span", {className: "meaning"}, meaning));
      row.append(head, element("td", {className: "number"}, figures[key].text));
      this.parts.figures.append(row);
    }
  }

  // Rows of the table from the engine. An analysis made by a worker that was
  // ended since (a cancelled run) is made again first.
  async askRows(fields) {
    const context = this.context;
    const ask = () => context.engine().answer("life_tables", {analysis: this.id, ...fields});
    let answer = this.generation === context.generation() ? await ask() : null;
    if (!answer || (!answer.ok && answer.failure.kind === "unknown-analysis")) {
      const again = await context.analyseAgain(this.rate.key, this.value, this.rank);
      if (!again) return null;
      this.id = again.analysis;
      this.generation = context.generation();
      answer = await ask();
    }
    return answer;
  }

  // Drops the panel; the engine forgets its analysis unless the worker that
  // held it was ended.
  close({tellEngine = true} = {}) {
    for (const url of this.urls) URL.revokeObjectURL(url);
    if (tellEngine && this.generation === this.context.generation()) {
      this.context.engine().answer("forget_analysis", {analysis: this.id});
    }
    this.root.remove();
    this.context.closed(this);
  }
}
