// Zembrel in a real browser: Debian's headless Chromium on the page that
// scripts/web.sh builds, served from 127.0.0.1 by tests/web/run.sh.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { box, centre, formSize, reelPoint } from "./layout.mjs";
import { needsLaterQt, openPage, pageQt, viewport, waitFor } from "./page.mjs";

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
        // All of it under the page's policy, which never lets text become code.
        const policy = await machine.page.$eval('meta[http-equiv="Content-Security-Policy"]',
            (meta) => meta.content);
        const scripts = policy.split(";").map((directive) => directive.trim())
            .find((directive) => directive.startsWith("script-src"));
        assert.equal(scripts, "script-src 'self' 'wasm-unsafe-eval'");
        assert.deepEqual(seen.refused, [], "the policy stopped something the page does");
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
        // Once what the swap drew has settled: two pictures alike.
        let still = await machine.picture(band);
        await waitFor(async () => {
            const now = await machine.picture(band);
            const settled = now.equals(still);
            still = now;
            return settled;
        }, "the band to be still");
        const before = await machine.seen();
        await machine.page.evaluate(() => window.zembrelRollSevens());
        await machine.pullLever();
        await waitFor(async () => !(await machine.picture(band)).equals(still), "the stars to fly");
        await waitFor(async () => (await machine.picture(band)).equals(still), "the flight to end");
        const sevens = await machine.copiedPassword({ unlike: password });
        assert.ok(sevens === "adieu77777", "the reels did not stop on the random source's 7s");
        const seen = await machine.seen();
        assert.ok(seen.sounds - before.sounds >= 3, "no lucky sound besides the lever's and the reels'");
        // The lever's and the reels' sounds, heard in the first pull, are not
        // decoded again; the lucky sound is new.
        assert.ok(seen.decodes - before.decodes <= 1,
            `${seen.decodes - before.decodes} sounds decoded in a second pull`);
        // The lever's sound comes with the click, the reels' at least 210 ms later.
        const [lever, reels] = seen.startedAt.slice(before.sounds);
        const click = seen.clickedAt.filter((at) => at <= lever).pop();
        console.log(`# the lever's sound started ${(lever - click).toFixed(1)} ms after ` +
            `the click, the reels' ${(reels - lever).toFixed(1)} ms after it`);
        assert.ok(reels - lever >= 209, `the reels' sound came ${(reels - lever).toFixed(1)} ms after the lever's`);
        assert.deepEqual(machine.problems, []);
        password = sevens;
    });

    test("a refused clipboard write says so in the error box, and the clipboard keeps what it held", async () => {
        assert.equal(password.length, 10, "needs the pull before");
        await machine.page.evaluate(() => navigator.clipboard.writeText("held before"));
        await machine.refuseClipboardWrites(true);
        try {
            // Clicked again until it counts: a click that comes soon after the
            // last one is the second half of a double-click, which counts once.
            const told = () => waitFor(async () => (await machine.alertText()) !== "", "the box", 1000)
                .then(() => true, () => false);
            await waitFor(async () => {
                await machine.clickPassword();
                return told();
            }, "the error box", 20000);
        } finally {
            await machine.refuseClipboardWrites(false);
        }
        assert.equal(await machine.alertText(), "Cannot open clipboard: the browser refused to write " +
            "to it (NotAllowedError); the password was not copied.");
        assert.equal(await machine.clipboardText(), "held before");
        // Once the box is closed, the next click copies.
        await machine.page.keyboard.press("Enter");
        assert.equal(await machine.copiedPassword({ timeout: 20000 }), password);
        assert.deepEqual(machine.problems, []);
    });
});

describe("a page file that is missing, cut, damaged or stalled is named, with a reload", () => {
    // The loader, the program's script and its WebAssembly, the first pack, the
    // list and the rest of the glyphs, each with one of the ways a download fails.
    const stallSeconds = 2;
    const rows = [
        ["zembrel-page.js", "missing"],
        ["zembrel-page.js", "cut"],
        ["zembrel.js", "missing"],
        ["zembrel.js", "cut"],
        ["zembrel.wasm", "corrupt"],
        ["zembrel.wasm", "cut"],
        ["zembrel.wasm", "stall"],
        ["first@1x.tar.gz", "missing"],
        ["first@1x.tar.gz", "corrupt"],
        ["common-passwords.bin", "corrupt"],
        ["common-passwords.bin", "stall"],
        ["rest@1x.tar.gz", "cut"],
    ];
    for (const [file, kind] of rows) {
        test(`${file} ${kind}`, async () => {
            const machine = await openPage({ damage: { file, kind }, stallSeconds });
            try {
                // The loader itself cannot speak: the page says so after a few seconds.
                const loader = file === "zembrel-page.js";
                const shown = loader ? "#stuck" : "#status.failed";
                await machine.page.waitForSelector(shown, { visible: true, timeout: 60000 });
                const failedAt = Date.now();
                const text = await machine.page.$eval(shown, (element) => element.innerText);
                assert.ok(text.includes(file), `the message does not name ${file}: ${text}`);
                const reload = await machine.page.$(`${shown} button, ${shown} a[href=""]`);
                assert.ok(reload, "no way to reload in the message");
                // Within a few seconds of the failure (a stall is one after stallSeconds).
                const waited = (failedAt - machine.damaged.at) / 1000;
                const allowed = (kind === "stall" ? stallSeconds : 0) + (loader ? 8 : 0) + 5;
                assert.ok(waited <= allowed, `the message came ${waited} s after the damage`);
                if (!loader)
                    assert.equal(await machine.page.evaluate(() => window.zembrelPage.state), "failed");
            } finally {
                await machine.close();
            }
        });
    }
});

test("a server that does not say the program is WebAssembly still has it start", async () => {
    const machine = await openPage({ retyped: { file: "zembrel.wasm", type: "application/octet-stream" } });
    try {
        await machine.whenAllCame();
        await machine.pullLever();
        assert.equal((await machine.copiedPassword()).length, 10);
        assert.deepEqual(machine.problems, []);
    } finally {
        await machine.close();
    }
});

test("the page is the window: centred, with no frame drawn around it", async () => {
    const machine = await openPage();
    try {
        // Where a desktop frame would be (a title bar above, borders around),
        // the page shows its own background, as in its empty corner.
        const [width, height] = formSize();
        const [left, top] = machine.at([0, 0]);
        const bands = {
            above: [left, top - 24, width, 24],
            left: [left - 8, top, 8, height],
            right: [left + width, top, 8, height],
            below: [left, top + height, width, 8],
        };
        const empty = ([, , w, h]) => machine.pagePicture([0, 0, w, h]);
        for (const [side, band] of Object.entries(bands)) {
            assert.ok((await machine.pagePicture(band)).equals(await empty(band)),
                `something is drawn ${side} the window`);
        }
        const corner = [left, top, 24, 24];
        assert.ok(!(await machine.pagePicture(corner)).equals(await empty(corner)),
            "the window is not where it is centred");
        assert.deepEqual(machine.problems, []);
    } finally {
        await machine.close();
    }
});

test("the About window keeps the keyboard while open, and the window has it back once it closes", async () => {
    const machine = await openPage();
    try {
        // The About window opens over the middle of the page.
        const middle = [viewport.width / 2 - 60, viewport.height / 2 - 20, 120, 40];
        const without = await machine.pagePicture(middle);
        const aboutShown = async () => !(await machine.pagePicture(middle)).equals(without);
        const aboutClosed = async () => !(await aboutShown());
        await machine.click(centre("Button2")); // Help, which takes the keyboard
        await waitFor(aboutShown, "the About window");
        // Tab stays in About, which has the keyboard: Enter closes it.
        await machine.page.keyboard.press("Tab");
        await machine.page.keyboard.press("Enter");
        await waitFor(aboutClosed, "Enter to close the About window after Tab");
        // The keyboard is the window's again, at Help: Space opens About again.
        await machine.page.keyboard.press("Space");
        await waitFor(aboutShown, "Space on Help to open the About window again", 10000);
        // A click on the field behind it, to type there, leaves the keyboard with About
        // (as the click ends, the page gives it back from nowhere). Qt 6.4's page now
        // and then gives such a click to the window behind, keyboard and all.
        if (pageQt?.startsWith("6.4.")) {
            assert.deepEqual(machine.problems, []);
            return;
        }
        await machine.click(centre("Edit1"));
        await waitFor(() => machine.page.evaluate(() => document.activeElement !== document.body),
            "the keyboard to be back with About");
        // A button clicks on Space's release only if it kept the focus since the
        // press; Qt may still be settling the click behind, so Space is pressed
        // again, up to three times. Were the keyboard elsewhere, none would close it.
        for (let attempt = 1; ; ++attempt) {
            await machine.page.keyboard.press("Space");
            try {
                await waitFor(aboutClosed, "Space to close the About window after a click behind it", 5000);
                break;
            } catch (error) {
                if (attempt === 3)
                    throw error;
            }
        }
        assert.deepEqual(machine.problems, []);
    } finally {
        await machine.close();
    }
});

describe("a zoom during a pull", () => {
    // The page opens at a ratio of 1; zoomed, it has a higher ratio and fewer
    // CSS pixels, and at 200 % the machine is scaled down to fit.
    const zoomed = (factor) => ({ width: Math.round(viewport.width / factor),
        height: Math.round(viewport.height / factor), deviceScaleFactor: factor });
    const rows = [["zoomed to 110 %", zoomed(1.1)], ["zoomed to 200 %", zoomed(2)]];
    for (const [name, screen] of rows) {
        test(`${name}: the pictures for the new ratio come, and the pull goes on unharmed`, async () => {
            const machine = await openPage();
            const fetched = [];
            machine.page.on("request", (request) => fetched.push(new URL(request.url()).pathname.split("/").pop()));
            try {
                await machine.typePrePassword("adieu");
                await machine.clearClipboard();
                await machine.pullLever();
                await machine.setScreen(screen);
                await waitFor(() => machine.page.evaluate(() => window.zembrelPage.pictureSets.has("2x")),
                    "the pictures drawn at twice the size");
                assert.ok(fetched.includes("first@2x.tar.gz") && fetched.includes("rest@2x.tar.gz"),
                    `fetched ${fetched.join(", ")}`);
                const password = await machine.copiedPassword();
                assert.ok(password.startsWith("adieu"), "no password after the change");
                // Drawn where it now stands: a second pull at the new place, and back.
                await machine.pullLever();
                const second = await machine.copiedPassword({ unlike: password });
                assert.notEqual(second, "", "no second pull");
                await machine.setScreen({ ...viewport, deviceScaleFactor: 1 });
                await machine.pullLever();
                assert.notEqual(await machine.copiedPassword({ unlike: second }), "", "no pull back at 1");
                assert.equal(await machine.alertText(), "");
                assert.deepEqual(machine.problems, []);
            } finally {
                await machine.close();
            }
        });
    }
});

describe("on a phone", () => {
    // A phone of 390 by 844 CSS pixels at a pixel ratio of 3, touched.
    const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const turnHint = (machine) => machine.page.$eval("#turn",
        (hint) => getComputedStyle(hint).display !== "none" ? hint.textContent : "");

    test("held sideways, the machine fills the screen's height, and taps pull and copy", async () => {
        const machine = await openPage({ screen: { ...phone, width: 844, height: 390 } });
        try {
            // The taps below land where the machine, scaled to the screen's height, has
            // its lever and its password.
            assert.equal(await turnHint(machine), "");
            // A user may zoom in.
            const zoom = await machine.page.$eval('meta[name="viewport"]', (meta) => meta.content);
            assert.doesNotMatch(zoom, /user-scalable\s*=\s*(0|no)|maximum-scale/);
            await machine.clearClipboard();
            await machine.pullLever();
            const password = await machine.copiedPassword();
            assert.equal(password.length, 10, "no password was copied after a tap on the lever");
            assert.deepEqual(machine.problems, []);
        } finally {
            await machine.close();
        }
    });

    test("held upright, the whole machine shows and works, with a hint to turn the phone", async () => {
        const machine = await openPage({ screen: { ...phone, width: 390, height: 844 } });
        try {
            assert.equal(await turnHint(machine), "Turn your phone sideways for a larger machine.");
            // The hint lies above the machine, not over it.
            const hintBottom = await machine.page.$eval("#turn", (hint) => hint.getBoundingClientRect().bottom);
            assert.ok(hintBottom <= machine.at([0, 0])[1], "the hint covers the machine");
            // Small, but whole and working: the lever and the password are where
            // the machine at the width's scale has them.
            await machine.clearClipboard();
            await machine.pullLever();
            assert.equal((await machine.copiedPassword()).length, 10, "no password was copied");
            assert.deepEqual(machine.problems, []);
        } finally {
            await machine.close();
        }
    });
});

describe("text that comes as no key press reaches the field, filtered as typed text is", () => {
    // What an input method composes, shown while composed, then committed; a phone
    // keyboard's whole word; and a character the reels cannot show, left out.
    const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const rows = [
        ["composed on a desktop", viewport, [["ad"], ["é", ["´", "é"]], ["→u"]], "adéu"],
        ["typed on a phone's keyboard", phone, [["hel"], ["→"], ["lo"]], "hello"],
    ];
    for (const [name, screen, inserted, word] of rows) {
        test(name, { skip: needsLaterQt("text from input methods") }, async () => {
            const machine = await openPage({ screen });
            try {
                await machine.click(centre("Edit1"));
                for (const [text, composing] of inserted)
                    await machine.insertText(text, { composing });
                // The field as a screen reader reads it, from the page's element for it.
                const field = async () => (await machine.controls())
                    .find((node) => node.role === "textbox" && node.name === "Pre-password")?.value;
                await waitFor(async () => (await field()) === word, `the field to hold ${word}`, 10000);
                // And the pull takes it, at the first tap or click on the lever.
                await machine.whenAllCame();
                await machine.clearClipboard();
                await machine.pullLever();
                const password = await machine.copiedPassword();
                assert.ok(password.startsWith(word), "the pull did not start with the inserted text");
                assert.deepEqual(machine.problems, []);
            } finally {
                await machine.close();
            }
        });
    }
});

test("screen readers and the keyboard find each control by its name, and act through it", async () => {
    const machine = await openPage();
    try {
        // By name; a button's own text is a node of its own, after it.
        const controls = async () => Object.fromEntries((await machine.controls())
            .filter((node) => ["button", "link", "textbox"].includes(node.role))
            .map((node) => [node.name, node]));
        const before = await controls();
        const reels = Array.from({ length: 10 }, (_, i) => `Reel ${i + 1}`);
        for (const name of ["Lever", ...reels, "Help"])
            assert.equal(before[name]?.role, "button", `no button named ${name}`);
        assert.equal(before["Pre-password"]?.role, "textbox");
        assert.equal(before["Web site"]?.role, "link");
        assert.ok(!("Nudge" in before), "NUDGE is offered before it shows");
        const passwordName = "Final password; click it to copy the password to the clipboard";
        assert.equal(before[passwordName]?.role, "button");

        // Typed into the field's element, which keeps what the field keeps; the lever
        // reached by Tab alone, on past the window's own field, and pulled with Enter;
        // a reel chosen and another swapped with it by Space.
        const field = await machine.page.$('::-p-aria([name="Pre-password"][role="textbox"])');
        await field.focus();
        await machine.page.keyboard.type("ad→ieu", { delay: 20 });
        await waitFor(async () => (await controls())["Pre-password"]?.value === "adieu", "the field's text");
        await machine.whenAllCame();
        await machine.tabTo("button", "Lever");
        await machine.page.keyboard.press("Enter");
        let password = "";
        await waitFor(async () => {
            const named = Object.values(await controls())
                .find((node) => node.role === "button" && node.name.length === 10 && node.name.startsWith("adieu"));
            password = named?.name ?? "";
            return password !== "";
        }, "the password to be read out", 60000);
        await machine.pressOn("button", "Reel 1", "Space");
        await waitFor(async () => (await controls())["Reel 1"].pressed === true, "reel 1 to stay pressed");
        await machine.pressOn("button", "Reel 2", "Space");
        const swapped = password[1] + password[0] + password.slice(2);
        await waitFor(async () => swapped in await controls(), "the two reels to swap");
        assert.equal((await controls())["Reel 1"].pressed, false);
        // Back by Shift+Tab, round through the window, to the password: Enter copies it.
        await machine.clearClipboard();
        await machine.tabTo("button", swapped, { backwards: true });
        await machine.page.keyboard.press("Enter");
        await waitFor(async () => (await machine.clipboardText()) === swapped, "the password to be copied");
        assert.deepEqual(machine.problems, []);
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
        const site = await machine.browser.waitForTarget(
            (target) => target.type() === "page" && target !== machine.page.target() &&
                target.url().startsWith("https://"),
            { timeout: 20000 });
        // The new tab cannot reach back into the program's page.
        const tab = await site.page();
        assert.equal(await tab.evaluate(() => window.opener === null), true, "the site's tab has an opener");
    } finally {
        await machine.close();
    }
});
