// The page around the game: the download of the module and its assets
// behind the splash, the data folder in the browser's storage, language
// packs fetched when first played, the back button as the game's back key,
// the page going out of sight as the app going to the background, one tab
// at a time owning the player's files, and the offline cache.
"use strict";

(function () {
  const build = window.quillmereBuild;
  const params = new URLSearchParams(location.search);
  const dataDir = "/data";
  const cacheName = "quillmere-" + build.version;
  let storageKept = true;

  function notice(text) {
    const line = document.getElementById("notice");
    line.textContent = text;
    line.style.display = "block";
  }
  function clearNotice(text) {
    const line = document.getElementById("notice");
    if (line.textContent === text) line.style.display = "none";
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
  // The stored preferences, read before the module runs: the mirror is
  // synchronous, so the splash can speak the player's language at once.
  function mirroredPrefs() {
    try {
      return readPrefs(JSON.parse(localStorage.getItem(mirrorPrefix + dataDir + "/prefs.json")).text);
    } catch (error) {
      return {};
    }
  }
  // prefs.json keeps its values by type: {"ints": {...}, "strings": {...}}.
  function readPrefs(text) {
    const file = JSON.parse(text) || {};
    return { language: file.strings?.language, theme: file.ints?.Theme };
  }

  // ---- The splash: the player's language, theme and the download's progress.
  const splashTexts = {
    english: { loading: "Loading…", failed: "The game couldn't be downloaded. Check the connection and try again.",
               retry: "Retry", elsewhere: "Quillmere is open in another tab", playHere: "Play here" },
    deutsch: { loading: "Wird geladen …", failed: "Das Spiel konnte nicht geladen werden. Prüfe die Verbindung und versuche es noch einmal.",
               retry: "Noch einmal", elsewhere: "Quillmere ist in einem anderen Tab geöffnet", playHere: "Hier spielen" },
    francais: { loading: "Chargement…", failed: "Le jeu n'a pas pu être téléchargé. Vérifiez la connexion et réessayez.",
                retry: "Réessayer", elsewhere: "Quillmere est ouvert dans un autre onglet", playHere: "Jouer ici" },
    espanol: { loading: "Cargando…", failed: "No se pudo descargar el juego. Comprueba la conexión y vuelve a intentarlo.",
               retry: "Reintentar", elsewhere: "Quillmere está abierto en otra pestaña", playHere: "Jugar aquí" },
  };
  const browserLanguages = { en: "english", de: "deutsch", fr: "francais", es: "espanol" };
  const prefs = mirroredPrefs();
  function splashLanguage() {
    if (typeof prefs.language === "string" && splashTexts[prefs.language]) return prefs.language;
    for (const tag of navigator.languages || [navigator.language || ""]) {
      const language = browserLanguages[String(tag).slice(0, 2).toLowerCase()];
      if (language) return language;
    }
    return "english";
  }
  const texts = splashTexts[splashLanguage()];
  const splash = document.getElementById("splash");
  splash.querySelector(".loading").textContent = texts.loading;
  splash.querySelector(".failed .message").textContent = texts.failed;
  splash.querySelector(".retry").textContent = texts.retry;
  document.documentElement.lang = { english: "en", deutsch: "de", francais: "fr", espanol: "es" }[splashLanguage()];
  // Theme: 0 light, 1 dark, 2 as the system asks (the game's own values).
  const theme = Number(prefs.theme);
  if (theme === 1 || (theme === 2 && matchMedia("(prefers-color-scheme: dark)").matches)) {
    document.documentElement.classList.add("dark");
  }

  // ---- One tab at a time owns the player's files, through a Web Lock.
  // Another tab waits behind a notice; its "Play here" asks the owner (on a
  // BroadcastChannel) to save and let go, and only then reads the files. A
  // page that let go never writes again: its game stops, and its own "Play
  // here" starts the page afresh.
  const lockName = "quillmere-files";
  const locks = navigator.locks;
  const pageId = Date.now().toString(36) + Math.random().toString(36).slice(2);
  const channel = locks && typeof BroadcastChannel === "function" ? new BroadcastChannel("quillmere") : null;
  const takeOverKey = "quillmere-take-over";
  let owning = !locks;  // without Web Locks the page plays as it always did
  let started = false;  // the files were read: this page's game runs, or ran
  let letGo = null;     // ends this page's hold on the lock
  let queued = null;    // withdraws a request waiting in line
  let taker = null;     // another page asked for the files and has not got them yet
  let whenOwned = null; // the game's start, waiting for the lock

  const elsewhere = document.getElementById("elsewhere");
  elsewhere.querySelector(".message").textContent = texts.elsewhere;
  elsewhere.querySelector("button").textContent = texts.playHere;
  let elsewhereTimer = 0;
  // A reload finds the lock still held by the page it replaces for a
  // moment: the notice waits a little before it shows.
  function showElsewhere(delay) {
    clearTimeout(elsewhereTimer);
    elsewhereTimer = setTimeout(() => { if (!owning) elsewhere.classList.add("shown"); }, delay);
  }
  function hideElsewhere() {
    clearTimeout(elsewhereTimer);
    elsewhere.classList.remove("shown");
  }
  function own() {
    owning = true;
    hideElsewhere();
    if (whenOwned) {
      const start = whenOwned;
      whenOwned = null;
      start();
    }
  }
  function hold() {
    queued = null;
    // Granted while another page asked first: it goes ahead.
    if (taker && Date.now() - taker < 10000) {
      setTimeout(queue, 200);
      return null;
    }
    own();
    channel?.postMessage({ type: "taken", from: pageId });
    return new Promise((resolve) => { letGo = resolve; });
  }
  function queue() {
    if (owning || started) return;
    queued?.abort();
    queued = new AbortController();
    locks.request(lockName, { signal: queued.signal }, hold).catch(() => {});
  }
  function takeOver() {
    if (started) {
      try { sessionStorage.setItem(takeOverKey, "1"); } catch (error) { /* the reload asks in line instead */ }
      location.reload();
      return;
    }
    taker = null;
    queue();  // first in line, then the others are told
    channel?.postMessage({ type: "take-over", from: pageId });
  }
  elsewhere.querySelector("button").addEventListener("click", takeOver);
  // The owner saves what it has, waits until it is stored, and lets go.
  function giveUp() {
    const done = () => {
      owning = false;
      const release = letGo;
      letGo = null;
      if (release) release();
      showElsewhere(0);
      queue();  // a page whose game never started waits in line again
    };
    if (!started) {
      done();
      return;
    }
    if (window.quillmereReady) Module._quillmere_release();
    whenFlushed(done);
  }
  channel?.addEventListener("message", ({ data }) => {
    if (!data || data.from === pageId) return;
    if (data.type === "take-over") {
      taker = Date.now();
      if (queued) queue();  // back in line, behind the page that asked
      if (owning) giveUp();
    } else if (data.type === "taken") {
      taker = null;
    }
  });
  if (locks) {
    let asked = false;
    try {
      asked = sessionStorage.getItem(takeOverKey) === "1";
      sessionStorage.removeItem(takeOverKey);
    } catch (error) { /* no session storage: an ordinary start */ }
    if (asked) {
      takeOver();
      showElsewhere(600);
    } else {
      locks.request(lockName, { ifAvailable: true }, (lock) => {
        if (lock) return hold();
        showElsewhere(600);
        queue();
        return null;
      }).catch((error) => {
        // Locks refused (an opaque origin): the page plays alone, as before.
        console.warn("The page could not lock the player's files: " + error);
        if (!owning && !queued) own();
      });
    }
  }

  const bar = splash.querySelector(".bar");
  const track = splash.querySelector(".track");
  const total = build.sizes["quillmere.js"] + build.sizes["quillmere.wasm"] + build.sizes["quillmere.data"];
  const received = {};
  function progress(name, bytes) {
    received[name] = bytes;
    let sum = 0;
    for (const key in received) sum += received[key];
    // The last few percent are the module starting up.
    const percent = Math.min(95, Math.round((95 * sum) / total));
    bar.style.width = Math.max(2, percent) + "%";
    track.setAttribute("aria-valuenow", String(percent));
  }

  // A failed download waits for the Retry button, then tries again; what
  // did arrive is kept.
  let retried = null;
  function waitForRetry() {
    splash.classList.add("error");
    if (!retried) {
      retried = new Promise((resolve) => {
        const button = splash.querySelector(".retry");
        button.onclick = () => {
          button.onclick = null;
          retried = null;
          splash.classList.remove("error");
          resolve();
        };
      });
    }
    return retried;
  }
  async function untilDone(attempt) {
    for (;;) {
      try {
        return await attempt();
      } catch (error) {
        console.warn("Download failed: " + error);
        await waitForRetry();
      }
    }
  }

  // The files the page fetches itself go into the offline cache as they
  // arrive, so the service worker, registered once the game plays, has
  // nothing left to download.
  function keep(url, response) {
    if (typeof caches === "undefined") return;
    caches.open(cacheName).then((cache) => cache.put(url, response)).catch(() => {});
  }
  // Counts a response's bytes as they arrive, from a copy of it: the
  // response itself goes on untouched, so the browser may keep the module's
  // compiled code for the next visit.
  function count(name, response) {
    if (!response.body) return;
    const reader = response.clone().body.getReader();
    let bytes = 0;
    const next = () => reader.read().then(({ done, value }) => {
      if (done) return;
      bytes += value.byteLength;
      progress(name, bytes);
      return next();
    });
    next().catch(() => {});
  }
  async function download(name) {
    const url = build.files[name];
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status);
    keep(url, response.clone());
    count(name, response);
    return response;
  }

  // The module compiles while it downloads; the script and the assets
  // download beside it.
  const compiled = untilDone(async () => {
    const response = await download("quillmere.wasm");
    if (WebAssembly.compileStreaming && (response.headers.get("Content-Type") || "").startsWith("application/wasm")) {
      return WebAssembly.compileStreaming(response);
    }
    return WebAssembly.compile(await response.arrayBuffer());
  });
  const data = untilDone(async () => (await download("quillmere.data")).arrayBuffer());
  const script = untilDone(async () => (await download("quillmere.js")).text());

  // ---- Language packs: a language other than the first-run one is fetched
  // the first time it is played, and kept by the service worker.
  const languageDone = {};
  function languageFilesPresent(language) {
    const pack = build.languages[language];
    if (!pack) return true;
    try {
      FS.stat("/assets/Resources/Strings/" + language + ".json");
      return true;
    } catch (missing) {
      return false;
    }
  }
  function fetchLanguage(language) {
    const pack = build.languages[language];
    if (!pack || languageFilesPresent(language)) return Promise.resolve(true);
    if (!languageDone[language]) {
      languageDone[language] = fetch(pack.file)
        .then((response) => (response.ok ? response.json() : Promise.reject(new Error(pack.file + ": " + response.status))))
        .then((files) => {
          for (const name in files) {
            const path = "/assets/" + name;
            FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
            FS.writeFile(path, files[name]);
          }
          return true;
        })
        .catch((error) => {
          console.warn("The language " + language + " could not be fetched: " + error);
          delete languageDone[language];
          return false;
        });
    }
    return languageDone[language];
  }
  // The game asks for a language before it changes to it; the answer
  // comes back through the module, on the page's own loop.
  function requestLanguage(language, request) {
    fetchLanguage(language).then((ready) => {
      if (window.quillmereReady) Module._quillmere_language_fetched(request, ready ? 1 : 0);
    });
  }

  // ---- The offline cache, once the game plays.
  function registerWorker() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
  // A new version waits until the next start; a start that finds one
  // takes it over before the game has begun.
  function takeWaitingVersion() {
    if (!("serviceWorker" in navigator) || !navigator.serviceWorker.controller) return;
    navigator.serviceWorker.getRegistration().then((registration) => {
      if (!registration || !registration.waiting || window.quillmereFirstFrame) return;
      navigator.serviceWorker.addEventListener("controllerchange", () => {
        if (!window.quillmereFirstFrame) location.reload();
      });
      registration.waiting.postMessage("take-over");
    }).catch(() => {});
  }
  takeWaitingVersion();

  // The notch and home-bar insets in CSS pixels (top, right, bottom, left);
  // the game asks whenever its canvas changes size (a turn of the phone).
  function insets() {
    const style = getComputedStyle(document.getElementById("insets"));
    return ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"].map((side) => parseFloat(style[side]) || 0);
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
    const shared = blob ? { files: [new File([blob], fileName, { type: "image/png" })], text } : { text };
    if (!navigator.share || (navigator.canShare && !navigator.canShare(shared))) {
      fallback();
      return;
    }
    navigator.share(shared)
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

  // A line of the game's own text tables, in the language it plays (else
  // English), once the module's files are there.
  function gameText(key) {
    const languages = [storedLanguage(), "english"];
    for (const language of languages) {
      try {
        const table = JSON.parse(FS.readFile("/assets/Resources/Strings/" + language + ".json", { encoding: "utf8" }));
        if (typeof table[key] === "string") return table[key];
      } catch (error) { /* not this table */ }
    }
    return key;
  }
  function storedLanguage() {
    try {
      return readPrefs(FS.readFile(dataDir + "/prefs.json", { encoding: "utf8" })).language;
    } catch (error) {
      return prefs.language;
    }
  }

  // One flush at a time; a write during a flush asks for one more after it.
  // A failed flush (the storage full for a moment) says so, and the next
  // write tries again: IndexedDB keeps the files it lacks until one works.
  let flushing = false;
  let flushAgain = false;
  let flushWaiters = [];
  function flush(file) {
    if (!storageKept || !owning) return;
    if (file) mirror(file);
    if (flushing) { flushAgain = true; return; }
    flushing = true;
    FS.syncfs(false, (error) => {
      flushing = false;
      const unsaved = gameText("storage.failing");
      if (error) {
        console.warn("Progress could not be stored: " + error);
        notice(unsaved);
      } else {
        clearNotice(unsaved);
      }
      if (flushAgain) { flushAgain = false; flush(null); }
      if (flushing) return;
      const waiters = flushWaiters;
      flushWaiters = [];
      for (const callback of waiters) callback();
    });
  }
  function whenFlushed(callback) {
    if (flushing) flushWaiters.push(callback); else callback();
  }

  // Another settings file, for the browser tests alone: on a driven page,
  // and only from the page's own origin (a settings file names the content
  // bucket, the privacy link and the store and mail addresses).
  function settingsAddress() {
    if (!params.has("settings")) return null;
    try {
      const url = new URL(params.get("settings"), location.href);
      if (params.has("drive") && url.origin === location.origin) return url.href;
    } catch (error) { /* not an address */ }
    console.warn("The settings named in the page's address are not used: only a driven page takes them, from its own origin");
    return null;
  }
  const settingsUrl = settingsAddress();

  let dataBuffer = null;
  window.Module = {
    quillmereShare: share,
    quillmereInsets: insets,
    quillmereRequestLanguage: requestLanguage,
    quillmereCanVibrate: () => (typeof navigator.vibrate === "function" ? 1 : 0),
    quillmereVibrate: (milliseconds) => { if (typeof navigator.vibrate === "function") navigator.vibrate(milliseconds); },
    // The game's first frame is on screen: the splash gives way, and the
    // offline cache is set up once the page is idle.
    quillmereFirstFrame: () => {
      if (window.quillmereFirstFrame) return;
      // Another tab took the files over while this game was starting.
      if (!owning) Module._quillmere_release();
      window.quillmereFirstFrame = performance.now();
      bar.style.width = "100%";
      splash.classList.add("gone");
      setTimeout(() => splash.remove(), 400);
      setTimeout(registerWorker, 3000);
    },
    canvas: document.getElementById("canvas"),
    // A driven page's ?settings=<path> plays with another settings file;
    // it is fetched before the game starts.
    arguments: ["--data-dir", dataDir]
      .concat(params.has("drive") ? ["--drive"] : [])
      .concat(settingsUrl ? ["--settings", "/settings.json"] : []),
    onFileWritten: flush,  // the engine calls it after every finished write
    // The module's own downloads are the page's (above).
    locateFile: (name) => build.files[name] || name,
    getPreloadedPackage: () => {
      const buffer = dataBuffer;
      dataBuffer = null;
      return buffer;
    },
    instantiateWasm: (imports, receive) => {
      compiled
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((error) => {
          console.error("The module could not start: " + error);
          waitForRetry().then(() => location.reload());
        });
      return {};
    },
    preRun: [function () {
      if (settingsUrl) {
        addRunDependency("quillmere-settings");
        fetch(settingsUrl, { redirect: "error" })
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
      // The stored language's pack comes before the game reads its texts.
      const withStoredLanguage = () => {
        const language = storedLanguage();
        if (typeof language !== "string" || !build.languages[language]) return;
        addRunDependency("quillmere-language");
        fetchLanguage(language).finally(() => removeRunDependency("quillmere-language"));
      };
      // The files are read only once this page owns them.
      addRunDependency("quillmere-storage");
      const readFiles = () => {
        started = true;
        try {
          if (typeof indexedDB === "undefined" || indexedDB === null) throw new Error("no IndexedDB");
          FS.mount(IDBFS, {}, dataDir);
        } catch (error) {
          unkept();  // private mode, blocked storage: the game plays in memory
          withStoredLanguage();
          removeRunDependency("quillmere-storage");
          return;
        }
        FS.syncfs(true, (error) => {
          if (error) {
            unkept();
          } else {
            restoreMirrors();
          }
          withStoredLanguage();
          removeRunDependency("quillmere-storage");
        });
      };
      if (owning) readFiles(); else whenOwned = readFiles;
    }],
    onRuntimeInitialized: function () {
      Module.drive = Module.cwrap("quillmere_drive", "string", ["string"]);
      window.quillmereReady = true;
    },
    print: (text) => console.log(text),
    printErr: (text) => (/^\[(warning|error)\]/.test(text) ? console.warn(text) : console.log(text)),
  };

  // The module's script runs once the assets are here (it takes them from
  // getPreloadedPackage as it starts) and instantiates the module compiled
  // meanwhile.
  Promise.all([script, data]).then(([source, buffer]) => {
    dataBuffer = buffer;
    const element = document.createElement("script");
    element.textContent = source + "\n//# sourceURL=" + build.files["quillmere.js"];
    document.body.appendChild(element);
  });

  // The browser's back button and the phone's back gesture are the game's
  // back key; the page keeps one history entry so they never leave it.
  history.pushState({ quillmere: true }, "");
  window.addEventListener("popstate", () => {
    history.pushState({ quillmere: true }, "");
    if (window.quillmereReady && owning) Module._quillmere_back();
  });

  // A page that let its files go has stopped its game: nothing to pause.
  document.addEventListener("visibilitychange", () => {
    if (window.quillmereReady && owning) Module._quillmere_background(document.visibilityState === "hidden" ? 1 : 0);
  });
  window.addEventListener("pagehide", () => {
    if (window.quillmereReady && owning) Module._quillmere_background(1);
  });

  // No pinch or double-tap zoom of the page.
  document.addEventListener("gesturestart", (event) => event.preventDefault());
  document.addEventListener("dblclick", (event) => event.preventDefault());
})();
