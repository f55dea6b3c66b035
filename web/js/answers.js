// The answers as the programs read them: one value a line, checked here the
// way the program's reading rules and refusals would take it, so that a bad
// value is explained beside its control before anything runs.

const integerPattern = /^[+-]?\d+$/;
const realPattern = /^[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?$/;

/** An integer answer: { value } or { refuse } in words. */
export function readInteger(textValue) {
  const t = textValue.trim();
  if (t === "") return { refuse: "No value given: the program would refuse a null answer." };
  if (!integerPattern.test(t)) return { refuse: `"${t}" is not a whole number.` };
  const v = Number(t);
  if (v < -2147483648 || v > 2147483647) return { refuse: "A whole number beyond 32 bits cannot be read." };
  return { value: v };
}

/** A real answer: { value } or { refuse } in words. */
export function readReal(textValue) {
  const t = textValue.trim();
  if (t === "") return { refuse: "No value given: the program would refuse a null answer." };
  if (!realPattern.test(t)) return { refuse: `"${t}" is not a number (digits, a point, an exponent E or D).` };
  const v = Number(t.replace(/[dD]/, "e"));
  if (!Number.isFinite(v)) return { refuse: "Beyond the range of a double: not a finite number." };
  return { value: v };
}
