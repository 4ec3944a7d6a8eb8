"""Starts scripts/run.sh without a display, as a user logged in over ssh would, and checks the
session it makes: a VNC server that takes the printed password and refuses a wrong one, a window
manager that frames Form1, passes formtweak's editing keys and mouse modifiers on to the windows
and keeps its own window keys, the program's windows with its icon and without a maximise button
where their forms have none, and a quiet end with status 0 on Ctrl+C (SIGINT to the script's
process group, as a terminal sends it).

Arguments: the path of run.sh and the formtweak executable to start."""

import os
import re
import queue
import signal
import socket
import stat
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

RUN_SCRIPT, PROGRAM = sys.argv[1], sys.argv[2]
STARTUP_SECONDS = 60
ICON_FOLDER = os.path.join(os.path.dirname(os.path.abspath(RUN_SCRIPT)), "..", "data", "icons")

# The keys and mouse modifiers that formtweak's editing uses or may use, with the modifier state
# X reports for them (Shift 0x1, Control 0x4, Alt 0x8): the window manager must take none.
KEY_MODIFIERS = {"ctrl": 0x4, "ctrl+shift": 0x5, "ctrl+alt": 0xC, "shift+alt": 0x9, "alt": 0x8}
PROGRAM_KEYS = [(f"{modifiers}+{arrow}", state, arrow)
                for modifiers, state in KEY_MODIFIERS.items()
                for arrow in ("Left", "Right", "Up", "Down")]
PROGRAM_KEYS += [("ctrl+z", 0x4, "z"), ("ctrl+shift+z", 0x5, "Z"), ("ctrl+y", 0x4, "y")]
# Buttons 1 to 3 are dragged, 4 and 5 (the wheel) turned.
MOUSE_BUTTONS = (1, 2, 3, 4, 5)


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class LineReader:
    """The lines of a stream, read by a thread of their own so that a wait can time out."""

    def __init__(self, stream):
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for line in stream:
            self.lines.put(line)
        self.lines.put(None)

    def until(self, pattern, seconds):
        """Reads lines until one matches pattern; returns the match."""
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                break
            if line is None:
                break
            self.seen.append(line)
            if match := re.search(pattern, line):
                return match
        fail(f"no line matching {pattern!r} came; the script printed:\n{''.join(self.seen)}")


def vnc_key(password):
    """The DES key VNC authentication makes of a password: its first eight bytes, zero-padded,
    each with its bits in reverse order."""
    padded = password.encode()[:8].ljust(8, b"\0")
    return bytes(int(f"{byte:08b}"[::-1], 2) for byte in padded)


def des_encrypt(key, data):
    encrypted = subprocess.run(
        ["openssl", "enc", "-des-ecb", "-nopad", "-K", key.hex(),
         "-provider", "legacy", "-provider", "default"],
        input=data, capture_output=True, check=True).stdout
    return encrypted


def receive(connection, size):
    data = b""
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            raise ConnectionError(f"the server closed the connection after {len(data)} bytes")
        data += chunk
    return data


def connect_vnc(port, password):
    """Runs the RFB 3.8 handshake with VNC authentication. Returns the desktop's width and
    height on success, None when the server refuses the password."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        version = receive(connection, 12)
        if not version.startswith(b"RFB 003."):
            fail(f"not a VNC server: {version!r}")
        connection.sendall(b"RFB 003.008\n")
        count = receive(connection, 1)[0]
        types = receive(connection, count)
        if 1 in types:
            fail("the VNC server lets clients in without a password")
        if 2 not in types:
            fail(f"the VNC server offers no password authentication: {list(types)}")
        connection.sendall(bytes([2]))
        challenge = receive(connection, 16)
        connection.sendall(des_encrypt(vnc_key(password), challenge))
        if struct.unpack(">I", receive(connection, 4))[0] != 0:
            return None
        connection.sendall(bytes([1]))  # ClientInit: share the desktop
        width, height = struct.unpack(">HH", receive(connection, 4))
        return width, height


def x_tool(environment, *arguments):
    return subprocess.run(arguments, env=environment, capture_output=True, text=True).stdout


def wait_for(condition, what, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.2)
    fail(f"{what} did not happen within {seconds} s")


def form1_window(environment):
    match = re.search(r'^\s*(0x[0-9a-f]+) "Form1":', x_tool(environment, "xwininfo", "-root",
                                                             "-tree"), re.MULTILINE)
    return match.group(1) if match else None


def shown_window(environment, title):
    """The id of the one mapped window of that title, or None."""
    found = x_tool(environment, "xdotool", "search", "--onlyvisible", "--name",
                   f"^{re.escape(title)}$").split()
    return hex(int(found[0])) if len(found) == 1 else None


def window_property(environment, window, name):
    return x_tool(environment, "xprop", "-id", window, name)


def active_window(environment):
    match = re.search(r"window id # (0x[0-9a-f]+)",
                      x_tool(environment, "xprop", "-root", "_NET_ACTIVE_WINDOW"))
    return int(match.group(1), 16) if match else None


def screen_position(environment, window):
    return re.findall(r"Absolute upper-left [XY]:\s+(-?\d+)",
                      x_tool(environment, "xwininfo", "-id", window))


def parent_of(environment, window):
    match = re.search(r"Parent window id: (0x[0-9a-f]+)",
                      x_tool(environment, "xwininfo", "-children", "-id", window))
    return match.group(1) if match else None


def stop(script):
    """Ends the script as a stop request would, so that it ends what it started, and returns
    what it wrote on stderr."""
    if script.poll() is None:
        os.killpg(script.pid, signal.SIGTERM)
        try:
            script.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(script.pid, signal.SIGKILL)
            script.wait()
    return script.stderr.read()


class Session:
    """What the script printed about the session it started."""

    def __init__(self, script, home):
        output = LineReader(script.stdout)
        match = output.until(r"The VNC password is (\S+) \(kept in (.+)\)\.", STARTUP_SECONDS)
        self.password, self.password_file = match.groups()
        match = output.until(r"DISPLAY=:(\d+) XAUTHORITY=(\S+)\.", 5)
        self.display_number = match.group(1)
        self.x_environment = dict(os.environ, DISPLAY=f":{match.group(1)}",
                                  XAUTHORITY=match.group(2))


def check_password_file(session, home):
    if session.password_file != os.path.join(home, "config", "formtweak", "vnc-password"):
        fail(f"the password is kept in {session.password_file}")
    mode = stat.S_IMODE(os.stat(session.password_file).st_mode)
    if mode != 0o600:
        fail(f"the password file has mode {mode:o}, not 600")
    with open(session.password_file) as kept:
        if kept.readline().strip() != session.password:
            fail("the password file does not hold the printed password")


def check_vnc_server(session, port):
    wrong = "x" if session.password != "x" else "y"
    if connect_vnc(port, wrong) is not None:
        fail("the VNC server let a wrong password in")
    if connect_vnc(port, session.password) != (1280, 1024):
        fail("the VNC server refused the printed password, or has not the default size")


def check_window_manager(session):
    display = session.x_environment
    wait_for(lambda: "window id #" in x_tool(display, "xprop", "-root",
                                               "_NET_SUPPORTING_WM_CHECK"),
             "a window manager announcing itself on the root window")
    root = re.search(r"Window id: (0x[0-9a-f]+)", x_tool(display, "xwininfo", "-root")).group(1)

    def form1_framed():
        # Looked up anew each time: Qt may replace a window before it shows it.
        window = form1_window(display)
        return window and parent_of(display, window) not in (None, root)

    try:
        wait_for(form1_framed, "a frame around Form1")
    except Failure as failure:
        tree = x_tool(display, "xwininfo", "-root", "-tree")
        raise Failure(f"{failure}; the windows:\n{tree}") from None


class Probe:
    """xev in a window of its own, focused: it prints each key and button press that reaches it,
    which a window manager's grab would keep from it."""

    TITLE = "formtweak-run-test-probe"

    def __init__(self, display):
        self.display = display
        self.process = subprocess.Popen(
            ["xev", "-name", self.TITLE, "-geometry", "320x240+40+40", "-event", "keyboard",
             "-event", "button"],
            env=display, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.events = LineReader(self.process.stdout)
        self.window = wait_for(lambda: shown_window(display, self.TITLE), "the probe window")
        wait_for(lambda: active_window(display) == int(self.window, 16), "focus on the probe")

    def expect(self, what, pattern):
        try:
            self.events.until(pattern, 5)
        except Failure:
            fail(f"{what} did not reach the focused window: the window manager took it")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def check_program_keys_reach_windows(probe):
    display = probe.display
    position = screen_position(display, probe.window)
    for key, state, key_name in PROGRAM_KEYS:
        x_tool(display, "xdotool", "key", key)
        probe.expect(key, rf"state 0x{state:x}, keycode \d+ \(keysym 0x[0-9a-f]+, {key_name}\)")
    for modifiers, state in KEY_MODIFIERS.items():
        for button in MOUSE_BUTTONS:
            press = (["mousedown", str(button), "mousemove_relative", "40", "30", "mouseup",
                      str(button)] if button <= 3 else ["click", str(button)])
            x_tool(display, "xdotool", "mousemove", "--window", probe.window, "100", "80",
                   "keydown", modifiers, *press, "keyup", modifiers)
            probe.expect(f"{modifiers}+button {button}", rf"state 0x{state:x}, button {button},")
    if screen_position(display, probe.window) != position:
        fail("the window manager moved the focused window on a key or mouse modifier of "
             "formtweak's")
    if active_window(display) != int(probe.window, 16):
        fail("the focus left the window on a key or mouse modifier of formtweak's")


def check_window_keys(probe):
    """Alt+Tab goes to the next window and back, Alt+F4 closes the focused one."""
    display = probe.display
    probe_window = int(probe.window, 16)
    x_tool(display, "xdotool", "key", "alt+Tab")
    wait_for(lambda: active_window(display) not in (None, probe_window), "Alt+Tab to Form1", 5)
    x_tool(display, "xdotool", "key", "alt+Tab")
    wait_for(lambda: active_window(display) == probe_window, "Alt+Tab back to the probe", 5)
    x_tool(display, "xdotool", "key", "alt+F4")
    wait_for(lambda: probe.process.poll() is not None, "Alt+F4 closing the focused window", 5)


def check_window_manager_keys(session):
    probe = Probe(session.x_environment)
    try:
        check_program_keys_reach_windows(probe)
        check_window_keys(probe)
    finally:
        probe.close()


def png_pixels(path):
    """The pixels of an 8-bit RGBA PNG that is not interlaced, as X icons hold them (ARGB)."""
    with open(path, "rb") as png:
        data = png.read()
    position, idat = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                fail(f"{path} is not an 8-bit RGBA PNG without interlace")
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    raw, stride, pixels, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, up_left = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - up_left
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                              (abs(guess - up_left), 2, up_left))[2]
                line[i] = (line[i] + nearest) & 0xFF
        pixels += [(a << 24) | (r << 16) | (g << 8) | b
                   for r, g, b, a in zip(*[iter(line)] * 4)]
        previous = line
    return pixels


def window_icons(display, window):
    """The icons of _NET_WM_ICON by size."""
    text = x_tool(display, "xprop", "-id", window, "-f", "_NET_WM_ICON", "32c", "=$0+",
                  "_NET_WM_ICON")
    values = [int(value) for value in re.findall(r"\d+", text.partition("=")[2])]
    icons = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        icons[(width, height)] = values[2:2 + width * height]
        values = values[2 + width * height:]
    return icons


def check_program_icon(display, window, what):
    icons = window_icons(display, window)
    if sorted(icons) != [(48, 48), (128, 128)]:
        fail(f"{what} carries icons of the sizes {sorted(icons)}, not the program's 48 and 128")

    def near(shown, installed):
        # Qt's conversion may round a partly transparent pixel by one.
        return all(abs((shown >> shift & 0xFF) - (installed >> shift & 0xFF)) <= 1
                   for shift in (0, 8, 16, 24))

    installed = png_pixels(os.path.join(ICON_FOLDER, "48x48", "formtweak.png"))
    if not all(near(a, b) for a, b in zip(icons[(48, 48)], installed, strict=True)):
        fail(f"{what} carries another icon than data/icons/48x48/formtweak.png")


def check_window_class(display, window, what):
    """The class X11 shells match against the desktop entry's StartupWMClass."""
    entry = os.path.join(os.path.dirname(ICON_FOLDER), "io.github.formtweak.formtweak.desktop")
    with open(entry, encoding="utf-8") as lines:
        wanted = re.search(r"^StartupWMClass=(.*)$", lines.read(), re.MULTILINE)
    classes = re.findall(r'"([^"]*)"', window_property(display, window, "WM_CLASS"))
    if not wanted or classes[-1:] != [wanted.group(1)]:
        fail(f"{what} has WM_CLASS {classes}, which the desktop entry's StartupWMClass "
             f"{wanted.group(1) if wanted else None!r} does not name")


def check_cannot_maximise(display, window, what):
    actions = wait_for(lambda: re.findall(r"_NET_WM_ACTION_\w+", window_property(
        display, window, "_NET_WM_ALLOWED_ACTIONS")), f"actions allowed on {what}")
    if "_NET_WM_ACTION_CLOSE" not in actions or any("MAXIMIZE" in a for a in actions):
        fail(f"{what} should have a close box and no maximise button, it allows {actions}")


def click(display, window, x, y):
    x_tool(display, "xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")


def check_program_windows(session):
    """Form1, the editor and a message box: the program's icon, and no maximise button on the
    editor (a close box only) and the box."""
    display = session.x_environment
    form1 = wait_for(lambda: shown_window(display, "Form1"), "Form1 shown")
    check_program_icon(display, form1, "Form1")
    check_window_class(display, form1, "Form1")
    # Button2, at (432, 16) and 75 x 25 in Form1's client area, opens the editor.
    click(display, form1, 432 + 37, 16 + 12)
    editor = wait_for(lambda: shown_window(display, "Modify Component Form"),
                      "the editor opening on a click of Button2")
    check_program_icon(display, editor, "the editor")
    check_window_class(display, editor, "the editor")
    check_cannot_maximise(display, editor, "the editor")
    if "_NET_WM_STATE_ABOVE" not in window_property(display, editor, "_NET_WM_STATE"):
        fail("the editor does not stay on top")
    # Button1, at (41, 41) and 73 x 24 on the first page of the page control at (25, 288), below
    # its tabs, shows a message box titled with the program's name.
    click(display, form1, 25 + 41 + 36, 288 + 41 + 25 + 12)
    box = wait_for(lambda: shown_window(display, "formtweak"),
                   "the message box opening on a click of Button1")
    check_program_icon(display, box, "the message box")
    check_cannot_maximise(display, box, "the message box")
    x_tool(display, "xdotool", "key", "Return")
    wait_for(lambda: not shown_window(display, "formtweak"), "the message box closing on Return")


def check_quiet_end(script, session, port, how):
    try:
        status = script.wait(timeout=20)
    except subprocess.TimeoutExpired:
        fail(f"the script did not end within 20 s of {how}")
    errors = script.stderr.read()
    if status != 0 or errors:
        fail(f"{how} ended the script with status {status} and this on stderr:\n{errors}")
    if os.path.exists(f"/tmp/.X11-unix/X{session.display_number}"):
        fail(f"the X server is still there after {how}")
    if os.path.exists(os.path.dirname(session.x_environment["XAUTHORITY"])):
        fail(f"the session's folder is still there after {how}")
    try:
        socket.create_connection(("127.0.0.1", port), timeout=2).close()
        fail(f"the VNC server still listens after {how}")
    except ConnectionRefusedError:
        pass


def press_ctrl_c(script, session):
    # The script runs in a process group of its own, as in a terminal; Ctrl+C signals the group.
    os.killpg(script.pid, signal.SIGINT)


def close_form1(script, session):
    # As a click on Form1's close box: the window manager asks the program to close it.
    if subprocess.run(["wmctrl", "-F", "-c", "Form1"], env=session.x_environment).returncode:
        fail("wmctrl found no window Form1 to close")


def run_session(environment, home, port, end, how, desktop_checks=()):
    """Starts the script, checks its session, runs each of desktop_checks(session), ends it with
    end(script, session) and checks that everything ended quietly. Returns the password the
    session used."""
    script = subprocess.Popen(["bash", RUN_SCRIPT], env=environment, text=True,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              start_new_session=True)
    try:
        session = Session(script, home)
        check_password_file(session, home)
        check_vnc_server(session, port)
        check_window_manager(session)
        for check in desktop_checks:
            check(session)
        end(script, session)
        check_quiet_end(script, session, port, how)
        return session.password
    except Failure as failure:
        raise Failure(f"{failure}\nthe script's stderr:\n{stop(script)}") from None
    finally:
        stop(script)


def main():
    for tool in ("xprop", "xwininfo", "wmctrl", "openssl", "xdotool", "xev"):
        if subprocess.run(["sh", "-c", f"command -v {tool}"], capture_output=True).returncode:
            print(f"run test: {tool} is missing: run scripts/install-deps.sh", file=sys.stderr)
            return 1
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="formtweak-run-test-") as home:
        port = free_port()
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                       "FORMTWEAK_XVFB", "FORMTWEAK_VNC_PASSWORD_FILE")}
        environment.update(XDG_CONFIG_HOME=os.path.join(home, "config"),
                           FORMTWEAK_VNC_PORT=str(port), FORMTWEAK_PROGRAM=PROGRAM)
        try:
            first = run_session(environment, home, port, press_ctrl_c, "Ctrl+C",
                                (check_window_manager_keys, check_program_windows))
            second = run_session(environment, home, port, close_form1, "closing Form1")
            if second != first:
                fail("the second run made a new password instead of keeping the first")
        except Failure as failure:
            print(f"run test: {failure}", file=sys.stderr)
            return 1
    print(f"run test: passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
