#!/usr/bin/env python3
"""Figures of one capture of the game's sound output (raw float32 stereo, interleaved).

Usage: stats.py FILE [RATE]   (RATE defaults to 44100)

Prints one JSON object: the share of frames that are digital silence (both channels
exactly 0), the RMS of each whole second in dBFS, the peak in dBFS and the number of
samples at full scale, the longest silent stretch, the dips of the envelope that look like
a loop's seam (a 5 ms window more than 20 dB under the 50 ms around it, which sound on),
the largest step of the 10 ms envelope between neighbouring windows that both sound, and
the correlation of left and right (1: the two channels are the same, mono).
"""
import array
import json
import math
import sys


def db(x):
    return round(20 * math.log10(x), 2) if x > 0 else -200.0


def windows_rms(left, right, size):
    out = []
    for start in range(0, len(left) - size + 1, size):
        acc = 0.0
        for i in range(start, start + size):
            acc += left[i] * left[i] + right[i] * right[i]
        out.append(math.sqrt(acc / (2 * size)))
    return out


def main():
    path = sys.argv[1]
    rate = int(sys.argv[2]) if len(sys.argv) > 2 else 44100
    samples = array.array("f")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    left, right = samples[0::2], samples[1::2]
    frames = len(left)
    if frames == 0:
        print(json.dumps({"frames": 0}))
        return

    silent = longest = run = 0
    for l, r in zip(left, right):
        if l == 0.0 and r == 0.0:
            silent += 1
            run += 1
            longest = max(longest, run)
        else:
            run = 0
    peak = max(max(left), -min(left), max(right), -min(right))
    full = sum(1 for v in samples if abs(v) >= 0.9999)

    per_second = [db(v) for v in windows_rms(left, right, rate)]

    five = windows_rms(left, right, rate // 200)
    dips = []
    for i in range(10, len(five) - 10):
        around = [five[j] for j in range(i - 5, i + 6) if abs(j - i) >= 2]
        if min(around) > 10 ** (-50 / 20) and five[i] < (sum(around) / len(around)) * 0.1:
            dips.append(round(i * 0.005, 3))

    ten = [db(v) for v in windows_rms(left, right, rate // 100)]
    step, step_at = 0.0, None
    for i in range(1, len(ten)):
        if ten[i] > -60 and ten[i - 1] > -60 and abs(ten[i] - ten[i - 1]) > step:
            step, step_at = abs(ten[i] - ten[i - 1]), round(i * 0.01, 2)

    n = float(frames)
    ml, mr = sum(left) / n, sum(right) / n
    sll = sum((v - ml) ** 2 for v in left)
    srr = sum((v - mr) ** 2 for v in right)
    slr = sum((a - ml) * (b - mr) for a, b in zip(left, right))
    correlation = round(slr / math.sqrt(sll * srr), 4) if sll > 0 and srr > 0 else None
    differ = sum(1 for a, b in zip(left, right) if a != b)

    print(json.dumps({
        "seconds": round(frames / rate, 2),
        "silence_share": round(silent / frames, 4),
        "longest_silence_s": round(longest / rate, 3),
        "peak_dbfs": db(peak),
        "samples_at_full_scale": full,
        "rms_dbfs_per_second": per_second,
        "seam_dips": len(dips),
        "seam_dips_at_s": dips[:12],
        "largest_10ms_step_db": round(step, 2),
        "largest_step_at_s": step_at,
        "lr_correlation": correlation,
        "frames_where_l_differs_from_r": differ,
    }))


if __name__ == "__main__":
    main()
