// Runs inside the program's module, before main(): the asset files the page
// fetched (zembrel-page.js) are written into the module's file system under
// /assets, which becomes the folder the program opens its pictures and sounds
// in, as a desktop program is started in its asset folder. main() waits for
// the first pack; should it not come, the page says so and main() never runs.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    FS.mkdirTree("/assets");
    FS.chdir("/assets");
    const pack = Module["zembrelFirstPack"];
    if (!pack)
        return;
    addRunDependency("zembrel-first-pack");
    pack.then(
        (files) => writeAssetFiles(files),
        (error) => err(`Zembrel's asset files did not load: ${error.message}`))
        .finally(() => removeRunDependency("zembrel-first-pack"));
});

function writeAssetFiles(files) {
    for (const file of files) {
        const slash = file.name.lastIndexOf("/");
        if (slash > 0)
            FS.mkdirTree("/assets/" + file.name.slice(0, slash));
        // The file system keeps the fetched bytes themselves, not a copy of them.
        FS.writeFile("/assets/" + file.name, file.data, { canOwn: true });
    }
}
Module["zembrelAddFiles"] = writeAssetFiles;
