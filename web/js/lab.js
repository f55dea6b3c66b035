// The lab: one view per program from the table in programs.js. Each view has
// its controls (checked as they change), a run in a Web Worker with a busy
// indicator and a stop button, the console text, the result files and the
// answer file to download, and the view's own figures and plots.
import { programs } from "./programs.js";

function h(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes)) {
    if (k === "class") node.className = v;
    else if (k === "html") node.innerHTML = v;
    else node.setAttribute(k, v);
  }
  for (const c of children) node.append(c);
  return node;
}

class Runner {
  constructor() {
    this.worker = null;
    this.next = 0;
  }
  run(program, answers) {
    this.stop();
    this.worker = new Worker(new URL("./worker.js", import.meta.url), { type: "module" });
    const id = ++this.next;
    return new Promise((resolve, reject) => {
      this.reject = reject;
      this.worker.onmessage = (e) => {
        if (e.data.id !== id) return;
        this.reject = null;
        if (e.data.error) reject(new Error(e.data.error));
        else resolve(e.data);
      };
      this.worker.onerror = (e) => reject(new Error(e.message || "the worker failed"));
      this.worker.postMessage({ id, program, answers });
    });
  }
  stop() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    if (this.reject) this.reject(new Error("stopped"));
    this.reject = null;
  }
}

function fileLink(name, bytes, type = "text/plain") {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  return h("a", { href: url, download: name, "data-size": String(bytes.length) }, name);
}

function buildView(view, root) {
  const p = view.program;
  const section = h("section", { id: p, class: "view", "data-state": "idle", hidden: "" });
  section.append(h("h2", {}, view.title), h("div", { class: "intro", html: view.intro }));

  const form = h("form", { class: "controls", id: `${p}-form`, novalidate: "" });
  const inputs = {};
  const rowsOf = {};
  for (const c of view.controls) {
    const id = `${p}-${c.name}`;
    let input;
    if (c.kind === "choice") {
      input = h("select", { id, name: c.name });
      for (const [value, text] of c.options) input.append(h("option", { value: String(value) }, text));
    } else {
      input = h("input", { id, name: c.name, type: "text", inputmode: "decimal", autocomplete: "off", spellcheck: "false" });
    }
    input.value = String(c.value);
    inputs[c.name] = input;
    const row = h("div", { class: "control" },
      h("label", { for: id }, c.label), input,
      h("span", { class: "range" }, c.range || ""),
      h("span", { class: "message", id: `${id}-message`, role: "status" }));
    rowsOf[c.name] = row;
    form.append(row);
  }
  const run = h("button", { type: "submit", id: `${p}-run`, class: "run" }, "Run");
  const stop = h("button", { type: "button", id: `${p}-stop`, class: "stop", disabled: "" }, "Stop");
  const busy = h("span", { class: "busy", id: `${p}-busy`, "aria-live": "polite" });
  form.append(h("div", { class: "actions" }, run, stop, busy));
  section.append(form);

  const preview = h("div", { class: "plots preview", id: `${p}-preview` });
  const figures = h("div", { class: "figures", id: `${p}-figures` });
  const plots = h("div", { class: "plots", id: `${p}-plots` });
  const files = h("div", { class: "files", id: `${p}-files` });
  const consoleText = h("pre", { class: "console", id: `${p}-console` });
  section.append(preview, figures, plots,
    h("h3", {}, "Console and files"), consoleText, files);
  root.append(section);

  const runner = new Runner();
  let available = true;

  const values = () => Object.fromEntries(Object.entries(inputs).map(([k, i]) => [k, i.value]));
  const asked = (v) => view.controls.filter((c) => !c.when || c.when(v));

  // The preview follows the controls; a finished run replaces it with the
  // program's own results until a control changes again.
  function check(redraw = false) {
    const v = values();
    let refused = false;
    const parsed = {};
    for (const c of view.controls) {
      const shown = !c.when || c.when(v);
      rowsOf[c.name].hidden = !shown;
      const message = section.querySelector(`#${p}-${c.name}-message`);
      message.textContent = "";
      message.className = "message";
      if (!shown) continue;
      const verdict = c.check ? c.check(v[c.name], v) : {};
      if (verdict.value !== undefined) parsed[c.name] = verdict.value;
      if (verdict.refuse) {
        refused = true;
        message.textContent = verdict.refuse;
        message.classList.add("refuse");
      } else if (verdict.warn) {
        message.textContent = verdict.warn;
        message.classList.add("warn");
      }
    }
    run.disabled = refused || !available || section.dataset.state === "busy";
    if (view.preview && redraw) {
      try {
        // A refused answer leaves no drawing of the answers before it.
        if (refused) preview.replaceChildren(h("p", { class: "note" }, "No preview while an answer is refused."));
        else view.preview(parsed, preview);
      } catch (e) {
        preview.textContent = "";
      }
    }
    return !refused;
  }

  form.addEventListener("input", () => check(true));
  form.addEventListener("change", () => check(true));
  form.addEventListener("submit", async (e) => {
    e.preventDefault();
    if (!check() || !available) return;
    const v = values();
    const answers = asked(v).map((c) => `${v[c.name].trim()}\n`).join("");
    section.dataset.state = "busy";
    run.disabled = true;
    stop.disabled = false;
    const started = performance.now();
    busy.textContent = "Running…";
    busy.classList.add("working");
    const tick = setInterval(() => {
      busy.textContent = `Running… ${((performance.now() - started) / 1000).toFixed(1)} s`;
    }, 200);
    try {
      const result = await runner.run(p, answers);
      consoleText.replaceChildren(
        h("span", {}, new TextDecoder().decode(result.stdout)),
        h("span", { class: "stderr" }, new TextDecoder().decode(result.stderr)));
      consoleText.dataset.status = String(result.status);
      files.replaceChildren(
        h("span", {}, `Exit status ${result.status}, ${result.milliseconds.toFixed(0)} ms. Download: `),
        ...result.files.map((f) => fileLink(f.name, f.bytes)),
        fileLink(`${p}.in`, new TextEncoder().encode(answers)));
      files.lastChild.classList.add("answers");
      files.lastChild.title = `the answers: run "${p} < ${p}.in" to repeat this run with the console program`;
      preview.replaceChildren();
      const named = Object.fromEntries(result.files.map((f) => [f.name, f.bytes]));
      await view.show({ ...result, named, answers }, check() ? parsedValues(v) : {}, { figures, plots });
      section.dataset.state = "done";
      busy.textContent = `Done in ${((performance.now() - started) / 1000).toFixed(2)} s`;
    } catch (error) {
      section.dataset.state = error.message === "stopped" ? "stopped" : "error";
      busy.textContent = error.message === "stopped" ? "Stopped." : `Failed: ${error.message}`;
    } finally {
      clearInterval(tick);
      busy.classList.remove("working");
      stop.disabled = true;
      check();
    }
  });
  stop.addEventListener("click", () => runner.stop());

  function parsedValues(v) {
    const out = {};
    for (const c of asked(v)) {
      const verdict = c.check ? c.check(v[c.name], v) : {};
      out[c.name] = verdict.value;
    }
    return out;
  }

  return {
    section,
    check,
    probe(built) {
      available = built.includes(p);
      check(true);
      if (!available) {
        section.dataset.state = "unavailable";
        busy.textContent = `${p} is not part of this build of the page: the preview works, runs do not.`;
      }
      check(true);
      return available;
    },
  };
}

async function main() {
  const nav = document.getElementById("tabs");
  const root = document.getElementById("views");
  const views = programs.map((view) => ({ view, ui: buildView(view, root) }));
  function select(name) {
    for (const { view, ui } of views) {
      ui.section.hidden = view.program !== name;
      nav.querySelector(`[data-program=${view.program}]`).setAttribute("aria-selected", String(view.program === name));
    }
  }
  for (const { view } of views) {
    const tab = h("button", { type: "button", role: "tab", "data-program": view.program, id: `tab-${view.program}` }, view.tab);
    tab.addEventListener("click", () => {
      select(view.program);
      history.replaceState(null, "", `#${view.program}`);
    });
    nav.append(tab);
  }
  const wanted = location.hash.slice(1);
  select(views.some(({ view }) => view.program === wanted) ? wanted : views[0].view.program);
  // The programs this build of the page holds, as the build listed them.
  const listing = await fetch(new URL("../wasm/programs.json", import.meta.url));
  const built = listing.ok ? await listing.json() : [];
  for (const { ui } of views) ui.probe(built);
  document.body.dataset.ready = "true";
}

main();
