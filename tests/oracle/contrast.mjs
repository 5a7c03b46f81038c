// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// The contrast window's figures against Color.js's contrastWCAG21 and contrastAPCA, over a
// table of pairs and over random ones. Usage: node contrast.mjs CONTRAST_FIGURES
//
// The ratio is shown cut to hundredths, Lc rounded to tenths. Both take luminance from sRGB's
// exact matrix, so the ratios may differ only by floating-point rounding (RatiosApart), and
// the figures shown and the verdicts must be the same for every pair.
import { execFileSync } from "node:child_process";
import Color from "./colorjs.mjs";

const RatiosApart = 1e-12;
const helper = process.argv[2];
if (!helper) throw new Error("usage: contrast.mjs CONTRAST_FIGURES");

const cut = (ratio) => Math.floor(ratio * 100 + 1e-9);
const ratioText = (hundredths) => `${Math.floor(hundredths / 100)}.${String(hundredths % 100).padStart(2, "0")}:1`;
const lightnessText = (lc) => {
    const tenths = Math.round(Math.abs(lc) * 10);
    return `${lc < 0 && tenths > 0 ? "-" : ""}${Math.floor(tenths / 10)}.${tenths % 10}`;
};
const thresholds = [450, 300, 700, 450]; // AA normal, AA large, AAA normal, AAA large
const code = (value) => value.toString(16).toUpperCase().padStart(6, "0");

// Pairs web authors meet, none near a cut in either library. Where there is one, the figure
// its authors publish (APCA's own checks on an implementation; WCAG's black on white).
const table = [
    ["000000", "FFFFFF", "21.00:1", "106.0"],
    ["FFFFFF", "000000", "21.00:1", "-107.9"],
    ["888888", "FFFFFF", null, "63.1"],
    ["FFFFFF", "888888", null, "-68.5"],
    ["000000", "AAAAAA", null, "58.1"],
    ["AAAAAA", "000000", null, "-56.2"],
    ["DDEEFF", "112233", null, "-93.1"],
    ["112233", "DDEEFF", null, "91.7"],
    ["767676", "FFFFFF", "4.54:1", null],
    ["777777", "FFFFFF", null, null],
    ["595959", "000000", null, null],
    ["C80AFF", "FFFFFF", null, null],
    ["C80AFF", "336699", null, null],
    ["008080", "FFFFFF", null, null],
    ["FF0000", "FFFFFF", null, null],
    ["0000FF", "FFFF00", null, null],
    ["663399", "F0F0F0", null, null],
    ["112233", "223344", null, "0.0"],
];

// A fixed seed, so that a failure can be run again.
let seed = 0x7f4a7c15;
const random = () => {
    seed = (seed + 0x6d2b79f5) >>> 0;
    let t = seed;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
};
const randomPairs = [];
for (let i = 0; i < 20000; ++i)
    randomPairs.push([code(Math.floor(random() * 0x1000000)), code(Math.floor(random() * 0x1000000))]);
// Every grey on white and on black: where web authors look for the line between pass and fail.
for (let grey = 0; grey < 256; ++grey) {
    const g = code(grey * 0x010101);
    randomPairs.push([g, "FFFFFF"], [g, "000000"]);
}

const pairs = [...table.map(([text, background]) => [text, background]), ...randomPairs];
const output = execFileSync(helper, { maxBuffer: 64 * 1024 * 1024, input: pairs.map((pair) => pair.join(" ")).join("\n") + "\n" })
    .toString()
    .trim()
    .split("\n");
if (output.length !== pairs.length) throw new Error(`${output.length} answers for ${pairs.length} pairs`);

let failed = 0;
let largestApart = 0;
const fail = (message) => {
    ++failed;
    if (failed <= 20) console.log(`not ok - ${message}`);
};
pairs.forEach(([text, background], index) => {
    const [shownRatio, rawRatio, verdicts, shownLightness, rawLightness] = output[index].split(" ");
    const wcag = Color.contrastWCAG21(`#${text}`, `#${background}`);
    const apca = Color.contrastAPCA(`#${background}`, `#${text}`);
    const name = `#${text} on #${background}`;
    largestApart = Math.max(largestApart, Math.abs(Number(rawRatio) - wcag));

    if (Math.abs(Number(rawRatio) - wcag) > RatiosApart)
        fail(`${name}: ratio ${rawRatio}, Color.js ${wcag}`);
    if (Math.abs(Number(rawLightness) - apca) > 1e-9)
        fail(`${name}: Lc ${rawLightness}, Color.js ${apca}`);
    if (shownLightness !== lightnessText(apca))
        fail(`${name}: Lc shown ${shownLightness}, Color.js ${lightnessText(apca)}`);

    const oracle = cut(wcag);
    if (shownRatio !== ratioText(oracle)) {
        fail(`${name}: shown ${shownRatio}, Color.js ${wcag}`);
        return;
    }
    const expected = thresholds.map((threshold) => (oracle >= threshold ? "P" : "F")).join("");
    if (verdicts !== expected) fail(`${name}: verdicts ${verdicts}, by Color.js's ratio ${expected}`);
});
table.forEach(([text, background, ratio, lightness], index) => {
    const [shownRatio, , , shownLightness] = output[index].split(" ");
    if ((ratio && shownRatio !== ratio) || (lightness && shownLightness !== lightness))
        fail(`#${text} on #${background}: shown ${shownRatio} and Lc ${shownLightness}, published ${ratio} and ${lightness}`);
});

console.log(`# ${pairs.length} pairs; ratios at most ${largestApart.toExponential(2)} apart`);
console.log(`${failed === 0 ? "ok" : "not ok"} - ${failed} of ${pairs.length} pairs disagree with Color.js`);
process.exit(failed === 0 ? 0 : 1);
