#!/usr/bin/env python3
"""Builds the tutor's three document files from the plain texts beside this script.

    help_topics.txt  ->  data/QUILLDK.HLP   help screens, one per topic
    manual.txt       ->  data/QUILLDK.SCR   instruction pages for the screen
                         data/QUILLDK.PRN   the same manual laid out for paper

Run it from anywhere:  python3 tools/docs/build_docs.py
With --check it only compares the files it would write with those in data/
and exits 1 when one differs.

Source conventions (both texts):
  - lines are ASCII; trailing blanks are dropped; a '#' in column 1 starts a
    comment line;
  - a line starting "@screen " (or "@screen" alone, an empty line) is kept on
    the screen only, "@print " (or "@print") on paper only.

help_topics.txt:
  @topic N             starts topic N (topics numbered 1, 2, ... in order)
  up to 24 text lines  rows 1..24 of the help screen
  @keys K1 Label | K2 Label ...
                       the key line on row 25: each item a key name and its
                       label, spread over the row so that every key name
                       follows a run of blanks and is marked in reverse video

manual.txt:
  @front               page 0, rows 3..24; a line "@contents" there becomes the
                       table of paragraphs with their page numbers
  @paragraph L Title   paragraph L (A, B, ... in order) starts on a new page
  @page                a further page of the same paragraph
  up to 20 text lines  the page text under the paragraph heading
"""

import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
DATA = HERE.parent.parent / "data"

ROWS = 25
SCREEN_WIDTH = 79          # the viewers print at most 79 characters of a line
KEY_LINE_WIDTH = 78
TEXT_WIDTH = 74            # width of manual text, before the margins
SCREEN_MARGIN = 3
PRINT_MARGIN = 5
PRINT_WIDTH = 80
PAGE_BODY_ROWS = 20        # rows 5..24 of a manual page
FRONT_ROWS = 22            # rows 3..24 of page 0
PRINT_BODY_MAX = 50        # text lines on one sheet, under its 5 header lines
MAX_TOPICS = 15
MAX_PARAGRAPHS = 25
MAX_LAST_PAGE = 35
RECORD = 128               # the printer copies whole 128-byte records only
MAX_HELP_POSITION = 32767  # help positions are read into 16-bit integers
MAX_PAGE_POSITION = 2**24  # page positions are single reals, exact up to here

ANSWER_COLUMN = 70         # the page viewer's typed answer: row 1, columns 70-71
PROMPT = "Type a page number or paragraph letter:"
PROMPT_END_COLUMN = 68
VIEWER_KEYS = ("F1 Help | F3 Print | PgUp Back | PgDn Next | Home Contents"
               " | End Last | F10 Return")

CRLF = b"\r\n"
FORM_FEED = b"\x0c"


class SourceError(Exception):
    pass


def fail(where, message):
    raise SourceError(f"{where}: {message}")


def readSource(name):
    """The source lines as (line number, text), comments dropped."""
    path = HERE / name
    raw = path.read_bytes()
    try:
        text = raw.decode("ascii")
    except UnicodeDecodeError as error:
        fail(name, f"not ASCII at byte {error.start}")
    lines = []
    for number, line in enumerate(text.split("\n"), start=1):
        line = line.rstrip("\r").rstrip(" ")
        if "\t" in line:
            fail(f"{name}:{number}", "tab character; use blanks")
        if line.startswith("#"):
            continue
        lines.append((number, line))
    while lines and lines[-1][1] == "":
        lines.pop()
    return lines


def forMedium(line, medium):
    """The line as it stands on 'screen' or 'print', or None when it is the other's only."""
    for tag in ("@screen", "@print"):
        if line == tag or line.startswith(tag + " "):
            if tag[1:] != medium:
                return None
            return line[len(tag) + 1:]
    return line


def markedWords(line):
    """The words the viewers show in reverse video, with whether each is followed by a blank.

    The first word that starts at the first "F", then every word after a run of
    two or more blanks; a word at the very end of the line is not marked."""
    marked = []
    i = line.find("F")
    if i < 0:
        return marked
    j = line.find(" ", i)
    marked.append((line[i:] if j < 0 else line[i:j], j >= 0))
    if j < 0:
        return marked
    n = len(line)
    while True:
        i = line.find("  ", j)
        if i < 0:
            return marked
        while i < n - 1 and line[i] == " ":
            i += 1
        if i == n - 1:
            return marked
        j = line.find(" ", i)
        marked.append((line[i:] if j < 0 else line[i:j], j >= 0))
        if j < 0:
            return marked


def keyLine(spec, where):
    """Row 25 from "KEY label | KEY label ...", items spread over KEY_LINE_WIDTH columns."""
    items = [item.strip() for item in spec.split("|")]
    keys = []
    for item in items:
        key, _, label = item.partition(" ")
        if not key or not label.strip():
            fail(where, f"key item {item!r} needs a key name and a label")
        if "  " in item:
            fail(where, f"key item {item!r} holds a run of blanks")
        keys.append(key)
    if not keys[0].startswith("F"):
        fail(where, "the first key of a key line must be a function key")
    if len(items) == 1:
        line = items[0]
    else:
        gaps = len(items) - 1
        room = KEY_LINE_WIDTH - sum(len(item) for item in items)
        if room < 2 * gaps:
            fail(where, "key line too long")
        line = items[0]
        for index, item in enumerate(items[1:]):
            line += " " * (room // gaps + (1 if index < room % gaps else 0)) + item
    marked = markedWords(line)
    if [word for word, _ in marked] != keys or not all(blank for _, blank in marked):
        fail(where, f"key names of {line!r} would not be marked as {keys}")
    return line


def checkWidth(line, width, where):
    if len(line) > width:
        fail(where, f"line of {len(line)} characters, at most {width}")


def encodeLines(lines):
    return b"".join(line.encode("ascii") + CRLF for line in lines)


def numberLines(numbers, perLine=10):
    rows = [numbers[i:i + perLine] for i in range(0, len(numbers), perLine)]
    return b"".join(",".join(str(n) for n in row).encode("ascii") + CRLF for row in rows)


def withIndex(makeHead, blocks):
    """The head followed by the blocks; makeHead gets each block's 1-based position.

    The head's length moves the positions, so start from an empty head and
    repeat until its length no longer changes (it only grows, so this ends)."""
    headLength = 0
    while True:
        positions, offset = [], headLength
        for block in blocks:
            positions.append(offset + 1)
            offset += len(block)
        head = makeHead(positions)
        if len(head) == headLength:
            return head + b"".join(blocks)
        headLength = len(head)


# ---------------------------------------------------------------- help file

def parseHelp():
    topics = []
    current = None
    for number, line in readSource("help_topics.txt"):
        where = f"help_topics.txt:{number}"
        if line.startswith("@topic"):
            if current is not None and current["keys"] is None:
                fail(where, "previous topic has no @keys line")
            wanted = len(topics) + 1
            if line.split()[1:] != [str(wanted)]:
                fail(where, f"expected @topic {wanted}")
            current = {"lines": [], "keys": None, "where": where}
            topics.append(current)
        elif current is None:
            if line:
                fail(where, "text before the first @topic")
        elif line.startswith("@keys "):
            if current["keys"] is not None:
                fail(where, "second @keys line")
            current["keys"] = keyLine(line[len("@keys "):], where)
        elif current["keys"] is not None:
            if line:
                fail(where, "text after @keys; start a new @topic")
        else:
            text = forMedium(line, "screen")
            if text is None:
                continue
            checkWidth(text, SCREEN_WIDTH, where)
            current["lines"].append(text)
    if current is None or current["keys"] is None:
        fail("help_topics.txt", "missing topics or @keys")
    if len(topics) > MAX_TOPICS:
        fail("help_topics.txt", f"more than {MAX_TOPICS} topics")
    blocks = []
    for topic in topics:
        body = topic["lines"]
        while body and body[-1] == "":
            body.pop()
        if len(body) > ROWS - 1:
            fail(topic["where"], f"{len(body)} text lines, at most {ROWS - 1}")
        body = body + [""] * (ROWS - 1 - len(body))
        blocks.append(encodeLines(body + [topic["keys"]]))
    return blocks


def buildHelp():
    blocks = parseHelp()
    content = withIndex(lambda positions: str(len(positions)).encode("ascii") + CRLF
                        + numberLines(positions), blocks)
    if len(content) - len(blocks[-1]) + 1 > MAX_HELP_POSITION:
        fail("help_topics.txt", "the last topic starts beyond a 16-bit position")
    return content


# ---------------------------------------------------------------- manual

def parseManual():
    front = None
    paragraphs = []
    page = None
    for number, line in readSource("manual.txt"):
        where = f"manual.txt:{number}"
        if line == "@front":
            if front is not None or paragraphs:
                fail(where, "@front must come once, first")
            front = []
            page = front
        elif line.startswith("@paragraph "):
            parts = line.split(" ", 2)
            wanted = chr(ord("A") + len(paragraphs))
            if len(parts) < 3 or parts[1] != wanted:
                fail(where, f"expected @paragraph {wanted} Title")
            page = []
            paragraphs.append({"letter": wanted, "title": parts[2].strip(),
                               "pages": [page], "where": where})
        elif line == "@page":
            if not paragraphs:
                fail(where, "@page outside a paragraph")
            page = []
            paragraphs[-1]["pages"].append(page)
        elif page is None:
            if line:
                fail(where, "text before @front")
        else:
            if line.startswith("@") and not line.startswith(("@screen", "@print")) \
                    and line != "@contents":
                fail(where, f"unknown directive {line!r}")
            checkWidth(line.split(" ", 1)[1] if line.startswith(("@screen ", "@print "))
                       else line, TEXT_WIDTH, where)
            page.append((where, line))
    if front is None or not paragraphs:
        fail("manual.txt", "needs @front and at least one @paragraph")
    if len(paragraphs) > MAX_PARAGRAPHS:
        fail("manual.txt", f"more than {MAX_PARAGRAPHS} paragraphs")
    return front, paragraphs


def pageText(page, medium):
    lines = []
    for _, line in page:
        text = forMedium(line, medium)
        if text is not None:
            lines.append(text)
    while lines and lines[-1] == "":
        lines.pop()
    return lines


def heading(paragraph, continued):
    text = f"{paragraph['letter']}.  {paragraph['title'].upper()}"
    if continued:
        text += " (continued)"
    return text, "-" * len(text)


def contentsLines(paragraphs, pageNumbers):
    lines = []
    for paragraph, page in zip(paragraphs, pageNumbers):
        entry = f"  {paragraph['letter']}.  {paragraph['title']} "
        lines.append(entry + "." * (TEXT_WIDTH - 4 - len(entry)) + f"{page:4d}")
    return lines


def frontText(front, paragraphs, pageNumbers, medium):
    lines = []
    for line in pageText(front, medium):
        lines.extend(contentsLines(paragraphs, pageNumbers) if line == "@contents" else [line])
    return lines


def indent(lines, margin):
    return [(" " * margin + line) if line else "" for line in lines]


def screenPage(number, lastPage, rows):
    label = "QUILLDECK Instructions" if number == 0 else f"Page {number} of {lastPage}"
    start = PROMPT_END_COLUMN - len(PROMPT)
    first = label.ljust(start) + PROMPT
    assert len(label) < start and len(first) == PROMPT_END_COLUMN < ANSWER_COLUMN - 1
    return [first, ""] + rows + [keyLine(VIEWER_KEYS, "viewer key line")]


def buildScreenManual(front, paragraphs):
    starts, page = [], 1
    for paragraph in paragraphs:
        starts.append(page)
        page += len(paragraph["pages"])
    lastPage = page - 1
    if lastPage > MAX_LAST_PAGE:
        fail("manual.txt", f"{lastPage + 1} pages, the last may be page {MAX_LAST_PAGE}")

    frontRows = frontText(front, paragraphs, starts, "screen")
    if len(frontRows) > FRONT_ROWS:
        fail("manual.txt @front", f"{len(frontRows)} lines on the screen, at most {FRONT_ROWS}")
    pages = [screenPage(0, lastPage, indent(frontRows + [""] * (FRONT_ROWS - len(frontRows)),
                                            SCREEN_MARGIN))]
    for paragraph in paragraphs:
        for index, body in enumerate(paragraph["pages"]):
            text = pageText(body, "screen")
            if len(text) > PAGE_BODY_ROWS:
                fail(paragraph["where"], f"page {index + 1} has {len(text)} lines on the"
                     f" screen, at most {PAGE_BODY_ROWS}")
            title, rule = heading(paragraph, index > 0)
            rows = [title, rule] + text + [""] * (PAGE_BODY_ROWS - len(text))
            pages.append(screenPage(len(pages), lastPage, indent(rows, SCREEN_MARGIN)))
    for number, rows in enumerate(pages):
        assert len(rows) == ROWS
        for row in rows:
            checkWidth(row, SCREEN_WIDTH, f"screen page {number}")
    blocks = [encodeLines(rows) for rows in pages]

    def head(positions):
        return (str(len(paragraphs)).encode("ascii") + CRLF + numberLines(starts)
                + str(lastPage).encode("ascii") + CRLF + numberLines(positions))

    content = withIndex(head, blocks)
    if len(content) > MAX_PAGE_POSITION:
        fail("manual.txt", "too large for single-precision page positions")
    return content, starts, lastPage


def printSheets(paragraph):
    """The paragraph's pages joined for paper and cut into sheets at page boundaries."""
    sheets, sheet = [], []
    for index, body in enumerate(paragraph["pages"]):
        text = pageText(body, "print")
        if len(text) > PRINT_BODY_MAX:
            fail(paragraph["where"], f"page {index + 1} is too long for one sheet")
        joined = sheet + ([""] if sheet else []) + text
        if len(joined) > PRINT_BODY_MAX:
            sheets.append(sheet)
            joined = text
        sheet = joined
    sheets.append(sheet)
    return sheets


def sheetTop(number):
    left, right = "QUILLDECK Touch-Typing Tutor", f"Page {number}"
    return left + " " * (TEXT_WIDTH - len(left) - len(right)) + right


def sheetLines(number, title, rule, body):
    return indent([sheetTop(number), "", title, rule, ""] + body, PRINT_MARGIN)


def buildPrintedManual(front, paragraphs):
    layout, number = [], 2           # sheet 1 is the front page
    starts = []
    for paragraph in paragraphs:
        starts.append(number)
        for index, body in enumerate(printSheets(paragraph)):
            layout.append((number, paragraph, index > 0, body))
            number += 1

    frontBody = frontText(front, paragraphs, starts, "print")
    if len(frontBody) > PRINT_BODY_MAX + 2:
        fail("manual.txt @front", "too long for the printed front page")
    sheets = [indent([sheetTop(1), ""] + frontBody, PRINT_MARGIN)]
    for number, paragraph, continued, body in layout:
        title, rule = heading(paragraph, continued)
        sheets.append(sheetLines(number, title, rule, body))
    for index, lines in enumerate(sheets):
        for line in lines:
            checkWidth(line, PRINT_WIDTH, f"printed page {index + 1}")

    document = FORM_FEED.join(encodeLines(lines) for lines in sheets)
    return document + printPadding(len(document))


def printPadding(length):
    """Blank lines that bring the document to whole 128-byte records.

    The printer is sent whole records only, so without them the last lines
    would be lost."""
    missing = -length % RECORD
    if missing == 1:
        missing += RECORD
    lines = []
    while missing:
        take = min(missing, PRINT_WIDTH)
        if missing - take == 1:
            take -= 1
        lines.append(b" " * (take - 2) + CRLF)
        missing -= take
    return b"".join(lines)


# ---------------------------------------------------------------- main

def build():
    front, paragraphs = parseManual()
    screen, starts, lastPage = buildScreenManual(front, paragraphs)
    return {
        "QUILLDK.HLP": buildHelp(),
        "QUILLDK.SCR": screen,
        "QUILLDK.PRN": buildPrintedManual(front, paragraphs),
    }, [(p["letter"], page) for p, page in zip(paragraphs, starts)], lastPage


def main(arguments):
    check = "--check" in arguments
    try:
        files, paragraphPages, lastPage = build()
    except SourceError as error:
        print(f"build_docs: {error}", file=sys.stderr)
        return 2
    stale = []
    for name, content in files.items():
        path = DATA / name
        if check:
            if not path.exists() or path.read_bytes() != content:
                stale.append(name)
        else:
            path.write_bytes(content)
            print(f"{name}: {len(content)} bytes")
    if check:
        for name in stale:
            print(f"build_docs: data/{name} is out of date", file=sys.stderr)
        return 1 if stale else 0
    print("pages 0.." + str(lastPage) + "; paragraphs "
          + ", ".join(f"{letter} {page}" for letter, page in paragraphPages))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
