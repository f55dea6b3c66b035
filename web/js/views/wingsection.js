// Wing sections as conformal images of a circle: the section redrawn as R and
// BETA change, then the program's contour, camber and thickness.
import { plot } from "../plot.js";
import { rows, column, labelled, fmt, percent } from "../records.js";
import { contour, denseReference } from "../section.js";
import { sectionControls, sectionTypes } from "./wingsection_controls.js";

function caseName(v) {
  const type = sectionTypes[v.ITYPE - 1][1].slice(3);
  return `${type}${v.ITYPE >= 2 ? `, R = ${v.R}` : ""}${v.ITYPE === 5 ? `, BETA = ${v.BETA}°` : ""}`;
}

function sectionPlot(host, title, circle, wing, extra = []) {
  plot(host, {
    title,
    xlabel: "x, Re ζ",
    ylabel: "y, Im ζ",
    equal: true,
    height: 360,
    series: [
      { name: "section z = ζ + 1/ζ", ...wing, width: 2.5 },
      { name: "circle in the ζ plane", ...circle, dash: "5 4", width: 1.2 },
      ...extra,
    ],
  });
}

// Closed forms for the sections that have them.
function exact(v) {
  const R = v.R;
  switch (v.ITYPE) {
    case 1: return { chord: 4, thickness: 0, camber: 0 };
    case 2: return { chord: 2 * (R + 1 / R), thickness: (R * R - 1) / (R * R + 1), camber: 0 };
    case 3: return { chord: 4, camber: Math.sqrt(R * R - 1) / 2, thickness: 0 };
    default: {
      const d = denseReference(v.ITYPE, R, v.BETA ?? 0);
      return { ...d, dense: true };
    }
  }
}

export default {
  program: "wingsection",
  tab: "Wing sections",
  title: "wingsection: wing sections as conformal images of a circle",
  intro: `<p>A circle in the ζ plane is mapped by z = ζ + 1/ζ to a wing section. The program
    measures the chord, cuts it into 200 equal intervals and finds camber and thickness at each
    station. The drawing follows the controls as they change; a run replaces it with the
    program's own files.</p>`,
  controls: sectionControls({ strictRadius: false }),
  preview(v, host) {
    if (!v) return;
    const v2 = { ITYPE: v.ITYPE, R: v.R ?? 1, BETA: v.BETA ?? 0 };
    const s = contour(v2.ITYPE, v2.R, v2.BETA);
    sectionPlot(host, `Preview (computed in the page): ${caseName(v2)}`, s.circle, s.wing);
  },
  async show(result, v, { figures, plots }) {
    figures.replaceChildren();
    plots.replaceChildren();
    if (result.status !== 0) {
      figures.innerHTML = `<p class="verdict bad">The program ended with status ${result.status}: ${new TextDecoder().decode(result.stderr)}</p>`;
      return;
    }
    const f = result.named;
    const wing = rows(f["WM-WING.txt"]);
    const circle = rows(f["WM-CIRCLE.txt"]);
    const camber = rows(f["WM-CAMBER.txt"]);
    const thick = rows(f["WM-THICK.txt"]);
    const chord = labelled(f["WM-CHORD.txt"])["Chord length"];
    const xMin = Math.min(...column(wing, 0));
    const largest = (table, abs) => table.reduce((best, r) =>
      ((abs ? Math.abs(r[1]) : r[1]) > (abs ? Math.abs(best[1]) : best[1]) ? r : best), table[0]);
    const t = largest(thick, false);
    const c = largest(camber, true);
    const ref = exact(v);
    const camberOf = (r) => Math.abs(r[1]);
    const row = (name, value, reference) => `<tr><td>${name}</td><td>${fmt(value, 7)}</td>
      <td>${fmt(reference, 7)}</td>
      <td>${reference ? percent(value, reference) : reference === 0 ? fmt(value - reference, 2) : ""}</td></tr>`;
    figures.innerHTML = `<table><thead><tr><th>figure</th><th>this run</th><th>exact image of the circle${ref.dense ? " (10<sup>5</sup> samples, refined)" : ""}</th><th>difference</th></tr></thead><tbody>
      ${row("chord c", chord, ref.chord)}
      ${row("largest thickness / c", t[1] / chord, ref.thickness)}
      ${row("largest camber / c", camberOf(c) / chord, ref.camber)}
      <tr><td>at x / c (thickness, camber)</td><td>${fmt((t[0] - xMin) / chord, 3)}, ${fmt((c[0] - xMin) / chord, 3)}</td><td></td><td></td></tr>
      </tbody></table>
      <p class="note">The contour is sampled half a degree apart and the stations interpolate linearly
      between its points: the differences are that sampling error.</p>`;
    const name = caseName(v);
    sectionPlot(plots.appendChild(document.createElement("div")), `Section and circle: ${name}`,
      { x: column(circle, 0), y: column(circle, 1) }, { x: column(wing, 0), y: column(wing, 1) });
    plot(plots.appendChild(document.createElement("div")), {
      title: `Camber and thickness: ${name}`,
      xlabel: "station x",
      ylabel: "camber, thickness",
      minYSpan: 0.1,
      series: [
        { name: "camber (WM-CAMBER.txt)", x: column(camber, 0), y: column(camber, 1) },
        { name: "thickness (WM-THICK.txt)", x: column(thick, 0), y: column(thick, 1) },
      ],
    });
  },
};
