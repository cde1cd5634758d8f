#!/usr/bin/python3
"""The peer of channel_bench's one-channel frame: matplotlib's Agg renderer draws the same line.

Arguments: a file of little-endian float64 (x, y) pairs, the picture's width and height in
pixels and how many draws to time. Prints the mean seconds of one full draw of the figure, after
a first draw that warms fonts and caches.
"""
import sys
import time

import matplotlib
import numpy as np

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402 (the backend is chosen first)


def main():
    path, width, height, repeats = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    points = np.fromfile(path, dtype="<f8").reshape(-1, 2)
    figure = plt.figure(figsize=(width / 100, height / 100), dpi=100)
    axes = figure.add_subplot()
    axes.plot(points[:, 0], points[:, 1], linewidth=1)
    figure.canvas.draw()
    start = time.perf_counter()
    for _ in range(repeats):
        figure.canvas.draw()
    print((time.perf_counter() - start) / repeats)


if __name__ == "__main__":
    main()
