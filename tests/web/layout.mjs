// The main window's layout, read from the window tests' one table of it
// (tests/gui/mainlayout.h), in pixels of the window as laid out.
import { readFileSync } from "node:fs";

const table = readFileSync(new URL("../gui/mainlayout.h", import.meta.url), "utf8");

const elements = Object.fromEntries(
    [...table.matchAll(/\{"(\w+)", "[^"]*", \{(\d+), (\d+), (\d+), (\d+)\}/g)].map(
        ([, name, ...box]) => [name, box.map(Number)]));

const reelRow = table.match(/reelPoints\[\] = \{([^;]*)\};/)[1];
const reelPoints = [...reelRow.matchAll(/\{(\d+), (\d+)\}/g)].map(([, x, y]) => [+x, +y]);
const [glyphWidth, glyphHeight] = table.match(/reelGlyphSize\((\d+), (\d+)\)/).slice(1).map(Number);

// x, y, width and height of an element.
export function box(name) {
    if (!(name in elements))
        throw new Error(`no ${name} in the layout table`);
    return elements[name];
}

export function centre(name) {
    const [x, y, width, height] = box(name);
    return [x + Math.floor(width / 2), y + Math.floor(height / 2)];
}

// Where reel 1 to 10's glyph is drawn: its top left corner.
export function reelPoint(reel) {
    return reelPoints[reel - 1];
}

// The middle of reel 1 to 10's glyph.
export function reelCentre(reel) {
    const [x, y] = reelPoints[reel - 1];
    return [x + Math.floor(glyphWidth / 2), y + Math.floor(glyphHeight / 2)];
}

// The window as laid out: the status strip runs along its bottom, across its width.
export function formSize() {
    const [x, y, width, height] = box("StaticText1");
    return [x + width, y + height];
}
