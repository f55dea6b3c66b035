// Potential flow past the wing sections: the section and its pressure
// distribution redrawn as R, BETA and ALPHA change, then the program's
// pressure, lift, polar and Selig file.
import { readReal } from "../answers.js";
import { plot } from "../plot.js";
import { rows, column, labelled, fmt, percent, text } from "../records.js";
import { pressure, alongChord, circleCentre, degrees } from "../section.js";
import { sectionControls, sectionTypes } from "./wingsection_controls.js";

// A circle that leaves zeta = -1 outside it by more than rounding makes the
// map not one-to-one outside the circle: the "section" crosses itself.
const roundingTolerance = 1e-12;

function leavesCriticalPointOutside(type, R, beta) {
  const c = circleCentre(type, R, degrees(beta));
  const distance = Math.hypot(-1 - c.re, -c.im);
  return distance > c.R * (1 + roundingTolerance);
}

const controls = sectionControls({ strictRadius: true });
const radius = controls.find((c) => c.name === "R");
const radiusCheck = radius.check;
radius.check = (t, all) => {
  const r = radiusCheck(t, all);
  if (r.refuse || r.value === undefined) return r;
  const type = Number(all.ITYPE);
  const beta = type === 5 ? Number(String(all.BETA).replace(/[dD]/, "e")) : 0;
  if (Number.isFinite(beta) && leavesCriticalPointOutside(type, r.value, beta)) {
    return {
      refuse: type === 5
        ? "Refused: R cos BETA < 1 leaves ζ = −1 outside the circle; the map is then not one-to-one and the section crosses itself."
        : "Refused: R < 1 leaves ζ = −1 outside the circle; the map is then not one-to-one and the section crosses itself.",
    };
  }
  return r;
};
controls.push({
  name: "ALPHA",
  label: "ALPHA: angle of attack (degrees)",
  value: "4",
  range: "−10 .. 20; thin-section theory holds to about 10",
  check(t) {
    const r = readReal(t);
    if (r.refuse) return r;
    if (r.value < -10 || r.value > 20) {
      return { ...r, warn: "Beyond the polar's range (−10 to 20 degrees); a real section has stalled long before." };
    }
    return r;
  },
});

function caseName(v) {
  const type = sectionTypes[v.ITYPE - 1][1].slice(3);
  return `${type}${v.ITYPE >= 2 ? `, R = ${v.R}` : ""}${v.ITYPE === 5 ? `, BETA = ${v.BETA}°` : ""}, α = ${v.ALPHA}°`;
}

// Upper and lower surfaces: counterclockwise round the circle from the
// trailing edge (the point farthest along the chord) the contour runs over
// the upper surface to the leading edge, then back along the lower surface.
// The samples start half a degree from the circle's own angle 0, not at the
// trailing edge, so both walks may wrap round the end of the table.
function surfaces(xs, ys, cp, chord) {
  const s = xs.map((x, i) => alongChord(chord, x, ys[i]));
  const n = s.length - 1; // the last point closes the circle: the first again
  let le = 0;
  let te = 0;
  for (let i = 0; i < n; i++) {
    if (s[i] < s[le]) le = i;
    if (s[i] > s[te]) te = i;
  }
  const walk = (from, to) => {
    const out = { x: [], y: [] };
    for (let i = from; ; i = (i + 1) % n) {
      out.x.push(s[i]);
      out.y.push(cp[i]);
      if (i === to) break;
    }
    return out;
  };
  return { upper: walk(te, le), lower: walk(le, te) };
}

function cpPlot(host, title, sides) {
  plot(host, {
    title,
    xlabel: "x / c (leading edge 0, trailing edge 1)",
    ylabel: "C_p (upward negative)",
    reverseY: true,
    xrange: [-0.02, 1.02],
    yrange: [Math.min(1.2, Math.max(...sides.upper.y, ...sides.lower.y) + 0.1),
      Math.max(-6, Math.min(...sides.upper.y, ...sides.lower.y) - 0.2)].sort((a, b) => a - b),
    series: [
      { name: "upper surface", ...sides.upper },
      { name: "lower surface", ...sides.lower },
    ],
  });
}

export default {
  program: "sectionflow",
  tab: "Flow past sections",
  title: "sectionflow: potential flow, pressure and lift of the wing sections",
  intro: `<p>The same sections in a unit free stream at angle of attack α: the exact flow past the
    circle mapped by z = ζ + 1/ζ, the rear stagnation point at the sharp trailing edge (the Kutta
    condition; the ellipse has none and no lift), the pressure coefficient C<sub>p</sub> = 1 − |W|²
    on the contour, the lift by Kutta–Joukowski and from the pressure, the polar from −10 to 20
    degrees, and the section in the Selig format that XFOIL and XFLR5 read.</p>`,
  controls,
  preview(v, host) {
    if (!v) return;
    const R = v.R ?? 1;
    const BETA = v.BETA ?? 0;
    const flow = pressure(v.ITYPE, R, BETA, v.ALPHA);
    const name = caseName({ ...v, R, BETA });
    host.replaceChildren();
    const a = host.appendChild(document.createElement("div"));
    const b = host.appendChild(document.createElement("div"));
    plot(a, {
      title: `Preview (computed in the page): ${name}`,
      xlabel: "x",
      ylabel: "y",
      equal: true,
      height: 320,
      series: [
        { name: "section", ...flow.wing, width: 2.5 },
        { name: "free stream direction", x: [-3.2, -2.2], y: [-Math.tan(degrees(v.ALPHA)) * 0.5 - 0.3, Math.tan(degrees(v.ALPHA)) * 0.5 - 0.3], width: 1.5, color: "#6b6b6b" },
      ],
    });
    cpPlot(b, `Preview: C_p, C_L ≈ ${fmt(flow.lift, 4)}`, surfaces(flow.wing.x, flow.wing.y, flow.cp, flow.chord));
  },
  async show(result, v, { figures, plots }) {
    figures.replaceChildren();
    plots.replaceChildren();
    if (result.status !== 0) {
      figures.innerHTML = `<p class="verdict bad">The program ended with status ${result.status}: ${text(result.stderr)}</p>`;
      return;
    }
    const f = result.named;
    const lift = labelled(f["SF-LIFT.txt"]);
    const cpTable = rows(f["SF-CP.txt"]);
    const polar = rows(f["SF-POLAR.txt"]);
    const chordLength = lift["Chord length"];
    const R = v.R ?? 1;
    const BETA = v.BETA ?? 0;
    const flow = pressure(v.ITYPE, R, BETA, v.ALPHA);
    const c = circleCentre(v.ITYPE, R, degrees(BETA));
    const betaPrime = -Math.atan2(-c.im, 1 - c.re);
    const exactLift = v.ITYPE === 2 ? 0 : (8 * Math.PI * c.R * Math.sin(degrees(v.ALPHA) + betaPrime)) / chordLength;
    const entries = Object.entries(lift).map(([k, q]) => `<tr><td>${k}</td><td>${fmt(q, 8)}</td></tr>`).join("");
    figures.innerHTML = `<table><thead><tr><th>SF-LIFT.txt</th><th>value</th></tr></thead><tbody>${entries}</tbody></table>
      <p class="note">Closed form 8πR sin(α + β′) / c with the program's chord: ${fmt(exactLift, 8)}
      (${exactLift === 0 ? "" : percent(lift["Lift coefficient"], exactLift)} from the program's C<sub>L</sub>);
      ${v.ITYPE === 1 ? `the flat plate's 2π sin α = ${fmt(2 * Math.PI * Math.sin(degrees(v.ALPHA)), 8)}; ` : ""}
      zero-lift angle −β′ = ${fmt((-betaPrime * 180) / Math.PI, 6)} degrees.</p>`;
    const name = caseName({ ...v, R, BETA });
    const box = () => plots.appendChild(document.createElement("div"));
    cpPlot(box(), `Pressure coefficient (SF-CP.txt): ${name}`,
      surfaces(column(cpTable, 0), column(cpTable, 1), column(cpTable, 2), flow.chord));
    plot(box(), {
      title: `Lift polar (SF-POLAR.txt): ${caseName({ ...v, R, BETA, ALPHA: "−10 .. 20" })}`,
      xlabel: "α (degrees)",
      ylabel: "C_L",
      series: [
        { name: "C_L (SF-POLAR.txt)", x: column(polar, 0), y: column(polar, 1), mode: "both" },
        { name: "2π sin α, the flat plate", x: column(polar, 0), y: column(polar, 0).map((a) => 2 * Math.PI * Math.sin(degrees(a))), dash: "5 4", width: 1.2 },
      ],
    });
    const selig = text(f["SF-SECTION.dat"]).split(/\r?\n/).slice(1).filter((l) => l.trim())
      .map((l) => l.trim().split(/\s+/).map(Number));
    plot(box(), {
      title: `SF-SECTION.dat, chord 1: ${name}`,
      xlabel: "x / c",
      ylabel: "y / c",
      equal: true,
      height: 300,
      series: [{ name: "section", x: column(selig, 0), y: column(selig, 1), mode: "both", size: 1.5 }],
    });
  },
};
