"""The web build in a real browser: a local server for the page, Debian's
headless Chromium driven through chromedriver (WebDriver over HTTP), and a
small PNG reader for its screenshots. Python's standard library only.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.error
import urllib.request
import zlib

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """Serves `root` on 127.0.0.1; `extra` maps a path prefix to a folder."""

    def __init__(self, root, extra=None):
        extra = extra or {}

        class Handler(http.server.SimpleHTTPRequestHandler):
            def translate_path(self, path):
                for prefix, folder in extra.items():
                    if path.startswith(prefix):
                        return os.path.join(folder, path[len(prefix):].split("?")[0].lstrip("/"))
                return super().translate_path(path)

            def log_message(self, *args):
                pass

        handler = functools.partial(Handler, directory=root)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def find_chromium():
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


def chromium_flags():
    flags = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--window-size=640,760", "--hide-scrollbars", "--autoplay-policy=no-user-gesture-required",
             # A container's /dev/shm is often too small for Chromium.
             "--disable-dev-shm-usage"]
    # Chromium will not start as root with its sandbox.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


class WebDriverError(RuntimeError):
    pass


class Browser:
    def __init__(self, chromium, driver=None):
        self.profile = tempfile.mkdtemp(prefix="zelbo-browser-")
        port = free_port()
        driver = driver or os.environ.get("CHROMEDRIVER") or shutil.which("chromedriver")
        # A group of its own, with Chromium in it, so that close() ends
        # them all, however the run went.
        self.driver = subprocess.Popen([driver, "--port=%d" % port], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, start_new_session=True)
        self.base = "http://127.0.0.1:%d" % port
        self.session = ""
        self.console = []
        try:
            self._wait_for_driver()
            caps = {"browserName": "chrome",
                    "goog:chromeOptions": {"binary": chromium,
                                           "args": chromium_flags() + ["--user-data-dir=" + self.profile]},
                    "goog:loggingPrefs": {"browser": "ALL"}}
            reply = self._call("POST", "/session", {"capabilities": {"alwaysMatch": caps}})
            self.session = "/session/" + reply["sessionId"]
        except BaseException:
            self.close()
            raise

    def _wait_for_driver(self):
        end = time.monotonic() + 30
        while True:
            try:
                self._call("GET", "/status", timeout=5)
                return
            except (OSError, WebDriverError):
                if self.driver.poll() is not None:
                    raise WebDriverError("chromedriver ended with %d" % self.driver.returncode)
                if time.monotonic() > end:
                    raise WebDriverError("chromedriver did not answer within 30 s")
                time.sleep(0.1)

    def _call(self, method, path, body=None, timeout=120):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as reply:
                return json.loads(reply.read()).get("value")
        except urllib.error.HTTPError as e:
            raise WebDriverError("%s %s: %s" % (method, path, e.read().decode(errors="replace")[:500]))

    def call(self, method, path, body=None):
        return self._call(method, self.session + path, body)

    def open(self, url):
        self.call("POST", "/url", {"url": url})

    def reload(self):
        self.call("POST", "/refresh", {})

    def js(self, script, *args):
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def wait_for(self, script, timeout, what):
        """Runs `script` until it returns something true; returns that."""
        end = time.monotonic() + timeout
        while True:
            value = self.js(script)
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError("timed out after %d s waiting for %s" % (timeout, what))
            time.sleep(0.1)

    def element(self, css):
        return self.call("POST", "/element", {"using": "css selector", "value": css})[ELEMENT]

    def element_png(self, element):
        return base64.b64decode(self.call("GET", "/element/%s/screenshot" % element))

    def pointer(self, element, steps):
        """steps: ("move", x, y) with x, y from the element's top-left
        corner in CSS pixels, ("down",), ("up",)."""
        rect = self.call("GET", "/element/%s/rect" % element)
        actions = []
        for step in steps:
            if step[0] == "move":
                # WebDriver measures from the element's middle.
                actions.append({"type": "pointerMove", "duration": 0, "origin": {ELEMENT: element},
                                "x": int(step[1] - rect["width"] / 2), "y": int(step[2] - rect["height"] / 2)})
            else:
                actions.append({"type": "pointer" + step[0].capitalize(), "button": 0})
        self.call("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse",
                                                    "parameters": {"pointerType": "mouse"},
                                                    "actions": actions}]})

    def key(self, key, down):
        """A key pressed or let go: a character, or a WebDriver key code
        such as \ue007 (Enter)."""
        action = {"type": "keyDown" if down else "keyUp", "value": key}
        self.call("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [action]}]})

    def take_console(self):
        """The console's entries since the last call, as (level, text)."""
        entries = self.call("POST", "/se/log", {"type": "browser"}) or []
        got = [(e.get("level", ""), e.get("message", "")) for e in entries]
        self.console += got
        return got

    def _signal_group(self, sig):
        try:
            os.killpg(self.driver.pid, sig)
        except ProcessLookupError:
            pass

    def close(self):
        if self.session:
            try:
                self._call("DELETE", self.session, timeout=20)
            except (OSError, WebDriverError):
                pass
            self.session = ""
        # chromedriver first, politely; then whatever of Chromium is left.
        self._signal_group(signal.SIGTERM)
        try:
            self.driver.wait(10)
        except subprocess.TimeoutExpired:
            pass
        self._signal_group(signal.SIGKILL)
        self.driver.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def read_png(data):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit PNG: grey,
    RGB, RGBA or palette, not interlaced."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, palette = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace:
                raise ValueError("only 8-bit, non-interlaced PNG files are read")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                cur[i] = (cur[i] + a) & 255
            elif kind == 2:
                cur[i] = (cur[i] + b) & 255
            elif kind == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = cur
        if colour == 3:
            rows.append([palette[v] for v in cur])
        elif colour in (0, 4):
            rows.append([(cur[i], cur[i], cur[i]) for i in range(0, stride, channels)])
        else:
            rows.append([tuple(cur[i:i + 3]) for i in range(0, stride, channels)])
    return width, height, rows


def sample(picture, width, height):
    """The picture scaled to width x height by taking each cell's middle."""
    w, h, rows = picture
    return [[rows[(2 * y + 1) * h // (2 * height)][(2 * x + 1) * w // (2 * width)] for x in range(width)]
            for y in range(height)]
