"""The guide (docs/使用说明.txt) held against the program it describes:

    check_guide.py SOURCE_DIR [GUIDE]

- its table of control names lists every control of the control table
  (src/window/controltable.h) and the window, once each, with the kind and the caption
  the table gives it;
- it names every status line the run writes (src/core/cyclesteps.cpp) and every message
  of Start's checks (src/core/inputchecks.cpp), as the program spells them;
- each of its cross-references ("见第九节") names one of its numbered sections.

GUIDE defaults to the source's own guide; the package test hands it the installed one.
Exits 1 with one line per fault."""

import re
import sys
from pathlib import Path

# The guide's word for each kind of control, as the control table names the kinds.
KIND_WORDS = {
    "Frame": "框",
    "Label": "文字",
    "TextBox": "输入框",
    "PushButton": "按钮",
    "OptionButton": "选项",
    "CheckBox": "勾选框",
    "ImageBox": "图片",
    "ProgressBar": "进度条",
    "PicturePane": "图片区域",
    "Window": "窗口",
}
NUMERALS = "一二三四五六七八九十"
STRING = r'"((?:[^"\\]|\\.)*)"'
ROW = re.compile(r"ControlRow\{" + STRING + r",\s*R::(\w+),\s*(\w+),\s*[\w:]+,\s*" + STRING)
FORM = re.compile(r"WindowRow form\{" + STRING + r",\s*" + STRING)


def controls(source):
    """(name, kind, caption) for the window and each control, in the table's order. The
    table writes its captions as plain UTF-8, without escapes."""
    table = (source / "src/window/controltable.h").read_text(encoding="utf-8")
    roles = re.search(r"enum class Role\s*:[\w\s]+\{([^}]*)\}", table).group(1)
    role_count = len([r for r in roles.replace("\n", " ").split(",") if r.strip()])
    rows = [(name, kind, caption) for name, _, kind, caption in ROW.findall(table)]
    if len(rows) != role_count:
        sys.exit(f"check_guide: read {len(rows)} rows of the control table, for {role_count} roles")
    form = FORM.search(table)
    return [(form.group(1), "Window", form.group(2))] + rows


def name_table(guide):
    """The guide's table of names: {name: (kind word, caption column)}, and its faults."""
    lines = guide.splitlines()
    start = next(
        (i for i, line in enumerate(lines) if re.match(r"^    名字\s{2,}种类\s{2,}", line)), None
    )
    if start is None:
        return {}, ["the guide has no table of names (a literal line 名字  种类  显示的文字)"]
    table, faults = {}, []
    for line in lines[start + 1 :]:
        if not line.startswith("    "):
            break
        columns = re.split(r"\s{2,}", line.strip(), maxsplit=2)
        if len(columns) != 3:
            faults.append(f"a row of the table of names has no three columns: {line.strip()}")
            continue
        name, kind, caption = columns
        if name in table:
            faults.append(f"the table of names lists {name} twice")
        table[name] = (kind, caption)
    return table, faults


def table_faults(source, guide):
    table, faults = name_table(guide)
    known = set()
    for name, kind, caption in controls(source):
        known.add(name)
        if name not in table:
            faults.append(f"the table of names leaves out {name}")
            continue
        word, shown = table[name]
        if word != KIND_WORDS[kind]:
            faults.append(
                f"{name} is a {kind}, which the guide calls {KIND_WORDS[kind]}, not {word}"
            )
        # A pane's caption is its start address, which it never shows; a control without a
        # caption is described in brackets.
        if caption and kind != "PicturePane":
            if not re.fullmatch(re.escape(caption) + r"(（[^）]+）)?", shown):
                faults.append(f"{name} shows {caption}, the table of names says {shown}")
        elif not re.fullmatch(r"（[^）]+）", shown):
            faults.append(f"{name} shows no caption, so a note in brackets, not {shown}")
    faults += [
        f"the table of names lists {name}, which the window has not"
        for name in table.keys() - known
    ]
    return faults


def program_texts(source, relative):
    """The texts a source file of the program writes, but those it fills in (%1)."""
    code = (source / relative).read_text(encoding="utf-8")
    return [text for text in re.findall(r'QStringLiteral\("([^"]*)"\)', code) if "%" not in text]


def wording_faults(source, guide):
    faults = []
    for relative in ("src/core/cyclesteps.cpp", "src/core/inputchecks.cpp"):
        for text in program_texts(source, relative):
            if text not in guide:
                faults.append(f"the guide never names {text} ({relative})")
    return faults


def reference_faults(guide):
    headings = {m.group(1) for m in re.finditer(rf"^([{NUMERALS}]+)、", guide, re.MULTILINE)}
    return [
        f"the guide refers to 第{number}节, which it has not"
        for number in re.findall(rf"第([{NUMERALS}]+)节", guide)
        if number not in headings
    ]


def main():
    source = Path(sys.argv[1])
    guide_path = Path(sys.argv[2]) if len(sys.argv) > 2 else source / "docs/使用说明.txt"
    guide = guide_path.read_text(encoding="utf-8")
    faults = table_faults(source, guide) + wording_faults(source, guide) + reference_faults(guide)
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"the guide {guide_path}: every control, status line and message, references resolved")


if __name__ == "__main__":
    main()
