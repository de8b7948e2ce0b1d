"""The Chinese guide (docs/使用说明.txt) in the forms the packages ship, from its one source:

    guide.py windows SOURCE OUT    the text as Notepad opens it: UTF-8 with a byte-order
                                   mark, CRLF line ends
    guide.py man SOURCE OUT        a Simplified Chinese manual page, zembrac(1), its
                                   sections numbered as the guide's
    guide.py breaks PAGE OUT       a manual page written in Chinese, with the places
                                   where its text may break marked for groff

The source is plain text: a title line; headings that begin with a Chinese numeral and
"、"; paragraphs; list items that begin with "- "; and literal lines indented by four
spaces (a sample skin, commands).
"""

import re
import sys

HEADING = re.compile(r"^[一二三四五六七八九十]+、")
# Where groff may break a line of Chinese, which has no spaces: between two characters, as
# Chinese is set, but never before closing punctuation nor after opening punctuation.
CLOSING = "，。；：、）》」』”’！？"
OPENING = "（《「『“‘"
IDEOGRAPH = re.compile(r"[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]")

# Where the output cannot show Chinese (man under LANG=C prints ASCII), the page says so in
# English, and how to read it, and ends there: groff would otherwise warn once for every
# character it cannot draw and print the rest as nothing. lexgrog still finds the Chinese
# name below, for whatis.
ASCII_NOTE = r""".if !c \[u4E2D] \{\
.TH ZEMBRAC 1 "December 2026" "Zembrac 2.0" "User Commands"
.SH NOTE
This is the Simplified Chinese manual page of
.BR zembrac ,
the program's guide.
This terminal cannot show Chinese characters.
Read the page in a UTF\-8 locale, or the English page:
.PP
.RS 4
.nf
LANG=C.UTF\-8 man \-L zh_CN zembrac
man \-L C zembrac
.fi
.RE
.ex
.\}
"""

# Chinese lines have few spaces to stretch, and no word to hyphenate: set flush left,
# not justified, and never hyphenated.
MAN_HEAD = r""".TH ZEMBRAC 1 "2026年12月" "Zembrac 2.0" "用户命令"
.ds AD l
.ad l
.nh
.SH 名称
zembrac \- 模拟投票循环的中文窗口程序
.SH 概要
.B zembrac
"""

# The page's end: where the English pages and the skin checker's are.
MAN_TAIL = r""".SH 另见
\fBzembrac\-skincheck\fR(1)（皮肤检查工具），\:英文的 \fBzembrac\fR(1)（man\ \-L\ C\ zembrac）。
"""


def kind_of(line):
    if line.startswith("    "):
        return "literal"
    if HEADING.match(line):
        return "heading"
    if line.startswith("- "):
        return "item"
    return "paragraph"


def blocks(lines):
    """The guide's blocks in order, after its title: (kind, lines), kind one of heading,
    paragraph, item, literal. A heading and an item are one line each; literal lines and
    paragraph lines run on until a blank line or a line of another kind."""
    current_kind, current = None, []
    for line in lines[1:]:
        kind = kind_of(line) if line.strip() else None
        if current and (kind != current_kind or kind in ("heading", "item")):
            yield current_kind, current
            current = []
        if kind:
            current_kind = kind
            current.append(line)
    if current:
        yield current_kind, current


def break_points(text):
    """The text with roff's \\: (a break that prints nothing) wherever Chinese may break."""
    out = []
    for here, after in zip(text, text[1:] + "\n"):
        out.append(here)
        if after in CLOSING or after == "\n":
            continue
        if here in CLOSING or (
            IDEOGRAPH.match(here) and (IDEOGRAPH.match(after) or after in OPENING)
        ):
            out.append("\\:")
    return "".join(out)


def roff_text(text, breakable=True):
    """Text as roff prints it: backslashes, hyphens and a leading dot escaped."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if breakable:
        text = break_points(text)
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def with_break_points(lines):
    """A manual page's lines, its text lines given their break points; requests and
    lines set as they stand (between .nf and .fi) are kept as written."""
    out, literal = [], False
    for line in lines:
        if line.startswith((".", "'")):
            request = line[1:].split()[:1]
            literal = {"nf": True, "fi": False}.get(request[0] if request else "", literal)
            out.append(line)
        else:
            out.append(line if literal else break_points(line))
    return "\n".join(out) + "\n"


def man_page(lines):
    out = [ASCII_NOTE.rstrip("\n"), MAN_HEAD.rstrip("\n"), ".SH 描述"]
    for kind, block in blocks(lines):
        if kind == "heading":
            # The numeral stays: the guide's cross-references ("见第九节") name it.
            out.append(".SH " + roff_text(block[0], breakable=False))
        elif kind == "paragraph":
            out.append(".PP")
            out.extend(roff_text(line) for line in block)
        elif kind == "item":
            out.append(".IP \\(bu 2")
            out.append(roff_text(block[0][2:]))
        elif kind == "literal":
            out.extend([".PP", ".RS 4", ".nf"])
            out.extend(roff_text(line[4:], breakable=False) for line in block)
            out.extend([".fi", ".RE"])
    out.append(MAN_TAIL.rstrip("\n"))
    return "\n".join(out) + "\n"


def main():
    form, source, target = sys.argv[1:4]
    with open(source, encoding="utf-8") as text:
        lines = text.read().splitlines()
    if form == "windows":
        with open(target, "w", encoding="utf-8-sig", newline="\r\n") as out:
            out.write("\n".join(lines) + "\n")
    elif form == "man":
        with open(target, "w", encoding="utf-8", newline="\n") as out:
            out.write(man_page(lines))
    elif form == "breaks":
        with open(target, "w", encoding="utf-8", newline="\n") as out:
            out.write(with_break_points(lines))
    else:
        sys.exit(f"guide.py: no form {form}")


if __name__ == "__main__":
    main()
