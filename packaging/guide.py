"""The Chinese guide (docs/使用说明.txt) in the forms the packages ship, from its one source:

    guide.py windows SOURCE OUT    the text as Notepad opens it: UTF-8 with a byte-order
                                   mark, CRLF line ends
    guide.py man SOURCE OUT        a Simplified Chinese manual page, zembrac(1)

The source is plain text: a title line; headings that begin with a Chinese numeral and
"、"; paragraphs; list items that begin with "- "; and literal lines indented by four
spaces (a sample skin, commands).
"""

import re
import sys

HEADING = re.compile(r"^[一二三四五六七八九十]+、")
# Where groff may break a line of Chinese, which has no spaces: after its punctuation.
BREAKS = re.compile(r"([，。；：、）])")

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
.br
.B zembrac\-skincheck
.I 皮肤文件
.RI [ 图片.png ]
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


def roff_text(text, breakable=True):
    """Text as roff prints it: backslashes, hyphens and a leading dot escaped."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if breakable:
        text = BREAKS.sub(r"\1\\:", text)
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def man_page(lines):
    out = [MAN_HEAD.rstrip("\n"), ".SH 描述"]
    for kind, block in blocks(lines):
        if kind == "heading":
            out.append(".SH " + roff_text(HEADING.sub("", block[0]), breakable=False))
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
    else:
        sys.exit(f"guide.py: no form {form}")


if __name__ == "__main__":
    main()
