"""Reads Velmora's window as a screen reader does, over the AT-SPI bus.

Checks the names and roles of the tree, then types a calculation and clicks
"Faire le calcul" with xdotool, and waits for what Orca speaks from: the focus
arriving on the verdict box, named "Décision de Velmora", whose line at the
caret is then the whole verdict. Exits 0 when all holds, 1 with the faults.
Usage: accessibility_probe.py WINDOW_ID
"""
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

TITLE = "Velmora V1.0"
VERDICT_BOX = "Décision de Velmora"
EXPECTED_TREE = [
    ("text", "Tamb (°C)", "Autour du boitier"),
    ("text", "Pth (W)", "Calculée"),
    ("text", "Rthj-air (°C/W)", None),
    ("text", "Tjmax (°C)", None),
    ("text", "Rthj-case (°C/W)", None),
    ("image", "Changez de boitier ou de composant", None),
    ("image", "Montage sans dissipateur possible", None),
    ("image", "Radiateur avec pâte thermique nécessaire", None),
    ("text", VERDICT_BOX, None),
    ("push button", "Faire le calcul", "Ca va chauffer!"),
    ("push button", "Quitter", "Bye !"),
]
# Client coordinates of the controls' centres, and what each calculation shows.
FIELDS = {"Pth": (72, 57), "Rthjair": (92, 113), "Rthjcase": (92, 145), "Tmax": (224, 113)}
CALCULATE = (68, 236)
CALCULATIONS = [
    ({"Pth": "10", "Rthjair": "62", "Rthjcase": "5", "Tmax": "150"},
     "Radiateur avec pâte thermique et RTHrad-air <6.5°C/W"),
    ({"Pth": "1", "Rthjair": "2e300", "Rthjcase": "0", "Tmax": "1.23456789012345e300"},
     "Radiateur avec pâte thermique et RTHrad-air <1.23456789012345E+300°C/W"),
]

faults = []
focus_events = []
box_events = []


def velmora_application():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Velmora":
                return app
        time.sleep(0.1)
    return None


def check_tree(app):
    frames = [child for child in app if child.getRoleName() == "frame" and child.name == TITLE]
    if not frames:
        faults.append("no frame named %r: %s" % (TITLE, [(c.getRoleName(), c.name) for c in app]))
        return
    controls = [(c.getRoleName(), c.name, c.description) for c in frames[0]]
    for role, name, description in EXPECTED_TREE:
        found = [c for c in controls if c[0] == role and c[1] == name]
        if not found:
            faults.append("no %s named %r" % (role, name))
        elif description is not None and found[0][2] != description:
            faults.append("%r is described %r, not %r" % (name, found[0][2], description))
    unnamed = [c for c in controls if c[0] in ("text", "image", "push button") and not c[1]]
    if unnamed:
        faults.append("unnamed controls: %s" % unnamed)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def calculate(window, fields):
    for name, text in fields.items():
        x, y = FIELDS[name]
        xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")
        xdotool("key", "--window", window, "ctrl+a")
        xdotool("type", "--delay", "20", text)
    focus_events.clear()
    box_events.clear()
    xdotool("mousemove", "--window", window, str(CALCULATE[0]), str(CALCULATE[1]), "click", "1")


def spoken_after_click(expected):
    """What the focus event gives a screen reader: the box, its name, the line at
    the caret and the description."""
    for _ in range(50):
        for box, line, description in list(focus_events):
            if box == VERDICT_BOX:
                if expected not in (line, description):
                    faults.append("the box reads %r, described %r, not %r"
                                  % (line, description, expected))
                if box_events[0] != "object:state-changed:focused":
                    faults.append("the box's events come in the order %s" % box_events)
                return
        time.sleep(0.1)
    faults.append("no focus event on %r after the click; focus went to %s"
                  % (VERDICT_BOX, [event[0] for event in focus_events]))


def on_box_event(event):
    if event.source.name == VERDICT_BOX and (event.detail1 or "focused" not in event.type):
        box_events.append(event.type)


def on_focus(event):
    on_box_event(event)
    if not event.detail1:
        return
    source = event.source
    line = None
    try:
        text = source.queryText()
        line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
    except NotImplementedError:
        pass
    focus_events.append((source.name, line.rstrip("\n") if line is not None else None,
                         source.description))


def drive(window):
    try:
        app = velmora_application()
        if app is None:
            faults.append("Velmora is not on the accessibility bus")
            return
        check_tree(app)
        for fields, verdict in CALCULATIONS:
            calculate(window, fields)
            spoken_after_click(verdict)
    except Exception as error:  # a fault of the probe itself fails the test too
        faults.append("probe error: %r" % error)
    finally:
        GLib.idle_add(pyatspi.Registry.stop)


def main():
    window = sys.argv[1]
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    for kind in ("object:text-changed", "object:text-caret-moved"):
        pyatspi.Registry.registerEventListener(on_box_event, kind)
    # As a screen reader does: these events keep the bus library's cache of
    # names and descriptions fresh.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change")
    threading.Thread(target=drive, args=(window,), daemon=True).start()
    pyatspi.Registry.start()
    for fault in faults:
        print("FAIL:", fault, file=sys.stderr)
    if not faults:
        print("PASS: tree named, frame titled, verdict focused and read whole after each click")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
