// The three answers that wingsection and sectionflow share: section type,
// circle radius R and centre angle BETA.
import { readInteger, readReal } from "../answers.js";

export const sectionTypes = [
  [1, "1: flat plate"],
  [2, "2: ellipse"],
  [3, "3: circular arc"],
  [4, "4: symmetric section"],
  [5, "5: cambered section"],
];

export function sectionControls({ strictRadius }) {
  return [
    {
      name: "ITYPE",
      label: "ITYPE: section type",
      kind: "choice",
      options: sectionTypes,
      value: "5",
      check: (t) => readInteger(t),
    },
    {
      name: "R",
      label: "R: radius of the ζ circle",
      value: "1.1",
      range: "1.02 .. 1.5; an arc below √2 ≈ 1.414",
      when: (v) => Number(v.ITYPE) >= 2,
      check(t, all) {
        const r = readReal(t);
        if (r.refuse) return r;
        const type = Number(all.ITYPE);
        if (strictRadius && !(r.value > 0)) return { refuse: "Refused: R must be above 0." };
        if (type === 3 && r.value < 1) {
          return strictRadius
            ? { refuse: "Refused: an arc needs R ≥ 1 (its circle passes through ζ = −1 and +1)." }
            : { ...r, refuse: "An arc needs R ≥ 1: below it the circle cannot pass through ζ = ±1 and every point is not-a-number." };
        }
        if (!(r.value > 0)) return { refuse: "R must be above 0: a circle needs a positive radius." };
        if (r.value < 1 && type !== 3) {
          return { ...r, warn: "R below 1: the circle no longer encloses the map's critical points and the section crosses itself." };
        }
        if (r.value === 1) return { ...r, warn: "R = 1 gives the flat plate (or a degenerate section)." };
        if (type === 3 && r.value >= Math.SQRT2) return { ...r, warn: "At R ≥ √2 the arc is half a circle or more." };
        if (r.value > 1.5) return { ...r, warn: "A thick section: usual values lie between 1.02 and 1.5." };
        if (r.value < 1.02 && type !== 3) return { ...r, warn: "A very thin section: usual values lie between 1.02 and 1.5." };
        return r;
      },
    },
    {
      name: "BETA",
      label: "BETA: centre angle (degrees)",
      value: "10",
      range: "−20 .. 20; −BETA gives the mirror section",
      when: (v) => Number(v.ITYPE) === 5,
      check(t) {
        const r = readReal(t);
        if (r.refuse) return r;
        if (Math.abs(r.value) > 20) return { ...r, warn: "Strong camber: usual values lie between −20 and 20 degrees." };
        return r;
      },
    },
  ];
}
