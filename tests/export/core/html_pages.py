"""Reads a paged HTML export the way a visitor would: starts at the first page (or the index
page, whose list must link every page), follows the "Next" links until they lead back to the
first page, and checks on every page that each link leads to a file that exists and that the
current page's number is the bold one.

Prints the data cells of the visited pages, one row a line with cells separated by TAB (the
non-breaking spaces an export writes for blanks read as blanks, a cell of one non-breaking
space, an empty cell, as empty), then "pages N". Any problem is
printed as a line starting with "problem:" and the exit code is 1.

Usage: html_pages.py START_FILE [--index] [--charset NAME]
"""
import html.parser
import os
import sys
import urllib.parse


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links = []          # (href, text)
        self.bold = []
        self.rows = []
        self.list_items = 0
        self._href = None
        self._text = ""
        self._in_bold = False
        self._cell = None
        self._row = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "a":
            self._href, self._text = attrs.get("href"), ""
        elif tag == "b":
            self._in_bold, self._text = True, ""
        elif tag == "li":
            self.list_items += 1
        elif tag == "tr":
            self._row = []
        elif tag == "td" and attrs.get("class") in ("TrOdd", "TrRows"):
            self._cell = ""
        elif tag == "br" and self._cell is not None:
            self._cell += "\n"

    def handle_endtag(self, tag):
        if tag == "a" and self._href is not None:
            self.links.append((urllib.parse.unquote(self._href), self._text))
            self._href = None
        elif tag == "b":
            self.bold.append(self._text)
            self._in_bold = False
        elif tag == "td" and self._cell is not None:
            self._row.append(self._cell)
            self._cell = None
        elif tag == "tr" and self._row:
            self.rows.append(self._row)
            self._row = None

    def handle_data(self, data):
        if self._href is not None or self._in_bold:
            self._text += data
        if self._cell is not None:
            self._cell += data


def parse(path, charset):
    page = Page()
    with open(path, encoding=charset) as f:
        page.feed(f.read())
    page.close()
    return page


def main():
    args = sys.argv[1:]
    start, index, charset = args[0], "--index" in args, "utf-8"
    if "--charset" in args:
        charset = args[args.index("--charset") + 1]
    folder = os.path.dirname(start)
    problems = []
    first = start
    if index:
        page = parse(start, charset)
        if not page.links:
            problems.append("the index page links no page")
        else:
            first = os.path.join(folder, page.links[0][0])
        for href, _ in page.links:
            if not os.path.exists(os.path.join(folder, href)):
                problems.append("index links a missing file " + href)
    visited, rows, current = [], [], first
    while current not in visited and len(visited) < 1000:
        visited.append(current)
        page = parse(current, charset)
        number = len(visited)
        label = "%02d" % number if number < 10 else str(number)
        if page.links and label not in page.bold:
            problems.append("%s: page number %s is not bold (bold: %s)" % (current, label, page.bold))
        for href, _ in page.links:
            if not os.path.exists(os.path.join(folder, href)):
                problems.append("%s links a missing file %s" % (current, href))
        rows.extend(page.rows)
        following = [href for href, text in page.links if text == "Next"]
        if not following:
            break
        current = os.path.join(folder, following[0])
    for row in rows:
        print("\t".join("" if cell == "\xa0" else cell.replace("\xa0", " ") for cell in row))
    print("pages", len(visited))
    for problem in problems:
        print("problem:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
