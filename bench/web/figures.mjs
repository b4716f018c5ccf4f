// The browser figures: for Zembrel's page and a one-label Qt page built the same
// way, each loaded afresh in headless Chromium from 127.0.0.1, the median of
// several loads of
//   - the bytes transferred (compressed) until the window is drawn,
//   - the time from navigation to the window drawn and, for Zembrel, to the end of
//     a first pull (the lever clicked as soon as it can pull: once the list has come),
//   - the memory of the page's renderer process once the window is drawn (or the pull done).
//     node bench/web/figures.mjs ZEMBREL-URL ONE-LABEL-URL [LOADS]
// Times on a shared machine vary; the one-label page, measured in the same run, is the yardstick.
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import { launchChromium, openPage } from "../../tests/web/page.mjs";

const [zembrelUrl, labelUrl, loadsArg] = process.argv.slice(2);
const loads = Number(loadsArg || 3);

// The largest resident memory among this browser's renderer processes: those
// descended from its own process, not another browser's on the same machine.
function rendererMemory(browser) {
    const parentOf = new Map();
    for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
        try {
            parentOf.set(pid, readFileSync(`/proc/${pid}/stat`, "utf8").replace(/^.*\) \S+ /, "").split(" ")[0]);
        } catch {
            // gone meanwhile
        }
    }
    const root = String(browser.process().pid);
    const descends = (pid) => {
        for (let at = pid; at && at !== "0"; at = parentOf.get(at)) {
            if (at === root)
                return true;
        }
        return false;
    };
    const pids = execFileSync("pgrep", ["-f", "--", "--type=renderer"], { encoding: "utf8" })
        .split("\n").filter((pid) => pid && descends(pid));
    let largest = 0;
    for (const pid of pids) {
        try {
            const status = readFileSync(`/proc/${pid}/status`, "utf8");
            largest = Math.max(largest, Number(status.match(/VmRSS:\s+(\d+) kB/)[1]) * 1024);
        } catch {
            // gone meanwhile
        }
    }
    return largest;
}

// Bytes of the navigation and of every resource asked for before `until` (ms):
// what the page fetched to show the window.
function transferredBy(until) {
    return `(() => {
        const entries = [...performance.getEntriesByType("navigation"),
                         ...performance.getEntriesByType("resource")];
        return entries.filter((e) => e.startTime < ${until})
                      .reduce((sum, e) => sum + e.transferSize, 0);
    })()`;
}

async function zembrelLoad() {
    const machine = await openPage({ url: zembrelUrl });
    try {
        const [started, drawn] = await machine.page.evaluate(() => ["zembrel-started",
            "zembrel-window-drawn"].map((mark) => performance.getEntriesByName(mark)[0].startTime));
        const bytes = await machine.page.evaluate(transferredBy(started));
        // The lever does nothing until the list of common passwords has come.
        await machine.page.waitForFunction(() => window.zembrelPage.coming.size === 0, { timeout: 60000 });
        await machine.pullLever();
        const password = await machine.copiedPassword();
        if (password.length !== 10)
            throw new Error("the first pull gave no password");
        const pulled = await machine.page.evaluate(() => performance.now());
        const memory = rendererMemory(machine.browser);
        const total = await machine.page.evaluate(transferredBy(1e12));
        return { bytes, drawn, pulled, memory, total };
    } finally {
        await machine.close();
    }
}

async function labelLoad() {
    const browser = await launchChromium();
    try {
        const page = await browser.newPage();
        await page.goto(labelUrl);
        // Qt 6.4's page keeps its loader in a top-level `let`, not on window; Qt 6.8's
        // makes its windows in a shadow root once main() has run.
        await page.waitForFunction(
            // eslint-disable-next-line no-undef
            () => (typeof qtLoader !== "undefined" && qtLoader.status === "Running") ||
                document.getElementById("qt-shadow-container")?.shadowRoot?.querySelector(".qt-window"),
            { timeout: 120000 });
        const drawn = await page.evaluate(() => new Promise((resolve) =>
            requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())))));
        const bytes = await page.evaluate(transferredBy(drawn));
        return { bytes, drawn, memory: rendererMemory(browser) };
    } finally {
        await browser.close();
    }
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const s = (ms) => `${(ms / 1000).toFixed(2)} s`;

const zembrel = [];
const label = [];
for (let i = 0; i < loads; ++i) {
    label.push(await labelLoad());
    zembrel.push(await zembrelLoad());
}
const of = (runs, key) => median(runs.map((run) => run[key]));
console.log(`median of ${loads} loads          Zembrel     one label   ratio`);
console.log(`bytes before the window     ${mb(of(zembrel, "bytes")).padEnd(11)} ${mb(of(label, "bytes")).padEnd(11)} ${(of(zembrel, "bytes") / of(label, "bytes")).toFixed(2)}`);
console.log(`time to the window          ${s(of(zembrel, "drawn")).padEnd(11)} ${s(of(label, "drawn")).padEnd(11)} ${(of(zembrel, "drawn") / of(label, "drawn")).toFixed(2)}`);
console.log(`time to the first pull's end ${s(of(zembrel, "pulled"))}`);
console.log(`renderer memory             ${mb(of(zembrel, "memory")).padEnd(11)} ${mb(of(label, "memory")).padEnd(11)} ${(of(zembrel, "memory") / of(label, "memory")).toFixed(2)}`);
console.log(`bytes in all, after the first pull ${mb(of(zembrel, "total"))}`);
