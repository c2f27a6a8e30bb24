#!/usr/bin/env python3
"""Speed of the web build in headless Chromium, beside the native game:

    browser_bench.py --web build-web/game --native build-bench [--seconds 10]

  first picture  ms from the page's navigation to the game's first shown
                 frame (median of 5 loads; goal: within 2 s);
  frame rate     frames shown per second on the title, pointer over it
                 (goal: 60, the browser's animation frames);
  CPU per frame  Chromium's CPU time (every process of it, and by kind of
                 process) per shown frame, against the native game's on a
                 virtual X display (Xvfb) showing the same title, as a
                 ratio. Headless Chromium draws WebGL in software, in its
                 GPU process: a browser with a graphics card does that
                 part on the card.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")


def process_tree_cpu(root_pid):
    """CPU seconds (user + system) of root_pid's descendants alive, by the
    kind of Chromium process (browser, renderer, gpu-process, ...)."""
    parents, cpu, kind = {}, {}, {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%s/cmdline" % name, "rb") as f:
                words = f.read().replace(b"\0", b" ").decode(errors="replace").split()
        except OSError:
            continue
        pid = int(name)
        parents[pid] = int(fields[1])
        cpu[pid] = (int(fields[11]) + int(fields[12])) / TICK
        types = [w[len("--type="):] for w in words if w.startswith("--type=")]
        kind[pid] = types[0] if types else "browser"
    totals = {}
    for pid in cpu:
        p = pid
        while p in parents and p != root_pid and p > 1:
            p = parents[p]
        if p == root_pid and pid != root_pid:
            totals[kind[pid]] = totals.get(kind[pid], 0.0) + cpu[pid]
    return totals


def web_figures(args):
    server = browser.Server(args.web)
    b = browser.Browser(browser.find_chromium())
    try:
        firsts = []
        for _ in range(5):
            b.open(server.url + "index.html")
            firsts.append(b.wait_for("return Module.firstPictureMs", 30, "the first picture"))
        canvas = b.element("#canvas")
        b.pointer(canvas, [("move", 300, 200)])
        frames = "return Module._zelbo_frames_shown()"
        b.wait_for(frames + " > 30", 30, "frames")
        cpu0, n0, t0 = process_tree_cpu(b.driver.pid), b.js(frames), time.monotonic()
        time.sleep(args.seconds)
        cpu1, n1, t1 = process_tree_cpu(b.driver.pid), b.js(frames), time.monotonic()
        shown = max(1, n1 - n0)
        per_kind = {k: (cpu1[k] - cpu0.get(k, 0.0)) / shown for k in cpu1}
        return statistics.median(firsts), (n1 - n0) / (t1 - t0), per_kind
    finally:
        b.close()
        server.close()


def native_cpu_per_frame(args):
    """The native game's CPU per frame on the title under Xvfb: a long run
    less a one-frame run, so the start-up does not count."""
    if not shutil.which("Xvfb"):
        return None
    display = ":%d" % (150 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")

        def cpu(frames):
            with tempfile.TemporaryDirectory() as config:
                before = os.times()
                subprocess.run([os.path.join(args.native, "abuzelbo"), "--no-dialog", "--frames", str(frames),
                                "--data", os.path.join(args.native, "data"), "--config", config, "W"],
                               env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                after = os.times()
            return (after.children_user - before.children_user) + (after.children_system - before.children_system)

        long_run = int(args.seconds * 60)
        return (cpu(long_run) - cpu(1)) / (long_run - 1)
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()
    first, fps, per_kind = web_figures(args)
    web_cpu = sum(per_kind.values())
    print("first picture: %.0f ms after the page's navigation (goal: at most 2000)" % first)
    print("frame rate: %.1f frames a second in headless Chromium (goal: 60)" % fps)
    print("  Chromium's CPU per frame by process: " +
          ", ".join("%s %.2f ms" % (k, v * 1e3) for k, v in sorted(per_kind.items()) if v > 0))
    native = native_cpu_per_frame(args)
    if native:
        print("CPU per frame: page %.2f ms, native %.2f ms: %.1fx" % (web_cpu * 1e3, native * 1e3, web_cpu / native))
    else:
        print("CPU per frame: page %.2f ms (no Xvfb for the native figure)" % (web_cpu * 1e3))


if __name__ == "__main__":
    main()
