#!/usr/bin/env python3
"""Times the grain filter against peer tools doing the same work, in one run.

Every row is a ratio of two times measured in this run (see the README's
Benchmarks section for what each row measures):
  - the sequence job: N PNG frames grained to N PNGs by `plughost grain
    --frames` against FFmpeg's noise filter writing the same N PNGs (wall
    time of the whole command), and the peak memory of each;
  - the process call in steady state (the median over an N-frame sequence)
    beside the host floor (the same frames through the unchanged copy,
    APPLY 4), and against the peers' filters in steady state: a peer's cost
    is its run over N looped frames less the same run without the filter,
    divided by N, on all three colour planes (FFmpeg works in planar RGB);
  - G'MIC's Perlin noise and film grain by G'MIC's own timer around the filter;
  - the fast pass at 1, 2, 4, 8 workers and all cores (SPECKORA_WORKERS caps
    the workers), against itself on one worker;
  - the sequence job and both calls again on two cores (every command pinned
    to two, the module on 2 workers);
  - the win32 build's process call (plughost.exe under Wine) beside the native one.
Times are the best of BENCH_RUNS runs (3 unless set); BENCH_FRAMES frames (40).
"""

import functools
import json
import os
import re
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.path.join(ROOT, "build", "native", "bin")
WIN32_BIN = os.path.join(ROOT, "build", "win32", "bin")
WORK = os.path.join(ROOT, "build", "bench")
RUNS = int(os.environ.get("BENCH_RUNS", "3"))
FRAMES = int(os.environ.get("BENCH_FRAMES", "40"))
# nlmeans takes seconds a frame: fewer looped frames, one run.
SLOW_FRAMES = int(os.environ.get("BENCH_SLOW_FRAMES", "3"))
# The cores this process may run on (its affinity), as the module counts them.
CORES = len(os.sched_getaffinity(0))
# A machine of two cores: every command of those rows pinned to two of ours
# (FFmpeg and our encoder then count two cores too), the module on 2 workers.
TWO_CORES = ["taskset", "-c", ",".join(str(c) for c in sorted(os.sched_getaffinity(0))[:2])]
TWO_WORKERS = {"SPECKORA_WORKERS": "2"}
# The win32 tool writes its PNGs with stb, slowly: fewer frames under Wine.
WINE_FRAMES = min(FRAMES, 10)

FFMPEG_NOISE = "noise=alls=20:allf=t+u"
# FFmpeg's PNGs at its defaults are compressed harder than ours (the Sub
# filter, runs one byte or one pixel back, a Huffman code per block); these
# options come closest to ours.
FFMPEG_LIGHT_PNG = ["-pred", "sub", "-compression_level", "1"]
GMIC_PERLIN = "fx_noise_perlin 2,20,0,0,0,0,0,0,0,0,0,0,0"
GMIC_FILM_GRAIN = "fx_blackandwhite 0.299,0.587,0.114,0,20,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,30,1,1"
DEGRAIN = ["--set", "APPLY=5", "--set", "SCALE=2"]
FLOOR = ["--set", "APPLY=4"]
# (row name, FFmpeg filter, looped frames, runs)
DENOISERS = [
    ("FFmpeg bilateral=planes=7", "bilateral=planes=7", FRAMES, RUNS),
    ("FFmpeg nlmeans (defaults)", "nlmeans", SLOW_FRAMES, 1),
    ("FFmpeg nlmeans=s=3:p=3:r=7", "nlmeans=s=3:p=3:r=7", SLOW_FRAMES, 1),
    ("FFmpeg hqdn3d", "hqdn3d", FRAMES, RUNS),
    ("FFmpeg atadenoise", "atadenoise", FRAMES, RUNS),
]


class Run:
    def __init__(self, seconds, output, peak_kib, cpu_seconds):
        self.seconds, self.output, self.peak_kib, self.cpu_seconds = seconds, output, peak_kib, cpu_seconds


def run(command, env=None):
    """Runs a command: its wall time, its output and its peak resident memory."""
    start = time.perf_counter()
    child = subprocess.Popen(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             env=dict(os.environ, **(env or {})))
    output = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit("bench: failed: %s\n%s" % (" ".join(command), output[-2000:]))
    return Run(seconds, output, usage.ru_maxrss, usage.ru_utime + usage.ru_stime)


def best(command, measure=lambda r: r.seconds, env=None, runs=None):
    """The least of RUNS measurements."""
    return min(measure(run(command, env)) for _ in range(runs or RUNS))


def median_process_call(r):
    calls = [float(ms) / 1000.0 for ms in re.findall(r"process ([0-9.]+) ms", r.output)]
    return statistics.median(calls)


def gmic_seconds(r):
    return float(re.search(r"Elapsed time: ([0-9.]+) s", r.output).group(1))


def ffmpeg(inputs, filters, target, output_options=()):
    """Output options go before the target: FFmpeg ignores options after its last output."""
    command = ["ffmpeg", "-nostdin", "-loglevel", "error", "-y"] + inputs
    if filters:
        command += ["-vf", filters]
    return command + list(output_options) + (["-f", "null", "-"] if target is None else [target])


def steady_filter(frame, filters, frames, runs=RUNS):
    """A peer filter's cost per frame: N looped frames less the same run without it."""
    looped = ["-loop", "1", "-i", frame, "-frames:v", str(frames)]
    with_filter = best(ffmpeg(looped, "format=gbrp," + filters, None), runs=runs)
    without = best(ffmpeg(looped, "format=gbrp", None))
    return max(with_filter - without, 1e-5) / frames


def written_bytes(pattern):
    """The bytes of the N frames a sequence job wrote."""
    return float(sum(os.path.getsize(pattern % n) for n in range(1, FRAMES + 1)))


def sequence(name, frame):
    """N input frames (links to one picture) and the patterns of their names."""
    folder = os.path.join(WORK, name)
    os.makedirs(folder, exist_ok=True)
    for n in range(1, FRAMES + 1):
        link = os.path.join(folder, "in-%03d.png" % n)
        if not os.path.lexists(link):
            os.symlink(os.path.abspath(frame), link)
    return lambda what: os.path.join(folder, what + "-%03d.png")


def frames():
    os.makedirs(WORK, exist_ok=True)
    small = os.path.join(ROOT, "assets", "sample", "frame.png")
    large = os.path.join(WORK, "frame-3840x2160.png")
    if not os.path.exists(large):
        run(ffmpeg(["-i", small], "scale=3840:2160:flags=bicubic", large, ["-pix_fmt", "rgba"]))
    return [("1920x1080", small), ("3840x2160", large)]


def plughost_grain(program, source, target, extra=(), frames=FRAMES):
    return [program, "grain", source, target, "--frames", "1-%d" % frames] + list(extra)


def measure_two_cores(name, frame):
    """The sequence job and both calls on two cores, beside what they are compared with."""
    files = sequence(name, frame)
    plughost = os.path.join(BIN, "plughost")
    two = lambda command: TWO_CORES + command
    grain = best(two(plughost_grain(plughost, files("in"), files("two"))), env=TWO_WORKERS)
    numbered = ["-start_number", "1"]
    written = numbered + ["-frames:v", str(FRAMES)]
    ffmpeg_noise = best(two(ffmpeg(numbered + ["-i", files("in")], FFMPEG_NOISE, files("ffmpeg"), written)))
    ffmpeg_light = best(two(ffmpeg(numbered + ["-i", files("in")], FFMPEG_NOISE, files("light"),
                                   FFMPEG_LIGHT_PNG + written)))
    call = lambda source, extra: best(two(plughost_grain(plughost, files(source), files("two"), extra)),
                                      median_process_call, env=TWO_WORKERS)
    ours = {"grain": call("in", ()), "floor": call("in", FLOOR), "degrain": call("out", DEGRAIN)}
    looped = ["-loop", "1", "-i", files("out") % 1, "-frames:v", str(FRAMES)]
    with_filter = best(two(ffmpeg(looped, "format=gbrp,bilateral=planes=7", None)))
    without = best(two(ffmpeg(looped, "format=gbrp", None)))
    bilateral = max(with_filter - without, 1e-5) / FRAMES
    label = "two cores, "
    return [
        (label + "sequence, %d PNGs, wall" % FRAMES, grain, "s", "FFmpeg noise, same PNGs", ffmpeg_noise),
        (label + "sequence, %d PNGs, wall" % FRAMES, grain, "s", "the same, PNGs light as ours", ffmpeg_light),
        (label + "grain process call", ours["grain"], "ms", "host floor (APPLY 4)", ours["floor"]),
        (label + "degrain process call", ours["degrain"], "ms", "host floor (APPLY 4)", ours["floor"]),
        (label + "degrain process call", ours["degrain"], "ms", "FFmpeg bilateral=planes=7", bilateral),
    ]


def measure(name, frame):
    """The rows of one frame size, and our own times by name."""
    files = sequence(name, frame)
    plughost = os.path.join(BIN, "plughost")
    grain = plughost_grain(plughost, files("in"), files("out"))
    runs = [run(grain) for _ in range(RUNS)]
    numbered = ["-start_number", "1"]
    # The folder may hold more frames, linked by a run of more of them.
    written = numbered + ["-frames:v", str(FRAMES)]
    ffmpeg_sequence = ffmpeg(numbered + ["-i", files("in")], FFMPEG_NOISE, files("ffmpeg"), written)
    ffmpeg_runs = [run(ffmpeg_sequence) for _ in range(RUNS)]
    ffmpeg_bytes = written_bytes(files("ffmpeg"))
    ffmpeg_light = ffmpeg(numbered + ["-i", files("in")], FFMPEG_NOISE, files("light"), FFMPEG_LIGHT_PNG + written)
    light_runs = [run(ffmpeg_light) for _ in range(RUNS)]
    ours = {
        "grain": min(median_process_call(r) for r in runs),
        "floor": best(plughost_grain(plughost, files("in"), files("copy"), FLOOR), median_process_call),
        # Degrain works on the grained frames.
        "degrain": best(plughost_grain(plughost, files("out"), files("degrain"), DEGRAIN), median_process_call),
    }
    gmic = lambda filt: ["gmic", "-v", "-1", frame, "tic"] + filt.split() + ["toc", "o", files("gmic") % 1]
    rows = [
        ("sequence, %d PNGs to PNGs, wall" % FRAMES, min(r.seconds for r in runs), "s",
         "FFmpeg noise, same PNGs", min(r.seconds for r in ffmpeg_runs)),
        ("sequence, %d PNGs to PNGs, wall" % FRAMES, min(r.seconds for r in runs), "s",
         "the same, PNGs light as ours", min(r.seconds for r in light_runs)),
        ("sequence job, bytes written", written_bytes(files("out")) / 2**20, "MiB",
         "FFmpeg noise", ffmpeg_bytes / 2**20),
        ("sequence job, bytes written", written_bytes(files("out")) / 2**20, "MiB",
         "the same, PNGs light as ours", written_bytes(files("light")) / 2**20),
        ("sequence job, peak memory", max(r.peak_kib for r in runs) / 1024.0, "MiB",
         "FFmpeg noise", max(r.peak_kib for r in ffmpeg_runs) / 1024.0),
        ("sequence job, CPU time, all threads", min(r.cpu_seconds for r in runs), "s",
         "FFmpeg noise", min(r.cpu_seconds for r in ffmpeg_runs)),
        ("grain process call", ours["grain"], "ms", "host floor (APPLY 4)", ours["floor"]),
        ("grain process call", ours["grain"], "ms", "FFmpeg noise filter", steady_filter(frame, FFMPEG_NOISE, FRAMES)),
        ("grain process call", ours["grain"], "ms", "G'MIC Perlin noise filter", best(gmic(GMIC_PERLIN),
                                                                                      gmic_seconds)),
        ("grain process call", ours["grain"], "ms", "G'MIC film grain filter", best(gmic(GMIC_FILM_GRAIN),
                                                                                    gmic_seconds)),
        ("degrain process call", ours["degrain"], "ms", "host floor (APPLY 4)", ours["floor"]),
    ]
    grained = files("out") % 1
    for row, filters, count, runs in DENOISERS:
        rows.append(("degrain process call", ours["degrain"], "ms", row, steady_filter(grained, filters, count, runs)))
    return rows, ours


def pass_times(workers, benchmarks="^(grain|degrain)Fast/", repetitions=RUNS, vectors=None):
    """Times of the pass benchmark's runs on a 1920 x 1080 frame with a cap on the workers (and on the
    vector instructions)."""
    env = dict(os.environ, SPECKORA_WORKERS=str(workers))
    if vectors:
        env["SPECKORA_VECTORS"] = vectors
    done = subprocess.run([os.path.join(BIN, "grain_passes_bench"), "--benchmark_filter=" + benchmarks,
                           "--benchmark_format=json", "--benchmark_repetitions=%d" % repetitions],
                          capture_output=True, text=True, check=True, env=env)
    times = {}
    for b in json.loads(done.stdout)["benchmarks"]:
        if b.get("run_type") == "iteration":
            name = b["run_name"].split("/")[0]
            times[name] = min(times.get(name, float("inf")), b["real_time"] / 1000.0)
    return times


@functools.lru_cache(maxsize=None)
def all_workers():
    """The fast passes' default worker count here, as the module reports it (the pass benchmark's
    counter, SPECKORA_WORKERS unset)."""
    env = {k: v for k, v in os.environ.items() if k != "SPECKORA_WORKERS"}
    done = subprocess.run([os.path.join(BIN, "grain_passes_bench"), "--benchmark_filter=^copyOnly/",
                           "--benchmark_format=json", "--benchmark_min_time=0.01"],
                          capture_output=True, text=True, check=True, env=env)
    return int(json.loads(done.stdout)["benchmarks"][0]["workers"])


def vector_level():
    """The widest vector instructions the module uses here, as it decides (SPECKORA_VECTORS lowers it)."""
    try:
        with open("/proc/cpuinfo") as info:
            flags = set(re.search(r"^flags\s*:(.*)$", info.read(), re.M).group(1).split())
    except (OSError, AttributeError):
        flags = set()
    levels = ["none"]
    if {"avx2", "fma"} <= flags:
        levels.append("avx2")
        if {"avx512f", "avx512bw", "avx512dq", "avx512vl"} <= flags:
            levels.append("avx512")
    wanted = os.environ.get("SPECKORA_VECTORS")
    return wanted if wanted in levels else levels[-1]


VECTOR_NAMES = {"none": "no vector instructions", "avx2": "AVX2", "avx512": "AVX-512"}
NARROWER = {"none": "the same, plain code", "avx2": "the same, AVX2 only"}


def vector_rows():
    """The fast passes on all cores at each narrower vector level against the widest, round by round."""
    widest = vector_level()
    levels = ["none", "avx2", "avx512"]
    levels = levels[:levels.index(widest) + 1]
    times = {v: {} for v in levels}
    for _ in range(RUNS):
        for v in levels:
            for name, t in pass_times(all_workers(), repetitions=1, vectors=v).items():
                times[v][name] = min(times[v].get(name, float("inf")), t)
    rows = []
    for p in ("grain", "degrain"):
        for v in levels[:-1]:
            rows.append(("fast %s pass, all cores, %s" % (p, VECTOR_NAMES[widest]), times[widest][p + "Fast"], "ms",
                         NARROWER[v], times[v][p + "Fast"]))
    return rows


def call_floor_rows():
    """The unchanged copy into the tool's frame against the same into a host that ignores the writes."""
    times = pass_times(all_workers(), "^(copyOnly|copyToEmptyHost)/")
    return [("host floor, unchanged copy (APPLY 4)", times["copyOnly"], "ms",
             "two empty host calls a pixel", times["copyToEmptyHost"])]


def scaling_rows():
    counts = [1, 2, 4, 8, all_workers()]
    # Round by round, every worker count in each: the machine's speed drifts
    # over minutes, and one worker timed apart from the rest would carry the
    # drift into every ratio.
    times = {k: {} for k in counts}
    for _ in range(RUNS):
        for k in counts:
            for name, t in pass_times(k, repetitions=1).items():
                times[k][name] = min(times[k].get(name, float("inf")), t)
    rows = []
    for p in ("grain", "degrain"):
        for k in counts[1:]:
            label = "%d workers" % k if k != counts[-1] else "all %d cores (%d workers)" % (CORES, k)
            rows.append(("fast %s pass, %s" % (p, label), times[k][p + "Fast"], "ms",
                         "the same on 1 worker", times[1][p + "Fast"]))
    return rows


def win32_bmp_rows(wine, program, files):
    """The grain call with BMP output on both sides: the win32 tool deflates
    its PNGs with stb on one thread, busy through every call, where the
    native tool's encoder runs in short bursts; without PNG output neither
    host's writer takes cores from the module."""
    bmp = lambda what: files(what)[: -len(".png")] + ".bmp"
    native = plughost_grain(os.path.join(BIN, "plughost"), files("in"), bmp("nbmp"), frames=WINE_FRAMES)
    under_wine = [wine] + plughost_grain(program, "Z:" + files("in"), "Z:" + bmp("wbmp"), frames=WINE_FRAMES)
    return [("win32 under Wine, grain call, BMP out", best(under_wine, median_process_call), "ms",
             "native, the same BMP out", best(native, median_process_call))]


def win32_rows(native):
    """The win32 build's process call under Wine beside the native one, 1920 x 1080."""
    program = os.path.join(WIN32_BIN, "plughost.exe")
    if not os.path.exists(program):
        return []
    wine = os.path.join(ROOT, "tools", "wine-run")
    files = sequence("1920x1080", os.path.join(ROOT, "assets", "sample", "frame.png"))
    windows = lambda what: "Z:" + files(what)
    jobs = [("grain", windows("in"), FLOOR[:0]), ("degrain", windows("out"), DEGRAIN), ("floor", windows("in"), FLOOR)]
    names = {"grain": "grain process call", "degrain": "degrain process call", "floor": "host floor (APPLY 4)"}
    rows = []
    for key, source, extra in jobs:
        command = [wine] + plughost_grain(program, source, windows("w32"), extra, WINE_FRAMES)
        under_wine = best(command, median_process_call)
        rows.append(("win32 under Wine, " + names[key], under_wine, "ms", "native, same run", native[key]))
        if key != "floor":
            # Whether the workers run there: the same with the host's thread alone.
            alone = best(command, median_process_call, env={"SPECKORA_WORKERS": "1"})
            rows.append(("win32 under Wine, " + names[key], under_wine, "ms", "the same on 1 worker", alone))
    rows += win32_bmp_rows(wine, program, files)
    subprocess.run([wine, "--stop", os.path.join(ROOT, "build", "win32", "wineprefix")], check=False)
    return rows


def frei0r_rows(native):
    """ffmpeg with speckora.so against its noise filter on the same decoded 1080p video, steady state
    (N frames with the filter less the same run without it, over N), and against plughost's process call."""
    if not os.path.exists(os.path.join(BIN, "speckora.so")):
        return []
    video = os.path.join(WORK, "video-1920x1080.mkv")
    if not os.path.exists(video):
        sample = os.path.join(ROOT, "assets", "sample", "frame.png")
        run(ffmpeg(["-loop", "1", "-i", sample], None, video,
                   ["-frames:v", str(FRAMES), "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"]))
    decoded = ["-i", video, "-frames:v", str(FRAMES)]
    env = {"FREI0R_PATH": BIN}

    def steady(plain, filtered):
        with_filter = best(ffmpeg(decoded, plain + "," + filtered, None), env=env)
        return max(with_filter - best(ffmpeg(decoded, plain, None), env=env), 1e-5) / FRAMES

    ours = steady("format=rgba", "frei0r=speckora")
    return [("ffmpeg + speckora.so, per frame", ours, "ms", "FFmpeg noise, same video",
             steady("format=gbrp", FFMPEG_NOISE)),
            ("ffmpeg + speckora.so, per frame", ours, "ms", "plughost grain call, PNGs", native["grain"])]


def show(value, unit):
    if unit == "ms":
        return "%9.1f ms " % (value * 1000)
    if unit == "s":
        return "%9.2f s  " % value
    return "%9.0f %s" % (value, unit)


def print_table(title, rows_by_size):
    sizes = list(rows_by_size)
    print(title)
    print("%-46s%-30s" % ("ours", "against") + "".join("%-36s" % ("  " + s + ": ours, theirs, ratio")
                                                       for s in sizes))
    for i, row in enumerate(rows_by_size[sizes[0]]):
        cells = ""
        for s in sizes:
            _, ours, unit, _, theirs = rows_by_size[s][i]
            cells += "%s%s%6.2fx  " % (show(ours, unit), show(theirs, unit), theirs / ours)
        print("%-46s%-30s%s" % (row[0], row[3], cells))


def main():
    sizes = frames()
    measured = {name: measure(name, frame) for name, frame in sizes}
    results = {name: rows for name, (rows, _) in measured.items()}
    print("grain filter and peers: best of %d runs, %d frames, %d cores, %s; ratio = theirs / ours "
          "(above 1: ours is faster or smaller)" % (RUNS, FRAMES, CORES, VECTOR_NAMES[vector_level()]))
    print_table("", results)
    print_table("\non two cores (all pinned to two, the module on 2 workers), ratio = theirs / ours",
                {name: measure_two_cores(name, frame) for name, frame in sizes})
    scaling = scaling_rows()
    print_table("\nthe fast passes (pass benchmark), ratio = one worker / this", {"1920x1080": scaling})
    vectors = vector_rows()
    if vectors:
        print_table("\nthe fast passes at each vector width (pass benchmark), ratio = theirs / ours",
                    {"1920x1080": vectors})
    print_table("\nthe host's floor and the machine's (pass benchmark), ratio = theirs / ours",
                {"1920x1080": call_floor_rows()})
    wine = win32_rows(measured["1920x1080"][1])
    if wine:
        print_table("\nthe product: plughost.exe and grain.p under Wine, ratio = theirs / Wine", {"1920x1080": wine})
    else:
        print("\n(no win32 build: build/win32/bin/plughost.exe is missing)")
    in_ffmpeg = frei0r_rows(measured["1920x1080"][1])
    if in_ffmpeg:
        print_table("\nthe frei0r filter in ffmpeg, ratio = theirs / ours", {"1920x1080": in_ffmpeg})
    check(results, scaling)


def check(results, scaling):
    def ratio(size, ours, theirs):
        return [r[4] / r[1] for r in results[size] if r[0] == ours and r[3] == theirs][0]

    r, k = "1920x1080", "3840x2160"
    all_cores = [row[4] / row[1] for row in scaling if row[0].startswith("fast grain pass, all")][0]
    all_degrain = [row[4] / row[1] for row in scaling if row[0].startswith("fast degrain pass, all")][0]
    floor = [row[4] for row in results[r] if row[3] == "host floor (APPLY 4)"][0]
    peak = max(row[1] for row in results["3840x2160"] if row[0] == "sequence job, peak memory")
    targets = [
        ("sequence wall <= 0.8 x FFmpeg noise's",
         ratio(r, "sequence, %d PNGs to PNGs, wall" % FRAMES, "FFmpeg noise, same PNGs") >= 1 / 0.8),
        ("degrain call < FFmpeg bilateral=planes=7",
         ratio(r, "degrain process call", "FFmpeg bilateral=planes=7") > 1),
        ("3840x2160 degrain call < FFmpeg bilateral=planes=7",
         ratio(k, "degrain process call", "FFmpeg bilateral=planes=7") > 1),
        ("degrain call >= 100x faster than nlmeans",
         ratio(r, "degrain process call", "FFmpeg nlmeans (defaults)") >= 100),
        ("grain call <= 1.3 x the host floor", ratio(r, "grain process call", "host floor (APPLY 4)") >= 1 / 1.3),
        ("3840x2160 grain call <= 1.3 x the host floor",
         ratio(k, "grain process call", "host floor (APPLY 4)") >= 1 / 1.3),
        ("3840x2160 sequence wall <= FFmpeg's, light PNGs",
         ratio(k, "sequence, %d PNGs to PNGs, wall" % FRAMES, "the same, PNGs light as ours") >= 1),
        ("host floor <= 6 ms", floor <= 0.006),
        ("fast grain pass, all cores >= 0.8 x cores", all_cores >= 0.8 * CORES),
        ("fast degrain pass, all cores >= 0.8 x cores", all_degrain >= 0.8 * CORES),
        ("3840x2160 sequence peak memory < 600 MiB", peak < 600),
    ]
    print("\ntargets at 1920x1080 unless named:")
    for what, met in targets:
        print("  %-46s %s" % (what, "met" if met else "NOT met"))


if __name__ == "__main__":
    main()
