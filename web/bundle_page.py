#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes korvex-a5.html: one file that holds the page's markup, style and
scripts (the modules of MODULES, joined into one script), and the engine's
worker (emscripten's module, the wasm bytes in base64, and engine_worker.js),
so that it opens from disk and from any web server and requests nothing.

The page's modules say what they take from each other with import and
export; a module may import only from those before it in MODULES. Joined,
their import lines go and their exports become plain declarations of the
one script, so no two modules may declare the same name at their top level.

The page's Content-Security-Policy names the one inline script and style by
their hashes, allows wasm to be compiled and workers from blob: URLs, and
nothing else: no request can leave the page.

--readme is where the page's link to the README's explanation of the figures
goes: beside the page in the source tree, in /usr/share/doc where the Debian
package installs both.
"""
import argparse
import base64
import hashlib
import html
import pathlib
import re
import sys


# The README's section on the figures, as a text fragment: browsers that
# follow it scroll there, in the plain text of README.md as well; others open
# the README at its top.
README_FIGURES = "#:~:text=The%20figures%20of%20an%20A5%20analysis"


# The page's modules, each after those it imports from.
MODULES = ["zip.js", "elements.js", "engine_client.js", "downloads.js", "life_table_table.js",
           "analysis_panel.js", "every_value_view.js",
           "file_summary.js", "rate_analyses.js", "samples.js", "page.js"]

IMPORT = re.compile(r'^import \{[^}]*\} from "\./([a-z_]+\.js)";\n', re.M)
TOP_LEVEL_NAME = re.compile(r"^(?:export )?(?:async )?(?:function\*? |class |const |let )([A-Za-z_$][\w$]*)",
                            re.M)


def joined_modules(page_dir):
    """The modules as one script."""
    texts = []
    declared = {}
    for index, name in enumerate(MODULES):
        text = (page_dir / name).read_text(encoding="utf-8")
        for imported in IMPORT.findall(text):
            if imported not in MODULES[:index]:
                fail(f"{name} imports from {imported}, which does not come before it in MODULES")
        text = IMPORT.sub("", text)
        for declaration in TOP_LEVEL_NAME.findall(text):
            if declaration in declared:
                fail(f"{name} and {declared[declaration]} both declare {declaration}")
            declared[declaration] = name
        text = re.sub(r"^export ", "", text, flags=re.M)
        if re.search(r"^(import|export)\b", text, re.M):
            fail(f"{name} has an import or export that bundle_page.py cannot join")
        texts.append(text)
    return '"use strict";\n' + "".join(texts)


def csp_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def fail(message):
    print("bundle_page.py: " + message, file=sys.stderr)
    sys.exit(1)


def checked_script_text(name, text):
    # Inside <script> the HTML parser ends at "</script" and takes "<!--" as
    # the start of an escape; neither may appear in what is put there.
    for marker in ("</script", "<!--"):
        if marker in text.lower():
            fail(f"{name} holds {marker!r}, which would end its <script> element early")
    return text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True, type=pathlib.Path)
    parser.add_argument("--engine-js", required=True, type=pathlib.Path)
    parser.add_argument("--engine-wasm", required=True, type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--readme", required=True, help="the README's URL, from the page")
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()

    template = (args.page_dir / "korvex-a5.html").read_text(encoding="utf-8")
    style = (args.page_dir / "page.css").read_text(encoding="utf-8")
    script = checked_script_text("the page's scripts", joined_modules(args.page_dir))
    wasm = base64.b64encode(args.engine_wasm.read_bytes()).decode("ascii")
    worker = checked_script_text(
        "the worker",
        args.engine_js.read_text(encoding="utf-8")
        + f'\nconst KORVEX_WASM_BASE64 = "{wasm}";\n'
        + (args.page_dir / "engine_worker.js").read_text(encoding="utf-8"),
    )

    policy = "; ".join([
        "default-src 'none'",
        f"script-src {csp_hash(script)} 'wasm-unsafe-eval'",
        f"style-src {csp_hash(style)}",
        "worker-src blob:",
        "img-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    parts = {
        "@POLICY@": policy,
        "@VERSION@": args.version,
        "@README_FIGURES@": html.escape(args.readme + README_FIGURES, quote=True),
        "/*@STYLE@*/": style,
        "/*@SCRIPT@*/": script,
        "/*@WORKER@*/": worker,
    }
    for placeholder in parts:
        wanted = template.count(placeholder) >= 1 if placeholder == "@VERSION@" else (
            template.count(placeholder) == 1)
        if not wanted:
            fail(f"the template must hold {placeholder} (once, but for the version)")
    page = re.sub("|".join(re.escape(p) for p in parts), lambda m: parts[m.group(0)], template)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    temporary = args.out.with_suffix(".tmp")
    temporary.write_text(page, encoding="utf-8")
    temporary.replace(args.out)


if __name__ == "__main__":
    main()
