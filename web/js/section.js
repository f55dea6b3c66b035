// The sections drawn in the page while the controls change, before any run:
// the circle of radius R about its centre, mapped by z = zeta + 1/zeta, and
// the potential flow past it. The programs' own files replace this drawing
// once a run is done; this is a preview in the browser's own arithmetic.
export const pointCount = 721;

export function circleCentre(type, R, beta) {
  switch (type) {
    case 1: return { R: 1, re: 0, im: 0 };
    case 2: return { R, re: 0, im: 0 };
    case 3: return { R, re: 0, im: Math.sqrt(R * R - 1) };
    case 4: return { R, re: -(R - 1), im: 0 };
    default: return { R, re: 1 - R * Math.cos(beta), im: R * Math.sin(beta) };
  }
}

export function degrees(d) {
  return (d / 360) * 2 * Math.PI;
}

/** Circle and section contour: 721 points half a degree apart from a quarter degree. */
export function contour(type, R, betaDegrees) {
  const c = circleCentre(type, R, degrees(betaDegrees));
  const out = { circle: { x: [], y: [] }, wing: { x: [], y: [] }, centre: c };
  for (let i = 0; i < pointCount; i++) {
    const theta = (2 * Math.PI * (i + 0.5)) / 720;
    const zr = c.R * Math.cos(theta) + c.re;
    const zi = c.R * Math.sin(theta) + c.im;
    const m = zr * zr + zi * zi;
    out.circle.x.push(zr);
    out.circle.y.push(zi);
    out.wing.x.push(zr + zr / m);
    out.wing.y.push(zi - zi / m);
  }
  return out;
}

/** Pressure coefficient on the contour at angle of attack alpha (degrees), with the Kutta condition. */
export function pressure(type, R, betaDegrees, alphaDegrees) {
  const c = circleCentre(type, R, degrees(betaDegrees));
  const alpha = degrees(alphaDegrees);
  const betaPrime = -Math.atan2(-c.im, 1 - c.re);
  const gamma = type === 2 ? 0 : -4 * Math.PI * c.R * Math.sin(alpha + betaPrime);
  const shape = contour(type, R, betaDegrees);
  const cp = [];
  for (let i = 0; i < pointCount; i++) {
    const dr = shape.circle.x[i] - c.re;
    const di = shape.circle.y[i] - c.im;
    // w = e^{-i alpha} - R^2 e^{i alpha} / d^2 - i Gamma / (2 pi d), d = zeta - zeta0
    const d2r = dr * dr - di * di;
    const d2i = 2 * dr * di;
    const d2m = d2r * d2r + d2i * d2i;
    const er = Math.cos(alpha);
    const ei = Math.sin(alpha);
    const t1r = (c.R * c.R * (er * d2r + ei * d2i)) / d2m;
    const t1i = (c.R * c.R * (ei * d2r - er * d2i)) / d2m;
    const dm = dr * dr + di * di;
    const k = gamma / (2 * Math.PI);
    const t2r = (k * di) / dm;
    const t2i = (k * dr) / dm;
    const wr = er - t1r - t2r;
    const wi = -ei - t1i - t2i;
    // W = w / (1 - 1/zeta^2)
    const zr = shape.circle.x[i];
    const zi = shape.circle.y[i];
    const z2r = zr * zr - zi * zi;
    const z2i = 2 * zr * zi;
    const z2m = z2r * z2r + z2i * z2i;
    const gr = 1 - z2r / z2m;
    const gi = z2i / z2m;
    const speed2 = (wr * wr + wi * wi) / (gr * gr + gi * gi);
    cp.push(1 - speed2);
  }
  const chord = chordOf(type, shape.wing, R);
  return { ...shape, cp, gamma, chord, lift: (-2 * gamma) / chord.length, zeroLift: (-betaPrime * 180) / Math.PI };
}

/** Leading edge: the contour point farthest from the trailing edge z = 2 (the ellipse: its major axis). */
export function chordOf(type, wing, R) {
  if (type === 2) {
    const a = R + 1 / R;
    return { length: 2 * a, te: [a, 0], le: [-a, 0] };
  }
  let best = 0;
  let at = 0;
  wing.x.forEach((x, i) => {
    const d = Math.hypot(x - 2, wing.y[i]);
    if (d > best) [best, at] = [d, i];
  });
  return { length: best, te: [2, 0], le: [wing.x[at], wing.y[at]], index: at };
}

/** Position along the chord, 0 at the leading edge and 1 at the trailing edge. */
export function alongChord(chord, x, y) {
  const [lx, ly] = chord.le;
  const [tx, ty] = chord.te;
  const cx = tx - lx;
  const cy = ty - ly;
  return ((x - lx) * cx + (y - ly) * cy) / (cx * cx + cy * cy);
}

/**
 * Chord, largest thickness and camber of the exact contour, for sections
 * without a closed form: the map sampled at `count` circle points, the ends
 * of the chord refined by golden-section search, the two surfaces crossed at
 * 199 stations by linear interpolation between neighbouring samples (an
 * error of order (2 pi / count)^2, far below the program's half-degree
 * sampling).
 */
export function denseReference(type, R, betaDegrees, count = 100000) {
  const c = circleCentre(type, R, degrees(betaDegrees));
  const at = (theta) => {
    const zr = c.R * Math.cos(theta) + c.re;
    const zi = c.R * Math.sin(theta) + c.im;
    const m = zr * zr + zi * zi;
    return [zr + zr / m, zi - zi / m];
  };
  const xs = new Float64Array(count);
  const ys = new Float64Array(count);
  let iMax = 0;
  let iMin = 0;
  for (let i = 0; i < count; i++) {
    [xs[i], ys[i]] = at((2 * Math.PI * i) / count);
    if (xs[i] > xs[iMax]) iMax = i;
    if (xs[i] < xs[iMin]) iMin = i;
  }
  const refine = (i, sign) => {
    const h = (2 * Math.PI) / count;
    let [a, b] = [(i - 1) * h, (i + 1) * h];
    const g = (Math.sqrt(5) - 1) / 2;
    for (let k = 0; k < 80; k++) {
      const p = b - g * (b - a);
      const q = a + g * (b - a);
      if (sign * at(p)[0] > sign * at(q)[0]) b = q;
      else a = p;
    }
    return at((a + b) / 2)[0];
  };
  const xMax = refine(iMax, 1);
  const xMin = refine(iMin, -1);
  const chord = xMax - xMin;
  // The two paths from one end of the chord to the other.
  const path = (from, to) => {
    const out = [];
    for (let i = from; ; i = (i + 1) % count) {
      out.push(i);
      if (i === to) break;
    }
    return out;
  };
  // y of one path at every station, where the path first crosses it: one
  // walk over the path's segments, each giving the stations within its span.
  const step = chord / 200;
  const surface = (indices) => {
    const y = new Float64Array(201).fill(NaN);
    for (let k = 0; k + 1 < indices.length; k++) {
      const [i, j] = [indices[k], indices[k + 1]];
      if (xs[i] === xs[j]) continue;
      const lo = Math.min(xs[i], xs[j]);
      const hi = Math.max(xs[i], xs[j]);
      for (let st = Math.max(1, Math.ceil((lo - xMin) / step)); st <= Math.min(199, Math.floor((hi - xMin) / step)); st++) {
        if (!Number.isNaN(y[st])) continue;
        const t = (xMin + st * step - xs[i]) / (xs[j] - xs[i]);
        y[st] = ys[i] + t * (ys[j] - ys[i]);
      }
    }
    return y;
  };
  const ya = surface(path(iMax, iMin));
  const yb = surface(path(iMin, iMax));
  let thickness = 0;
  let camber = 0;
  for (let st = 1; st < 200; st++) {
    thickness = Math.max(thickness, Math.abs(ya[st] - yb[st]));
    if (Math.abs((ya[st] + yb[st]) / 2) > Math.abs(camber)) camber = (ya[st] + yb[st]) / 2;
  }
  return { chord, thickness: thickness / chord, camber: Math.abs(camber) / chord };
}

/**
 * The exact lift of a section at angle of attack alpha (degrees), from the
 * circle alone: the chord is the largest distance from the trailing edge
 * z = 2 to the contour (sampled every 0.05 degree, refined by golden
 * sections to the last bits: the distance is stationary there), the
 * Kutta-Joukowski C_L = 8 pi R sin(alpha + beta') / c, the zero-lift angle
 * -beta'. The ellipse: major axis 2 (R + 1/R), no lift.
 */
export function exactLift(type, R, betaDegrees, alphaDegrees) {
  const c = circleCentre(type, R, degrees(betaDegrees));
  const betaPrime = type === 2 ? 0 : -Math.atan2(-c.im, 1 - c.re);
  const zeroLift = (-betaPrime * 180) / Math.PI;
  if (type === 2) {
    const a = R + 1 / R;
    return { chord: 2 * a, lift: 0, zeroLift: 0, te: [a, 0], le: [-a, 0] };
  }
  const point = (theta) => {
    const zr = c.R * Math.cos(theta) + c.re;
    const zi = c.R * Math.sin(theta) + c.im;
    const m = zr * zr + zi * zi;
    return [zr + zr / m, zi - zi / m];
  };
  const distance = (theta) => {
    const [x, y] = point(theta);
    return Math.hypot(x - 2, y);
  };
  const count = 7200;
  const h = (2 * Math.PI) / count;
  let at = 0;
  let best = -1;
  for (let i = 0; i < count; i++) {
    const d = distance(i * h);
    if (d > best) [best, at] = [d, i];
  }
  const g = (Math.sqrt(5) - 1) / 2;
  let [a, b] = [(at - 1) * h, (at + 1) * h];
  let p = b - g * (b - a);
  let q = a + g * (b - a);
  let [fp, fq] = [distance(p), distance(q)];
  while (b - a > 1e-13) {
    if (fp >= fq) {
      [b, q, fq] = [q, p, fp];
      p = b - g * (b - a);
      fp = distance(p);
    } else {
      [a, p, fp] = [p, q, fq];
      q = a + g * (b - a);
      fq = distance(q);
    }
  }
  const chord = Math.max(fp, fq, distance((a + b) / 2));
  const alpha = degrees(alphaDegrees);
  const lift = type === 1 ? 2 * Math.PI * Math.sin(alpha) : (8 * Math.PI * c.R * Math.sin(alpha + betaPrime)) / chord;
  return { chord, lift, zeroLift, te: [2, 0], le: point((a + b) / 2) };
}
