"""The calculator as a screen reader meets it: a real AT-SPI client finds the controls by
their accessible names, reads both rows, presses keypad buttons through their actions and
hears each new row text as a text-change event. Then the clipboard keys and Ctrl+B are typed
on the X server (xdotool) and the rows read back.

Ctrl+B is let go before the keyboard starts repeating: whether Qt marks the repeats of a key
as repeats depends on the timing of the X events, so the repeats are tested with Qt Test's
own key events (ShortcutsTest).

Run under tests/ui/with-accessibility-bus, with Debian's python3 and python3-pyatspi:
    with-accessibility-bus /usr/bin/python3 atspi_client_test.py PATH/TO/tavolin
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TITLE = "Tavolin ver.1.00 rel.3"
CREDIT = "(C) 2026 Tavolin authors"


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def equal(self, what, actual, expected):
        if actual == expected:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL: {what}: got {actual!r}, expected {expected!r}")

    def true(self, what, condition):
        self.equal(what, bool(condition), True)


def wait_for(condition, seconds):
    """Runs the client's event loop until condition() holds or the time is up."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    return condition()


def find_application(name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == name:
            return application
    return None


def descendants(accessible):
    found = [accessible]
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            found += descendants(child)
    return found


def row_text(row):
    return row.queryText().getText(0, -1)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, capture_output=True, timeout=20)


def keyboard(checks, decimal, hexadecimal):
    """Types on the window through the X server and checks the rows; the value is 10."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                            "^Tavolin ver"], check=True, capture_output=True, text=True,
                           timeout=20)
    window = found.stdout.split()[0]
    # No window manager runs here: give the window the keyboard focus directly.
    xdotool("mousemove", "--window", window, "200", "20")
    xdotool("windowfocus", "--sync", window)

    def rows_become(what, expected):
        checks.equal(what, wait_for(
            lambda: (row_text(decimal), row_text(hexadecimal)) == expected and expected, 5)
            or (row_text(decimal), row_text(hexadecimal)), expected)

    xdotool("key", "ctrl+c", "Escape")
    rows_become("Esc after Ctrl+C", ("0.", "0."))
    xdotool("key", "ctrl+v")
    rows_become("Ctrl+V pastes the copied 10", ("10.", "A."))
    xdotool("key", "ctrl+shift+c", "Escape", "shift+Insert")
    rows_become("the copied hexadecimal A is refused in decimal input", ("0.", "0."))
    xdotool("key", "Escape", "3", "0", "0")

    xdotool("keydown", "ctrl+b")
    rows_become("Ctrl+B held shows the bits", ("300.", "00000001 00101100."))
    xdotool("keyup", "b", "ctrl")
    rows_become("releasing B ends the bit view", ("300.", "12C."))


def run(program, checks):
    application = wait_for(lambda: find_application("tavolin"), 30)
    if application is None:
        checks.true("the program appears on the accessibility bus", False)
        return
    controls = wait_for(
        lambda: {c.name: c for c in descendants(application) if c.name}
        if any(c.name == "hexadecimal display" for c in descendants(application)) else None,
        10)
    if controls is None:
        checks.true("the rows are on the accessibility bus", False)
        return

    decimal = controls["decimal display"]
    hexadecimal = controls["hexadecimal display"]
    checks.equal("role of the decimal row", decimal.getRole(), pyatspi.ROLE_LABEL)
    checks.true("the decimal row names its copy keys", "Ctrl+C" in decimal.description)
    checks.true("the hexadecimal row names the bit view key", "Ctrl+B" in hexadecimal.description)
    checks.equal("decimal row at start", row_text(decimal), TITLE)
    checks.equal("hexadecimal row at start", row_text(hexadecimal), CREDIT)
    for name, role in [("seven", pyatspi.ROLE_PUSH_BUTTON), ("plus", pyatspi.ROLE_PUSH_BUTTON),
                       ("square root", pyatspi.ROLE_PUSH_BUTTON),
                       ("memory recall", pyatspi.ROLE_PUSH_BUTTON),
                       ("hexadecimal input", pyatspi.ROLE_RADIO_BUTTON),
                       ("memory in use", pyatspi.ROLE_LABEL)]:
        checks.true(f"a control named {name!r}", name in controls)
        if name in controls:
            checks.equal(f"role of {name!r}", controls[name].getRole(), role)

    heard = []

    def listen(event):
        if event.source is not None and event.source.name in ("decimal display",
                                                              "hexadecimal display"):
            heard.append((event.source.name, event.any_data))

    pyatspi.Registry.registerEventListener(listen, "object:text-changed:insert")
    for name in ["seven", "plus", "three", "equals", "memory add"]:
        controls[name].queryAction().doAction(0)
    wait_for(lambda: len(heard) >= 6, 10)
    pyatspi.Registry.deregisterEventListener(listen, "object:text-changed:insert")

    checks.equal("texts heard from the decimal row",
                 [text for name, text in heard if name == "decimal display"],
                 ["7.", "3.", "10."])
    checks.equal("texts heard from the hexadecimal row",
                 [text for name, text in heard if name == "hexadecimal display"],
                 ["7.", "3.", "A."])
    checks.equal("decimal row after 7 + 3 =", row_text(decimal), "10.")
    checks.equal("hexadecimal row after 7 + 3 =", row_text(hexadecimal), "A.")
    indicator = controls["memory in use"]
    checks.true("the memory indicator shows after M+",
                wait_for(lambda: indicator.getState().contains(pyatspi.STATE_SHOWING), 5))

    keyboard(checks, decimal, hexadecimal)


def main():
    checks = Checks()
    work = tempfile.mkdtemp()
    # A copy of the program, so that its settings file is written beside the copy.
    program = os.path.join(work, "tavolin")
    shutil.copy(sys.argv[1], program)
    # Words of 4 hexadecimal digits with the sign bit, so that the bit view shows: Top, Left,
    # widthMode, signBit, syncDecimal, roundToMinusInf, radix.
    with open(os.path.join(work, "tavolin.Def"), "wb") as settings:
        settings.write(struct.pack("<7i", 0, 0, 1, 1, 0, 0, 10))
    # The registry of the accessibility bus runs before the program registers with it.
    pyatspi.Registry.getDesktop(0).childCount
    process = subprocess.Popen([program])
    try:
        run(program, checks)
    finally:
        process.terminate()
        process.wait(timeout=10)
        shutil.rmtree(work, ignore_errors=True)
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 and checks.passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
