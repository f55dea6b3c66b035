#!/usr/bin/env python3
"""Validation of the programs against published references and exact values.

Runs the built programs on fixed answers in temporary directories (the example
answer files among them), reads their result tables, compares the derived
quantities with the references and writes the page docs/validation.md. With
--check it fails (exit status 1) when a quantity lies outside its bound: the
bounds admit the known error of each method (wall functions, grid, sampling)
but not a wrong coefficient or formula.

    python3 docs/make_validation.py --bin build/bin [--output FILE] [--check]

Each program has one section function, listed in SECTIONS at the end; a
program that is not built is left out of the page.
"""

import argparse
import bisect
import cmath
import csv
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE_DIR = os.path.join(HERE, "reference-data")
EXAMPLES_DIR = os.path.join(os.path.dirname(HERE), "examples")


# ----------------------------------------------------------------------------
# Running the programs and reading their tables


def run(program, answers):
    """Runs a program with its answers in a fresh directory; returns its console text and tables."""
    work = tempfile.mkdtemp(prefix="validation-")
    try:
        result = subprocess.run([program], input=answers.encode(), cwd=work, capture_output=True, check=False)
        if result.returncode != 0:
            raise RuntimeError(f"{program} failed: {result.stderr.decode(errors='replace')}")
        tables = {}
        for name in os.listdir(work):
            with open(os.path.join(work, name), encoding="ascii") as text:
                tables[name] = text.read()
        return result.stdout.decode(), tables
    finally:
        shutil.rmtree(work)


def field(text):
    """One number of a table; an E field with a three-digit exponent has no letter."""
    text = text.strip()
    if "E" not in text and "e" not in text and text.lower() not in ("nan", "infinity", "-infinity"):
        cut = max(text.rfind("+"), text.rfind("-"))
        if cut > 0:
            text = text[:cut] + "E" + text[cut:]
    return float(text)


def rows(table, skip=0):
    return [[field(v) for v in line.split()] for line in table.splitlines()[skip:] if line.strip()]


def example_answers(name):
    with open(os.path.join(EXAMPLES_DIR, name), encoding="ascii") as text:
        return text.read()


def reference_table(name):
    """A CSV file of docs/reference-data/: its source lines (# ...) and its columns by name."""
    source, lines = [], []
    with open(os.path.join(REFERENCE_DIR, name), encoding="utf-8") as text:
        for line in text:
            (source if line.startswith("#") else lines).append(line)
    table = list(csv.reader(lines))
    columns = {key: [float(r[i]) for r in table[1:]] for i, key in enumerate(table[0])}
    return columns, source


def interpolate(xs, ys, x):
    """Linear interpolation in a table of increasing xs, held constant beyond its ends."""
    if x <= xs[0]:
        return ys[0]
    if x >= xs[-1]:
        return ys[-1]
    i = bisect.bisect_right(xs, x)
    return ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1])


def trapezoid(xs, ys):
    return sum(0.5 * (ys[i] + ys[i + 1]) * (xs[i + 1] - xs[i]) for i in range(len(xs) - 1))


# ----------------------------------------------------------------------------
# The page


class Page:
    def __init__(self):
        self.lines = []
        self.failures = []

    def text(self, *lines):
        self.lines.extend(lines)

    def table(self, header):
        self.lines.append("")
        self.lines.append("| " + " | ".join(header) + " |")
        self.lines.append("|" + "---|" * len(header))

    def row(self, *cells):
        self.lines.append("| " + " | ".join(cells) + " |")

    def sources(self, *names):
        self.lines.append("")
        self.lines.append("Sources: " + "; ".join(names) + ".")

    def judge(self, quantity, within):
        if not within:
            self.failures.append(quantity)
        return "yes" if within else "**no**"

    def compare(self, quantity, computed, reference, bound, digits=4, relative=True):
        """A row: computed against reference, their difference and its bound (relative or absolute)."""
        if relative:
            difference = (computed - reference) / reference
            shown, bound_shown = f"{difference:+.3%}", f"{bound:.2%}"
        else:
            difference = computed - reference
            shown, bound_shown = f"{difference:+.2e}", f"{bound:.1e}"
        within = math.isfinite(computed) and abs(difference) <= bound
        self.row(quantity, f"{computed:.{digits}f}", f"{reference:.{digits}f}", shown, bound_shown,
                 self.judge(f"{quantity}: {computed} against {reference} (bound {bound_shown})", within))


COMPARE_HEADER = ["quantity", "computed", "reference", "difference", "bound", "within"]


# ----------------------------------------------------------------------------
# Turbulent channel flow

MOSER = "Moser, Kim & Mansour, Phys. Fluids 11 (1999) 943-945"
LEE = "Lee & Moser, J. Fluid Mech. 774 (2015) 395-415"
KAPPA, LOG_LAW_E = 0.42, 9.0
WALL_NODE_YPLUS = 100.0
CLOSURES = ((0, "k-epsilon"), (1, "k-omega"))

# The DNS cases: Re_tau, file, source. The two Moser-Kim-Mansour cases are the
# runs of the examples (known by their nominal Re_tau 395 and 590).
DNS_CASES = (
    (182.088, "channel-dns-lm0180.csv", LEE),
    (392.24, "channel-dns-mkm0395.csv", MOSER),
    (543.496, "channel-dns-lm0550.csv", LEE),
    (587.19, "channel-dns-mkm0590.csv", MOSER),
    (1000.512, "channel-dns-lm1000.csv", LEE),
    (1994.756, "channel-dns-lm2000.csv", LEE),
    (5185.897, "channel-dns-lm5200.csv", LEE),
)
# Example answer files that are runs of a DNS case (closure, N = 101, Re_tau).
CHANNEL_EXAMPLES = {
    (0, 392.24): "turbchannel-kepsilon-re395.in",
    (1, 392.24): "turbchannel-komega-re395.in",
    (0, 587.19): "turbchannel-kepsilon-re590.in",
    (1, 587.19): "turbchannel-komega-re590.in",
    (0, 1000.512): "turbchannel-kepsilon-re1000.in",
    (1, 1000.512): "turbchannel-komega-re1000.in",
    (0, 5185.897): "turbchannel-kepsilon-re5200.in",
    (0, 182.088): "turbchannel-kepsilon-re180.in",
}
VALIDATION_N = 101
CONVERGENCE_N = (21, 41, 61, 81, 101)
CONVERGENCE_RE = (1000.512, 5185.897)

# Bounds against the DNS, per closure: the velocities U_b+ and U_c+
# (relative), C_f (relative), and U+ over y+ >= 100 (RMS and largest
# difference, wall units). k-epsilon stays within a few per cent of the DNS at
# every Re_tau; k-omega with these wall functions drifts above it as Re_tau
# grows (+15 % in U_b+ at 5200, converged in the grid), so its bounds are
# wider.
DNS_BOUNDS = {
    0: {"bulk": 0.07, "cf": 0.15, "rms": 1.0, "largest": 1.5},
    1: {"bulk": 0.20, "cf": 0.35, "rms": 4.5, "largest": 5.5},
}
BOUND_K = 2.0  # |k+ - k+_DNS| at y+ = 100; the wall value divided by 0.09, not 0.3, gives k+ = 11.1
BOUND_K_OWN = 0.002  # |k+ - u_tau^2 / 0.3| at node 1, u_tau from the log law and the 5-digit table
BOUND_UV = 0.3  # |-uv+ - (-uv+_DNS)| at y+ = 100, the one-sided stress at node 1
# Total stress against 1 - y/delta: node 2, where the stress at the node meets
# the steep log-law gradient next to the wall-adjacent node, and nodes
# 3 .. N/2. A wrong pressure gradient, a factor in the stress or a wrong
# spacing in the momentum equation breaks the balance everywhere.
BOUND_BALANCE_NODE2 = 0.06
BOUND_BALANCE = 0.03
# At Re_tau 180 the wall-adjacent node (y+ = 100) lies 0.55 half-heights out:
# the wall functions then span more than half the channel and the outer flow
# has three grid intervals' worth of room. Its rows are shown, not judged.
SMALLEST_JUDGED_RE = 300.0


def wall_layer_integral(y_plus):
    """Integral of u+ over 0 .. y_plus along the law of the wall that the wall
    functions impose: u+ = y+ in the viscous sublayer, (1/kappa) ln(E y+)
    beyond the crossing of the two."""
    crossing = 10.0
    for _ in range(100):
        crossing = math.log(LOG_LAW_E * crossing) / KAPPA

    def log_law(y):
        return (y * math.log(LOG_LAW_E * y) - y) / KAPPA

    return 0.5 * crossing**2 + log_law(y_plus) - log_law(crossing)


class ChannelRun:
    """The derived quantities of one converged turbchannel run."""

    def __init__(self, binary, model, n, re_tau, answers=None):
        answers = answers or f"{model}\n{n}\n{re_tau}\n"
        console, tables = run(binary, answers)
        words = console.split()
        self.iterations = int(words[-1])
        self.converged = "FINISH" in words
        if not self.converged:
            return
        data = rows(tables["DATA.txt"], skip=1)[:-1]  # nodes 1 .. N-1; the last record is the upper wall
        self.n, self.re_tau, self.nu = n, re_tau, 1.0 / re_tau
        self.y = [r[0] for r in data]
        self.u = [r[1] for r in data]
        self.uv = [r[2] for r in data]
        self.k = [r[3] for r in data]
        self.y_plus = [(y + 1.0) * re_tau for y in self.y]
        # Two wall layers of 100 wall units along the law of the wall, then
        # the trapezoid rule over the nodes.
        y_wall = self.y_plus[0]
        self.ub = (2.0 * self.nu * wall_layer_integral(y_wall) + trapezoid(self.y, self.u)) / 2.0
        self.cf = 2.0 / self.ub**2
        # The wall functions' own k+ at node 1: the friction velocity that the
        # log law gives for the tabulated velocity there, squared over 0.3.
        t = 1.0
        for _ in range(200):
            t = KAPPA * self.u[0] / math.log(LOG_LAW_E * WALL_NODE_YPLUS * t)
        self.k_own = t * t / 0.3
        middle = len(self.u) // 2
        if len(self.u) % 2 == 1:
            self.uc = self.u[middle]  # even N: a node on the centreline
        else:
            # Odd N: the centreline lies halfway between two nodes; the
            # parabola through them and their outer neighbours, symmetric
            # about the centreline, peaks (u_m - u_o) / 8 above u_m.
            inner = 0.5 * (self.u[middle - 1] + self.u[middle])
            outer = 0.5 * (self.u[middle - 2] + self.u[middle + 1])
            self.uc = inner + (inner - outer) / 8.0

    def balance(self):
        """Total shear stress -u'v'+ + du+/dy+ less its exact value 1 - y/delta
        over the lower half: at node 1 (the one-sided stress), at node 2, and
        the largest over nodes 3 .. N/2 (central differences of the table)."""
        dy = self.y[1] - self.y[0]
        node1 = self.uv[0] + self.nu * (self.u[1] - self.u[0]) / dy - (-self.y[0])
        departures = [self.uv[j] + self.nu * (self.u[j + 1] - self.u[j - 1]) / (2.0 * dy) - (-self.y[j])
                      for j in range(1, len(self.u) // 2)]
        return node1, departures[0], max(departures[1:], key=abs)


class DnsProfile:
    def __init__(self, re_tau, name, source):
        columns, self.source_lines = reference_table(name)
        self.re_tau, self.name, self.source = re_tau, name, source
        self.y_plus, self.u_plus = columns["yplus"], columns["Uplus"]
        self.k_plus = columns.get("kplus")
        self.uv_plus = columns.get("minus_uvplus")
        # Bulk velocity: trapezoid over the lower half, the last point's U+
        # held to the centreline.
        ys = self.y_plus + [re_tau]
        us = self.u_plus + [self.u_plus[-1]]
        self.ub = trapezoid(ys, us) / re_tau
        self.uc = self.u_plus[-1]
        self.cf = 2.0 / self.ub**2

    def at(self, column, y_plus):
        return interpolate(self.y_plus, column, y_plus)


def channel(page, binaries):
    binary = binaries["turbchannel"]
    page.text("", "## Turbulent channel flow (`turbchannel`)", "",
              f"Both closures at every DNS Reynolds number, N = {VALIDATION_N}, with Re_tau answered as the DNS",
              "value itself; the runs of the channel examples (their answer files are read from `examples/`)",
              "are among them. U_b+ is the integral of u over the channel divided by its height 2: the",
              "trapezoid rule over the nodes, and across each wall layer (from the wall to the node 100",
              "wall units out, which the grid does not resolve) the law of the wall that the wall",
              "functions impose (u+ = y+, then (1/0.42) ln(9 y+)). U_c+ is u on the centreline (for an odd",
              "N the symmetric parabola through the four middle nodes). C_f = 2 / U_b+^2. The profile",
              "rows compare U+ at every node of the lower half (y+ >= 100, the region the closures",
              "compute) with the DNS interpolated linearly to the node. k+ and -u'v'+ at y+ = 100 are",
              "the wall-adjacent node's values: k+ is there the closure's own equilibrium value",
              "u_tau^2 / 0.3 set by the wall functions (3.45), not a result of the transport equations.",
              "The DNS profiles come with 6 or 7 significant digits, the programs' tables with 5.")
    dns = [DnsProfile(*case) for case in DNS_CASES]
    runs = {}
    for case in dns:
        for model, _ in CLOSURES:
            example = CHANNEL_EXAMPLES.get((model, case.re_tau))
            answers = example_answers(example) if example else None
            if answers and [float(v.split()[0]) for v in answers.splitlines() if v.strip()] != \
                    [model, VALIDATION_N, case.re_tau]:
                page.failures.append(f"examples/{example} no longer runs {model}, N = {VALIDATION_N}, "
                                     f"Re_tau {case.re_tau}")
            runs[(model, case.re_tau)] = ChannelRun(binary, model, VALIDATION_N, case.re_tau, answers)

    # How far the closures lie from the DNS, in one paragraph above the tables.
    page.text("", "### How far the closures lie from the DNS, and why", "")
    for model, name in CLOSURES:
        judged = [(runs[(model, c.re_tau)], c) for c in dns
                  if c.re_tau >= SMALLEST_JUDGED_RE and runs[(model, c.re_tau)].converged]
        if not judged:
            continue
        ub = [(r.ub - c.ub) / c.ub for r, c in judged]
        uc = [(r.uc - c.uc) / c.uc for r, c in judged]
        cf = [(r.cf - c.cf) / c.cf for r, c in judged]
        page.text(f"- {name}, Re_tau 392 to 5186: U_b+ {min(ub):+.1%} to {max(ub):+.1%} from the DNS, U_c+",
                  f"  {min(uc):+.1%} to {max(uc):+.1%}, C_f {min(cf):+.1%} to {max(cf):+.1%}.")
    page.text("",
              "In the grid convergence study below U_b+ changes by at most 0.14 % from N = 81 to 101,",
              "so these departures are the method's, not the discretisation's:",
              "",
              "- the wall functions put the first node at y+ = 100 and hold its velocity at",
              "  u+ = 16.51 (the log law with kappa = 0.42, E = 9.0 and their own friction velocity",
              "  1.017 hands back the starting value 2.5 ln 100 + 5 unchanged), where the DNS has 16.4",
              "  to 16.5 at Re_tau 392 and above (17.1 at 182): the outer flow starts close to the DNS;",
              "- the closures model the outer layer with constants fitted to simple shear flows and the",
              "  log layer, and neither reproduces the wake of the channel centre, so U_c+ departs",
              "  further than U_b+; k-epsilon lies below the DNS at low Re_tau and meets it at 5200,",
              "  k-omega lies close at Re_tau 550 to 1000 and drifts above it as Re_tau grows;",
              "- the wall functions impose k+ = u_tau^2 / sqrt(0.09) = 3.45 at y+ = 100 (with that",
              "  friction velocity 1.017, not the 1 that the pressure gradient sets) whatever Re_tau,",
              "  while the DNS value there grows from 1.4 at Re_tau 180 to 4.8 at 5200 (the inactive",
              "  motion of the large eddies): the k+ columns show this model error, bounded loosely;",
              "- -u'v'+ at the wall-adjacent node is a one-sided difference over one grid interval, which",
              "  is why the momentum balance departs there (most at high Re_tau, where one interval spans",
              "  about 100 wall units of a logarithmic profile) and only slightly elsewhere;",
              f"- at Re_tau 182 the node at y+ = 100 lies {100.0 / 182.088:.2f} half-heights from the wall:",
              "  the wall functions then span more than half the channel, the closures compute only the",
              "  middle 45 % of it, and the log law is applied where the DNS has already left the log",
              "  layer. The method does not hold there; its rows are shown but not judged.",
              "",
              "Bounds (a row is \"within\" when all of its figures are):")
    for model, name in CLOSURES:
        b = DNS_BOUNDS[model]
        page.text(f"- {name}: U_b+ and U_c+ within {b['bulk']:.0%} of the DNS, C_f within {b['cf']:.0%}, U+ over",
                  f"  y+ >= 100 within {b['rms']} (RMS) and {b['largest']} (largest) wall units;")
    page.text(f"- both: k+ within {BOUND_K} and -u'v'+ within {BOUND_UV} of the DNS at y+ = 100, k+ within",
              f"  {BOUND_K_OWN} of the wall functions' own value; the total stress within {BOUND_BALANCE_NODE2} of",
              f"  1 - y/delta at node 2 and within {BOUND_BALANCE} at nodes 3 .. N/2.",
              "",
              "What the bounds catch was tried by building `turbchannel` with one coefficient changed at a",
              "time and running this page:",
              "",
              "- the wall value of k divided by 0.09 instead of 0.3: 18 rows fail;",
              "- the pressure gradient -1.1 instead of -1: 13 rows fail (the momentum balance);",
              "- the one-sided stress at the wall-adjacent node without its factor 2: 8 rows fail;",
              "- E = 5.0 instead of 9.0, or kappa = 0.41 instead of 0.42, in the log law: 12 rows fail, all",
              "  on the own-k+ check; nothing else moves much, since the wall functions hand the velocity",
              "  of the wall-adjacent node back unchanged and the log law changes only the friction",
              "  velocity, and with it k and eps there;",
              "- C_mu = 0.10 instead of 0.09 in k-epsilon: 2 rows fail (Re_tau 392);",
              "- C_eps2 = 1.80 instead of 1.92, or the k-omega beta = 0.09 instead of 0.075: 1 row fails,",
              "  or none. A closure coefficient changed by a few per cent moves the results by less than",
              "  the closures' own departure from the DNS. No comparison with DNS can see that; the",
              "  bit-exact tests of the test suite do.")

    page.text("", "### Bulk and centreline velocity, skin friction", "")
    page.table(["closure", "Re_tau", "iterations", "U_b+", "DNS", "diff.", "U_c+", "DNS", "diff.",
                "C_f", "DNS", "diff.", "within"])
    for case in dns:
        for model, name in CLOSURES:
            r = runs[(model, case.re_tau)]
            label = f"{name} at Re_tau {case.re_tau}"
            if not r.converged:
                page.row(name, f"{case.re_tau}", f"{r.iterations}", *(["-"] * 9),
                         page.judge(f"{label} did not converge", False))
                continue
            d_ub, d_uc, d_cf = (r.ub - case.ub) / case.ub, (r.uc - case.uc) / case.uc, (r.cf - case.cf) / case.cf
            judged_case = case.re_tau >= SMALLEST_JUDGED_RE
            b = DNS_BOUNDS[model]
            within = max(abs(d_ub), abs(d_uc)) <= b["bulk"] and abs(d_cf) <= b["cf"]
            verdict = page.judge(f"{label}: U_b+ {d_ub:+.2%}, U_c+ {d_uc:+.2%}, C_f {d_cf:+.2%}", within) \
                if judged_case else "not judged"
            page.row(name, f"{case.re_tau}", f"{r.iterations}", f"{r.ub:.3f}", f"{case.ub:.3f}", f"{d_ub:+.1%}",
                     f"{r.uc:.3f}", f"{case.uc:.3f}", f"{d_uc:+.1%}", f"{r.cf:.5f}", f"{case.cf:.5f}",
                     f"{d_cf:+.1%}", verdict)

    page.text("", "### Profiles against the DNS", "",
              "U+ over the nodes of the lower half (y+ from 100 to the centreline); k+ and -u'v'+ at the",
              "wall-adjacent node, y+ = 100 (Lee & Moser only: Moser, Kim & Mansour's files here give U+",
              "alone), and beside k+ the wall functions' own value u_tau^2 / 0.3, with u_tau recomputed",
              "here from the tabulated velocity of that node by the log law (kappa = 0.42, E = 9.0): not",
              "a reference but a check of the wall functions' formulas, within 0.002. Then the total",
              "shear stress -u'v'+ + du+/dy+ against its exact value 1 - y/delta: at node 1, where",
              "-u'v'+ is the scheme's one-sided difference towards the interior (shown, not judged), at",
              "node 2, and the largest departure over nodes 3 .. N/2 (du+/dy+ by central differences of",
              "the tabulated u).")
    page.table(["closure", "Re_tau", "U+ RMS diff.", "U+ largest diff.", "k+", "own k+", "DNS k+", "-u'v'+", "DNS -u'v'+",
                "stress, node 1", "node 2", "nodes 3 .. N/2", "within"])
    for case in dns:
        for model, name in CLOSURES:
            r = runs[(model, case.re_tau)]
            if not r.converged:
                continue
            half = len(r.u) // 2 + 1  # nodes 1 .. N/2 and, for an odd N, the first node past the centreline
            diffs = [r.u[j] - case.at(case.u_plus, min(r.y_plus[j], 2.0 * case.re_tau - r.y_plus[j]))
                     for j in range(half)]
            rms = math.sqrt(sum(d * d for d in diffs) / len(diffs))
            largest = max(diffs, key=abs)
            node1, node2, interior = r.balance()
            b = DNS_BOUNDS[model]
            checks = [rms <= b["rms"], abs(largest) <= b["largest"], abs(node2) <= BOUND_BALANCE_NODE2,
                      abs(interior) <= BOUND_BALANCE, abs(r.k[0] - r.k_own) <= BOUND_K_OWN]
            k_ref = uv_ref = None
            if case.k_plus is not None:
                k_ref, uv_ref = case.at(case.k_plus, r.y_plus[0]), case.at(case.uv_plus, r.y_plus[0])
                checks += [abs(r.k[0] - k_ref) <= BOUND_K, abs(r.uv[0] - uv_ref) <= BOUND_UV]
            label = f"{name} at Re_tau {case.re_tau}: profile, k+, -u'v'+ or momentum balance"
            verdict = page.judge(label, all(checks)) if case.re_tau >= SMALLEST_JUDGED_RE else "not judged"
            page.row(name, f"{case.re_tau}", f"{rms:.3f}", f"{largest:+.3f}", f"{r.k[0]:.4f}", f"{r.k_own:.4f}",
                     "-" if k_ref is None else f"{k_ref:.3f}", f"{r.uv[0]:.3f}",
                     "-" if uv_ref is None else f"{uv_ref:.3f}", f"{node1:+.4f}", f"{node2:+.4f}",
                     f"{interior:+.4f}", verdict)
    page.text("", "The DNS figures used, computed here from the files (trapezoid rule over the DNS points, the",
              "last point's U+ held to the centreline):")
    page.table(["Re_tau", "U_b+", "U_c+", "C_f", "U+, k+, -u'v'+ at y+ = 100", "file", "source"])
    for case in dns:
        at100 = f"{case.at(case.u_plus, 100.0):.3f}"
        if case.k_plus is not None:
            at100 += f", {case.at(case.k_plus, 100.0):.3f}, {case.at(case.uv_plus, 100.0):.3f}"
        page.row(f"{case.re_tau}", f"{case.ub:.3f}", f"{case.uc:.3f}", f"{case.cf:.3e}", at100,
                 f"`docs/reference-data/{case.name}`", case.source)


def channel_convergence(page, binaries):
    binary = binaries["turbchannel"]
    page.text("", "### Grid convergence", "",
              "U_b+ and C_f for N = 21 .. 101 at Re_tau 1000.512 and 5185.897, with the change from the",
              "grid before. The wall-adjacent nodes stay at y+ = 100 whatever N, so refining the grid",
              "refines only the outer flow between them. The changes shrink as N grows, more slowly at",
              "Re_tau 5185.897, where one interval spans 103 (N = 101) to 535 (N = 21) wall units; at",
              "Re_tau 1000 they fall to a few hundredths of a per cent, where the iteration's stopping",
              "test (a relative change below 1e-5 in one iteration) leaves its own error and their sign",
              "wanders. The last change (at most 0.14 %) is smaller than the departures from the DNS",
              "above, several times over except for k-epsilon at Re_tau 5185.897, whose departure is",
              "itself a few tenths of a per cent. Bound: the change from N = 81 to 101 is below 0.3 % in U_b+ (a spacing error",
              "in one term leaves a change that does not shrink with N).")
    page.table(["closure", "Re_tau", "N", "iterations", "U_b+", "change", "C_f", "change"])
    for model, name in CLOSURES:
        for re_tau in CONVERGENCE_RE:
            before = None
            for n in CONVERGENCE_N:
                r = ChannelRun(binary, model, n, re_tau)
                if not r.converged:
                    page.row(name, f"{re_tau}", f"{n}", f"{r.iterations}", "-", "-", "-",
                             page.judge(f"{name} at Re_tau {re_tau}, N = {n} did not converge", False))
                    continue
                change_ub = change_cf = "-"
                if before is not None:
                    d_ub = (r.ub - before.ub) / before.ub
                    change_ub, change_cf = f"{d_ub:+.3%}", f"{(r.cf - before.cf) / before.cf:+.3%}"
                    if n == CONVERGENCE_N[-1]:
                        change_ub += " (" + page.judge(f"{name} at Re_tau {re_tau}: U_b+ changes {d_ub:+.3%} "
                                                       "from the grid before", abs(d_ub) <= 0.003) + ")"
                page.row(name, f"{re_tau}", f"{n}", f"{r.iterations}", f"{r.ub:.4f}", change_ub,
                         f"{r.cf:.6f}", change_cf)
                before = r


# ----------------------------------------------------------------------------
# Laminar boundary layer

BLASIUS_WALL_SHEAR = 0.332057336215196
BLASIUS_MOMENTUM = 0.6641146724
BLASIUS = "the similarity solution of H. Blasius, Z. Math. Phys. 56 (1908) 1-37"


def blasius_exact():
    """f''(0), the displacement thickness, eta at u = 0.99, integrated here by
    classical Runge-Kutta from the known f''(0) with step 1e-3."""
    def rhs(s):
        return (s[1], s[2], -0.5 * s[0] * s[2])

    h, eta, state = 1e-3, 0.0, (0.0, 0.0, BLASIUS_WALL_SHEAR)
    displacement, eta99 = 0.0, None
    while eta < 10.0 - 1e-12:
        k1 = rhs(state)
        k2 = rhs(tuple(v + 0.5 * h * d for v, d in zip(state, k1)))
        k3 = rhs(tuple(v + 0.5 * h * d for v, d in zip(state, k2)))
        k4 = rhs(tuple(v + h * d for v, d in zip(state, k3)))
        new = tuple(v + h / 6.0 * (a + 2 * b + 2 * c + d) for v, a, b, c, d in zip(state, k1, k2, k3, k4))
        if eta99 is None and new[1] >= 0.99:
            # Newton on the cubic Hermite interpolant of f' over this step.
            t = (0.99 - state[1]) / (new[1] - state[1])
            for _ in range(50):
                p0, p1, m0, m1 = state[1], new[1], h * state[2], h * new[2]
                value = ((2 * t**3 - 3 * t**2 + 1) * p0 + (t**3 - 2 * t**2 + t) * m0
                         + (-2 * t**3 + 3 * t**2) * p1 + (t**3 - t**2) * m1) - 0.99
                slope = ((6 * t**2 - 6 * t) * p0 + (3 * t**2 - 4 * t + 1) * m0
                         + (-6 * t**2 + 6 * t) * p1 + (3 * t**2 - 2 * t) * m1)
                t -= value / slope
            eta99 = eta + t * h
        state, eta = new, eta + h
    # f -> eta - displacement thickness far from the wall.
    displacement = eta - state[0]
    return displacement, eta99


def boundary_layer(page, binaries):
    console, tables = run(binaries["shearprofile"], "")
    data = rows(tables["PlateProfile.txt"], skip=1)
    eta = [r[0] for r in data]
    u = [r[1] for r in data]
    step = eta[1] - eta[0]
    wall_shear = u[1] / step
    displacement = trapezoid(eta, [1.0 - v for v in u])
    momentum = trapezoid(eta, [v * (1.0 - v) for v in u])
    i = next(j for j, v in enumerate(u) if v >= 0.99)
    eta99 = eta[i - 1] + (0.99 - u[i - 1]) * (eta[i] - eta[i - 1]) / (u[i] - u[i - 1])
    exact_displacement, exact_eta99 = blasius_exact()
    columns, _ = reference_table("blasius-profile.csv")
    table_diffs = [u[round(e / step)] - fp for e, fp in zip(columns["eta"], columns["fprime"])]
    table_largest = max(table_diffs, key=abs)
    table_at = columns["eta"][table_diffs.index(table_largest)]
    model_error = max(abs(r[2] - r[3]) for r in data)
    page.text("", "## Laminar boundary layer (`shearprofile`)", "",
              f"One run ({console.strip()} sweeps). From \"PlateProfile.txt\": the wall shear is U at node 1",
              "over the step 0.02 (f'''(0) = f''''(0) = 0 make this one-sided difference accurate to",
              "O(h^4)); the thicknesses are trapezoid integrals over the 501 nodes; eta at U = 0.99 is",
              "interpolated linearly between nodes. The exact values: f''(0) and the momentum thickness",
              "2 f''(0) are known to 15 digits; the displacement thickness (eta - f far out) and eta at",
              "f' = 0.99 come from integrating the Blasius equation here (classical Runge-Kutta, step",
              "1e-3, Hermite interpolation for 0.99). The bounds admit the grid's second-order error; a",
              "wrong coefficient of the similarity equation moves them by far more: tried by building",
              "`shearprofile` with the convection coefficient of its sweep 2 % too small, which fails",
              "five of the seven rows (f''(0) by 1.0 %, U by 0.0055 at eta = 2.3).")
    page.table(COMPARE_HEADER)
    page.compare("wall shear f''(0)", wall_shear, BLASIUS_WALL_SHEAR, 0.001, 6)
    page.compare("displacement thickness", displacement, exact_displacement, 0.001, 6)
    page.compare("momentum thickness", momentum, BLASIUS_MOMENTUM, 0.001, 6)
    page.compare("shape factor", displacement / momentum, exact_displacement / BLASIUS_MOMENTUM, 0.001, 4)
    page.compare("eta at U = 0.99", eta99, exact_eta99, 0.002, 4)
    page.compare(f"largest U - f'(eta) at the table's 101 eta (eta = {table_at:g})", table_largest, 0.0, 1e-4, 6,
                 relative=False)
    page.compare("linear model: largest V - erf(eta/2)", model_error, 0.0, 1e-4, 6, relative=False)
    page.sources(f"{BLASIUS}; its profile f' at eta = 0, 0.1, .., 10 from `docs/reference-data/blasius-profile.csv` "
                 "(integrated from f''(0) = 0.332057336215196); the linear model's exact solution erf(eta/2)")


# ----------------------------------------------------------------------------
# Wing sections: exact figures of the conformal map

SECTION_EXAMPLES = (
    ("flat plate", "wingsection-flatplate.in"),
    ("ellipse", "wingsection-ellipse.in"),
    ("circular arc", "wingsection-arc.in"),
    ("symmetric", "wingsection-symmetric.in"),
    ("cambered", "wingsection-cambered.in"),
)
GOLDEN = (math.sqrt(5.0) - 1.0) / 2.0


def circle_of(answers):
    """Radius and centre of the circle in the zeta plane for an answer file."""
    values = [float(v.split()[0]) for v in answers.splitlines() if v.strip()]
    kind = int(values[0])
    radius = 1.0 if kind == 1 else values[1]
    if kind == 3:
        centre = complex(0.0, math.sqrt(radius * radius - 1.0))
    elif kind == 4:
        centre = complex(-(radius - 1.0), 0.0)
    elif kind == 5:
        beta = math.radians(values[2])
        centre = complex(1.0 - radius * math.cos(beta), radius * math.sin(beta))
    else:
        centre = 0j
    return radius, centre


def golden_maximum(f, a, b, tolerance=1e-13):
    """Position and value of the largest f on [a, b] (f unimodal there)."""
    c, d = b - GOLDEN * (b - a), a + GOLDEN * (b - a)
    fc, fd = f(c), f(d)
    while b - a > tolerance * max(1.0, abs(a) + abs(b)):
        if fc >= fd:
            b, d, fd = d, c, fc
            c = b - GOLDEN * (b - a)
            fc = f(c)
        else:
            a, c, fc = c, d, fd
            d = a + GOLDEN * (b - a)
            fd = f(d)
    x = 0.5 * (a + b)
    return x, f(x)


def dense_maximum(f, a, b, samples):
    """The largest f on [a, b]: a dense sampling brackets it, golden sections refine it."""
    xs = [a + (b - a) * i / samples for i in range(samples + 1)]
    values = [f(x) for x in xs]
    i = max(range(len(xs)), key=values.__getitem__)
    return golden_maximum(f, xs[max(i - 1, 0)], xs[min(i + 1, samples)])


class ExactSection:
    """The section z = zeta + 1/zeta of the circle zeta = centre + R e^(i theta),
    measured on the map itself: edges by golden sections on x(theta), the two
    crossings of a station by bisection along each side, and the largest
    thickness and camber by dense sampling refined by golden sections."""

    def __init__(self, radius, centre):
        self.radius, self.centre = radius, centre
        two_pi = 2.0 * math.pi
        self.te, x_te = dense_maximum(lambda t: self.point(t).real, 0.0, two_pi, 7200)
        le, x_le = dense_maximum(lambda t: -self.point(t).real, self.te, self.te + two_pi, 7200)
        self.le, self.x_le, self.x_te = le, -x_le, x_te
        self.chord = self.x_te - self.x_le

    def point(self, theta):
        zeta = self.centre + self.radius * complex(math.cos(theta), math.sin(theta))
        return zeta + 1.0 / zeta

    def crossing(self, x, a, b):
        """y where the side from theta a to theta b (x monotone along it) crosses x."""
        xa = self.point(a).real
        for _ in range(200):
            m = 0.5 * (a + b)
            if m in (a, b):
                break
            xm = self.point(m).real
            if (xm - x) * (xa - x) > 0.0:
                a, xa = m, xm
            else:
                b = m
        return self.point(0.5 * (a + b)).imag

    def sides(self, x):
        first = self.crossing(x, self.te, self.le)
        second = self.crossing(x, self.le, self.te + 2.0 * math.pi)
        return first, second

    def thickness(self, x):
        first, second = self.sides(x)
        return abs(first - second)

    def camber(self, x):
        first, second = self.sides(x)
        return 0.5 * (first + second)

    def largest(self, f):
        """Position (fraction of the chord from the leading edge) and value of the largest |f|."""
        inner = 1e-9 * self.chord
        x, value = dense_maximum(lambda s: abs(f(s)), self.x_le + inner, self.x_te - inner, 2000)
        return (x - self.x_le) / self.chord, math.copysign(value, f(x))


def table_largest(table, chord):
    """Position (fraction of the chord) and value of the largest |column 2| of a station table."""
    data = rows(table)
    best = max(data, key=lambda r: abs(r[1]))
    return (best[0] - data[0][0]) / chord, best[1]


def sections(page, binaries):
    binary = binaries["wingsection"]
    page.text("", "## Wing sections (`wingsection`)", "",
              "The example sections, each run from its answer file in `examples/`. The exact figures come",
              "from the map z = zeta + 1/zeta of the circle itself, in double precision: the trailing and",
              "leading edges are the largest and smallest x along the circle (a sampling every 0.05",
              "degree, refined by golden sections to 1e-13), a station's two crossings are found by",
              "bisection along the upper and lower side, and the largest thickness and camber by a",
              "sampling of 2000 stations refined by golden sections. The chord is the distance between",
              "the edges; ratios are to the chord, positions are fractions of the chord from the",
              "leading edge.", "",
              "The program samples the circle every half degree starting a quarter degree off the axis",
              "(so the edges are never sample points: its chord falls short by about 1e-5 of a",
              "length), interpolates linearly between contour points and measures at 199 stations",
              "0.005 chords apart: its positions lie within half a station (0.0025) of the exact ones,",
              "its ratios within 1e-4 of a chord. A wrong centre or map moves them by more: tried by",
              "building `wingsection` with the symmetric circle's centre a tenth too close to the",
              "origin (three rows of that section fail), or the cambered circle's centre 5 % too low",
              "(four rows fail).")
    page.table(["section", "quantity", "table", "exact", "difference", "bound", "within"])
    for name, example in SECTION_EXAMPLES:
        answers = example_answers(example)
        _, tables = run(binary, answers)
        chord = field(tables["WM-CHORD.txt"].split()[-1])
        radius, centre = circle_of(answers)
        exact = ExactSection(radius, centre)
        label = f"{name}, R = {radius:g}" + (f", BETA = {answers.split()[2]}" if answers.split()[0] == "5" else "")
        rows_of_section = [("chord", chord, exact.chord, 1e-4, 6)]
        for quantity, table_name, f in (("thickness", "WM-THICK.txt", exact.thickness),
                                        ("camber", "WM-CAMBER.txt", exact.camber)):
            at, value = table_largest(tables[table_name], chord)
            exact_at, exact_value = exact.largest(f)
            rows_of_section.append((f"largest {quantity} / chord", value / chord, exact_value / exact.chord, 1e-4, 6))
            if abs(exact_value) > 1e-6 * exact.chord:
                rows_of_section.append((f"its position x / chord", at, exact_at, 0.0025, 4))
        for quantity, computed, reference, bound, digits in rows_of_section:
            difference = computed - reference
            within = math.isfinite(computed) and abs(difference) <= bound
            page.row(label, quantity, f"{computed:.{digits}f}", f"{reference:.{digits}f}", f"{difference:+.1e}",
                     f"{bound:g}", page.judge(f"{label}: {quantity} {computed} against {reference}", within))
    page.text("", "For the three sections with closed forms the exact column agrees with them: flat plate",
              "chord 4; ellipse thickness ratio (R^2 - 1)/(R^2 + 1) at mid-chord; circular arc camber",
              "ratio sqrt(R^2 - 1)/2 at mid-chord. Where a section has no thickness or camber the table",
              "holds round-off (1e-16) and no position is compared.")
    page.sources("the conformal map of N. Joukowski (1910), e.g. L. M. Milne-Thomson, Theoretical Aerodynamics "
                 "(Macmillan), evaluated here")


# ----------------------------------------------------------------------------
# Potential flow past the sections: lift against the closed forms

LIFT_SECTIONS = (
    ("flat plate", "1\n"),
    ("symmetric, R = 1.1", "4\n1.1\n"),
    ("cambered, R = 1.1, BETA = 10", "5\n1.1\n10\n"),
    ("ellipse, R = 1.5", "2\n1.5\n"),
)
LIFT_ANGLES = (-4, 0, 4, 8)
BOUND_KUTTA = 1e-13  # |C_L - closed form| / (1 + |C_L|): the same formula, the chord to the last bits
BOUND_CHORD = 1e-14  # relative; both are the largest distance from z = 2, found to full precision
BOUND_ZERO_LIFT = 1e-13  # degrees
BOUND_PRESSURE = 3e-5  # |C_L(pressure) - exact| / (1 + |exact|), 720 panels


def lift_table(text):
    """The records of SF-LIFT.txt: a text, then a value, each line."""
    values = {}
    for line in text.splitlines():
        if line.strip():
            name, value = line.rsplit(None, 1)
            values[name.strip()] = field(value)
    return values


def exact_chord(radius, centre):
    """Largest distance from the trailing edge z = 2 to the contour of the circle's image."""
    def distance(theta):
        zeta = centre + radius * complex(math.cos(theta), math.sin(theta))
        return abs(zeta + 1.0 / zeta - 2.0)
    return dense_maximum(distance, 0.0, 2.0 * math.pi, 7200)[1]


def section_lift(page, binaries):
    binary = binaries["sectionflow"]
    page.text("", "## Lift of the sections (`sectionflow`)", "",
              "The flat plate, the symmetric and the cambered section of the examples and an ellipse, at",
              "four angles of attack, each a run of `sectionflow`. The exact figures are the closed",
              "forms, evaluated here from the circle alone: C_L = 2 pi sin(alpha) for the flat plate,",
              "C_L = 8 pi R sin(alpha + beta') / c for the Joukowski sections, beta' = -arg(1 - zeta0),",
              "zero-lift angle -beta', and no lift for the ellipse (chord 2 (R + 1/R)). The chord c is",
              "the largest distance from the trailing edge z = 2 to the contour, found here by sampling",
              "the circle every 0.05 degree and refining by golden sections (to 1e-13 in the angle, so",
              "c to the last bits: the distance is stationary there). It is the distance to the",
              "leading edge, not the x extent of the section: for the cambered section the x extent",
              "is shorter by 2.4e-6 of the chord.", "",
              "The program's own C_L (Kutta-Joukowski) is the same closed form: it must agree to",
              f"rounding, {BOUND_KUTTA:g} (1 + |C_L|), and its chord to {BOUND_CHORD:g} of the chord. A wrong",
              "circulation or angle misses by 1e-3 or more, the x extent taken for the chord by 4e-6.",
              "The pressure-integrated C_L sums Cp over the 720 flat panels of the contour; it must lie",
              f"within {BOUND_PRESSURE:g} (1 + |C_L|) of the exact value, over three times the largest",
              "error measured (2.6e-5 = 8.3e-6 (1 + |C_L|), the cambered section at 8 degrees: the",
              "panel rule's error, which grows with the suction peak). At the flat plate's sharp",
              "leading edge the suction is infinite and no sample holds it: the pressure gives only",
              "the normal force 2 pi sin(alpha) cos(alpha), whose lift component 2 pi sin(alpha)",
              "cos^2(alpha) is its exact value (the panel sum lies 1.27e-5 of it below at every",
              "angle); the cos(alpha) that is missing misses by 1e-3 at 4 degrees.", "",
              "Tried: building `sectionflow` with the circulation's 4 pi made 4.01 pi fails every",
              "C_L row at a non-zero lift; Cp = 1 - |W|^2 made 1 - 1.001 |W|^2 fails the pressure rows",
              "of every lifting case.")
    page.table(["section", "alpha", "quantity", "program", "exact", "difference", "bound", "within"])

    def judged(label, quantity, computed, reference, difference, bound, digits=10):
        within = math.isfinite(computed) and abs(difference) <= bound
        page.row(label[0], label[1], quantity, f"{computed:.{digits}f}", f"{reference:.{digits}f}",
                 f"{difference:+.1e}", f"{bound:.0e}",
                 page.judge(f"{label[0]} at {label[1]}: {quantity} {computed} against {reference}", within))

    for name, answers in LIFT_SECTIONS:
        radius, centre = circle_of(answers)
        beta_prime = -cmath.phase(1.0 - centre)
        chord = 2.0 * (radius + 1.0 / radius) if answers.startswith("2") else exact_chord(radius, centre)
        for alpha in LIFT_ANGLES:
            _, tables = run(binary, f"{answers}{alpha}\n")
            lift = lift_table(tables["SF-LIFT.txt"])
            label = (name, f"{alpha}")
            sine = math.sin(math.radians(alpha) + beta_prime)
            if answers.startswith("1"):
                exact = 2.0 * math.pi * math.sin(math.radians(alpha))
            elif answers.startswith("2"):
                exact = 0.0
            else:
                exact = 8.0 * math.pi * radius * sine / chord
            computed = lift["Lift coefficient"]
            if alpha == LIFT_ANGLES[0]:
                judged(label, "chord", lift["Chord length"], chord,
                       (lift["Chord length"] - chord) / chord, BOUND_CHORD)
                zero_lift = -math.degrees(beta_prime)
                judged(label, "zero-lift angle (degree)", lift["Zero-lift angle (degree)"], zero_lift,
                       lift["Zero-lift angle (degree)"] - zero_lift, BOUND_ZERO_LIFT)
            judged(label, "C_L", computed, exact, computed - exact, BOUND_KUTTA * (1.0 + abs(exact)))
            from_pressure = lift["Lift coefficient from pressure"]
            if answers.startswith("1"):
                normal = exact * math.cos(math.radians(alpha)) ** 2
                judged(label, "C_L from pressure; exact 2 pi sin cos^2", from_pressure, normal,
                       from_pressure - normal, BOUND_PRESSURE * (1.0 + abs(normal)))
            else:
                judged(label, "C_L from pressure", from_pressure, exact, from_pressure - exact,
                       BOUND_PRESSURE * (1.0 + abs(exact)))
    page.text("", "Bounds are absolute; the relative ones are written as products. The chord of the",
              "symmetric section is the x extent too (its chord line is the x axis), that of the",
              "cambered section is not. The flat plate's C_L is 2 pi sin(alpha) to the last bit",
              "because its chord is exactly 4.")
    page.sources("the Kutta-Joukowski theorem and the Joukowski map, e.g. L. M. Milne-Thomson, "
                 "Theoretical Aerodynamics (Macmillan), evaluated here")


# ----------------------------------------------------------------------------

# The sections of the page in order: (program it needs, section function).
# A section runs when its program is built. A new program adds its function
# and one line here.
SECTIONS = (
    ("turbchannel", channel),
    ("turbchannel", channel_convergence),
    ("shearprofile", boundary_layer),
    ("wingsection", sections),
    ("sectionflow", section_lift),
)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="folder of the built programs")
    parser.add_argument("--output", default=os.path.join(HERE, "validation.md"))
    parser.add_argument("--check", action="store_true", help="fail when a value is out of bounds")
    args = parser.parse_args()

    binaries = {}
    for program in {program for program, _ in SECTIONS}:
        binary = os.path.abspath(os.path.join(args.bin, program))
        if os.access(binary, os.X_OK):
            binaries[program] = binary
    page = Page()
    page.text("# Validation against published references", "",
              "Generated by `docs/make_validation.py` from real runs of the built programs; do not edit",
              "by hand. Regenerate with `python3 docs/make_validation.py --bin build/bin`. The same",
              "script runs under CTest (test `validation`) and fails when a row marked \"within\" is not.",
              "The reference data are in `docs/reference-data/`, each file with its source.")
    for program, section in SECTIONS:
        if program in binaries:
            section(page, binaries)
    page.text("")
    with open(args.output, "w", encoding="utf-8") as out:
        out.write("\n".join(page.lines))
    for failure in page.failures:
        print("out of bounds:", failure, file=sys.stderr)
    return 1 if args.check and page.failures else 0


if __name__ == "__main__":
    sys.exit(main())
