// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// Color.js against core's colour texts. Usage: node colourtexts.mjs PROBE
// 1. Every copy form of a large random sample of colours (and the corners of the cube) is
//    read back by Color.js as the same 8-bit colour, and no number of hsl() or oklch()
//    could have one decimal fewer: with it some channel would miss its rounding interval
//    less the thousandth of a step the writer keeps to spare.
// 2. What core reads from a table of pasted texts and from a random sample of CSS texts,
//    in gamut and far out of it, is what Color.js reads and maps into sRGB (toGamut,
//    method "css"): the same 8-bit colour and the same alpha.
import { spawnSync } from "node:child_process";
import Color from "./colorjs.mjs";

const probe = process.argv[2];
if (!probe) throw new Error("usage: colourtexts.mjs PROBE");

const Margin = 0.001;
const sampleSize = 20000;
let failures = 0;
let checks = 0;
function fail(message) {
    if (++failures <= 30) console.log(`FAIL ${message}`);
}

// A fixed seed, so that a failure comes back on the next run.
let seed = 0x2f6b9a1d;
function random() {
    seed = (seed + 0x6d2b79f5) >>> 0;
    let t = seed;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

function ask(lines) {
    const run = spawnSync(probe, [], { input: lines.join("\n") + "\n", maxBuffer: 1 << 28 });
    if (run.status !== 0) throw new Error(`${probe} failed: ${run.stderr}`);
    return run.stdout.toString().trimEnd().split("\n");
}

// Color.js's colour for the screen: sRGB, gamut-mapped as CSS Color 4 maps for display.
function displayed(text) {
    const color = new Color(text).to("srgb").toGamut({ method: "css" });
    return { coords: color.coords.map(c => Math.min(Math.max(c ?? 0, 0), 1)), alpha: color.alpha };
}

const hex = coords =>
    coords.map(c => Math.round(c * 255).toString(16).padStart(2, "0")).join("");

// 1. The copy forms.
const colours = [0x000000, 0xffffff, 0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff,
    0xff00ff, 0x808080, 0x010101, 0xfefefe, 0xc80aff, 0x663399];
while (colours.length < sampleSize) colours.push(Math.floor(random() * 0x1000000));
const written = ask(colours.map(c => "w " + c.toString(16).padStart(6, "0")));

// Each number of a function's text, with its place and how many decimals it has.
function numbers(text) {
    return [...text.matchAll(/\d+(?:\.(\d+))?/g)].map(m => ({
        at: m.index, text: m[0], decimals: m[1] ? m[1].length : 0,
    }));
}
// Misses if some channel, before any mapping, lies outside its rounding interval less the
// margin, or if the mapping into sRGB then gives another colour.
function misses(text, rrggbb) {
    const coords = new Color(text).to("srgb").coords;
    const want = [rrggbb >> 16, (rrggbb >> 8) & 0xff, rrggbb & 0xff];
    return coords.some((c, i) => Math.abs(c * 255 - want[i]) > 0.5 - Margin) ||
        hex(displayed(text).coords) !== rrggbb.toString(16).padStart(6, "0");
}

colours.forEach((colour, index) => {
    const code = colour.toString(16).padStart(6, "0");
    const forms = written[index].split("\t");
    forms.forEach((form, which) => {
        // Color.js takes hex only with its "#".
        const text = which === 2 ? "#" + form : form;
        checks++;
        const back = hex(displayed(text).coords);
        if (back !== code) fail(`#${code} written as "${form}" reads back as #${back}`);
    });
    // hsl() and oklch(): Color.js's own exact coordinates, one number at a time rounded to
    // one decimal fewer than written, must miss.
    const exact = {
        4: new Color("#" + code).to("hsl").coords,
        5: new Color("#" + code).to("oklch").coords,
    };
    for (const which of [4, 5]) {
        const form = forms[which];
        const parts = numbers(form);
        parts.forEach((part, i) => {
            if (part.decimals === 0) return;
            let value = exact[which][i] ?? 0;
            if (which === 5 && i === 0) value *= 100; // lightness in percent
            const scale = 10 ** (part.decimals - 1);
            let fewer = Math.round(value * scale) / scale;
            if (i === 0 && which === 4 && fewer >= 360) fewer = 0;
            if (i === 2 && which === 5 && fewer >= 360) fewer = 0;
            const text = form.slice(0, part.at) + String(fewer) + form.slice(part.at + part.text.length);
            checks++;
            if (!misses(text, colour)) fail(`#${code}: "${form}" could be "${text}"`);
        });
    }
});

// 2. Reading. A table of what web authors paste...
const table = [
    "#C80AFF", "#c80aff", "#F0A", "#f0a8", "#C80AFF80", "#C80AFF00", "rebeccapurple", "RED",
    "rgb(200, 10, 255)", "rgb(200 10 255)", "rgba(1, 2, 3, 0.5)", "rgb(1 2 3 / 50%)",
    "rgb(100%, 0%, 0%)", "rgb(50% 25% 12.5%)", "rgb(12.7 100.2 254.4)", "rgba(1,2,3,.25)",
    "rgb(none 128 255)", "RGB(5, 10, 15)",
    "hsl(287, 100%, 52%)", "hsl(286.53, 100%, 51.96%)", "hsl(120 100% 50%)", "hsla(120, 100%, 25%, 0.3)",
    "hsl(120deg 100% 50%)", "hsl(133.33grad 60% 40%)", "hsl(2.1rad 60% 40%)", "hsl(0.35turn 60% 40%)",
    "hsl(-60 80% 40%)", "hsl(420 80% 40% / 0.75)", "hsl(200 50 60)", "hsl(none 0% 50%)",
    "hwb(120 20% 30%)", "hwb(40 60% 60%)", "hwb(300deg 0% 0% / 10%)", "hwb(0.6turn 10 20)",
    "lab(50% 40 59.5)", "lab(29.2345% 39.3825 20.0664)", "lab(52 -30% 60%)", "lab(100 0 0)",
    "lab(0 0 0)", "lab(60 120 -120)",
    "lch(50% 80 30)", "lch(29.2345% 44.2 27)", "lch(70 150 200)", "lch(90 60% 90deg / 0.5)",
    "oklab(59.686% 0.1009 0.1192)", "oklab(0.5 -0.1 0.1)", "oklab(70% 40% -40%)",
    "oklch(62.8% 0.2577 29.23)", "oklch(70% 0.4 30)", "oklch(0.9 0.3 140)", "oklch(50% 0.1 none)",
    "oklch(45% 100% 264deg / 0.2)", "oklch(99.99% 0.01 100)", "oklch(0.1% 0.3 300)",
    "color(srgb 0.78 0.04 1)", "color(srgb 100% 50% 0%)", "color(srgb 1.2 0.5 -0.1)",
    "color(srgb 0.5 0.5 0.5 / 0.5)",
];
// ... and random CSS texts of every function, many far outside sRGB.
const pick = (low, high, decimals = 3) => (low + random() * (high - low)).toFixed(decimals);
const makers = [
    () => `rgb(${pick(0, 255, 1)} ${pick(0, 255, 1)} ${pick(0, 255, 1)})`,
    () => `rgb(${pick(0, 100)}%, ${pick(0, 100)}%, ${pick(0, 100)}%)`,
    () => `rgba(${pick(0, 255, 0)}, ${pick(0, 255, 0)}, ${pick(0, 255, 0)}, ${pick(0, 1, 2)})`,
    () => `hsl(${pick(-720, 720)} ${pick(0, 100)}% ${pick(0, 100)}%)`,
    () => `hsl(${pick(0, 2, 4)}turn, ${pick(0, 100)}%, ${pick(0, 100)}%)`,
    () => `hwb(${pick(0, 360)}deg ${pick(0, 70)}% ${pick(0, 70)}%)`,
    () => `lab(${pick(0, 100)} ${pick(-125, 125)} ${pick(-125, 125)})`,
    () => `lch(${pick(0, 100)}% ${pick(0, 150)} ${pick(0, 360)})`,
    () => `oklab(${pick(0, 1, 4)} ${pick(-0.4, 0.4, 4)} ${pick(-0.4, 0.4, 4)})`,
    () => `oklch(${pick(0, 100)}% ${pick(0, 0.4, 4)} ${pick(0, 360)})`,
    () => `oklch(${pick(0, 1, 4)} ${pick(0, 0.1, 4)} ${pick(0, 360)} / ${pick(0, 100, 1)}%)`,
    () => `color(srgb ${pick(-0.2, 1.2, 4)} ${pick(-0.2, 1.2, 4)} ${pick(-0.2, 1.2, 4)})`,
];
const texts = [...table];
while (texts.length < table.length + sampleSize) texts.push(makers[texts.length % makers.length]());
const read = ask(texts.map(t => "r " + t));
let outside = 0;
texts.forEach((text, index) => {
    const [code, alpha, where] = read[index].split("\t");
    checks++;
    const theirs = displayed(text);
    const theirCode = hex(theirs.coords);
    if (code !== theirCode) fail(`"${text}": core reads #${code}, Color.js #${theirCode}`);
    const theirAlpha = theirs.alpha < 1 ? theirs.alpha : null;
    const ourAlpha = alpha === "-" ? null : Number(alpha);
    if ((theirAlpha === null) !== (ourAlpha === null) ||
        (ourAlpha !== null && Math.abs(ourAlpha - theirAlpha) > 1e-5))
        fail(`"${text}": core leaves out alpha ${alpha}, Color.js has ${theirs.alpha}`);
    if (where === "outside") outside++;
});
if (outside < sampleSize / 10) fail(`only ${outside} texts lay outside sRGB: the sample misses the mapping`);

console.log(`# ${colours.length} colours written, ${texts.length} texts read, ${outside} outside sRGB`);
console.log(`${checks - failures} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
