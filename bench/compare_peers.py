#!/usr/bin/env python3
"""Times the grain filter against peer tools on the same frames, in one run.

For a 1920 x 1080 and a 3840 x 2160 frame (the bundled sample, and the sample
scaled up), side by side:
  - the module's process call alone, as `plughost grain` reports it, and the
    whole `plughost grain` PNG-to-PNG command;
  - FFmpeg's noise filter (whole command) and G'MIC's Perlin noise and
    black-and-white film grain (their filter alone, by G'MIC's own timer, and
    the whole command);
  - degrain (apply mode 5, SCALE 2: a 9 x 9 window) against FFmpeg's
    bilateral, hqdn3d and nlmeans (the filter alone: the run to FFmpeg's null
    output less the same run without the filter), on the grained frame;
  - the fast passes against the plain serial ones (the pass benchmark).
Every time is the best of a few runs. Ratios are the peer's time over ours.
"""

import json
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.path.join(ROOT, "build", "native", "bin")
WORK = os.path.join(ROOT, "build", "bench")
PLUGHOST = os.path.join(BIN, "plughost")
RUNS = int(os.environ.get("BENCH_RUNS", "5"))

FFMPEG_NOISE = "noise=alls=20:allf=t+u"
GMIC_PERLIN = "fx_noise_perlin 2,20,0,0,0,0,0,0,0,0,0,0,0"
GMIC_FILM_GRAIN = "fx_blackandwhite 0.299,0.587,0.114,0,20,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,30,1,1"
FFMPEG_DENOISERS = ["bilateral", "hqdn3d", "nlmeans"]


def run(command):
    """Runs a command; its wall time in seconds and its output."""
    start = time.perf_counter()
    done = subprocess.run(command, cwd=ROOT, capture_output=True, text=True)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit("bench: failed: %s\n%s" % (" ".join(command), done.stderr))
    return seconds, done.stdout + done.stderr


def best(command, parse=None):
    """The least wall time of RUNS runs, or the least value parse finds."""
    values = []
    for _ in range(RUNS):
        seconds, output = run(command)
        values.append(parse(output) if parse else seconds)
    return min(values)


def process_seconds(output):
    return float(re.search(r"process ([0-9.]+) ms", output).group(1)) / 1000.0


def gmic_seconds(output):
    return float(re.search(r"Elapsed time: ([0-9.]+) s", output).group(1))


def ffmpeg(source, filters, target):
    command = ["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", source]
    if filters:
        command += ["-vf", filters]
    return command + (["-f", "null", "-"] if target is None else [target])


def frames():
    os.makedirs(WORK, exist_ok=True)
    small = os.path.join(ROOT, "assets", "sample", "frame.png")
    large = os.path.join(WORK, "frame-3840x2160.png")
    if not os.path.exists(large):
        run(ffmpeg(small, "scale=3840:2160:flags=bicubic", large) + ["-pix_fmt", "rgba"])
    return [("1920x1080", small), ("3840x2160", large)]


def measure(name, frame):
    out = lambda what: os.path.join(WORK, "%s-%s.png" % (name, what))
    grained = out("grain")
    grain = ["./build/native/bin/plughost", "grain", frame, grained]
    degrain = ["./build/native/bin/plughost", "grain", grained, out("degrain"), "--set", "APPLY=5", "--set", "SCALE=2"]
    gmic = lambda filt, keep: ["gmic", "-v", "-1", frame, "tic"] + filt.split() + ["toc", "o", out(keep)]
    rows = {
        "grain process call": best(grain, process_seconds),
        "grain PNG to PNG": best(grain),
        "FFmpeg noise PNG to PNG": best(ffmpeg(frame, FFMPEG_NOISE, out("ffmpeg-noise"))),
        "G'MIC Perlin noise filter": best(gmic(GMIC_PERLIN, "gmic-perlin"), gmic_seconds),
        "G'MIC Perlin noise PNG to PNG": best(gmic(GMIC_PERLIN, "gmic-perlin")),
        "G'MIC film grain filter": best(gmic(GMIC_FILM_GRAIN, "gmic-grain"), gmic_seconds),
        "G'MIC film grain PNG to PNG": best(gmic(GMIC_FILM_GRAIN, "gmic-grain")),
    }
    # Degrain works on the grained frame.
    rows["degrain process call"] = best(degrain, process_seconds)
    null_run = best(ffmpeg(grained, None, None))
    for denoiser in FFMPEG_DENOISERS:
        rows["FFmpeg %s filter" % denoiser] = max(best(ffmpeg(grained, denoiser, None)) - null_run, 1e-4)
    return rows


def pass_speedups():
    """Plain over fast, from the pass benchmark on a 1920 x 1080 frame."""
    done = subprocess.run([os.path.join(BIN, "grain_passes_bench"), "--benchmark_filter=^(grain|degrain)(Plain|Fast)",
                           "--benchmark_format=json", "--benchmark_repetitions=%d" % RUNS],
                          capture_output=True, text=True, check=True)
    times = {}
    for b in json.loads(done.stdout)["benchmarks"]:
        if b.get("run_type") == "iteration":
            name = b["run_name"].split("/")[0]
            times[name] = min(times.get(name, float("inf")), b["real_time"])
    return {p: times[p + "Plain"] / times[p + "Fast"] for p in ("grain", "degrain")}


def main():
    sizes = frames()
    results = {name: measure(name, frame) for name, frame in sizes}
    cores = os.cpu_count()
    print("grain filter and peers, best of %d runs, %d cores" % (RUNS, cores))
    header = "%-32s" % "" + "".join("%22s" % name for name, _ in sizes)
    print(header)
    ours = {"grain": "grain process call", "PNG": "grain PNG to PNG", "degrain": "degrain process call"}
    for row in results[sizes[0][0]]:
        cells = ""
        for name, _ in sizes:
            value = results[name][row]
            if row in ours.values():
                cells += "%14.1f ms      " % (value * 1000)
            else:
                base = ours["degrain"] if "FFmpeg " in row and "filter" in row else \
                    ours["PNG"] if "PNG to PNG" in row else ours["grain"]
                cells += "%10.1f ms %6.1fx" % (value * 1000, value / results[name][base])
        print("%-32s%s" % (row, cells))
    print("(ratios: the peer's time over ours: the process call for filters, the command for commands,"
          " the degrain call for FFmpeg's denoisers)")
    speedups = pass_speedups()
    print("fast over plain serial pass, 1920x1080: grain %.1fx, degrain %.1fx (%d cores; 0.8 x cores = %.1f)"
          % (speedups["grain"], speedups["degrain"], cores, 0.8 * cores))
    r = results["1920x1080"]
    checks = [
        ("grain call <= 1/3 of G'MIC film grain", r["G'MIC film grain filter"] / r["grain process call"] >= 3),
        ("grain call <= 1/3 of G'MIC Perlin noise", r["G'MIC Perlin noise filter"] / r["grain process call"] >= 3),
        ("PNG to PNG faster than FFmpeg noise", r["FFmpeg noise PNG to PNG"] > r["grain PNG to PNG"]),
        ("degrain call faster than FFmpeg bilateral", r["FFmpeg bilateral filter"] > r["degrain process call"]),
        ("degrain call >= 10x faster than nlmeans", r["FFmpeg nlmeans filter"] >= 10 * r["degrain process call"]),
        ("fast grain pass >= 0.8 x cores faster", speedups["grain"] >= 0.8 * cores),
        ("fast degrain pass >= 0.8 x cores faster", speedups["degrain"] >= 0.8 * cores),
    ]
    for what, met in checks:
        print("  %-46s %s" % (what, "met" if met else "NOT met"))


if __name__ == "__main__":
    main()
