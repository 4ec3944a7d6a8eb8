"""Starts scripts/run.sh without a display, as a user logged in over ssh would, and checks the
session it makes: a VNC server that takes the printed password and refuses a wrong one, a window
manager that frames Form1, and a quiet end with status 0 on Ctrl+C (SIGINT to the script's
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

RUN_SCRIPT, PROGRAM = sys.argv[1], sys.argv[2]
STARTUP_SECONDS = 60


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


def run_session(environment, home, port, end, how):
    """Starts the script, checks its session, ends it with end(script, session) and checks
    that everything ended quietly. Returns the password the session used."""
    script = subprocess.Popen(["bash", RUN_SCRIPT], env=environment, text=True,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              start_new_session=True)
    try:
        session = Session(script, home)
        check_password_file(session, home)
        check_vnc_server(session, port)
        check_window_manager(session)
        end(script, session)
        check_quiet_end(script, session, port, how)
        return session.password
    except Failure as failure:
        raise Failure(f"{failure}\nthe script's stderr:\n{stop(script)}") from None
    finally:
        stop(script)


def main():
    for tool in ("xprop", "xwininfo", "wmctrl", "openssl"):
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
            first = run_session(environment, home, port, press_ctrl_c, "Ctrl+C")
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
