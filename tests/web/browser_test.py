#!/usr/bin/env python3
"""The web build played in headless Chromium, checked against the native game:

    browser_test.py --web build-web/game --native build [--source .]

  title     the page's first screen, screenshotted, is the native title golden
            (within a few colours: the browser scales and may round);
  start     a click on Start, through the page, opens the difficulty menu;
  demo      a demo played back in the page ends in the state the native game
            reaches with it;
  reload    a player created through the page's input is there after a reload;
  console   nothing was written to the console as an error meanwhile.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

# Client pixels of the 640 x 400 window (twice the play screen): the
# title's start and options buttons, and menu item k at (284, 220 + 40k).
START = (180, 316)
OPTIONS = (320, 242)
MENU_ITEM = [(284, 220 + 40 * k) for k in range(4)]
# The title golden is taken at this frame of a run on the 20 ms clock.
TITLE_FRAME = 260
DEMO = "souk"
# A channel may differ this much (scaling rounds), and this share of the
# pixels may differ more (edges where the browser's scaling samples).
CHANNEL_SLACK = 12
MISMATCH_SHARE = 0.005

STATE = "return Module.calledRun && Module._zelbo_state ? UTF8ToString(Module._zelbo_state()) : ''"
FRAMES = "return Module.calledRun && Module._zelbo_frames_shown ? Module._zelbo_frames_shown() : 0"


def page(server, *words, files=()):
    query = [("arg", w) for w in words] + [("file", "%s=%s" % f) for f in files]
    return server.url + "index.html" + ("?" + urllib.parse.urlencode(query) if query else "")


def mode_of(state):
    for line in state.splitlines():
        if line.startswith("game_mode "):
            return int(line.split()[1])
    return None


class Run:
    def __init__(self, args):
        self.args = args
        self.server = browser.Server(args.web, {"/demos/": os.path.join(args.source, "tests", "demos"),
                                                "/test/": os.path.dirname(os.path.abspath(__file__))})
        try:
            self.browser = browser.Browser(browser.find_chromium())
        except BaseException:
            self.server.close()
            raise
        self.canvas = None

    def close(self):
        self.browser.close()
        self.server.close()

    def load(self, url):
        self.browser.open(url)
        self.browser.wait_for("return Module.calledRun === true", 60, "the game to start")
        self.canvas = self.browser.element("#canvas")

    def click(self, x, y):
        """A click at client pixel (x, y) of the 640 x 400 window."""
        rect = self.browser.call("GET", "/element/%s/rect" % self.canvas)
        cx, cy = x * rect["width"] / 640, y * rect["height"] / 400
        # As a hand does: over the button first, which lights it up.
        self.browser.pointer(self.canvas, [("move", cx, cy)])
        self.wait_frames(5)
        self.browser.pointer(self.canvas, [("down",)])
        self.wait_frames(2)
        self.browser.pointer(self.canvas, [("up",)])

    def wait_frames(self, count):
        start = self.browser.js(FRAMES)
        self.browser.wait_for("return (%s) >= %d" % (FRAMES.replace("return ", ""), start + count), 60,
                              "%d frames" % count)

    def type(self, text):
        """Keys pressed one at a time, each held over a few frames."""
        for key in text:
            self.browser.key(key, down=True)
            self.wait_frames(3)
            self.browser.key(key, down=False)
            self.wait_frames(3)

    def wait_mode(self, mode, timeout=60):
        return self.browser.wait_for("var s = (function(){%s})(); return /\\ngame_mode %d /.test(s) ? s : ''"
                                     % (STATE, mode), timeout, "game mode %d" % mode)


def test_title(run):
    # The run that made the golden had the pointer in the window's corner.
    run.load(page(run.server, "--frame-ms", "20", "--frames", str(TITLE_FRAME), "--input", "/run/corner.txt",
                  files=[("/run/corner.txt", "test/corner.txt")]))
    run.browser.wait_for("return Module.exitCode !== undefined", 120, "the title run to end")
    code = run.browser.js("return Module.exitCode")
    assert code == 0, "the title run ended with %s" % code
    shot = browser.sample(browser.read_png(run.browser.element_png(run.canvas)), 320, 200)
    with open(os.path.join(run.args.source, "tests", "goldens", "title.png"), "rb") as f:
        golden = browser.read_png(f.read())[2]
    off = [(x, y) for y in range(200) for x in range(320)
           if max(abs(a - b) for a, b in zip(shot[y][x], golden[y][x])) > CHANNEL_SLACK]
    assert len(off) <= MISMATCH_SHARE * 320 * 200, (
        "%d of 64000 pixels differ from the title golden, the first at %s: page %s, golden %s"
        % (len(off), off[0], shot[off[0][1]][off[0][0]], golden[off[0][1]][off[0][0]]))


def test_start(run):
    run.load(page(run.server))
    run.browser.pointer(run.canvas, [("move", 300, 200)])
    run.wait_mode(0)
    run.wait_frames(30)
    run.click(*START)
    run.wait_mode(19)


def native_dump(args, demo, frame, out):
    subprocess.run([os.path.join(args.native, "abuzelbo"), "--headless", "--playdemo", demo,
                    "--data", os.path.join(args.native, "data"), "--config", os.path.join(out, "config"),
                    "--dump", "%d:%s" % (frame, os.path.join(out, "native.txt"))],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    with open(os.path.join(out, "native.txt")) as f:
        return f.read()


# What differs between a window and a headless run by nature: the clock
# the display was set up on and the window.
def comparable(dump):
    skip = ("display ", "picture_in_client ", "clock_ms ")
    return [line for line in dump.splitlines() if not line.startswith(skip)]


def test_demo(run):
    demo = os.path.join(run.args.source, "tests", "demos", DEMO + ".demo")
    with open(demo) as f:
        last = int([line.split()[1] for line in f if line.startswith("end ")][0])
    run.load(page(run.server, "--playdemo", "/run/play.demo", "--dump", "%d:/run/state.txt" % last,
                  files=[("/run/play.demo", "demos/%s.demo" % DEMO)]))
    run.browser.wait_for("return Module.exitCode !== undefined", 600, "the demo to end")
    code = run.browser.js("return Module.exitCode")
    assert code == 0, "the demo ended with %s in the page" % code
    web = run.browser.js("return FS.readFile('/run/state.txt', {encoding: 'utf8'})")
    with tempfile.TemporaryDirectory() as out:
        native = native_dump(run.args, demo, last, out)
    a, b = comparable(web), comparable(native)
    diff = [(x, y) for x, y in zip(a, b) if x != y]
    assert a == b, "the page's end state differs from the native one (%d lines; first: page %r, native %r)" % (
        len(diff) or abs(len(a) - len(b)), *(diff[0] if diff else ("", "")))


def test_reload(run):
    run.load(page(run.server))
    run.browser.pointer(run.canvas, [("move", 300, 200)])
    run.wait_mode(0)
    run.wait_frames(30)
    # Title -> options -> Players -> New Player; menus take no second click
    # within a second.
    for x, y, mode in (OPTIONS + (5,), MENU_ITEM[2] + (6,), MENU_ITEM[1] + (1,)):
        run.click(x, y)
        run.wait_mode(mode)
        run.wait_frames(70)
    run.type("Zaynab\ue007")
    state = run.wait_mode(6)
    assert '"Zaynab"' in state, "the new player is not in the game:\n" + state
    # The page saves every few seconds as well as when it is left; the
    # reload comes once the save is in the settings file (the browser's
    # storage follows it at once).
    run.browser.wait_for("try { return new TextDecoder().decode(FS.readFile('/settings/kvwinconf.dat'))"
                         ".indexOf('Zaynab') >= 0; } catch (e) { return false; }", 20, "the settings to be saved")
    time.sleep(1)
    run.browser.reload()
    run.browser.wait_for("return Module.calledRun === true", 60, "the game to start again")
    state = run.browser.wait_for("var s = (function(){%s})(); return s.indexOf('\\ngame_mode') >= 0 ? s : ''"
                                 % STATE, 30, "the game's state")
    players = [line for line in state.splitlines() if line.startswith("player ")]
    assert any('"Zaynab"' in line for line in players), "after the reload the players are:\n" + "\n".join(players)


def test_console(run):
    run.browser.take_console()
    errors = [text for level, text in run.browser.console if level == "SEVERE"]
    assert not errors, "console errors:\n" + "\n".join(errors)


TESTS = [("title", test_title), ("start", test_start), ("demo", test_demo), ("reload", test_reload),
         ("console", test_console)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", required=True, help="the web build's folder (index.html)")
    parser.add_argument("--native", required=True, help="a native build folder")
    parser.add_argument("--source", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("only", nargs="*", help="the tests to run (default: all)")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.web, "index.html")):
        print("skipped: no web build in %s (scripts/web.sh build)" % args.web)
        return 77
    if not browser.find_chromium() or not shutil.which("chromedriver"):
        print("skipped: no chromium (Debian packages chromium, chromium-driver)")
        return 77
    # Stopped from outside (ctest's timeout), the browser is still closed.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(124))
    run = Run(args)
    passed = failed = 0
    try:
        for name, test in TESTS:
            if args.only and name not in args.only:
                continue
            try:
                test(run)
                run.browser.take_console()
                print("ok: %s" % name)
                passed += 1
            except Exception as e:  # one failure must not hide the others
                print("FAILED: %s: %s" % (name, e))
                if not isinstance(e, AssertionError):
                    traceback.print_exc()
                failed += 1
    finally:
        run.close()
    print("browser: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
