#!/usr/bin/env python3
"""End-to-end checks of velmora-check: runs the real program on parts lists.

Usage: run_velmora_check.py --data DIR --work DIR --case NAME -- PROGRAM [ARGS...]

PROGRAM [ARGS...] starts velmora-check, behind an emulator where there is one
(Wine for the Windows build). Each case runs in a fresh WORK/NAME folder with
the fixtures of DATA copied into it, and names its files relative to it, so
that the same paths serve a Linux program and a Windows one.
The program's output is read back with Python's csv module, a reader
independent of the program's own.
"""

import argparse
import csv
import io
import os
import shutil
import subprocess
import sys

FR = "carte-alim-fr.csv"
CP1252 = "pont-moteur-cp1252.csv"
EXTRA = "board-extra-columns.csv"
LO_FRENCH = "libreoffice-fr-virgule-cp1252.csv"
LO_UNICODE = "libreoffice-texte-unicode.txt"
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
    def __init__(self, command):
        self.command = command

    def run(self, *arguments, stdin=b""):
        result = subprocess.run(self.command + list(arguments), input=stdin,
                                capture_output=True, timeout=120)
        return result.returncode, result.stdout, result.stderr.decode("utf-8", "replace")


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


def leftovers(folder):
    return [name for name in os.listdir(folder) if ".velmora-check-" in name]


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
        "U14": ["ligne 6", "colonne D", "« 12 W » n'est pas un nombre"],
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
    expect(not leftovers("."), f"temporary files left: {leftovers('.')}")


def case_standard_input(program):
    """'-' reads standard input; the result is the same as from the file."""
    _, from_file, _ = program.run(FR)
    status, from_stdin, errors = program.run("-", stdin=open(FR, "rb").read())
    expect(status == 0, f"exit status {status}: {errors}")
    expect(from_stdin == from_file and from_file, "standard input gives another result")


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

    status, out, _ = program.run("--help")
    expect(status == 0 and "Utilisation : velmora-check".encode() in out, "--help")
    status, out, _ = program.run("--version")
    expect(status == 0 and out.strip() == b"velmora-check 1.0.0", f"--version: {out!r}")
    for arguments in (["--frobnicate", FR], [], ["--tamb", "chaud", FR], ["--tamb", "1e400", FR],
                      [FR, EXTRA]):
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
    """A file holding NUL bytes is no text: exit 2, nothing written."""
    open("binary.csv", "wb").write(b"Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n25;2;62;5;150\n\0\1\2")
    open("utf16-no-mark.csv", "wb").write("Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n".encode("utf-16-le"))
    for name in ("binary.csv", "utf16-no-mark.csv"):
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
    if os.name != "posix" or any(part.lower().endswith(".exe") for part in program.command):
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
    folder = os.open("folder", os.O_RDONLY)
    try:
        result = subprocess.run(program.command + ["-"], stdin=folder, capture_output=True,
                                timeout=120)
    finally:
        os.close(folder)
    errors = result.stderr.decode("utf-8", "replace")
    expect(result.returncode == 2 and "dossier" in errors, f"stdin folder: {errors!r}")


CASES = {name[len("case_"):]: function for name, function in globals().items()
         if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--case", required=True, choices=sorted(CASES))
    parser.add_argument("command", nargs="+")
    arguments = parser.parse_args()

    folder = os.path.join(arguments.work, arguments.case)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(arguments.data, folder)
    os.chdir(folder)
    try:
        CASES[arguments.case](Program(arguments.command))
    except Failure as failure:
        print(f"FAIL {arguments.case}: {failure}", file=sys.stderr)
        return 1
    print(f"ok {arguments.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
