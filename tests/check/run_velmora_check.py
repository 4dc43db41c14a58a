#!/usr/bin/env python3
"""End-to-end checks of velmora-check: runs the real program on parts lists.

Usage: run_velmora_check.py --data DIR --work DIR --version VERSION --case NAME -- PROGRAM [ARGS...]

PROGRAM [ARGS...] starts velmora-check, behind an emulator where there is one
(Wine for the Windows build). Each case runs in a fresh WORK/NAME folder with
the fixtures of DATA copied into it, and names its files relative to it, so
that the same paths serve a Linux program and a Windows one. VERSION is the
one the build gives the program.
The program's output is read back with Python's csv module, a reader
independent of the program's own.
"""

import argparse
import csv
import io
import os
import pty
import re
import shutil
import signal
import stat
import subprocess
import sys
import threading
import time

FR = "carte-alim-fr.csv"
CP1252 = "pont-moteur-cp1252.csv"
EXTRA = "board-extra-columns.csv"
LO_FRENCH = "libreoffice-fr-virgule-cp1252.csv"
LO_UNICODE = "libreoffice-texte-unicode.txt"
LO_HEATSINKS = "libreoffice-fr-radiateurs.csv"
ADDED = ["Verdict", "Tj (°C)", "Rthrad-air max (°C/W)", "Décision"]

GOOD = "Montage sans dissipateur possible: Tj={}°C"
BOF = "Radiateur avec pâte thermique et RTHrad-air <{}°C/W"
BAD = "Changez de boitier ou de composant !!"


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


class Program:
    def __init__(self, command, version=None):
        self.command = command
        self.version = version
        self.windows = command[-1].lower().endswith(".exe")

    def run(self, *arguments, stdin=b""):
        result = self._run(arguments, stdin=None, input=stdin)
        return result.returncode, result.stdout, result.stderr.decode("utf-8", "replace")

    def run_reading(self, path, *arguments):
        """Runs with standard input opened on a path, a file or a folder."""
        stdin = os.open(path, os.O_RDONLY)
        try:
            result = self._run(arguments, stdin=stdin)
        finally:
            os.close(stdin)
        return result.returncode, result.stdout, result.stderr.decode("utf-8", "replace")

    def _run(self, arguments, **streams):
        result = self._run_once(arguments, **streams)
        # The program never fails without saying why on standard error. Under Wine,
        # rarely, on a busy machine, the process fails before the program starts,
        # writing nothing: that is Wine's failure, and the program runs once more.
        if self.windows and result.returncode != 0 and not result.stdout and not result.stderr:
            print(f"Wine failed (exit status {result.returncode}) around the program: "
                  "it runs once more", file=sys.stderr)
            if isinstance(streams.get("stdin"), int):
                os.lseek(streams["stdin"], 0, os.SEEK_SET)
            result = self._run_once(arguments, **streams)
        return result

    def _run_once(self, arguments, **streams):
        return subprocess.run(self.command + list(arguments), capture_output=True, timeout=120,
                              **streams)


def read_csv(data, encoding, delimiter):
    text = data.decode(encoding)
    return list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter))


def by_reference(rows):
    header = rows[0]
    return header, {row[0]: dict(zip(header, row)) for row in rows[1:]}


def expect_added(row, verdict, tj, limit, sentence):
    got = [row["Verdict"], row["Tj (°C)"], row["Rthrad-air max (°C/W)"], row["Décision"]]
    expect(got == [verdict, tj, limit, sentence],
           f"{row[next(iter(row))]}: added cells {got}, expected {[verdict, tj, limit, sentence]}")


def expect_columns_kept(source, rows):
    """The four columns come after the file's own, which are kept cell for cell."""
    expect(rows[0] == source[0] + ADDED, f"header {rows[0]}")
    for before, after in zip(source, rows):
        expect(after[:len(before)] == before, f"row {before[0]} changed: {after}")


def leftovers(folder, recursive=False):
    """velmora-check's temporary files in the folder (and below it)."""
    if not recursive:
        return [name for name in os.listdir(folder) if "velmora-check-" in name]
    return [name for _, _, names in os.walk(folder) for name in names if "velmora-check-" in name]


def case_french_export(program):
    """';', decimal comma, BOM, CRLF, quoted comments with line breaks: kept as they came."""
    status, _, errors = program.run(FR, "-o", "out.csv")
    expect(status == 0, f"exit status {status}, stderr: {errors}")
    data = open("out.csv", "rb").read()
    expect(data.startswith(b"\xef\xbb\xbf"), "the byte-order mark is gone")
    # Every line break outside the comments, and inside them, is still CR LF.
    expect(b"\n" not in data.replace(b"\r\n", b""), "a line ends otherwise than with CR LF")
    source = read_csv(open(FR, "rb").read(), "utf-8-sig", ";")
    rows = read_csv(data, "utf-8-sig", ";")
    expect_columns_kept(source, rows)
    _, parts = by_reference(rows)
    expect_added(parts["U1"], "Bon", "149", "", GOOD.format("149"))
    expect_added(parts["U2"], "Dissipateur", "645", "6,5", BOF.format("6,5"))
    expect_added(parts["Q1"], "Bon", "114,4", "", GOOD.format("114,4"))
    expect_added(parts["Q2"], "Dissipateur", "1095", "2,67", BOF.format("2,67"))
    expect_added(parts["D1"], "Bon", "57", "", GOOD.format("57"))
    expect_added(parts["U3"], "Impossible", "1775", "", BAD)
    expect_added(parts["R1"], "Aucun", "200", "", "")
    expect(parts["U3"]["Commentaire"] == "Boîtier trop petit ?\r\nVoir avec les achats.\r\nTél. 0612",
           "the comment with line breaks changed")
    expect(b'"Le ""gros"" ballast"' in data, "the quoted comment is not written as it was")


def case_windows_1252(program):
    """A Windows-1252 file stays Windows-1252, its accented header found."""
    status, out, errors = program.run(CP1252)
    expect(status == 0, f"exit status {status}, stderr: {errors}")
    try:
        out.decode("utf-8")
        raise Failure("the output was turned into UTF-8")
    except UnicodeDecodeError:
        pass
    expect(not out.startswith(b"\xef\xbb\xbf"), "a byte-order mark was added")
    rows = read_csv(out, "cp1252", ";")
    expect(rows[0][-4:] == ADDED and rows[0][0] == "Référence", f"header {rows[0]}")
    _, parts = by_reference(rows)
    expect_added(parts["T1"], "Bon", "123,75", "", GOOD.format("123,75"))
    expect_added(parts["T2"], "Dissipateur", "280", "26", BOF.format("26"))
    expect_added(parts["T3"], "Impossible", "2060", "", BAD)
    expect(parts["T2"]["Remarque"] == "Prévoir pâte thermique", "the remark changed")


def case_extra_columns_and_row_failures(program):
    """',' file, columns in any order among others; each kind of row failure."""
    status, out, errors = program.run(EXTRA)
    expect(status == 1, f"exit status {status}, expected 1 (some rows not computed)")
    expect(b"\r" not in out, "LF lines became CR LF")
    rows = read_csv(out, "utf-8", ",")
    source = read_csv(open(EXTRA, "rb").read(), "utf-8", ",")
    expect_columns_kept(source, rows)
    _, parts = by_reference(rows)
    expect_added(parts["U10"], "Bon", "55", "", GOOD.format("55"))
    expect_added(parts["U11"], "Dissipateur", "170", "22", BOF.format("22"))
    expect_added(parts["U17"], "Aucun", "200", "", "")
    # A decimal comma in a quoted cell of a ","-separated file; the file's own
    # numbers use the period, and so do the added ones.
    expect_added(parts["U12"], "Dissipateur", "205", "42.33", BOF.format("42.33"))
    reasons = {
        "U13": ["ligne 5", "colonne D", "vide"],
        "U14": ["ligne 6", "colonne D", "« 12 V » n'est pas un nombre"],
        "U15": ["ligne 7", "colonne D", "division par zéro"],
        "U16": ["ligne 8", "dépassement de capacité"],
    }
    for reference, words in reasons.items():
        verdict = parts[reference]["Verdict"]
        expect(verdict.startswith("Erreur"), f"{reference}: verdict {verdict!r}")
        for word in words:
            expect(word in verdict, f"{reference}: {word!r} not in {verdict!r}")
            expect(word in errors, f"{reference}: {word!r} not on stderr: {errors}")
        expect(parts[reference]["Tj (°C)"] == "" and parts[reference]["Décision"] == "",
               f"{reference}: a row not computed has results")
    expect(EXTRA in errors and "4 ligne(s) sur 8" in errors, f"summary: {errors}")


def case_unusable_files(program):
    """Exit 2 with file and line named; an existing output is left as it was."""
    files = {
        "no-pth.csv": b"Ref;Tamb;Rthj-air;Rthj-case;Tjmax\nU1;25;62;5;150\n",
        "open-quote.csv": b'Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Note\n'
                          b'U1;25;2;62;5;150;ok\nU2;25;2;62;5;150;"never closed\nU3;25;2;62;5;150;\n',
        "after-quote.csv": b'Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\nU1;25;2;62;5;"150"x\n',
        "repeated.csv": b"Pth;Tamb;pth;Rthj-air;Rthj-case;Tjmax\n",
        "empty.csv": b"",
    }
    for name, content in files.items():
        open(name, "wb").write(content)
    expectations = [
        ("missing.csv", ["missing.csv", "introuvable"]),
        ("no-pth.csv", ["no-pth.csv", "ligne 1", "Pth"]),
        ("open-quote.csv", ["open-quote.csv", "ligne 3", "guillemet"]),
        ("after-quote.csv", ["after-quote.csv", "ligne 2", "guillemet"]),
        ("repeated.csv", ["repeated.csv", "ligne 1", "double", "Pth"]),
        ("empty.csv", ["empty.csv", "en-tête"]),
    ]
    before = b"an earlier result\n"
    for name, words in expectations:
        open("kept.csv", "wb").write(before)
        status, out, errors = program.run(name, "-o", "kept.csv")
        expect(status == 2, f"{name}: exit status {status}, expected 2")
        for word in words:
            expect(word in errors, f"{name}: {word!r} not in the message {errors!r}")
        expect(open("kept.csv", "rb").read() == before, f"{name}: the output file was touched")
        # To standard output too, nothing of the rows read before the fault.
        status, out, _ = program.run(name)
        expect(status == 2 and out == b"", f"{name}: {len(out)} bytes written to stdout")
    expect(not leftovers("."), f"temporary files left: {leftovers('.')}")


def case_output_file(program):
    """-o replaces an existing file whole; the input itself may be the output."""
    open("result.csv", "wb").write(b"old content that is longer than nothing\n" * 100)
    status, out, _ = program.run(FR, "-o", "result.csv")
    expect(status == 0 and out == b"", f"exit status {status}, stdout {out[:80]!r}")
    first = open("result.csv", "rb").read()
    expect(b"old content" not in first and first.startswith(b"\xef\xbb\xbf"), "not replaced")
    # Checking a checked file again changes nothing: the added columns are found
    # and filled in place, not added twice.
    shutil.copy("result.csv", "again.csv")
    status, _, errors = program.run("again.csv", "-o", "again.csv")
    expect(status == 0, f"exit status {status}: {errors}")
    expect(open("again.csv", "rb").read() == first, "a second check changed the file")
    # A name as long as a Linux folder allows; Windows paths stop at 260 units.
    if not program.windows:
        longest = "r" * 251 + ".csv"
        status, _, errors = program.run(FR, "-o", longest)
        expect(status == 0 and open(longest, "rb").read() == first, f"-o {longest}: {errors}")
    expect(not leftovers("."), f"temporary files left: {leftovers('.')}")


def case_standard_input(program):
    """'-' reads standard input, '-o -' writes standard output; same result as the file's."""
    _, from_file, _ = program.run(FR)
    status, from_stdin, errors = program.run("-", stdin=open(FR, "rb").read())
    expect(status == 0, f"exit status {status}: {errors}")
    expect(from_stdin == from_file and from_file, "standard input gives another result")
    status, to_stdout, errors = program.run(FR, "-o", "-")
    expect(status == 0 and to_stdout == from_file, f"-o -: {status} {errors!r}")
    expect(not os.path.exists("-"), "-o - made a file named '-'")


def case_encoding_found_late(program):
    """A Windows-1252 list whose first 64 KiB are plain ASCII: standard input
    redirected from it reads as the named file; a pipe, read only once, is
    refused rather than written back in two encodings."""
    rows = ["Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax"]
    rows += [f"U{i};25;2;62;5;150" for i in range(4000)]
    rows.append("Résistance chauffante;25;2;62;5;150")
    open("late.csv", "wb").write(("\r\n".join(rows) + "\r\n").encode("cp1252"))
    status, by_name, errors = program.run("late.csv")
    expect(status == 0, f"by name: {status} {errors!r}")
    text = by_name.decode("cp1252")
    expect("Décision" in text and "Résistance chauffante;25" in text, "not Windows-1252 throughout")
    status, redirected, errors = program.run_reading("late.csv", "-")
    expect(status == 0 and redirected == by_name, f"redirected: {status} {errors!r}")
    status, out, errors = program.run("-", stdin=open("late.csv", "rb").read())
    expect(status == 2 and out == b"" and "pas plus loin" in errors, f"pipe: {status} {errors!r}")


def case_null_device(program):
    """The null device as input is an empty input; as output, it takes the whole result."""
    null = "NUL" if program.windows else "/dev/null"
    open("empty.csv", "wb").write(b"")
    status, _, from_file = program.run("empty.csv")
    status_device, _, from_device = program.run(null)
    expect(status_device == status == 2, f"{null} as input: exit status {status_device}")
    expect(from_device == from_file.replace("empty.csv", null),
           f"{null} as input: {from_device!r}, an empty file gives {from_file!r}")
    status, out, errors = program.run(FR, "-o", null)
    expect(status == 0 and out == b"" and errors == "", f"-o {null}: {status} {errors!r}")
    expect(not leftovers("."), f"temporary files left: {leftovers('.')}")


def case_output_refused(program):
    """A target that cannot be written: exit 2, why in French, nothing written or left."""
    os.mkdir("folder")
    open("read-only.csv", "wb").write(b"kept as it was\n")
    os.chmod("read-only.csv", 0o444)
    refusals = [
        ("missing-folder/out.csv", "dossier introuvable"),
        ("folder", "c'est un dossier"),
        # Refused even to root, whom the permission bits do not stop.
        ("read-only.csv", "fichier en lecture seule"),
    ]
    if not program.windows and os.geteuid() != 0:  # root may write in any folder
        os.mkdir("closed", 0o555)
        refusals.append(("closed/out.csv", "permission refusée"))
    for target, reason in refusals:
        status, out, errors = program.run(FR, "-o", target)
        expect(status == 2 and out == b"", f"-o {target}: exit status {status}")
        expect(f"« {target} » : écriture impossible ({reason})" in errors,
               f"-o {target}: {errors!r}")
    expect(open("read-only.csv", "rb").read() == b"kept as it was\n", "read-only file written")
    expect(not os.path.exists("missing-folder"), "the missing folder was made")
    expect(not leftovers(".") and not leftovers("folder"), f"left: {leftovers('.')}")
    expect(not os.path.exists("closed") or not os.listdir("closed"), "written in a closed folder")
    if not program.windows:
        closed = subprocess.run(program.command + [FR], stdin=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, preexec_fn=lambda: os.close(1),
                                timeout=120)
        expect(closed.returncode == 2 and
               "« sortie standard » : écriture impossible (sortie fermée)" in
               closed.stderr.decode(), f"closed standard output: {closed.returncode} "
               f"{closed.stderr!r}")


def case_options(program):
    """--tamb, --separator, tab files, --help, --version and a wrong option."""
    open("board.tsv", "wb").write(
        b"Ref\tPth\tRthj-air\tRthj-case\tTjmax\nU1\t2\t62\t5\t150\nU2\t1.5\t62\t5\t150\n")
    status, out, errors = program.run("board.tsv")
    expect(status == 2 and "--tamb" in errors, f"without Tamb: {status} {errors!r}")
    status, out, errors = program.run("--tamb", "40", "board.tsv")
    expect(status == 0, f"--tamb 40: {status} {errors!r}")
    rows = read_csv(out, "utf-8", "\t")
    expect(rows[1][-4:] == ["Dissipateur", "164", "49", BOF.format("49")],
           f"tab file with --tamb: {rows[1]}")
    expect(rows[2][-1] == GOOD.format("133"), f"tab file with --tamb: {rows[2]}")
    # Forced to ";", the ","-separated header is one column: no Pth is found.
    status, _, errors = program.run("--separator", ";", EXTRA)
    expect(status == 2 and "Pth" in errors, f"--separator ';': {status} {errors!r}")
    status, out, _ = program.run("--separator=,", EXTRA)
    expect(status == 1 and out.startswith(b"Ref,Package"), f"--separator=,: {status}")

    # A margin with a comma, and the limits after the four columns.
    status, out, errors = program.run("--marge", "2,5", "--limites", "board.tsv", "--tamb", "25")
    rows = read_csv(out, "utf-8", "\t")
    expect(status == 0 and rows[0][-3:] == ["Pmax sans dissipateur (W)",
                                            "Tamb max sans dissipateur (°C)",
                                            "Pmax avec dissipateur parfait (W)"],
           f"--limites: {status} {errors!r} {rows[0]}")
    expect(rows[1][-7:] == ["Dissipateur", "149", "55.25", BOF.format("55.25"), "1.97", "23.5",
                            "20.41"], f"--marge 2,5 --limites: {rows[1]}")
    status, out, _ = program.run("--help")
    expect(status == 0 and "Utilisation : velmora-check".encode() in out, "--help")
    # The columns read, each by the label the window gives it.
    expect("\n  Tamb, Pth, Rthj-air, Rthj-case, Tjmax ; les autres colonnes restent telles "
           "quelles.".encode() in out, f"--help, the columns read: {out!r}")
    status, out, _ = program.run("--version")
    expect(status == 0 and out.strip() == f"velmora-check {program.version}".encode(),
           f"--version: {out!r}")
    for arguments in (["--frobnicate", FR], [], ["--tamb", "chaud", FR], ["--tamb", "1e400", FR],
                      [FR, EXTRA], ["--marge", "-1", FR], ["--marge", "5 °C", FR],
                      ["--marge=1,250", FR], ["--limites=oui", FR]):
        status, out, errors = program.run(*arguments)
        expect(status == 2 and out == b"" and "--help" in errors,
               f"{arguments}: {status} {errors!r}")


def expect_libreoffice_sheet(rows, errors, name):
    """The sheet both LibreOffice fixtures hold, checked."""
    header, parts = by_reference(rows)
    expect(header == ["Repère", "Désignation", "Tamb", "Pth", "Rthj-air", "Rthj-case", "Tjmax",
                      "Commentaire", ""] + ADDED, f"header {header}")
    expect_added(parts["U1"], "Bon", "149", "", GOOD.format("149"))
    expect_added(parts["U2"], "Dissipateur", "676", "5,9", BOF.format("5,9"))
    expect_added(parts["Q1"], "Bon", "117,5", "", GOOD.format("117,5"))
    expect_added(parts["Q2"], "Dissipateur", "1095", "2,67", BOF.format("2,67"))
    expect(parts["Q1"][""] == "note libre", f"the untitled column changed: {parts['Q1']}")
    # Row 6 of the sheet is line 7 of the file: U2's comment holds a line break.
    words = ["ligne 6 (ligne 7 du fichier)", "colonne D (Pth)", "vide"]
    expect(all(word in parts["D1"]["Verdict"] and word in errors for word in words),
           f"D1: {parts['D1']['Verdict']!r}, stderr {errors!r}")
    expect(f"{name} : 1 ligne(s) sur 5" in errors, f"summary: {errors}")


def case_libreoffice_french_export(program):
    """LibreOffice's French CSV: ',', quoted "10,5", Windows-1252, an untitled column."""
    status, out, errors = program.run(LO_FRENCH, "-o", "out.csv")
    expect(status == 1, f"exit status {status}, stderr: {errors}")
    data = open("out.csv", "rb").read()
    rows = read_csv(data, "cp1252", ",")
    source = read_csv(open(LO_FRENCH, "rb").read(), "cp1252", ",")
    expect([row[:len(before)] for row, before in zip(rows, source)] == source,
           "a cell of the file changed")
    expect_libreoffice_sheet(rows, errors, LO_FRENCH)
    # Its own output, checked again, comes back byte for byte.
    status, again, _ = program.run("out.csv")
    expect(status == 1 and again == data, "a second check changed the output")


def case_libreoffice_unicode_text(program):
    """LibreOffice's "Unicode text": UTF-16 LE with its mark, tabs; written back so."""
    shutil.copy(LO_UNICODE, "sheet.txt")
    status, _, errors = program.run("sheet.txt", "-o", "sheet.txt")
    expect(status == 1, f"exit status {status}, stderr: {errors}")
    data = open("sheet.txt", "rb").read()
    expect(data.startswith(b"\xff\xfe"), f"not UTF-16 LE with its mark: {data[:8]!r}")
    rows = read_csv(data, "utf-16", "\t")
    expect(rows[:1][0][:9] == read_csv(open(LO_UNICODE, "rb").read(), "utf-16", "\t")[0],
           "the header changed")
    expect_libreoffice_sheet(rows, errors, "sheet.txt")


def case_files_people_have(program):
    """sep= lines, no-break spaces, headers that name nothing or quote, the user's Tj."""
    inputs = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax"
    files = {
        # A first line naming the separator; a header whose "," would win otherwise.
        "sep.csv": (b"sep=;\r\nRef,x;" + inputs.encode() + b"\r\nU1;25;2;62;5;150\r\n",
                    0, ["Bon"]),
        # Windows-1252: 0xA0 is a no-break space, in a digit group and after a number.
        "nbsp.csv": (inputs.encode() + b"\n25;2\xa0;62;5;1\xa0500\n", 0, ["Bon"]),
        # A column headed "-" beside the real ones is the user's, not Pth.
        "dash.csv": (b"Ref;-;" + inputs.encode() + b"\nU1;999;25;2;62;5;150\n", 0, ["Bon"]),
        # An inch sign in a header cell is no quote.
        "inch.csv": (b'Diam 5";' + inputs.encode() + b"\n12;25;2;62;5;150\n", 0, ["Bon"]),
        # The user's own Tj and Verdict stay as they are.
        "own.csv": (b"Verdict;Tj;" + inputs.encode() + b"\nok;140;25;2;62;5;150\n", 0,
                    ["ok", "140", "25", "2", "62", "5", "150", "Bon", "149", "", GOOD.format("149")]),
    }
    for name, (content, expected_status, expected_cells) in files.items():
        open(name, "wb").write(content)
        status, out, errors = program.run(name)
        expect(status == expected_status, f"{name}: exit status {status}, stderr {errors!r}")
        text = out.decode("cp1252" if name == "nbsp.csv" else "utf-8")
        lines = text.splitlines()
        if name == "sep.csv":
            expect(lines[0] == "sep=;" and out.startswith(b"sep=;\r\n"), f"{name}: {out[:20]!r}")
            lines = lines[1:]
        row = next(csv.reader(io.StringIO(lines[1]), delimiter=";"))
        cells = row if len(expected_cells) > 1 else row[-4:-3]
        expect(cells == expected_cells, f"{name}: {row}")


def case_not_text(program):
    """A file holding NUL bytes, and not as UTF-16 does, is no text: exit 2, nothing written."""
    open("binary.csv", "wb").write(b"Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;2;62;5;150\n\0\1\2")
    # Zero bytes at even offsets too: UTF-16 holding U+0000.
    open("utf16-nul.csv", "wb").write("Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n\0".encode("utf-16-le"))
    for name in ("binary.csv", "utf16-nul.csv"):
        open("kept.csv", "wb").write(b"earlier\n")
        status, out, errors = program.run(name, "-o", "kept.csv")
        expect(status == 2 and "pas un fichier texte" in errors, f"{name}: {status} {errors!r}")
        expect(open("kept.csv", "rb").read() == b"earlier\n", f"{name}: the output was touched")
    expect(not leftovers("."), f"temporary files left: {leftovers('.')}")


def case_pipes_and_folders(program):
    """A pipe path is read as standard input is; a folder is named as one."""
    os.mkdir("folder")
    status, out, errors = program.run("folder")
    expect(status == 2 and "dossier" in errors and out == b"", f"folder: {status} {errors!r}")
    # Windows cannot tell a folder given as standard input: Wine's reads of it
    # fail, which must be told as such, not taken for an empty list.
    status, out, errors = program.run_reading("folder", "-")
    told = "lecture interrompue" if program.windows else "dossier"
    expect(status == 2 and told in errors and out == b"", f"stdin folder: {status} {errors!r}")
    if program.windows:
        return
    _, expected, _ = program.run(FR)
    reading, writing = os.pipe()
    try:
        feeder = subprocess.Popen(["cat", FR], stdout=writing)
        os.close(writing)
        result = subprocess.run(program.command + [f"/dev/fd/{reading}"], pass_fds=(reading,),
                                capture_output=True, timeout=120)
        feeder.wait()
    finally:
        os.close(reading)
    expect(result.returncode == 0 and result.stdout == expected,
           f"pipe: {result.returncode} {result.stderr!r}")

    # A read of standard input that fails (here a pipe left non-blocking, its
    # writer not done) is told as such, not taken for the end of the list.
    reading, writing = os.pipe()
    os.set_blocking(reading, False)
    try:
        os.write(writing, b"".join(open(FR, "rb").readlines()[:2]))
        result = subprocess.run(program.command + ["-"], stdin=reading, capture_output=True,
                                timeout=120)
    finally:
        os.close(reading)
        os.close(writing)
    errors = result.stderr.decode("utf-8", "replace")
    expect(result.returncode == 2 and result.stdout == b"" and "lecture interrompue" in errors,
           f"failed read: {result.returncode} {result.stdout[:80]!r} {errors!r}")


# Sheets as LibreOffice, Gnumeric and French Excel save them (tests/check/data/README.md):
# file, encoding, separator, whether the output starts with a UTF-8 byte-order mark,
# and the added cells of each part. Title rows, the upper level of a two-level
# header, a section's title and a signature line are kept as they are.
CARTE_MOTEUR_PARTS = {
    "Q1": ("Bon", "164", ""), "D1": ("Bon", "87{}5", ""), "U1": ("Dissipateur", "130", "42{}33"),
}
SHEETS = [
    # English, ",": "1,250" is 1250, its decimals being periods; "40 °C", "2.0 W".
    ("libreoffice-en-titre-unites.csv", "utf-8", ",", False, ".", CARTE_MOTEUR_PARTS),
    # French, ";", Windows-1252: "1\xa0250", "2,0 W".
    ("libreoffice-fr-titre-unites-cp1252.csv", "cp1252", ";", False, ",", CARTE_MOTEUR_PARTS),
    # Belgian French: "1.250" is 1250, its decimals being commas.
    ("libreoffice-fr-be-milliers.csv", "utf-8", ";", False, ",", CARTE_MOTEUR_PARTS),
    # Gnumeric: UTF-16 without a byte-order mark, "\u221220 °C"; Windows-1252, en dash.
    ("gnumeric-fr-utf16-sans-bom.csv", "utf-16-le", ";", False, ",", CARTE_MOTEUR_PARTS),
    ("gnumeric-fr-cp1252.csv", "cp1252", ";", False, ",", CARTE_MOTEUR_PARTS),
    # French ",": whole inputs, a price "0,5": the added numbers take the comma.
    ("libreoffice-fr-virgule-prix.csv", "utf-8", ",", False, ",",
     {"U2": ("Dissipateur", "645", "7{}5"), "U3": ("Bon", "149", "")}),
    # French Excel, all ASCII: a UTF-8 byte-order mark for the added accents.
    ("excel-fr-ascii.csv", "utf-8", ";", True, ",",
     {"U1": ("Bon", "149", ""), "U2": ("Dissipateur", "645", "6{}5"), "Q1": ("Bon", "125", "")}),
]


def case_sheets_as_saved(program):
    """Real spreadsheets' files: every cell kept, rows without a part left as they are,
    each part's verdict from numbers read as the file means them."""
    for name, encoding, separator, marked, mark, parts in SHEETS:
        status, out, errors = program.run(name)
        expect(status == 0 and errors == "", f"{name}: exit status {status}, stderr {errors!r}")
        expect(out.startswith(b"\xef\xbb\xbf") == marked, f"{name}: byte-order mark {out[:4]!r}")
        expect(not out.startswith(b"\xff\xfe"), f"{name}: a UTF-16 mark was added")
        source = read_csv(open(name, "rb").read(), encoding, separator)
        rows = read_csv(out[3:] if marked else out, encoding, separator)
        expect(len(rows) == len(source), f"{name}: {len(rows)} rows for {len(source)}")
        header = next(i for i, row in enumerate(rows) if row[-4:] == ADDED)
        for before, after in zip(source, rows):
            expect(after[:len(before)] == before, f"{name}: row {before} became {after}")
            reference = next((cell for cell in before if cell in parts), None)
            if reference is None and after is not rows[header]:
                expect(after == before, f"{name}: a row without a part got cells: {after}")
        found = {row[0]: row for row in rows if row[0] in parts}
        for reference, (verdict, tj, limit) in parts.items():
            tj, limit = tj.format(mark), limit.format(mark)
            sentence = {"Bon": GOOD.format(tj), "Dissipateur": BOF.format(limit)}[verdict]
            expect(found[reference][-4:] == [verdict, tj, limit, sentence],
                   f"{name}, {reference}: {found[reference][-4:]}")


def case_shared_heatsinks(program):
    """Parts on one heatsink, as LibreOffice saves a French sheet: each row gets its
    heatsink's value; the margin and the limits; a heatsink that cannot be sized."""
    source = open(LO_HEATSINKS, "rb").read()
    limits_header = ["Pmax sans dissipateur (W)", "Tamb max sans dissipateur (°C)",
                     "Pmax avec dissipateur parfait (W)"]
    # The hand calculations: Rthrad-air max of each heatsink, and U1's limits.
    cases = (([], {"Q1": "1,25", "Q2": "1,25", "A": "4", "B": "4", "T1": "2,5", "T2": "2,5",
                   "T3": "2,5", "U1": "7,5"}, ["2,5", "-350", "25"]),
             (["--marge", "25"], {"Q1": "0,63", "Q2": "0,63", "A": "2,33", "B": "2,33",
                                  "T1": "1,67", "T2": "1,67", "T3": "1,67", "U1": "5"},
              ["2", "-375", "20"]))
    for options, heatsinks, limits in cases:
        status, out, errors = program.run(*options, "--limites", LO_HEATSINKS)
        expect(status == 0 and errors == "", f"{options}: {status} {errors!r}")
        header, parts = by_reference(read_csv(out, "utf-8", ";"))
        expect(header[-3:] == limits_header, f"{options}: header {header}")
        for reference, value in heatsinks.items():
            expect_added(parts[reference], "Dissipateur", parts[reference]["Tj (°C)"], value,
                         BOF.format(value))
        expect([parts["U1"][name] for name in limits_header] == limits,
               f"{options}: U1's limits {parts['U1']}")
    _, without, _ = program.run(LO_HEATSINKS)
    _, no_margin, _ = program.run("--marge", "0", LO_HEATSINKS)
    expect(without == no_margin, "--marge 0 changes the output")
    expect(without.startswith(source.split(b"\n")[0]), "the header changed")

    # Parts of one heatsink in two ambients: each row says why, naming it.
    open("ambients.csv", "wb").write(
        "Repère;Radiateur commun;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n"
        "M1;Pont;25;2;62;5;150\nM2;Pont;30;2;62;5;150\nU1;;25;2;62;5;150\n".encode())
    status, out, errors = program.run("ambients.csv")
    rows = read_csv(out, "utf-8", ";")
    why = "radiateur commun « Pont » : ses composants ne sont pas tous à la même Tamb"
    expect(status == 1 and f"ligne 2 : {why}" in errors and f"ligne 3 : {why}" in errors,
           f"two ambients: {status} {errors!r}")
    expect(rows[1][7] == f"Erreur : ligne 2 : {why}" and rows[3][7] == "Bon",
           f"two ambients: {rows}")
    # Read once, a pipe cannot give a heatsink all its rows before the first is written.
    status, out, errors = program.run("-", stdin=source)
    expect(status == 2 and out == b"" and "donnez plutôt le fichier par son nom" in errors,
           f"a pipe: {status} {errors!r}")


def case_decimal_mark_found_late(program):
    """A "," list whose first 64 KiB hold whole numbers, then decimal commas: named or
    redirected, its numbers are written with commas; a pipe is refused."""
    rows = ["Ref,Tamb,Pth,Rthj-air,Rthj-case,Tjmax"]
    rows += [f"U{i},25,10,62,4,150" for i in range(4000)]
    rows.append('U4000,25,"10,5",62,4,150')
    open("late.csv", "wb").write(("\n".join(rows) + "\n").encode())
    status, by_name, errors = program.run("late.csv")
    expect(status == 0, f"by name: {status} {errors!r}")
    expect(',"7,5","' in by_name.decode(), "the added numbers do not take the comma")
    status, redirected, errors = program.run_reading("late.csv", "-")
    expect(status == 0 and redirected == by_name, f"redirected: {status} {errors!r}")
    status, out, errors = program.run("-", stdin=open("late.csv", "rb").read())
    expect(status == 2 and out == b"" and "un flux ne se lit qu'une fois" in errors,
           f"pipe: {status} {errors!r}")


class Console:
    """A program in a Windows console, which Wine makes on a terminal."""

    def __init__(self, program, arguments):
        self.terminal, program_side = pty.openpty()
        self.process = subprocess.Popen(program.command + arguments, stdin=program_side,
                                        stdout=program_side, stderr=program_side,
                                        start_new_session=True,
                                        env=dict(os.environ, LC_ALL="C.UTF-8"))
        os.close(program_side)
        self.received = []
        # Wine's own background processes may keep the terminal open after the program.
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            try:
                data = os.read(self.terminal, 4096)
            except OSError:
                return
            if not data:
                return
            self.received.append(data)

    def type(self, keys):
        os.write(self.terminal, keys)

    def shown(self):
        """Everything shown once the program has ended, without terminal controls."""
        self.process.wait(timeout=120)
        self.reader.join(timeout=5)
        text = b"".join(self.received).decode("utf-8", "replace").replace("\r", "")
        return re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text)


def case_console(program):
    """In a console whose code page is not UTF-8, French text shows right, from UTF-8,
    Windows-1252 and UTF-16 files; the code page stays."""
    shutil.copy(program.command[-1], "velmora-check.exe")
    line = (f"chcp 850 & velmora-check.exe --frob & velmora-check.exe {FR} & "
            f"velmora-check.exe {CP1252} -o CON & velmora-check.exe {LO_UNICODE} & chcp")
    shown = Console(Program(program.command[:-1]), ["cmd", "/c", line]).shown()
    for words in ("option inconnue « --frob »", "Repère;Désignation;Boîtier",
                  "Référence;Tamb;Pth", "T1;30;1,5;62,5;3;150;Pont moteur côté gauche;Bon",
                  '"Transistor 2N3055"', "RTHrad-air <5,9°C/W"):
        expect(words in shown, f"{words!r} not shown in the console: {shown!r}")
    code_pages = re.findall(r":\s*(\d+)\s*$", shown, re.MULTILINE)
    expect(code_pages == ["850", "850"], f"code page before and after: {code_pages}")


def long_accented_list(program):
    """A list whose output is longer than the 64 KiB blocks a console is written in, and splits
    an "é" between the first two: the first reference is lengthened until it does."""
    def write(padding):
        rows = [f"R{'x' * padding}0;25;2;62;5;150;{'é' * 40}"]
        rows += [f"R{i};25;2;62;5;150;{'é' * 40}" for i in range(1, 700)]
        text = "Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Note\n" + "\n".join(rows) + "\n"
        open("long.csv", "wb").write(text.encode())
        return program.run("long.csv")[1]

    block = 1 << 16
    output = write(0)
    # Lengthened by n bytes, the output's byte at `block` is the one now at `block - n`.
    padding = next(n for n in range(200) if output[block - n] & 0xC0 == 0x80)
    output = write(padding)
    expect(len(output) > block and output[block] & 0xC0 == 0x80, "no character split")


def case_console_long_output(program):
    """A character split between two blocks of the output still shows whole in a console."""
    long_accented_list(program)
    shutil.copy(program.command[-1], "velmora-check.exe")
    shown = Console(Program(program.command[:-1]),
                    ["cmd", "/c", "chcp 850 & velmora-check.exe long.csv"]).shown()
    expect("R699;25;2;62;5;150;éééé" in shown and "Ã" not in shown and "�" not in shown,
           f"the end of a long list in the console: {shown[-300:]!r}")


def case_attributes_kept(program):
    """A hidden system file replaced by -o stays hidden and system."""
    shutil.copy(program.command[-1], "velmora-check.exe")
    open("hidden.csv", "wb").write(b"old\n")
    line = (f"attrib +h hidden.csv & attrib +s hidden.csv & "
            f"velmora-check.exe {FR} -o hidden.csv & attrib hidden.csv")
    _, shown, _ = Program(program.command[:-1]).run("cmd", "/c", line)
    flags = re.search(r"^(.*?)\s+[A-Za-z]:\\.*hidden\.csv", shown.decode(), re.MULTILINE)
    expect(flags and "H" in flags.group(1) and "S" in flags.group(1), f"attributes: {shown!r}")
    expect(open("hidden.csv", "rb").read().startswith(b"\xef\xbb\xbfRep"), "not replaced")


def case_console_interruption(program):
    """Ctrl-C in a console mid-file: no temporary file anywhere, the target kept."""
    # The users' folders of the emulator's own Windows hold its temporary folder.
    users = os.path.join(program.command[-2], "drive_c", "users")
    before = b"an earlier result\n"
    for arguments, staging in ((["-o", "kept.csv"], "."), ([], users)):
        open("kept.csv", "wb").write(before)
        console = Console(program, ["-"] + arguments)
        console.type(b"Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\r\nU1;25;2;62;5;150\r\n")
        deadline = time.monotonic() + 60
        while not leftovers(staging, recursive=True) and time.monotonic() < deadline:
            time.sleep(0.05)
        expect(leftovers(staging, recursive=True), f"{arguments}: nothing staged")
        console.type(b"\x03")
        console.shown()
        expect(not leftovers(".") and not leftovers(users, recursive=True),
               f"{arguments}: left {leftovers('.')} {leftovers(users, recursive=True)}")
        expect(open("kept.csv", "rb").read() == before, f"{arguments}: the target was touched")


def private_device(name, major, minor, fallback):
    """A device node of our own where root could replace the system's; else the system's."""
    if os.geteuid() != 0:
        return fallback
    os.mknod(name, 0o666 | stat.S_IFCHR, os.makedev(major, minor))
    return name


def read_fifo(path, into):
    with open(path, "rb") as fifo:
        into.append(fifo.read())


def case_output_kinds(program):
    """Links lead to the file they name, pipes and devices are written into, modes are kept."""
    _, expected, _ = program.run(FR)
    os.mkdir("sub")
    open("named.csv", "wb").write(b"old\n")
    os.chmod("named.csv", 0o600)
    os.symlink("named.csv", "link.csv")
    os.symlink("../named.csv", "sub/relative-link.csv")
    os.symlink("made-by-link.csv", "dangling-link.csv")
    # A relative link names a file beside itself, not one of that name in the working folder.
    open("sub/beside.csv", "wb").write(b"old\n")
    open("beside.csv", "wb").write(b"decoy\n")
    os.symlink("beside.csv", "sub/beside-link.csv")
    os.mkfifo("pipe.csv")
    null = private_device("null-device", 1, 3, "/dev/null")
    for link, named in [("link.csv", "named.csv"), ("sub/relative-link.csv", "named.csv"),
                        ("dangling-link.csv", "made-by-link.csv"),
                        ("sub/beside-link.csv", "sub/beside.csv")]:
        status, _, errors = program.run(FR, "-o", link)
        expect(status == 0, f"-o {link}: {status} {errors!r}")
        expect(os.path.islink(link), f"{link} is no longer a link")
        expect(open(named, "rb").read() == expected, f"{named} was not written through {link}")
    expect(stat.S_IMODE(os.stat("named.csv").st_mode) == 0o600, "the 600 file lost its mode")
    expect(open("beside.csv", "rb").read() == b"decoy\n", "a relative link wrote the working folder's file")

    received = []
    reader = threading.Thread(target=read_fifo, args=("pipe.csv", received))
    reader.start()
    status, _, errors = program.run(FR, "-o", "pipe.csv")
    reader.join(timeout=60)
    expect(status == 0 and received == [expected], f"-o pipe.csv: {status} {errors!r}")
    expect(stat.S_ISFIFO(os.lstat("pipe.csv").st_mode), "the named pipe became a file")
    status, _, errors = program.run(FR, "-o", null)
    expect(status == 0 and stat.S_ISCHR(os.lstat(null).st_mode), f"-o {null}: {errors!r}")

    # Owner, group and mode of a replaced file: another owner's only where root may give it.
    for mode in (0o640, 0o604, 0o2660):
        open("owned.csv", "wb").write(b"old\n")
        os.chmod("owned.csv", mode)
        if os.geteuid() == 0:
            os.chown("owned.csv", 4321, 4322)
        before = os.stat("owned.csv")
        status, _, errors = program.run(FR, "-o", "owned.csv")
        after = os.stat("owned.csv")
        expect(status == 0 and open("owned.csv", "rb").read() == expected, f"{mode:o}: {errors}")
        expect((stat.S_IMODE(after.st_mode), after.st_uid, after.st_gid) ==
               (mode, before.st_uid, before.st_gid),
               f"mode {mode:o}: became {stat.S_IMODE(after.st_mode):o} "
               f"{after.st_uid}:{after.st_gid}")
    expect(not leftovers(".") and not leftovers("sub"), f"left: {leftovers('.')}")

    # With standard error closed, the messages about rows go nowhere: never into
    # the output, whose file would otherwise take standard error's number.
    _, expected_rows, _ = program.run("-", stdin=open(EXTRA, "rb").read())

    def without_standard_error(*target):
        with open(EXTRA, "rb") as rows:
            return subprocess.run(program.command + ["-", *target], stdin=rows,
                                  stdout=subprocess.PIPE, preexec_fn=lambda: os.close(2),
                                  timeout=120)

    to_stdout = without_standard_error()
    to_file = without_standard_error("-o", "quiet.csv")
    received = []
    reader = threading.Thread(target=read_fifo, args=("pipe.csv", received))
    reader.start()
    to_pipe = without_standard_error("-o", "pipe.csv")
    reader.join(timeout=60)
    for run, output in [(to_stdout, to_stdout.stdout), (to_file, open("quiet.csv", "rb").read()),
                        (to_pipe, b"".join(received))]:
        expect(run.returncode == 1 and output == expected_rows,
               f"standard error closed, {run.args[-1]}: exit {run.returncode}, {output[:120]!r}")


def case_output_device_full(program):
    """A device that refuses the bytes: why in French, and the device stays a device."""
    full = private_device("full-device", 1, 7, "/dev/full")
    status, _, errors = program.run(FR, "-o", full)
    expect(stat.S_ISCHR(os.lstat(full).st_mode), f"{full} is no longer a device")
    expect(status == 2 and "écriture impossible (disque plein)" in errors,
           f"-o {full}: {status} {errors!r}")


def open_files_under(pid, folder):
    """The files the process holds open in the folder, removed or not."""
    folder = os.path.realpath(folder)
    found = []
    for descriptor in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{descriptor}")
        except OSError:
            continue
        if target.startswith(folder + "/"):
            found.append(target)
    return found


def case_interruptions(program):
    """Stopped mid-file by Ctrl-C, SIGTERM or SIGHUP: no temporary file anywhere, target kept."""
    os.mkdir("tmp")
    environment = dict(os.environ, TMPDIR=os.path.realpath("tmp"))
    content = open(FR, "rb").read()
    first_rows = content[:content.rindex(b"\r\n", 0, len(content) // 2) + 2]
    before = b"an earlier result\n"
    for interruption in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        for arguments, staging in ((["-o", "kept.csv"], "."), ([], "tmp")):
            open("kept.csv", "wb").write(before)
            process = subprocess.Popen(program.command + ["-"] + arguments, env=environment,
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE)
            process.stdin.write(first_rows)
            process.stdin.flush()
            # Mid-file: the rest of the input is still to come, the output is being staged.
            deadline = time.monotonic() + 60
            while not open_files_under(process.pid, staging) and time.monotonic() < deadline:
                time.sleep(0.01)
            expect(open_files_under(process.pid, staging), f"{arguments}: nothing staged")
            process.send_signal(interruption)
            process.communicate(timeout=60)
            name = f"{interruption.name} {' '.join(arguments) or 'to standard output'}"
            expect(process.returncode == -interruption, f"{name}: exit {process.returncode}")
            expect(not leftovers("."), f"{name}: left beside the target: {leftovers('.')}")
            expect(not os.listdir("tmp"), f"{name}: left in TMPDIR: {os.listdir('tmp')}")
            expect(open("kept.csv", "rb").read() == before, f"{name}: the target was touched")

    # Started to ignore hang-ups (nohup), it still ignores them and ends its work.
    _, expected, _ = program.run(FR)
    process = subprocess.Popen(program.command + ["-", "-o", "kept.csv"], env=environment,
                               stdin=subprocess.PIPE, stderr=subprocess.PIPE,
                               preexec_fn=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
    process.stdin.write(first_rows)
    process.stdin.flush()
    deadline = time.monotonic() + 60
    while not open_files_under(process.pid, ".") and time.monotonic() < deadline:
        time.sleep(0.01)
    process.send_signal(signal.SIGHUP)
    _, errors = process.communicate(content[len(first_rows):], timeout=60)
    expect(process.returncode == 0, f"ignored SIGHUP: exit {process.returncode} {errors!r}")
    expect(open("kept.csv", "rb").read() == expected, "ignored SIGHUP: not the whole output")


CASES = {name[len("case_"):]: function for name, function in globals().items()
         if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--case", required=True, choices=sorted(CASES))
    parser.add_argument("command", nargs="+")
    arguments = parser.parse_args()

    folder = os.path.join(arguments.work, arguments.case)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(arguments.data, folder)
    os.chdir(folder)
    try:
        CASES[arguments.case](Program(arguments.command, arguments.version))
    except Failure as failure:
        print(f"FAIL {arguments.case}: {failure}", file=sys.stderr)
        return 1
    print(f"ok {arguments.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
