#!/usr/bin/env python3
"""The notices the Windows packages carry, generated from what ships.

  notices.py index SOURCE BUILD OUT
      Reads a finished Qt build (BUILD/build.ninja) and its source (SOURCE, Debian's
      patches applied): for each DLL the build made, the sources compiled into it and the
      files each included, as the compiler reported them while it built the object (the
      dependency log Ninja keeps: conditional includes count only where the configuration
      took them), the static libraries linked in included. Each qt_attribution.json entry
      of the source whose files are among them is a library built into that DLL. Writes
      OUT/attributions.json and the entries' licence files under OUT/texts/.

  notices.py write INDEX STAGED LICENSE WHAT=FILE...
      Writes STAGED/licenses/ for the program folder STAGED: Zembrac's own terms
      (LICENSE), the notices of the libraries built into the Qt DLLs found there (from
      INDEX, as `index` wrote it), the copyright files of the Debian packages that hold
      each FILE of this machine the packages ship or are made with (WHAT says which: the
      MinGW runtime's DLLs, Qt's translations, the installer's code), the LGPL 3 and the
      GPL 3 from Debian's common licences, and INDEX/SOURCE.txt. Every text has Windows
      line ends, for the oldest Notepad.
"""

import json
import os
import re
import shutil
import subprocess
import sys

OBJECT_RULE = re.compile(r"^(C|CXX)_COMPILER__")
LINK_RULE = re.compile(r"^(C|CXX)_(SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY)_LINKER__")


def ninja_statements(path):
    """(outputs, rule, explicit inputs, implicit inputs, variables) of each build line."""
    with open(path, encoding="utf-8") as ninja:
        lines = ninja.read().replace("$\n", "").split("\n")
    statement = None
    for line in lines:
        if line.startswith("build "):
            if statement:
                yield statement
            head, _, tail = line[len("build ") :].partition(": ")
            parts = tail.split(" || ")[0].split(" | ")
            words = parts[0].split()
            statement = (
                head.split(),
                words[0] if words else "",
                words[1:],
                parts[1].split() if len(parts) > 1 else [],
                {},
            )
        elif statement and line.startswith("  ") and " = " in line:
            name, _, value = line.strip().partition(" = ")
            statement[4][name] = value
        elif statement and not line.startswith(" "):
            yield statement
            statement = None
    if statement:
        yield statement


def dependency_log(build):
    """The files each output of the build included, from Ninja's dependency log; an
    output built since its entry was written is left out."""
    result = subprocess.run(
        ["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True, check=True
    )
    found, current = {}, None
    for line in result.stdout.splitlines():
        if not line.startswith(" "):
            output, _, state = line.partition(": #deps")
            current = found.setdefault(output, set()) if "(VALID)" in state else None
        elif current is not None:
            current.add(os.path.normpath(os.path.join(build, line.strip())))
    return found


def index(source, build, out):
    source, build = os.path.realpath(source), os.path.realpath(build)
    included = dependency_log(build)
    sources, links = {}, {}
    for outputs, rule, explicit, implicit, _ in ninja_statements(
        os.path.join(build, "build.ninja")
    ):
        # Sources the build generates (moc, rcc) hold Qt's own code and data only.
        if (
            OBJECT_RULE.match(rule)
            and explicit
            and os.path.isfile(os.path.join(build, explicit[0]))
        ):
            # A precompiled header's includes count for every object built with it.
            sources[outputs[0]] = [outputs[0], *(i for i in implicit if i.endswith(".gch"))]
        elif LINK_RULE.match(rule):
            for output in outputs:
                links[output] = explicit + implicit

    def objects_of(output, visited):
        found = set()
        for item in links.get(output, []):
            if item in sources:
                found.add(item)
            elif item.endswith(".a") and item in links and item not in visited:
                visited.add(item)
                found |= objects_of(item, visited)
        return found

    def files_of(item):
        missing = [output for output in sources[item] if output not in included]
        if missing:
            raise RuntimeError(f"no current dependency log for {missing[0]}: build Qt first")
        return set().union(*(included[output] for output in sources[item]))

    wanted = {o: objects_of(o, set()) for o in sorted(links) if o.endswith(".dll")}
    entries = attribution_entries(source)
    dlls = {}
    for output, its_objects in wanted.items():
        files = set().union(*(files_of(item) for item in its_objects))
        dlls[os.path.basename(output)] = sorted(
            entry["Id"] for entry in entries if built_in(entry, files)
        )

    os.makedirs(os.path.join(out, "texts"), exist_ok=True)
    kept = {}
    for entry in entries:
        if not any(entry["Id"] in ids for ids in dlls.values()):
            continue
        texts = []
        for name in license_files(entry):
            path = os.path.join(entry["_folder"], name)
            if os.path.isfile(path):
                target = f"{entry['Id']}-{os.path.basename(name)}"
                shutil.copyfile(path, os.path.join(out, "texts", target))
                texts.append(target)
        kept[entry["Id"]] = {
            key: value for key, value in entry.items() if not key.startswith("_")
        } | {"texts": texts}
    with open(os.path.join(out, "attributions.json"), "w", encoding="utf-8") as result:
        json.dump(
            {"dlls": dlls, "entries": kept}, result, ensure_ascii=False, indent=1, sort_keys=True
        )


def attribution_entries(source):
    entries = []
    for root, folders, names in os.walk(os.path.join(source, "src")):
        folders[:] = sorted(f for f in folders if f not in ("tests", "examples"))
        if "qt_attribution.json" not in names:
            continue
        with open(os.path.join(root, "qt_attribution.json"), encoding="utf-8") as text:
            data = json.loads(text.read(), strict=False)  # line breaks inside strings
        for entry in data if isinstance(data, list) else [data]:
            path = os.path.normpath(os.path.join(root, entry.get("Path", "")))
            # "Path" names the entry's folder, or its one file.
            if os.path.isfile(path):
                entries.append({**entry, "_folder": os.path.dirname(path), "_files": [path]})
                continue
            named = entry.get("Files", "").replace(",", " ").split()
            entries.append(
                {
                    **entry,
                    "_folder": path,
                    "_files": [os.path.normpath(os.path.join(path, n)) for n in named],
                }
            )
    return entries


def license_files(entry):
    names = entry.get("LicenseFiles") or [entry.get("LicenseFile", "")]
    return [name for name in names if name]


def built_in(entry, files):
    """Whether a file the entry names (or, naming none, a file of its folder) is among
    the files built into a DLL."""
    if entry["_files"]:
        wanted = entry["_files"]
        return any(f in wanted or any(f.startswith(w + os.sep) for w in wanted) for f in files)
    folder = entry["_folder"] + os.sep
    return any(f.startswith(folder) for f in files)


def freetype_credit(entry):
    """The credit line the FreeType License asks of the documentation of a work that uses
    code under it, with the latest year the entry's copyright names."""
    if "FTL" not in entry.get("LicenseId", ""):
        return []
    year = re.findall(r"\b\d{4}\b", entry.get("Copyright", ""))[-1]
    return [
        f"  Portions of this software are copyright © {year} The FreeType Project",
        "  (www.freetype.org). All rights reserved.",
    ]


def copy_text(source, target):
    """A text file copied with Windows line ends."""
    with open(source, "rb") as text:
        data = text.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    with open(target, "wb") as out:
        out.write(data)


def debian_package(path):
    """The Debian package that holds a file of this machine, and its version as this
    machine's own architecture has it (a package installed for two architectures is
    listed once for each)."""

    def output(*command):
        return subprocess.run(command, check=True, capture_output=True, text=True).stdout

    # "name: path", or "name:amd64, name:arm64: path"
    package = output("dpkg-query", "-S", os.path.realpath(path)).split(":")[0]
    native = output("dpkg", "--print-architecture").strip()
    listed = output("dpkg-query", "-W", "-f=${Architecture} ${Version}\n", package)
    version = next(
        version
        for architecture, version in (line.split(" ", 1) for line in listed.splitlines())
        if architecture in (native, "all")
    )
    return package, version


def write(index_dir, staged, license_text, from_debian):
    with open(os.path.join(index_dir, "attributions.json"), encoding="utf-8") as text:
        known = json.load(text)
    licenses = os.path.join(staged, "licenses")
    shutil.rmtree(licenses, ignore_errors=True)
    os.makedirs(os.path.join(licenses, "qt"))
    os.makedirs(os.path.join(licenses, "debian"))
    shipped = sorted(
        {name for _, _, names in os.walk(staged) for name in names if name in known["dlls"]}
    )
    ids = sorted(
        {i for dll in shipped for i in known["dlls"][dll]},
        key=lambda i: known["entries"][i]["Name"].lower(),
    )

    lines = [
        "Zembrac for Windows: notices of the software it ships",
        "",
        "Zembrac itself: see Zembrac-LICENSE.txt, which also says what you may do with the",
        "Qt DLLs beside it.",
        "",
        "The Qt DLLs in this folder (" + ", ".join(shipped) + ") are Qt 6, licensed under",
        "the GNU Lesser General Public License version 3 (LGPL-3.txt), which refers to the",
        "GNU General Public License version 3 (GPL-3.txt). SOURCE.txt says where their exact",
        "source is had and how to rebuild them; you may replace them with your own build.",
        "",
        "Built into those DLLs:",
        "",
    ]
    for entry_id in ids:
        entry = known["entries"][entry_id]
        # Named .txt, so that Windows opens each as text.
        texts = [name if name.endswith(".txt") else name + ".txt" for name in entry["texts"]]
        for name, text in zip(entry["texts"], texts):
            copy_text(os.path.join(index_dir, "texts", name), os.path.join(licenses, "qt", text))
        lines += [
            f"{entry['Name']} {entry.get('Version', '')}".rstrip(),
            f"  Licence: {entry.get('License', '')} ({entry.get('LicenseId', '')})",
            *("  " + line for line in entry.get("Copyright", "").strip().splitlines()),
            *freetype_credit(entry),
            *(f"  Licence text: qt/{text}" for text in texts),
            "",
        ]
    lines += [
        "From Debian's packages, as they were built there (each package's copyright file,",
        "which names its licences, under debian/):",
        "",
    ]
    for item in from_debian:
        what, _, path = item.partition("=")
        package, version = debian_package(path)
        target = f"{package}-copyright.txt"
        copy_text(f"/usr/share/doc/{package}/copyright", os.path.join(licenses, "debian", target))
        lines += [
            f"{what}: Debian package {package} {version}",
            f"  Copyright and licence: debian/{target}",
            "",
        ]
    for name in ("LGPL-3", "GPL-3"):
        copy_text(f"/usr/share/common-licenses/{name}", os.path.join(licenses, f"{name}.txt"))
    copy_text(os.path.join(index_dir, "SOURCE.txt"), os.path.join(licenses, "SOURCE.txt"))
    copy_text(license_text, os.path.join(licenses, "Zembrac-LICENSE.txt"))
    with open(
        os.path.join(licenses, "THIRD-PARTY-NOTICES.txt"), "w", encoding="utf-8", newline="\r\n"
    ) as notices:
        notices.write("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "index":
        index(*sys.argv[2:])
    elif len(sys.argv) >= 5 and sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
    else:
        sys.exit(__doc__)
