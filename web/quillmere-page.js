// The page around the game: the data folder in the browser's storage, the
// back button as the game's back key, the page going out of sight as the
// app going to the background, and the offline cache.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const dataDir = "/data";
  let storageKept = true;

  function notice(text) {
    const line = document.getElementById("notice");
    line.textContent = text;
    line.style.display = "block";
  }

  // IndexedDB answers later, and a reload a moment after a write would cut
  // it short: small files are also kept in localStorage, which writes at
  // once, and put back at the next start when they are newer.
  const mirrorPrefix = "quillmere-file:";
  const mirrorLimit = 256 * 1024;
  function mirror(file) {
    try {
      const text = FS.readFile(file, { encoding: "utf8" });
      if (text.length <= mirrorLimit) {
        localStorage.setItem(mirrorPrefix + file, JSON.stringify({ time: Date.now(), text }));
      } else {
        localStorage.removeItem(mirrorPrefix + file);
      }
    } catch (error) {
      // No localStorage (or full): IndexedDB alone keeps the file.
    }
  }
  function restoreMirrors() {
    try {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (!key.startsWith(mirrorPrefix)) continue;
        const file = key.slice(mirrorPrefix.length);
        if (!file.startsWith(dataDir + "/")) continue;
        const copy = JSON.parse(localStorage.getItem(key));
        let stored = 0;
        try { stored = FS.stat(file).mtime.getTime(); } catch (missing) { stored = -1; }
        if (stored < copy.time) FS.writeFile(file, copy.text);
      }
    } catch (error) {
      // Nothing to put back.
    }
  }

  // One flush at a time; a write during a flush asks for one more after it.
  let flushing = false;
  let flushAgain = false;
  function flush(file) {
    if (!storageKept) return;
    if (file) mirror(file);
    if (flushing) { flushAgain = true; return; }
    flushing = true;
    FS.syncfs(false, (error) => {
      flushing = false;
      if (error) { storageKept = false; notice("Progress can't be saved in this browser; it will be lost when the page closes."); }
      if (flushAgain) { flushAgain = false; flush(null); }
    });
  }

  // The share sheet where the browser has one and takes the files (it
  // takes a share only shortly after a tap); else the picture is
  // downloaded under its name and the message copied.
  function share(picture, name, text) {
    const fileName = name + ".png";
    let blob = null;
    try {
      if (picture) blob = new Blob([FS.readFile(picture)], { type: "image/png" });
    } catch (error) {
      blob = null;
    }
    const fallback = () => {
      if (blob) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = fileName;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      }
      if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
      window.quillmereLastShare = { way: "download", name: fileName, text };
    };
    const data = blob ? { files: [new File([blob], fileName, { type: "image/png" })], text } : { text };
    if (!navigator.share || (navigator.canShare && !navigator.canShare(data))) {
      fallback();
      return;
    }
    navigator.share(data)
      .then(() => { window.quillmereLastShare = { way: "share", name: fileName, text }; })
      .catch((error) => {
        // The player closing the sheet is an answer, not a refusal.
        if (error && error.name === "AbortError") {
          window.quillmereLastShare = { way: "cancelled", name: fileName, text };
        } else {
          fallback();
        }
      });
  }

  // The notch and home-bar insets in CSS pixels (top, right, bottom, left);
  // the game asks whenever its canvas changes size (a turn of the phone).
  function insets() {
    const style = getComputedStyle(document.getElementById("insets"));
    return ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"].map((side) => parseFloat(style[side]) || 0);
  }

  window.Module = {
    quillmereShare: share,
    quillmereInsets: insets,
    quillmereCanVibrate: () => (typeof navigator.vibrate === "function" ? 1 : 0),
    quillmereVibrate: (milliseconds) => { if (typeof navigator.vibrate === "function") navigator.vibrate(milliseconds); },
    canvas: document.getElementById("canvas"),
    // ?settings=<address> plays with another settings file (a host's own
    // content bucket, say); it is fetched before the game starts.
    arguments: ["--data-dir", dataDir]
      .concat(params.has("drive") ? ["--drive"] : [])
      .concat(params.has("settings") ? ["--settings", "/settings.json"] : []),
    onFileWritten: flush,  // the engine calls it after every finished write
    preRun: [function () {
      if (params.has("settings")) {
        addRunDependency("quillmere-settings");
        fetch(params.get("settings"))
          .then((response) => (response.ok ? response.text() : Promise.reject(new Error(response.statusText))))
          .then((text) => FS.writeFile("/settings.json", text))
          .catch((error) => console.warn("The settings could not be fetched: " + error))
          .finally(() => removeRunDependency("quillmere-settings"));
      }
      FS.mkdir(dataDir);
      const unkept = () => {
        storageKept = false;
        notice("Progress can't be saved in this browser; it will be lost when the page closes.");
      };
      try {
        if (typeof indexedDB === "undefined" || indexedDB === null) throw new Error("no IndexedDB");
        FS.mount(IDBFS, {}, dataDir);
      } catch (error) {
        unkept();  // private mode, blocked storage: the game plays in memory
        return;
      }
      addRunDependency("quillmere-storage");
      FS.syncfs(true, (error) => {
        if (error) {
          unkept();
        } else {
          restoreMirrors();
        }
        removeRunDependency("quillmere-storage");
      });
    }],
    onRuntimeInitialized: function () {
      Module.drive = Module.cwrap("quillmere_drive", "string", ["string"]);
      window.quillmereReady = true;
    },
    print: (text) => console.log(text),
    printErr: (text) => (/^\[(warning|error)\]/.test(text) ? console.warn(text) : console.log(text)),
  };

  // The browser's back button and the phone's back gesture are the game's
  // back key; the page keeps one history entry so they never leave it.
  history.pushState({ quillmere: true }, "");
  window.addEventListener("popstate", () => {
    history.pushState({ quillmere: true }, "");
    if (window.quillmereReady) Module._quillmere_back();
  });

  document.addEventListener("visibilitychange", () => {
    if (window.quillmereReady) Module._quillmere_background(document.visibilityState === "hidden" ? 1 : 0);
  });
  window.addEventListener("pagehide", () => {
    if (window.quillmereReady) Module._quillmere_background(1);
  });

  // No pinch or double-tap zoom of the page.
  document.addEventListener("gesturestart", (event) => event.preventDefault());
  document.addEventListener("dblclick", (event) => event.preventDefault());

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
})();
