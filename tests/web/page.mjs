// Zembrel's page in Debian's headless Chromium, and what a user does in it.
// The window's texts live on a canvas: the password is read through its copy
// on the page's clipboard, as a user would take it, and never logged.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { centre, formSize, reelCentre, box } from "./layout.mjs";

// tests/web/run.sh serves the page and says where.
const servedUrl = process.env.ZEMBREL_PAGE_URL;

// Larger than the window, so that it shows at its laid-out size, centred.
export const viewport = { width: 1400, height: 800 };

// Runs in the page before its own scripts: counts what the program asks of the
// browser's random source and of Web Audio, and can make the random source
// answer 7 on every reel (bytes 22, 0, 0, 0: the word 22, Passchars' "7").
function spies() {
    const seen = (window.zembrelSeen = {
        randomCalls: 0, mathRandomCalls: 0, sounds: 0, playing: 0, mostAtOnce: 0, refused: [],
        decodes: 0, clickedAt: [], startedAt: [],
    });
    // When each click came (its release), and when each sound started, on the page's clock.
    window.addEventListener("pointerup", () => { seen.clickedAt.push(performance.now()); }, true);
    const decode = BaseAudioContext.prototype.decodeAudioData;
    BaseAudioContext.prototype.decodeAudioData = function (...args) {
        seen.decodes += 1;
        return decode.apply(this, args);
    };
    // What the page's Content-Security-Policy stopped.
    document.addEventListener("securitypolicyviolation",
        (event) => seen.refused.push(`${event.violatedDirective} ${event.blockedURI}`));
    let sevens = -1;
    window.zembrelRollSevens = () => { sevens = 0; };
    const getRandomValues = Crypto.prototype.getRandomValues;
    Crypto.prototype.getRandomValues = function (array) {
        seen.randomCalls += 1;
        if (sevens < 0)
            return getRandomValues.call(this, array);
        const bytes = new Uint8Array(array.buffer, array.byteOffset, array.byteLength);
        for (let i = 0; i < bytes.length; ++i)
            bytes[i] = sevens++ % 4 === 0 ? 22 : 0;
        return array;
    };
    // Headless Chromium grants the page's writes whatever its permissions say:
    // a refusal is given as the browser gives it, a promise rejected with
    // NotAllowedError.
    let refuseWrites = false;
    window.zembrelRefuseClipboardWrites = (refuse) => { refuseWrites = refuse; };
    const writeText = Clipboard.prototype.writeText;
    Clipboard.prototype.writeText = function (...args) {
        if (refuseWrites)
            return Promise.reject(new DOMException("Write permission denied.", "NotAllowedError"));
        return writeText.apply(this, args);
    };
    const random = Math.random;
    Math.random = () => { seen.mathRandomCalls += 1; return random(); };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
        seen.sounds += 1;
        seen.startedAt.push(performance.now());
        seen.playing += 1;
        seen.mostAtOnce = Math.max(seen.mostAtOnce, seen.playing);
        this.addEventListener("ended", () => { seen.playing -= 1; });
        return start.apply(this, args);
    };
}

// Debian's Chromium, headless, on a profile of its own that goes with it.
export async function launchChromium() {
    const profile = mkdtempSync(join(tmpdir(), "zembrel-chromium-"));
    const browser = await puppeteer.launch({
        executablePath: process.env.ZEMBREL_CHROMIUM || "/usr/bin/chromium",
        headless: true,
        userDataDir: profile,
        defaultViewport: viewport,
        args: [
            "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--autoplay-policy=no-user-gesture-required",
        ],
    });
    // The profile goes once the browser has ended and written its last files.
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    };
    return browser;
}

// What a broken line or server does to a file of the page.
const damages = {
    missing: () => ({ status: 404, body: "" }),
    cut: (bytes) => ({ status: 200, body: bytes.subarray(0, Math.floor(bytes.length / 2)) }),
    corrupt: (bytes) => {
        const damaged = Buffer.from(bytes);
        for (let i = Math.floor(damaged.length / 3); i < damaged.length; i += 4096)
            damaged[i] ^= 0x5a;
        return { status: 200, body: damaged };
    },
    stall: null, // never answered
};
export const damageKinds = Object.keys(damages);

// hold: called with each request the page makes after the window (the list of
// common passwords, the rest of the glyphs), which waits until the caller continues it.
// damage: { file, kind } with a kind of damageKinds, done to that file of the page;
// the page then fails, and openPage gives the machine with `damaged`, when the
// damage was done, instead of waiting for the window. stallSeconds: the page's
// patience with a download that stops.
// screen: the page's size and pixel ratio, and whether it is touched (puppeteer's
// viewport); by default `viewport`, clicked with a mouse. retyped: { file, type },
// that file served as `type`, as by a server that does not know its kind.
export async function openPage({ url = servedUrl, hold, damage, stallSeconds, screen = viewport, retyped } = {}) {
    if (!url)
        throw new Error("no page to open: ZEMBREL_PAGE_URL is not set");
    const browser = await launchChromium();
    const origin = new URL(url).origin;
    await browser.defaultBrowserContext().overridePermissions(
        origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    const page = await browser.newPage();
    await page.setViewport(screen);
    const problems = [];
    page.on("console", (message) => {
        if (message.type() === "error")
            problems.push(message.text());
    });
    page.on("pageerror", (error) => problems.push(String(error)));
    await page.evaluateOnNewDocument(spies);
    if (stallSeconds)
        await page.evaluateOnNewDocument((seconds) => { window.zembrelStallSeconds = seconds; }, stallSeconds);
    const damaged = {};
    if (damage || hold || retyped) {
        await page.setRequestInterception(true);
        // The whole file as the server has it.
        const served = async (request) => Buffer.from(await (await fetch(request.url())).arrayBuffer());
        page.on("request", async (request) => {
            const name = new URL(request.url()).pathname.split("/").pop();
            if (damage && name === damage.file) {
                // The damage is done when the damaged file has gone to the page (a
                // stall, when the request is left unanswered), not while this
                // test still fetches the whole file to damage it.
                if (damages[damage.kind])
                    await request.respond(damages[damage.kind](await served(request)));
                damaged.at = Date.now();
            } else if (retyped && name === retyped.file) {
                await request.respond({ status: 200, contentType: retyped.type, body: await served(request) });
            } else if (hold && /^(common-passwords\.bin|rest@\dx\.tar\.gz)$/.test(name)) {
                hold(request);
            } else {
                request.continue();
            }
        });
    }
    await page.goto(url);
    if (damage)
        return { browser, page, problems, damaged, close: () => browser.close() };
    // A page that does not start fails the test, and its browser goes with it.
    try {
        await page.waitForFunction(
            () => performance.getEntriesByName("zembrel-window-drawn").length > 0 ||
                window.zembrelPage?.state === "failed",
            { timeout: 120000 });
        const state = await page.evaluate(() => window.zembrelPage.state);
        if (state !== "running")
            throw new Error(`the page did not start: ${state}: ${await page.evaluate(() => window.zembrelPage.problem)}`);
    } catch (error) {
        await browser.close();
        throw error;
    }
    // The window is centred in the page, without a frame, at the largest scale
    // that fits, in hundredths, and never above its laid-out size.
    let scale, left, top;
    const place = () => {
        const [formWidth, formHeight] = formSize();
        scale = Math.min(1, Math.floor(Math.min(screen.width / formWidth, screen.height / formHeight) * 100) / 100);
        // Each half rounded down on its own, as the program centres it.
        const half = (length) => Math.floor(length / 2);
        left = half(screen.width) - half(Math.round(formWidth * scale));
        top = half(screen.height) - half(Math.round(formHeight * scale));
    };
    place();

    // A control's element in the page, by its role and name as a screen reader has them.
    const controlElement = async (role, name) => {
        const element = await page.$(`::-p-aria([name=${JSON.stringify(name)}][role=${JSON.stringify(role)}])`);
        if (!element)
            throw new Error(`no ${role} named ${name} in the page`);
        return element;
    };
    const machine = {
        browser, page, problems,
        get scale() { return scale; },
        // A point of the window's layout, in the page.
        at: ([x, y]) => [left + Math.round(x * scale), top + Math.round(y * scale)],
        // The page zoomed, or taken to another screen: its size and pixel ratio change.
        // Returns once the window stands where it now fits.
        async setScreen(changed) {
            screen = { ...screen, ...changed };
            await page.setViewport(screen);
            place();
            await machine.whenPlaced();
        },
        // Waits until the window's top left corner is drawn where `at` has it, with
        // the page's own background, as in its empty corner, just above it and to its left.
        async whenPlaced() {
            const empty = (width, height) => machine.pagePicture([0, 0, width, height]);
            await waitFor(async () => {
                const [x, y] = machine.at([0, 0]);
                return !(await machine.pagePicture([x, y, 8, 8])).equals(await empty(8, 8)) &&
                    (y < 2 || (await machine.pagePicture([x, y - 2, 8, 2])).equals(await empty(8, 2))) &&
                    (x < 2 || (await machine.pagePicture([x - 2, y, 2, 8])).equals(await empty(2, 8)));
            }, "the window to stand where it fits");
        },
        // A click, or a tap where the screen is touched.
        async click(point) {
            const [x, y] = machine.at(point);
            await (screen.hasTouch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
        },
        async typePrePassword(word) {
            await machine.click(centre("Edit1"));
            await page.keyboard.type(word, { delay: 20 });
        },
        // A letter off a keyboard that has a key of its own for it, as a French one has é.
        async typeLetterKey(letter, code) {
            const session = await page.createCDPSession();
            await session.send("Input.dispatchKeyEvent", { type: "keyDown", key: letter, code, text: letter });
            await session.send("Input.dispatchKeyEvent", { type: "keyUp", key: letter, code });
            await session.detach();
        },
        // Text that comes as no key press: a phone keyboard's word, or what an input
        // method composes, shown while it is composed (each of `composing`) and then committed.
        async insertText(text, { composing = [] } = {}) {
            const session = await page.createCDPSession();
            for (const shown of composing) {
                await session.send("Input.imeSetComposition",
                    { text: shown, selectionStart: shown.length, selectionEnd: shown.length });
            }
            await session.send("Input.insertText", { text });
            await session.detach();
        },
        // Until the page has brought all it fetches after the window, the lever does nothing.
        whenAllCame: () => waitFor(() => page.evaluate(() => window.zembrelPage.coming.size === 0),
            "the page to bring the rest of its files", 60000),
        // The page's own elements for the window's controls, as the accessibility tree
        // has them: role, name, and whether it is pressed; hidden ones are left out.
        controls: () => page.accessibility.snapshot({ interestingOnly: false }).then(function flat(node) {
            const here = node.role === "Canvas" || node.role === "RootWebArea" || node.role === "generic" ||
                node.role === "group" || node.role === "none" ? [] : [node];
            return here.concat(...(node.children ?? []).map(flat));
        }),
        // A key pressed on a control's element, once a screen reader has moved the focus there.
        async pressOn(role, name, key = "Enter") {
            const element = await controlElement(role, name);
            await element.focus();
            await page.keyboard.press(key);
        },
        // Tab (or Shift+Tab) pressed until a control's element has the focus, as a user
        // of the keyboard alone moves to it, from wherever the focus is.
        async tabTo(role, name, { backwards = false } = {}) {
            const element = await controlElement(role, name);
            if (backwards)
                await page.keyboard.down("Shift");
            try {
                for (let presses = 0; presses < 40; ++presses) {
                    await page.keyboard.press("Tab");
                    if (await element.evaluate((control) => control === document.activeElement))
                        return;
                }
            } finally {
                if (backwards)
                    await page.keyboard.up("Shift");
            }
            throw new Error(`Tab does not reach the ${role} named ${name}`);
        },
        async clearClipboard() {
            await page.evaluate(() => navigator.clipboard.writeText(""));
        },
        // Clicks the password until its copy is on the clipboard: while the reels
        // turn, clicks are ignored. The last copy, or "" when none came in time.
        async copiedPassword({ timeout = 60000, unlike = "" } = {}) {
            const deadline = Date.now() + timeout;
            while (Date.now() < deadline) {
                await machine.clickPassword();
                const copied = await page.evaluate(() => navigator.clipboard.readText());
                if (copied.length === 10 && copied !== unlike)
                    return copied;
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
            return "";
        },
        // One click on the password, as a user copies it.
        clickPassword() {
            const [x, y, , height] = box("Label1");
            return machine.click([x + 3, y + Math.floor(height / 2)]);
        },
        // Whether the browser refuses the page's clipboard writes from now on,
        // as it does when the user or a setting says no.
        refuseClipboardWrites: (refuse) =>
            page.evaluate((on) => window.zembrelRefuseClipboardWrites(on), refuse),
        clipboardText: () => page.evaluate(() => navigator.clipboard.readText()),
        // What the page's alert last told: the error box's text.
        alertText: () => page.$eval("#alert", (alert) => alert.textContent),
        pullLever: () => machine.click(centre("Image2")),
        clickReel: (reel) => machine.click(reelCentre(reel)),
        seen: () => page.evaluate(() => ({ ...window.zembrelSeen, startedAt: [...window.zembrelSeen.startedAt],
            clickedAt: [...window.zembrelSeen.clickedAt] })),
        // A part of the window as the page shows it, as PNG bytes.
        picture([x, y, width, height]) {
            const [pageX, pageY] = machine.at([x, y]);
            return machine.pagePicture([pageX, pageY, width, height]);
        },
        // A part of the page, in its own pixels, as PNG bytes.
        async pagePicture([x, y, width, height]) {
            // Taken as the page stands: a capture beyond the viewport would resize the page.
            return Buffer.from(await page.screenshot({
                clip: { x, y, width, height }, captureBeyondViewport: false }));
        },
        close: () => browser.close(),
    };
    return machine;
}

// The Qt the page was built with, as its loader says: "6.8.2", say.
export const pageQt = servedUrl
    ? (await (await fetch(new URL("zembrel-page.js", servedUrl))).text()).match(/qt: "([\d.]+)"/)?.[1]
    : undefined;
// Why a test of what only a later Qt gives the page is skipped, or false.
export const needsLaterQt = (what) => pageQt?.startsWith("6.4.") &&
    `the page is built with Qt ${pageQt}, which gives no ${what}`;

// Waits for a condition that may take a while, up to a deadline.
export async function waitFor(condition, what, timeout = 30000) {
    const deadline = Date.now() + timeout;
    for (;;) {
        if (await condition())
            return;
        if (Date.now() > deadline)
            throw new Error(`timed out waiting for ${what}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}
