"""Walks the program's accessibility tree as a screen reader does, through AT-SPI, and compares
it with the form descriptions: each form a frame named by its caption, each control a child of
its parent in description order with the role and name a user expects, the labels and speed
buttons (painted by their parent, without a widget of their own) at their place on screen. It
opens the editor by pressing Button2 through its action, picks Form1 and then Label1 with real
keyboard and mouse input, and checks that the list announces the chosen item and that no grab
handle shows up in the tree or in any event.

Run inside a session bus on an X display with the accessibility bridge on (see CMakeLists.txt).
Arguments: the formtweak executable and the folder of the form descriptions."""

import json
import os
import re
import subprocess
import sys
import time
from pathlib import Path

import pyatspi
from gi.repository import GLib

PROGRAM, FORMS = sys.argv[1], Path(sys.argv[2])
WAIT_SECONDS = 20
GRAB_HANDLES = {"TL", "CL", "BL", "TC", "BC", "TR", "CR", "BR"}

ROLES = {
    "TForm": "frame", "TPanel": "panel", "TPageControl": "panel", "TTabSheet": "panel",
    "TGroupBox": "panel", "TDBChart": "chart", "TStatusBar": "status bar",
    "TButton": "push button", "TSpeedButton": "push button", "TLabel": "label",
    "TRadioButton": "radio button", "TMemo": "text", "TEdit": "text", "TComboBox": "combo box",
    "TListBox": "list",
}
GRAPHIC_CLASSES = {"TLabel", "TSpeedButton"}
CONTAINER_CLASSES = {"TForm", "TPanel", "TPageControl", "TTabSheet", "TGroupBox"}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Control:
    def __init__(self, name, cls):
        self.name, self.cls, self.props, self.children = name, cls, {}, []


def read_form(path):
    """The tree of controls of a form description: `Name: Class {`, `Key = value`, `}`."""
    stack, root = [], None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if match := re.fullmatch(r"(\w+): (\w+) \{", line):
            control = Control(*match.groups())
            if stack:
                stack[-1].children.append(control)
            else:
                root = control
            stack.append(control)
        elif line == "}":
            stack.pop()
        elif match := re.fullmatch(r"([\w.]+) = (.*)", line):
            key, value = match.groups()
            try:
                stack[-1].props[key] = json.loads(value)
            except json.JSONDecodeError:
                stack[-1].props[key] = value
        else:
            raise Failure(f"{path}:{number}: cannot read {raw!r}")
    return root


def expected_name(control):
    if control.cls == "TDBChart":
        return " ".join(control.props.get("Title.Text", []))
    if control.cls in ("TMemo", "TEdit", "TListBox", "TStatusBar"):
        return control.name
    # Qt names a combo box on Linux by its text, falling back to the name.
    shown = control.props.get("Text" if control.cls == "TComboBox" else "Caption", "")
    return shown or control.name


def pump(seconds):
    """Runs the event loop that delivers AT-SPI events for `seconds`."""
    context, end = GLib.MainContext.default(), time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(what, find):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        if found := find():
            return found
        pump(0.1)
    raise Failure(f"{what} did not appear within {WAIT_SECONDS} s")


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def find(root, name, role=None):
    for each in descendants(root):
        if each.name == name and (role is None or each.getRoleName() == role):
            return each
    return None


def control_children(accessible):
    """The accessible children that stand for controls: not a page control's tab bar, nor the
    editor's hidden component lists, which have no name."""
    def hidden_list(child):
        return child.getRoleName() == "list" and not child.name and not showing(child)
    return [child for child in children(accessible)
            if child.getRoleName() != "page tab list" and not hidden_list(child)]


def compare(control, accessible, path, parent=None):
    """Compares a control of a description and its accessible object, and their children."""
    where = "/".join(path)
    role = "frame" if parent is None else ROLES[control.cls]
    check(accessible.getRoleName() == role,
          f"{where}: role {accessible.getRoleName()!r}, expected {role!r}")
    check(accessible.name == expected_name(control),
          f"{where}: name {accessible.name!r}, expected {expected_name(control)!r}")
    if parent is not None and showing(accessible) and "Left" in control.props:
        x, y, width, height = extents(accessible)
        px, py, _, _ = extents(parent)
        place = (px + control.props["Left"], py + control.props["Top"])
        check((x, y) == place, f"{where}: at {(x, y)} on screen, expected {place}")
        # A label takes the size of its caption.
        if control.cls != "TLabel":
            size = (control.props["Width"], control.props["Height"])
            check((width, height) == size, f"{where}: size {(width, height)}, expected {size}")
        check(width > 0 and height > 0, f"{where}: no size")
    if parent is not None and control.cls not in CONTAINER_CLASSES:
        return
    found = control_children(accessible)
    names = [child.name for child in found]
    wanted = [expected_name(child) for child in control.children]
    check(names == wanted, f"{where}: children {names}, expected {wanted}")
    for child, child_accessible in zip(control.children, found):
        compare(child, child_accessible, path + [child.name], accessible)


def main():
    forms = {form.name: form for form in map(read_form, sorted(FORMS.glob("*.form")))}
    started = time.monotonic()
    events = []

    def heard(event):
        source = event.source
        events.append((event.type, source.name if source else "", event.detail1))

    for kind in ("object:state-changed:selected", "focus:", "object:property-change:accessible-name",
                 "object:children-changed"):
        pyatspi.Registry.registerEventListener(heard, kind)

    program = subprocess.Popen([PROGRAM], cwd=os.path.dirname(PROGRAM))
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            for each in children(desktop):
                if each is not None and each.get_process_id() == program.pid and each.childCount:
                    return each
            return None

        app = wait_for("the program in the accessibility tree", application)
        form1 = wait_for("Form1", lambda: find(app, "Form1", "frame"))
        compare(forms["Form1"], form1, ["Form1"])
        button2 = find(form1, "Button2", "push button")
        actions = button2.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        actions.doAction(names.index("Press"))
        editor = wait_for("the editor", lambda: find(app, "Modify Component Form", "frame"))
        wait_for("the editor on screen", lambda: showing(editor))
        compare(forms["ModifyConponentForm"], editor, ["ModifyConponentForm"])

        # Form1 chosen by typing its name into the form box, as a user does.
        form_box = find(editor, "CBFormSelect", "combo box")
        typing = next(child for child in children(form_box) if child.getRoleName() == "text")
        x, y, width, height = extents(typing)
        pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, pyatspi.MOUSE_B1C)
        pump(0.3)
        pyatspi.Registry.generateKeyboardEvent(0, "Form1", pyatspi.KEY_STRING)
        component_list = find(editor, "LBComponentSelect", "list")
        listed = lambda: [item.name for item in children(component_list)]  # noqa: E731
        # The catalogue lists the named controls with a font, the last made first.
        wanted = [name for name, cls in walk(forms["Form1"]) if cls != "TDBChart"][::-1]
        wait_for("Form1's components in the list", lambda: listed() == wanted)
        check(all(item.getRoleName() == "list item" for item in children(component_list)),
              "the component list holds other things than list items")

        label1 = find(component_list, "Label1", "list item")
        x, y, width, height = extents(label1)
        events.clear()
        pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, pyatspi.MOUSE_B1C)
        wait_for("the status bar's readout",
                 lambda: find(editor, "Label1 is at (16, 32)", "status bar"))
        pump(0.5)
        check(("object:state-changed:selected", "Label1", 1) in events,
              f"no announcement that Label1 was selected; heard {events}")
        check(("focus:", "Label1", 0) in events, f"the focus did not go to Label1; heard {events}")

        # The grab handles now sit around Label1 on Panel1: nothing of them reaches the tree.
        compare(forms["Form1"], form1, ["Form1"])
        for root in (form1, editor):
            for each in descendants(root):
                x, y, width, height = extents(each)
                check(each.name not in GRAB_HANDLES, f"a grab handle in the tree: {each.name}")
                check((width, height) != (4, 4),
                      f"a 4x4 {each.getRoleName()} {each.name!r} in the tree")
        heard_handles = [event for event in events if event[1] in GRAB_HANDLES]
        check(not heard_handles, f"grab handles announced: {heard_handles}")
    finally:
        program.terminate()
        program.wait(10)
    print(f"accessibility tree matches the forms ({time.monotonic() - started:.1f} s)")


def walk(control):
    """(name, class) of every control under `control`, in description order."""
    for child in control.children:
        yield child.name, child.cls
        yield from walk(child)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
