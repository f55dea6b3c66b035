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
