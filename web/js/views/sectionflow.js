// Potential flow past the wing sections: the section and its pressure
// distribution redrawn as R, BETA and ALPHA change, then the program's
// pressure, lift, polar and Selig file.
import { readReal } from "../answers.js";
import { plot } from "../plot.js";
import { rows, column, labelled, fmt, percent, text } from "../records.js";
import { pressure, alongChord, circleCentre, degrees, exactLift } from "../section.js";
import { sectionControls, sectionTypes } from "./wingsection_controls.js";

// The program's refusals, beside the control whose answer it refuses. A
// circle that leaves zeta = -1 outside it by more than rounding (1e-12 R)
// makes the map not one-to-one outside the circle: the "section" crosses
// itself. The cambered circle holds -1 best at BETA = 0, so R < 1 is refused
// there whatever BETA; with R >= 1 the angle is refused when R cos BETA < 1.
const roundingTolerance = 1e-12;
const largestRadius = 1e6;

function leavesCriticalPointOutside(type, R, beta) {
  const c = circleCentre(type, R, degrees(beta));
  const dx = c.re + 1;
  const distance = Math.sqrt(dx * dx + c.im * c.im);
  return distance - R > roundingTolerance * R;
}

const controls = sectionControls({ strictRadius: true });
const radius = controls.find((c) => c.name === "R");
const radiusCheck = radius.check;
radius.check = (t, all) => {
  const r = radiusCheck(t, all);
  if (r.refuse || r.value === undefined) return r;
  const type = Number(all.ITYPE);
  if (r.value > largestRadius) {
    return { refuse: "Refused: R must be at most 10⁶; beyond it the section is a circle to every purpose." };
  }
  if (type !== 3 && leavesCriticalPointOutside(type === 5 ? 4 : type, r.value, 0)) {
    return {
      refuse: `Refused: R < 1 leaves ζ = −1 outside the circle${type === 5 ? " whatever BETA" : ""}; the map is then not one-to-one and the section crosses itself.`,
    };
  }
  return r;
};
const angle = controls.find((c) => c.name === "BETA");
const angleCheck = angle.check;
angle.check = (t, all) => {
  const r = angleCheck(t, all);
  if (r.refuse || r.value === undefined) return r;
  const R = readReal(String(all.R)).value;
  if (!(R >= 1 && R <= largestRadius) || !leavesCriticalPointOutside(5, R, r.value)) return r;
  const widest = (Math.acos(1 / R) / Math.PI / 2) * 360;
  return {
    refuse: `Refused: R cos BETA < 1 leaves ζ = −1 outside the circle and the section crosses itself; R = ${R} allows BETA from ${fmt(-widest, 6)} to ${fmt(widest, 6)} degrees.`,
  };
};
controls.push({
  name: "ALPHA",
  label: "ALPHA: angle of attack (degrees)",
  value: "4",
  range: "−10 .. 20, the polar's range; a real section stalls beyond about 15",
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
    const R = v.R ?? 1;
    const BETA = v.BETA ?? 0;
    const ref = exactLift(v.ITYPE, R, BETA, v.ALPHA);
    const CL = lift["Lift coefficient"];
    const fromPressure = lift["Lift coefficient from pressure"];
    const sharpNose = v.ITYPE === 1 || v.ITYPE === 3;
    // The flat plate's pressure carries only the normal force 2 pi sin(alpha)
    // cos(alpha) (its infinite leading-edge suction is in no sample), whose
    // lift component is 2 pi sin(alpha) cos^2(alpha).
    const normalLift = v.ITYPE === 1 ? ref.lift * Math.cos(degrees(v.ALPHA)) ** 2 : undefined;
    const difference = (value, reference) => (reference === 0 || Math.abs(reference) < 1e-12
      ? fmt(value - reference, 2) : `${fmt(value - reference, 2)} (${percent(value, reference)})`);
    const row = (name, value, reference, note = "") => `<tr><td>${name}</td><td>${fmt(value, 12)}</td>
      <td>${reference === undefined ? "" : fmt(reference, 12)}</td>
      <td>${reference === undefined ? note : difference(value, reference)}</td></tr>`;
    figures.innerHTML = `<table><thead><tr><th>SF-LIFT.txt</th><th>this run</th><th>exact, from the circle</th><th>difference</th></tr></thead><tbody>
      ${row("chord c", lift["Chord length"], ref.chord)}
      ${row("C<sub>L</sub> (Kutta–Joukowski)", CL, ref.lift)}
      ${v.ITYPE === 1
        ? row("C<sub>L</sub> from pressure; exact: lift of the normal force, 2π sin α cos² α", fromPressure, normalLift)
        : row("C<sub>L</sub> from pressure", fromPressure, ref.lift)}
      ${row("zero-lift angle (degrees)", lift["Zero-lift angle (degree)"], ref.zeroLift)}
      ${row("clockwise circulation −Γ", lift["Circulation"], undefined, "= C<sub>L</sub> c / 2")}
      </tbody></table>
      <p class="note">Exact: ${v.ITYPE === 1 ? "C<sub>L</sub> = 2π sin α with the chord 4"
        : v.ITYPE === 2 ? "no sharp edge, no circulation, no lift; the chord is the major axis 2(R + 1/R)"
        : "C<sub>L</sub> = 8πR sin(α + β′) / c, β′ = −arg(1 − ζ<sub>0</sub>)"}${v.ITYPE === 2 ? "" : `, the chord c the
      largest distance from the trailing edge z = 2 to the contour, found in the page by sampling the circle every
      0.05 degree and refining by golden sections`}. The program's C<sub>L</sub> and chord agree to rounding (about 1e-15).
      ${sharpNose
        ? "At a sharp leading edge the suction peak is infinite and the 720 panels of the pressure integral miss it: the flat plate's pressure gives only the normal force 2π sin α cos α, whose lift is 2π sin α cos² α (the panels lie 1.3e-5 of it below); the arc's lies 0.2 % to 3 % off at R = 1.2 to 1.5, more for flatter arcs."
        : "The pressure integral over the 720 panels of the contour lies within 3e-5 (1 + |C<sub>L</sub>|) of the exact C<sub>L</sub> for a rounded leading edge."}</p>`;
    const name = caseName({ ...v, R, BETA });
    const box = () => plots.appendChild(document.createElement("div"));
    cpPlot(box(), `Pressure coefficient (SF-CP.txt): ${name}`,
      surfaces(column(cpTable, 0), column(cpTable, 1), column(cpTable, 2), ref));
    plot(box(), {
      title: `Lift polar (SF-POLAR.txt): ${caseName({ ...v, R, BETA, ALPHA: "−10 .. 20" })}`,
      xlabel: "α (degrees)",
      ylabel: "C_L",
      series: [
        { name: "C_L (SF-POLAR.txt)", x: column(polar, 0), y: column(polar, 1), mode: "points" },
        { name: "exact, from the circle", x: column(polar, 0), y: column(polar, 0).map((a) => exactLift(v.ITYPE, R, BETA, a).lift), width: 1.2 },
        { name: "2π sin α, the flat plate", x: column(polar, 0), y: column(polar, 0).map((a) => 2 * Math.PI * Math.sin(degrees(a))), dash: "5 4", width: 1.2, color: "#6b6b6b" },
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
