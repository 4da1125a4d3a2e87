#!/usr/bin/env python3
"""Checks the numbered string table data/Strings.txt.

Usage: check_strings.py [TABLE] [--against DOCUMENT.md ...]

Always checks the table's format with the same rules as the program's loader
(core/stringtable.cpp): one entry a line, the number, a blank and the text
between the first and the last double quote; escapes \\n \\r \\t \\" \\\\ only;
numbers unique; comment lines start with #. It also insists on ascending order.

With --against, every citation of the form  N "text",  N ("text")  or
"text" (N)  found in the given Markdown documents is compared with the table:
a citation whose text differs from the table's entry, or whose number the table
lacks, is reported. Citations of the same number with different texts are
reported as well.

Exit status 0 when everything agrees, 1 otherwise.
"""

import argparse
import collections
import os
import re
import sys

ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}


def unescape(raw):
    out = []
    i = 0
    while i < len(raw):
        c = raw[i]
        if c != "\\":
            out.append(c)
        else:
            i += 1
            if i >= len(raw) or raw[i] not in ESCAPES:
                return None
            out.append(ESCAPES[raw[i]])
        i += 1
    return "".join(out)


def read_table(path):
    """Returns ({number: text}, [problems])."""
    entries = {}
    problems = []
    previous = None
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n").strip()
            if not line or line.startswith("#"):
                continue
            first = line.find('"')
            last = line.rfind('"')
            head = line[:first].strip() if first > 0 else ""
            if not re.fullmatch(r"[+-]?\d+", head) or last <= first:
                problems.append(f"line {lineno}: not a valid entry")
                continue
            number = int(head)
            text = unescape(line[first + 1:last])
            if text is None:
                problems.append(f"line {lineno}: bad escape")
                continue
            if number in entries:
                problems.append(f"line {lineno}: number {number} appears twice")
                continue
            if previous is not None and number < previous:
                problems.append(f"line {lineno}: number {number} out of order (after {previous})")
            previous = number
            entries[number] = text
    return entries, problems


# N "text" or N ("text"), not preceded by a word character, a dot, a slash or a minus
# (so that 4/4 or 0.5 do not count), and not at the start of a list item such as
# "- 17 (" where the number is a code rather than an entry.
FORWARD = re.compile(r'(?<![\w.,/\-−])(\d{2,3})\s(?:in capitals )?\(?"([^"]*)"')
REVERSE = re.compile(r'"([^"]*)" \((\d{2,3})[,)]')
LIST_ITEM = re.compile(r"^\s*- \d+ \(")


def citations(path):
    found = collections.defaultdict(list)
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            for m in FORWARD.finditer(line):
                if m.start() < 8 and LIST_ITEM.match(line):
                    continue
                found[int(m.group(1))].append((m.group(2), lineno))
            for m in REVERSE.finditer(line):
                found[int(m.group(2))].append((m.group(1), lineno))
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Check the numbered string table.")
    parser.add_argument("table", nargs="?", default=os.path.join(here, "..", "data", "Strings.txt"))
    parser.add_argument("--against", nargs="*", default=[], metavar="DOCUMENT")
    args = parser.parse_args()

    entries, problems = read_table(args.table)
    for p in problems:
        print(f"{args.table}: {p}")

    cited_total = 0
    for doc in args.against:
        found = citations(doc)
        cited_total += len(found)
        for number in sorted(found):
            texts = collections.OrderedDict()
            for text, lineno in found[number]:
                texts.setdefault(text, []).append(lineno)
            if len(texts) > 1:
                shown = "; ".join(f"{t!r} (lines {', '.join(map(str, ls))})" for t, ls in texts.items())
                problems.append(f"{number}: cited with different texts: {shown}")
                print(f"{doc}: {problems[-1]}")
            for text, lines in texts.items():
                where = f"{doc}:{lines[0]}"
                if number not in entries:
                    problems.append(f"{number} missing")
                    print(f"{where}: {number} {text!r} is not in the table")
                elif entries[number] != text:
                    problems.append(f"{number} differs")
                    print(f"{where}: {number} is {entries[number]!r} in the table, cited as {text!r}")

    summary = f"{len(entries)} entries"
    if args.against:
        summary += f", {cited_total} numbers cited with text"
    print(f"{summary}; {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
