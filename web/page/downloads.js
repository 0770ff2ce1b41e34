// SPDX-License-Identifier: GPL-3.0-or-later
// Downloads: the files the engine wrote, offered as links; the picture drawn
// as PNG by the browser; and a zip of them all.

import {count, element} from "./elements.js";
import {zipArchive} from "./zip.js";

const kTypes = [[".json", "application/json"], [".csv", "text/csv"], [".svg", "image/svg+xml"]];

function typeOf(name) {
  const known = kTypes.find(([ending]) => name.endsWith(ending));
  return known ? known[1] : "text/plain";
}

// A link that downloads bytes under a name; `urls` collects its blob: URL,
// for its owner to revoke.
export function downloadItem(name, blob, urls) {
  const url = URL.createObjectURL(blob);
  urls.push(url);
  const link = element("a", {href: url, download: name}, name);
  const item = element("li");
  item.append(link, element("span", {className: "size"}, ` ${count(blob.size)} bytes`));
  return item;
}

// The engine's files as links in `list`.
export function offerFiles(list, files, urls) {
  for (const file of files) {
    list.append(downloadItem(file.name, new Blob([file.bytes], {type: typeOf(file.name)}), urls));
  }
}

// The files of an analysis, its picture as PNG (`pngName`) and a zip of all
// of them (`bundleName`), as links in `list`.
export async function offerAnalysisFiles(list, files, svgText, pngName, bundleName, urls) {
  offerFiles(list, files, urls);
  const bundle = files.map((file) => ({name: file.name, bytes: file.bytes}));
  try {
    const png = await pictureAsPng(svgText);
    list.append(downloadItem(pngName, png, urls));
    bundle.push({name: pngName, bytes: new Uint8Array(await png.arrayBuffer())});
  } catch (failure) {
    list.append(element("li", {className: "warning"},
                        `The PNG picture could not be drawn in this browser (${failure.message}).`));
  }
  const all = downloadItem(bundleName, zipArchive(bundle), urls);
  all.classList.add("all");
  all.firstElementChild.textContent = `${bundleName} (all of them)`;
  list.append(all);
}

// The SVG drawn by the browser into a PNG of the picture's own size. The
// picture comes in as a data: URL, which the page's policy allows for images.
export function pictureAsPng(svgText) {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement("canvas");
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      canvas.getContext("2d").drawImage(image, 0, 0);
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

// The engine's SVG as an element of the page; its title names it.
export function pictureElement(svgText) {
  const parsed = new DOMParser().parseFromString(svgText, "image/svg+xml");
  const picture = document.importNode(parsed.documentElement, true);
  picture.setAttribute("role", "img");
  const title = picture.querySelector("title");
  if (title) picture.setAttribute("aria-label", title.textContent);
  return picture;
}
