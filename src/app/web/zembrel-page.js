"use strict";
// Starts Zembrel in the page. The program and the pack of asset files its
// first pull needs are fetched at once; the program starts when both are in
// (assets.js writes the pack into its file system), and the rest of the asset
// files follow. Only the set drawn for this screen's device pixel ratio is
// fetched: the one at twice the size above a ratio of 1, as the program
// itself chooses.
(function () {
    const ratio = window.devicePixelRatio > 1 ? "2x" : "1x";
    const canvas = document.getElementById("screen");
    const status = document.getElementById("status");
    const page = (window.zembrelPage = { state: "loading" });

    // The files of a gzip-compressed tar archive, as { name, data } in archive order.
    // Only plain files with relative names are taken; folders follow from the names.
    function untar(bytes) {
        const files = [];
        const text = (start, length) => {
            const field = bytes.subarray(start, start + length);
            const end = field.indexOf(0);
            return new TextDecoder().decode(end < 0 ? field : field.subarray(0, end));
        };
        for (let offset = 0; offset + 512 <= bytes.length; ) {
            const name = text(offset, 100);
            if (name === "")
                break; // the end-of-archive blocks
            const size = parseInt(text(offset + 124, 12).trim() || "0", 8);
            const type = text(offset + 156, 1);
            const prefix = text(offset + 345, 155);
            const path = prefix ? prefix + "/" + name : name;
            const start = offset + 512;
            const plain = (type === "0" || type === "") && !path.startsWith("/") &&
                !path.split("/").includes("..");
            if (plain)
                files.push({ name: path.replace(/^\.\//, ""), data: bytes.slice(start, start + size) });
            offset = start + Math.ceil(size / 512) * 512;
        }
        return files;
    }

    async function fetchPack(name) {
        const response = await fetch(name);
        if (!response.ok)
            throw new Error(`${name}: ${response.status} ${response.statusText}`);
        const unpacked = response.body.pipeThrough(new DecompressionStream("gzip"));
        return untar(new Uint8Array(await new Response(unpacked).arrayBuffer()));
    }

    function showProblem(text) {
        page.state = "failed";
        status.textContent = text;
    }

    const firstPack = fetchPack(`first@${ratio}.tar.gz`);
    firstPack.catch(() => {}); // assets.js says what went wrong, once the program is there

    createQtAppInstance({
        qtContainerElements: [canvas],
        zembrelFirstPack: firstPack,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onAbort: (text) => showProblem(`Zembrel stopped: ${text}`),
    }).then((module) => {
        // main() has run by now: the window is shown and draws at the next frame.
        status.hidden = true;
        page.state = "running";
        requestAnimationFrame(() => requestAnimationFrame(() => {
            performance.mark("zembrel-window-drawn");
        }));
        fetchPack(`rest@${ratio}.tar.gz`).then(
            (files) => module.zembrelAddFiles(files),
            // Those glyphs' files are then missing, and the program says so when one is needed.
            (error) => console.warn(`Zembrel's other glyphs did not load: ${error.message}`));
    }, (error) => showProblem(`Zembrel could not start: ${error}`));
})();
