"""Every manual page given, rendered by man as a user meets it, under LANG=C and under
LANG=zh_CN.UTF-8:

    check_manpages.py [--root FOLDER] PAGE...

The paths the pages print are looked for under FOLDER (a package unpacked there) if
given, else where they stand.

In each rendering:
- man and groff print nothing on standard error (no warning of any kind, groff's macro
  warnings included), and no line is wider than the 80 columns asked for (a Chinese
  character takes two);
- under LANG=C the text is ASCII, and a Chinese page says in English how to read it;
  under zh_CN.UTF-8 a Chinese page is in Chinese;
- every absolute path it prints names a file or folder that is there: whole, never
  broken at a line's end nor missing a part the locale cannot show (a pattern names one
  file only; a path of the other architecture's package names this one's file);
- every "第N节" names a numbered section of that page, every section named in quotes
  ("“十一、控件的名字”") is one of the pages', and every page named as zembrac...(N) is
  one of the pages given.

zh_CN.UTF-8 is made for the run (localedef, in a folder of its own) when the system has
not got it. Exits 1 with one line per fault."""

import glob
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

NUMERALS = "一二三四五六七八九十"
PATH = re.compile(r"(?<![\w/.~-])/(?:usr|etc|var|opt)/[^\s，。；：、）（“”,;()]*")
IDEOGRAPH = re.compile(r"[\u4e00-\u9fff]")
OTHER_ARCHITECTURE = re.compile(r"^/usr/lib/[\w]+-linux-gnu/")
WIDTH = 80


def chinese_locale(folder):
    """The environment that gives man the zh_CN.UTF-8 locale."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if any(name.lower() in ("zh_cn.utf8", "zh_cn.utf-8") for name in listed):
        return {}
    made = subprocess.run(
        ["localedef", "-i", "zh_CN", "-f", "UTF-8", os.path.join(folder, "zh_CN.UTF-8")],
        capture_output=True,
        text=True,
    )
    if made.returncode not in (0, 1):  # 1: made, with warnings
        sys.exit(f"check_manpages: cannot make the zh_CN.UTF-8 locale: {made.stderr.strip()}")
    return {"LOCPATH": folder}


def render(page, locale, extra):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "MAN"))}
    env.update(extra, LANG=locale, LC_ALL=locale, MANWIDTH=str(WIDTH))
    result = subprocess.run(
        ["man", "--warnings", "-l", page], capture_output=True, env=env, check=False
    )
    return (
        result.returncode,
        result.stdout.decode("utf-8", "replace"),
        result.stderr.decode("utf-8", "replace"),
    )


def columns(line):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)


def width_faults(where, text):
    return [
        f"{where}: {columns(line)} columns: {line.strip()}"
        for line in text.splitlines()
        if columns(line) > WIDTH
    ]


def path_faults(where, text, root):
    faults = []
    own = glob.glob(root + "/usr/lib/*-linux-gnu/zembrac")
    for path in PATH.findall(text):
        path = path.rstrip(".")
        if "*" in path:
            matches = glob.glob(root + path)
            if len(matches) != 1:
                faults.append(f"{where}: {path} names {len(matches)} files")
            continue
        if os.path.exists(root + path):
            continue
        # The guide names both architectures' program folders.
        if own and OTHER_ARCHITECTURE.match(path):
            mapped = OTHER_ARCHITECTURE.sub(os.path.dirname(own[0]) + "/", path)
            if os.path.exists(mapped):
                continue
        faults.append(f"{where}: {path} is not there")
    return faults


def reference_faults(where, text, headings, pages):
    faults = []
    own = {m.group(1) for m in re.finditer(rf"^([{NUMERALS}]+)、", text, re.MULTILINE)}
    for number in re.findall(rf"第([{NUMERALS}]+)节", text):
        if number not in own:
            faults.append(f"{where}: 第{number}节 is no section of the page")
    for quoted in re.findall(rf"“([{NUMERALS}]+、[^”]+)”", text):
        if quoted not in headings:
            faults.append(f"{where}: “{quoted}” is no section of the pages")
    for name, section in re.findall(r"\b(zembrac[\w-]*)\((\d)\)", text):
        if (name, section) not in pages:
            faults.append(f"{where}: {name}({section}) is none of the pages")
    return faults


def page_name(page):
    """(name, section) of a page file such as .../man1/zembrac-skincheck.1.gz."""
    base = os.path.basename(page).removesuffix(".gz")
    name, _, section = base.rpartition(".")
    return name.split(".")[0], section[:1]


def main(arguments):
    root = ""
    if arguments[:1] == ["--root"]:
        root, arguments = arguments[1].rstrip("/"), arguments[2:]
    pages = arguments
    faults = []
    names = {page_name(page) for page in pages}
    with tempfile.TemporaryDirectory() as folder:
        locales = {"C": {}, "zh_CN.UTF-8": chinese_locale(folder)}
        renderings = {}
        for locale, extra in locales.items():
            for page in pages:
                status, text, errors = render(page, locale, extra)
                where = f"{page} under LANG={locale}"
                if status != 0 or errors.strip() or not text.strip():
                    said = errors.strip().splitlines() or [""]
                    more = f" (and {len(said) - 1} lines more)" if len(said) > 1 else ""
                    faults.append(f"{where}: status {status}, said: {said[0]}{more}")
                renderings[where] = (page, locale, text)
        headings = {
            line.strip()
            for _, locale, text in renderings.values()
            for line in text.splitlines()
            if re.match(rf"^[{NUMERALS}]+、", line)
        }
        for where, (page, locale, text) in renderings.items():
            chinese_page = "/zh_CN/" in page or ".zh_CN." in page
            if locale == "C":
                if not text.isascii():
                    faults.append(f"{where}: prints what is not ASCII")
                if chinese_page and "LANG=C.UTF-8 man -L zh_CN" not in text:
                    faults.append(f"{where}: does not say how to read the Chinese page")
            elif chinese_page and not IDEOGRAPH.search(text.split("\n", 3)[-1]):
                faults.append(f"{where}: the Chinese page shows no Chinese")
            faults += width_faults(where, text)
            faults += path_faults(where, text, root)
            faults += reference_faults(where, text, headings, names)
        print(f"{len(renderings)} renderings of {len(pages)} pages")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("every page renders without a warning, its paths whole, its references resolved")


if __name__ == "__main__":
    main(sys.argv[1:])
