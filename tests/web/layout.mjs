// The main window's layout, read from the tests' one statement of it
// (tests/layout.json, which the window tests and the end-to-end tests read too),
// in pixels of the window as laid out.
import { readFileSync } from "node:fs";

const table = JSON.parse(readFileSync(new URL("../layout.json", import.meta.url), "utf8"));

const elements = Object.fromEntries(table.elements.map(({ name, geometry }) => [name, geometry]));
const reelPoints = table.reelPoints;
const [glyphWidth, glyphHeight] = table.reelGlyphSize;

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
