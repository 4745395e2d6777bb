#!/usr/bin/env python3
"""Records every output of the engine library for a set of card files, so that
a change meant to leave the engine's behaviour alone can be checked byte for
byte: record with the library before the change, again after it, then compare
the two folders (diff -r).

    engine_outputs.py LIBRARY OUTDIR CARDFILE...

Each card file runs as it stands and once per print/output option 0-9, written
into column 2 of every card C (the cards are found as the engine finds them:
card A, the storm list up to its separator, then C, D and D1 when card D asks
for it, up to the end card). Every run has a fresh working folder of its own;
OUTDIR/<card file>/<variant>/ receives the report (its page headers' date and
time masked, nothing else), the interface hydrograph file, the peak file and
"result" (the result code and MEROF95_MESSAGE).
"""
import ctypes
import os
import re
import shutil
import sys

OPTIONS = [str(n).encode() for n in range(10)]
DATE_TIME = re.compile(rb"(EXECUTED ON DATE)[^\r\n]*")


def integer(field):
    """An integer field as the engine reads it: blanks ignored, all blank is 0."""
    text = field.replace(b" ", b"")
    return int(text) if text else 0


def card_c_lines(lines):
    """Indexes of the lines the engine reads as card C (None for a line it would
    stop on: the search ends there)."""
    found = []
    i, n = 0, len(lines)
    try:
        while i < n:
            line = lines[i]
            i += 1
            if line.startswith(b"E"):
                continue
            iset = integer(line[1:2])
            if iset not in (1, 2):
                return found
            while True:  # the storm list
                if i >= n:
                    return found
                nstorm = integer(lines[i][0:2])
                i += 1
                if nstorm < 1:
                    break
            while i < n:  # the catchments
                line = lines[i]
                i += 1
                if line.startswith(b"E"):
                    break
                found.append(i - 1)
                if i >= n:
                    return found
                card_d = lines[i]
                i += 1
                if integer(card_d[60:61]) != 0:
                    i += 1
    except ValueError:
        pass
    return found


def with_option(data, option):
    pieces = data.split(b"\n")
    bodies = [p[:-1] if p.endswith(b"\r") else p for p in pieces]
    indexes = card_c_lines(bodies)
    if not indexes:
        return None
    for k in indexes:
        p = pieces[k]
        cr = p.endswith(b"\r")
        body = (p[:-1] if cr else p).ljust(2)
        pieces[k] = body[:1] + option + body[2:] + (b"\r" if cr else b"")
    return b"\n".join(pieces)


def run(lib, card, workdir, outdir):
    shutil.rmtree(workdir, ignore_errors=True)
    os.makedirs(workdir)
    os.makedirs(outdir, exist_ok=True)
    home = os.getcwd()
    os.chdir(workdir)
    try:
        with open("case.tvk", "wb") as f:
            f.write(card)
        names = [b"case.tvk", b"case.tvo", b"case.tvd", b"casePeak.tvk"]
        args = []
        for name in names:
            args += [name, len(name)]
        rc = lib.MEROF95(*args)
        message = lib.MEROF95_MESSAGE()
        with open(os.path.join(outdir, "result"), "wb") as f:
            f.write(b"%d\n%s\n" % (rc, message))
        for name, kept in (("case.tvo", "report"), ("case.tvd", "interface"), ("casePeak.tvk", "peak")):
            if os.path.exists(name):
                with open(name, "rb") as f:
                    data = f.read()
                if kept == "report":
                    data = DATE_TIME.sub(rb"\1", data)
                with open(os.path.join(outdir, kept), "wb") as f:
                    f.write(data)
        leftovers = sorted(set(os.listdir(".")) - {"case.tvk", "case.tvo", "case.tvd", "casePeak.tvk"})
        if leftovers:
            with open(os.path.join(outdir, "leftovers"), "w") as f:
                f.write("\n".join(leftovers) + "\n")
    finally:
        os.chdir(home)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    lib = ctypes.CDLL(os.path.abspath(sys.argv[1]))
    lib.MEROF95.restype = ctypes.c_int32
    lib.MEROF95.argtypes = [ctypes.c_char_p, ctypes.c_int32] * 4
    lib.MEROF95_MESSAGE.restype = ctypes.c_char_p
    outroot = os.path.abspath(sys.argv[2])
    workdir = outroot + ".work"
    runs = 0
    for path in sys.argv[3:]:
        with open(path, "rb") as f:
            data = f.read()
        case = os.path.join(outroot, path.strip("/").replace("/", "__"))
        run(lib, data, workdir, os.path.join(case, "as-is"))
        runs += 1
        for option in OPTIONS:
            variant = with_option(data, option)
            if variant is not None:
                run(lib, variant, workdir, os.path.join(case, "option-" + option.decode()))
                runs += 1
    shutil.rmtree(workdir, ignore_errors=True)
    print("%d card files, %d runs recorded in %s" % (len(sys.argv) - 3, runs, outroot))


if __name__ == "__main__":
    main()
