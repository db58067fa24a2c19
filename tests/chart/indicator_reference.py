#!/usr/bin/env python3
"""Reference values of the technical indicators, computed apart from the library.

Prints, for each indicator line of the weekly price records the indicator samples draw, the first
index with a value and the values at two chosen indexes, as rows of the table in
indicator_test.cpp. Run: python3 indicator_reference.py
"""

import os
import statistics

# open, high, low, close, volume: one stock's weeks of 2016, Monday 4 January onwards, as the
# indicator samples draw them.
WEEKS = []
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "weekly_prices.csv")) as f:
    for line in list(f)[1:]:
        o, h, l, c, v = line.strip().split(",")
        WEEKS.append((float(o), float(h), float(l), float(c), int(v)))
H = [w[1] for w in WEEKS]
L = [w[2] for w in WEEKS]
C = [w[3] for w in WEEKS]
V = [w[4] for w in WEEKS]
N = len(WEEKS)


def sma(values, n):
    """Mean of the last n values; None until n values (each defined) are there."""
    out = [None] * len(values)
    for t in range(len(values)):
        window = values[max(0, t - n + 1):t + 1]
        if len(window) == n and all(v is not None for v in window):
            out[t] = sum(window) / n
    return out


def ema(values, n):
    """Seeded with the mean of the first n defined values, then alpha 2/(n+1)."""
    out = [None] * len(values)
    first = next(i for i, v in enumerate(values) if v is not None)
    seed = first + n - 1
    if seed >= len(values):
        return out
    out[seed] = sum(values[first:seed + 1]) / n
    alpha = 2 / (n + 1)
    for t in range(seed + 1, len(values)):
        out[t] = alpha * values[t] + (1 - alpha) * out[t - 1]
    return out


def bollinger(n, k):
    mid = sma(C, n)
    up, low = [None] * N, [None] * N
    for t in range(n - 1, N):
        sd = statistics.pstdev(C[t - n + 1:t + 1])
        up[t], low[t] = mid[t] + k * sd, mid[t] - k * sd
    return mid, up, low


def rsi(n):
    out = [None] * N
    gains = [max(C[t] - C[t - 1], 0) for t in range(1, N)]
    losses = [max(C[t - 1] - C[t], 0) for t in range(1, N)]
    g, l = sum(gains[:n]) / n, sum(losses[:n]) / n
    out[n] = 100 - 100 / (1 + g / l) if l else 100
    for t in range(n + 1, N):
        g = (g * (n - 1) + gains[t - 1]) / n
        l = (l * (n - 1) + losses[t - 1]) / n
        out[t] = 100 - 100 / (1 + g / l) if l else 100
    return out


def stochastic(n, k_period, d_period):
    raw = [None] * N
    for t in range(n - 1, N):
        hi, lo = max(H[t - n + 1:t + 1]), min(L[t - n + 1:t + 1])
        raw[t] = 100 * (C[t] - lo) / (hi - lo)
    k = sma(raw, k_period)
    return k, sma(k, d_period)


def macd(short, long, signal_period):
    fast, slow = ema(C, short), ema(C, long)
    line = [f - s if f is not None and s is not None else None for f, s in zip(fast, slow)]
    signal = ema(line, signal_period)
    hist = [m - s if s is not None else None for m, s in zip(line, signal)]
    return line, signal, hist


def momentum(n):
    return [100 * C[t] / C[t - n] if t >= n else None for t in range(N)]


def atr(n):
    tr = [H[0] - L[0]] + [max(H[t] - L[t], abs(H[t] - C[t - 1]), abs(L[t] - C[t - 1])) for t in range(1, N)]
    out = [None] * N
    out[n - 1] = sum(tr[:n]) / n
    for t in range(n, N):
        out[t] = (out[t - 1] * (n - 1) + tr[t]) / n
    return out


def accumulation_distribution():
    out, total = [], 0.0
    for t in range(N):
        span = H[t] - L[t]
        total += ((C[t] - L[t]) - (H[t] - C[t])) / span * V[t] if span else 0
        out.append(total)
    return out


def row(name, values, *at):
    first = next(i for i, v in enumerate(values) if v is not None)
    picks = ", ".join("{%d, %.4f}" % (i, values[i]) for i in at)
    print('    {"%s", %d, %s},' % (name, first, picks))


if __name__ == "__main__":
    mid, up, low = bollinger(14, 1)
    k, d = stochastic(14, 3, 5)
    line, signal, hist = macd(2, 5, 14)
    row("sma", sma(C, 14), 13, 40)
    row("ema", ema(C, 14), 14, 51)
    row("tma", sma(sma(C, 14), 14), 26, 45)
    row("bollinger middle", mid, 13, 30)
    row("bollinger upper", up, 13, 30)
    row("bollinger lower", low, 13, 30)
    row("rsi", rsi(14), 14, 51)
    row("stochastic %K", k, 15, 40)
    row("stochastic %D", d, 19, 40)
    row("macd", line, 4, 30)
    row("macd signal", signal, 17, 51)
    row("macd histogram", hist, 17, 51)
    row("momentum", momentum(14), 14, 51)
    row("atr", atr(14), 13, 51)
    row("accumulation/distribution", accumulation_distribution(), 0, 51)
