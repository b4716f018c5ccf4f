// Zembrel in a real browser: Debian's headless Chromium on the page that
// scripts/web.sh builds, served from 127.0.0.1 by tests/web/run.sh.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { box, centre, formSize, reelPoint } from "./layout.mjs";
import { openPage, waitFor } from "./page.mjs";

describe("a pull in the page", () => {
    let machine;
    let password = "";
    before(async () => { machine = await openPage(); });
    after(async () => { await machine?.close(); });

    test("gives a ten-character password that starts with the pre-password", async () => {
        const before = await machine.seen();
        await machine.typePrePassword("adieu");
        await machine.clearClipboard();
        await machine.pullLever();
        password = await machine.copiedPassword();
        assert.equal(password.length, 10, "no password was copied after the pull");
        assert.ok(password.startsWith("adieu"), "the password does not start with the pre-password");
        const seen = await machine.seen();
        // Five random characters, each four bytes at least, all from the browser's
        // cryptographic source.
        assert.ok(seen.randomCalls - before.randomCalls >= 5,
            `${seen.randomCalls - before.randomCalls} calls of crypto.getRandomValues`);
        assert.equal(seen.mathRandomCalls, before.mathRandomCalls, "Math.random was used");
        // The lever's sound and the reels' sound, heard at once.
        assert.ok(seen.sounds - before.sounds >= 2, `${seen.sounds - before.sounds} sounds started`);
        assert.ok(seen.mostAtOnce >= 2, "the lever's sound did not overlap the reels'");
        assert.deepEqual(machine.problems, []);
    });

    test("two reels clicked in turn swap their characters", async () => {
        assert.equal(password.length, 10, "needs the pull before");
        await machine.clickReel(1);
        await machine.clickReel(2);
        const swapped = await machine.copiedPassword({ unlike: password, timeout: 20000 });
        assert.ok(swapped === password[1] + password[0] + password.slice(2),
            "the first two characters were not swapped");
        password = swapped;
        assert.deepEqual(machine.problems, []);
    });

    test("a drawn 7 shows the stars", async () => {
        // The stars rise from the lucky reel into the band above the reels, which
        // nothing else draws on (the lever, which moves, stands to its right).
        const band = [0, 0, box("Image2")[0], reelPoint(1)[1] - 2];
        const still = await machine.picture(band);
        const before = await machine.seen();
        await machine.page.evaluate(() => window.zembrelRollSevens());
        await machine.pullLever();
        await waitFor(async () => !(await machine.picture(band)).equals(still), "the stars to fly");
        await waitFor(async () => (await machine.picture(band)).equals(still), "the flight to end");
        const sevens = await machine.copiedPassword({ unlike: password });
        assert.ok(sevens === "adieu77777", "the reels did not stop on the random source's 7s");
        const seen = await machine.seen();
        assert.ok(seen.sounds - before.sounds >= 3, "no lucky sound besides the lever's and the reels'");
        assert.deepEqual(machine.problems, []);
    });
});

test("a missing asset file shows the error box inside the page", async () => {
    const machine = await openPage({ withoutFirstPack: true });
    try {
        // Where the box shows: the middle of the window, over the reels.
        const [width, height] = formSize();
        const middle = [width / 2 - 150, height / 2 - 50, 300, 100];
        const before = await machine.picture(middle);
        await machine.pullLever();
        await waitFor(async () => !(await machine.picture(middle)).equals(before), "the error box");
        assert.equal(await machine.page.evaluate(() => window.zembrelPage.state), "running");
        await machine.page.keyboard.press("Enter");
        await waitFor(async () => (await machine.picture(middle)).equals(before), "the error box to close");
    } finally {
        await machine.close();
    }
});

test("the lever waits for what the pull needs and the page still brings", async () => {
    const held = new Map();
    let bothHeld;
    const arrived = new Promise((resolve) => { bothHeld = resolve; });
    const machine = await openPage({
        hold: (request) => {
            held.set(request.url().split("/").pop(), request);
            if (held.size === 2)
                bothHeld();
        },
    });
    const coming = () => machine.page.evaluate(() => [...window.zembrelPage.coming]);
    const bring = async (name) => {
        held.get(name).continue();
        await waitFor(async () => !(await coming()).includes(name), `${name} to come`);
    };
    try {
        await arrived;
        const [list, rest] = [...held.keys()].sort();
        await machine.typePrePassword("adie");
        await machine.typeLetterKey("é", "Digit2"); // its glyph is in the rest of the glyphs
        await machine.clearClipboard();
        await machine.pullLever(); // nothing happens: the list and the glyph are on their way
        await bring(list);
        await machine.pullLever(); // nor now: the glyph is still on its way
        await bring(rest);
        assert.equal(await machine.copiedPassword({ timeout: 3000 }), "",
            "the lever pulled before what the pull needs had come");
        await machine.pullLever();
        const password = await machine.copiedPassword();
        assert.ok(password.length === 10 && password.startsWith("adieé"), "no password once all had come");
        assert.deepEqual(machine.problems, []);
    } finally {
        await machine.close();
    }
});

test("the web site link opens in a new tab", async () => {
    const machine = await openPage();
    try {
        const [x, y] = centre("StaticText1");
        await machine.click([x, y]);
        // The site's own address is the build's to set; any https page beside this one is it.
        await machine.browser.waitForTarget(
            (target) => target.type() === "page" && target !== machine.page.target() &&
                target.url().startsWith("https://"),
            { timeout: 20000 });
    } finally {
        await machine.close();
    }
});
