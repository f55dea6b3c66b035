// Small SVG plots: lines and points on linear or logarithmic axes, an
// optional equal scale on both axes (sections), the key above the frame so
// that it covers no curve.
const NS = "http://www.w3.org/2000/svg";
export const palette = ["#1f5fbf", "#d0501f", "#2a9a4a", "#8a3fb8", "#6b6b6b", "#b8860b"];

function el(name, attributes, parent) {
  const node = document.createElementNS(NS, name);
  for (const [k, v] of Object.entries(attributes)) node.setAttribute(k, String(v));
  if (parent) parent.appendChild(node);
  return node;
}

function niceStep(span, count) {
  const raw = span / count;
  const power = 10 ** Math.floor(Math.log10(raw));
  const m = raw / power;
  return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * power;
}

function linearTicks(lo, hi, count) {
  const step = niceStep(hi - lo, count);
  const ticks = [];
  for (let t = Math.ceil(lo / step - 1e-9) * step; t <= hi + step * 1e-9; t += step) {
    ticks.push(Math.abs(t) < step * 1e-9 ? 0 : t);
  }
  return ticks;
}

function logTicks(lo, hi) {
  const ticks = [];
  for (let e = Math.floor(Math.log10(lo)); e <= Math.ceil(Math.log10(hi)); e++) {
    const t = 10 ** e;
    if (t >= lo * 0.999 && t <= hi * 1.001) ticks.push(t);
  }
  return ticks;
}

function label(t) {
  if (t === 0) return "0";
  const a = Math.abs(t);
  if (a >= 1e5 || a < 1e-3) return t.toExponential(2).replace(/\.?0+e/, "e").replace("e+", "e");
  return String(Number(t.toPrecision(6)));
}

function extent(values, log) {
  let lo = Infinity;
  let hi = -Infinity;
  for (const v of values) {
    if (!Number.isFinite(v) || (log && v <= 0)) continue;
    lo = Math.min(lo, v);
    hi = Math.max(hi, v);
  }
  if (lo === Infinity) return [0, 1];
  return [lo, hi];
}

/**
 * Draws a plot into `host` (replacing what was there).
 * figure: { title, xlabel, ylabel, xlog, ylog, equal, xrange, yrange, reverseY,
 *         minYSpan, series: [{ name, x, y, mode: "line"|"points"|"both",
 *         color, dash, width, marker: "circle"|"square"|"triangle" }] }
 */
export function plot(host, figure) {
  const width = figure.width || 640;
  const height = figure.height || 400;
  const series = figure.series.filter((s) => s && s.x && s.x.length);
  const keyRows = Math.ceil(series.length / 2);
  const margin = { left: 70, right: 20, top: 34 + 18 * keyRows, bottom: 50 };
  const svg = el("svg", {
    viewBox: `0 0 ${width} ${height}`,
    width,
    height,
    class: "plot",
    role: "img",
    "aria-label": figure.title,
  });
  const xs = series.flatMap((s) => s.x);
  const ys = series.flatMap((s) => s.y);
  let [x0, x1] = figure.xrange || extent(xs, figure.xlog);
  let [y0, y1] = figure.yrange || extent(ys, figure.ylog);
  if (!figure.yrange && figure.minYSpan && y1 - y0 < figure.minYSpan) {
    const mid = (y0 + y1) / 2;
    y0 = mid - figure.minYSpan / 2;
    y1 = mid + figure.minYSpan / 2;
  }
  if (x1 === x0) [x0, x1] = [x0 - 1, x1 + 1];
  if (y1 === y0) [y0, y1] = [y0 - 1, y1 + 1];
  if (!figure.xrange && !figure.xlog) {
    const pad = 0.04 * (x1 - x0);
    [x0, x1] = [x0 - pad, x1 + pad];
  }
  if (!figure.yrange && !figure.ylog) {
    const pad = 0.06 * (y1 - y0);
    [y0, y1] = [y0 - pad, y1 + pad];
  }
  const pw = width - margin.left - margin.right;
  const ph = height - margin.top - margin.bottom;
  if (figure.equal) {
    // One unit is the same length on both axes: widen the shorter span.
    const scale = Math.max((x1 - x0) / pw, (y1 - y0) / ph);
    const cx = (x0 + x1) / 2;
    const cy = (y0 + y1) / 2;
    [x0, x1] = [cx - (scale * pw) / 2, cx + (scale * pw) / 2];
    [y0, y1] = [cy - (scale * ph) / 2, cy + (scale * ph) / 2];
  }
  const fx = figure.xlog ? Math.log10 : (v) => v;
  const fy = figure.ylog ? Math.log10 : (v) => v;
  const [X0, X1, Y0, Y1] = [fx(x0), fx(x1), fy(y0), fy(y1)];
  const px = (v) => margin.left + ((fx(v) - X0) / (X1 - X0)) * pw;
  const py = figure.reverseY
    ? (v) => margin.top + ((fy(v) - Y0) / (Y1 - Y0)) * ph
    : (v) => margin.top + ph - ((fy(v) - Y0) / (Y1 - Y0)) * ph;

  el("rect", { x: 0, y: 0, width, height, fill: "#fff" }, svg);
  const title = el("text", { x: width / 2, y: 18, "text-anchor": "middle", class: "plot-title" }, svg);
  title.textContent = figure.title;
  // A long title (a case with many parameters) is fitted to the frame's width.
  if (figure.title.length * 7.6 > width - 20) {
    title.setAttribute("textLength", String(width - 20));
    title.setAttribute("lengthAdjust", "spacingAndGlyphs");
  }
  const grid = el("g", { class: "plot-grid" }, svg);
  const xt = figure.xlog ? logTicks(x0, x1) : linearTicks(x0, x1, 8);
  const yt = figure.ylog ? logTicks(y0, y1) : linearTicks(y0, y1, 6);
  for (const t of xt) {
    const p = px(t);
    el("line", { x1: p, x2: p, y1: margin.top, y2: margin.top + ph }, grid);
    el("text", { x: p, y: margin.top + ph + 16, "text-anchor": "middle", class: "plot-tick" }, svg)
      .textContent = label(t);
  }
  for (const t of yt) {
    const p = py(t);
    el("line", { x1: margin.left, x2: margin.left + pw, y1: p, y2: p }, grid);
    el("text", { x: margin.left - 6, y: p + 4, "text-anchor": "end", class: "plot-tick" }, svg)
      .textContent = label(t);
  }
  el("rect", { x: margin.left, y: margin.top, width: pw, height: ph, class: "plot-frame", fill: "none" }, svg);
  el("text", { x: margin.left + pw / 2, y: height - 10, "text-anchor": "middle", class: "plot-label" }, svg)
    .textContent = figure.xlabel;
  el("text", {
    x: 16,
    y: margin.top + ph / 2,
    "text-anchor": "middle",
    transform: `rotate(-90 16 ${margin.top + ph / 2})`,
    class: "plot-label",
  }, svg).textContent = figure.ylabel;

  const clipId = `clip${Math.random().toString(36).slice(2)}`;
  const clip = el("clipPath", { id: clipId }, el("defs", {}, svg));
  el("rect", { x: margin.left, y: margin.top, width: pw, height: ph }, clip);
  const body = el("g", { "clip-path": `url(#${clipId})` }, svg);
  series.forEach((s, i) => {
    const color = s.color || palette[i % palette.length];
    const mode = s.mode || "line";
    const ok = (k) =>
      Number.isFinite(s.x[k]) && Number.isFinite(s.y[k]) &&
      (!figure.xlog || s.x[k] > 0) && (!figure.ylog || s.y[k] > 0);
    if (mode !== "points") {
      let d = "";
      let pen = false;
      for (let k = 0; k < s.x.length; k++) {
        if (!ok(k)) {
          pen = false;
          continue;
        }
        d += `${pen ? "L" : "M"}${px(s.x[k]).toFixed(2)},${py(s.y[k]).toFixed(2)}`;
        pen = true;
      }
      el("path", {
        d,
        fill: "none",
        stroke: color,
        "stroke-width": s.width || 2,
        "stroke-dasharray": s.dash || "none",
      }, body);
    }
    if (mode !== "line") {
      const r = s.size || 3;
      for (let k = 0; k < s.x.length; k++) {
        if (!ok(k)) continue;
        const [cx, cy] = [px(s.x[k]), py(s.y[k])];
        if (s.marker === "square") {
          el("rect", { x: cx - r, y: cy - r, width: 2 * r, height: 2 * r, fill: "none", stroke: color }, body);
        } else {
          el("circle", { cx, cy, r, fill: s.hollow === false ? color : "none", stroke: color }, body);
        }
      }
    }
    // The key: two entries a row above the frame.
    const kx = margin.left + (i % 2) * (pw / 2);
    const ky = 34 + 18 * Math.floor(i / 2);
    if (mode !== "points") {
      el("line", {
        x1: kx, x2: kx + 28, y1: ky - 4, y2: ky - 4,
        stroke: color, "stroke-width": s.width || 2, "stroke-dasharray": s.dash || "none",
      }, svg);
    }
    if (mode !== "line") {
      const r = Math.min(s.size || 3, 5);
      if (s.marker === "square") {
        el("rect", { x: kx + 14 - r, y: ky - 4 - r, width: 2 * r, height: 2 * r, fill: "none", stroke: color }, svg);
      } else {
        el("circle", { cx: kx + 14, cy: ky - 4, r, fill: "none", stroke: color }, svg);
      }
    }
    el("text", { x: kx + 34, y: ky, class: "plot-key" }, svg).textContent = s.name;
  });
  host.replaceChildren(svg);
  return svg;
}
