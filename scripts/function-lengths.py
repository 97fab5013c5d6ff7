#!/usr/bin/env python3
"""Prints the longest function bodies in C++ sources, longest first.

usage: scripts/function-lengths.py [--top N] [DIR_OR_FILE ...]   (default: game app, top 10)

A function's length is the number of lines from the one that opens its body to
the one that closes it. The reading is a light scan of braces, not a compiler's:
it skips comments, strings and preprocessor lines, tells namespaces and classes
from function bodies by the words before the brace, and counts a lambda as part
of the function it is written in.
"""

import argparse
import pathlib
import re
import sys

SCOPE_WORDS = re.compile(r"\b(namespace|class|struct|union|enum)\b|extern\s+\"C\"")
CONTROL_WORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof"}
CTOR_INIT = re.compile(r"\)\s*(?:noexcept\s*)?:(?!:)")


def strip_code(text):
    """The text with comments, strings, character literals and preprocessor lines
    blanked out, line breaks kept."""
    out = []
    i = 0
    n = len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[i : i + 20])
        if raw:
            end = text.find(")" + raw.group(1) + '"', i)
            end = n if end < 0 else end + len(raw.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        if c == "\n":
            line_start = True
        elif not c.isspace():
            line_start = False
        i += 1
    return "".join(out)


def function_name(header):
    depth = 0
    for k, c in enumerate(header):
        if c == "(" and depth == 0:
            before = header[:k].rstrip()
            if before.endswith("operator"):
                continue
            m = re.search(r"([~\w:<>]*operator\s*\S+|[~\w:]+)$", before)
            if m and m.group(1) not in CONTROL_WORDS:
                return m.group(1)
            return None
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
    return None


def scan(path):
    text = strip_code(path.read_text(encoding="utf-8", errors="replace"))
    found = []
    stack = []  # ("scope" | "function" | "inner" | "init", start line, name)
    header = ""
    line = 1
    for c in text:
        if c == "\n":
            line += 1
            header += " "
            continue
        in_function = any(kind == "function" for kind, _, _ in stack)
        if c == "{":
            if in_function:
                stack.append(("inner", line, None))
            elif CTOR_INIT.search(header) and re.search(r"[\w>]\s*$", header):
                stack.append(("init", line, None))
            elif SCOPE_WORDS.search(header) and "(" not in header.split("{")[0]:
                stack.append(("scope", line, None))
                header = ""
            else:
                name = function_name(header) if ")" in header and "=" not in header.split("(")[0] else None
                stack.append(("function", line, name) if name else ("scope", line, None))
                header = ""
            continue
        if c == "}":
            if not stack:
                continue
            kind, start, name = stack.pop()
            if kind == "function":
                found.append((line - start + 1, str(path), start, name))
                header = ""
            elif kind == "init":
                header += "{}"
            elif kind == "scope":
                header = ""
            continue
        if in_function:
            continue
        if c == ";":
            header = ""
        else:
            header += c
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--top", type=int, default=10)
    parser.add_argument("paths", nargs="*", default=["game", "app"])
    args = parser.parse_args()
    results = []
    for given in args.paths:
        root = pathlib.Path(given)
        files = [root] if root.is_file() else sorted(
            p for p in root.rglob("*") if p.suffix in {".cpp", ".h", ".cc", ".hpp"}
        )
        for path in files:
            results.extend(scan(path))
    results.sort(key=lambda r: (-r[0], r[1], r[2]))
    for length, path, start, name in results[: args.top]:
        print(f"{length:5d}  {path}:{start}  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
