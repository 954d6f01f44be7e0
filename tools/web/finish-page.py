#!/usr/bin/python3
"""Makes the page folder from the linked module and the page's own files.

- The module's files (script, WebAssembly, assets) and each language's
  pack are named by their content's hash, so a new version downloads only
  what changed and a host may cache them for good.
- A language other than the first-run one travels as a pack of its own
  (its riddles, screen texts and category thumbnails), fetched when it is
  first played.
- index.html gets the page script, the paper and the word mark inline, so
  its splash draws from the first response alone, and the build's file
  names and sizes.
- The service worker gets the version and the files it keeps.
- The game's own pages under the assets (the privacy notice) are copied
  beside index.html, where the game opens them.

usage: finish-page.py MODULE_DIR WEB_DIR ASSETS_DIR DIST_DIR
"""
import hashlib
import json
import pathlib
import shutil
import sys
import urllib.parse

MODULE = "quillmere"
FIRST_RUN_LANGUAGE = "english"
PAGE_FOLDERS = ("Privacy",)


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:12]


def hashed_name(stem, suffix, data):
    return f"{stem}.{content_hash(data)}{suffix}"


def language_files(assets, language):
    """A language's own files beside the first-run one's, as the game names them:
    its riddles, its screen texts and the thumbnails of its categories."""
    riddles = f"Resources/Riddles.{language}.json"
    files = [riddles, f"Resources/Strings/{language}.json"]
    if (assets / riddles).is_file():
        for category in json.loads((assets / riddles).read_text(encoding="utf-8")).get("tasksData", []):
            files += [f"Resources/Thumbnail/{category.get('name', '')}{kind}" for kind in (".svg", ".png")]
    return [name for name in files if (assets / name).is_file()]


def pack_languages(assets, dist):
    settings = json.loads((assets / "settings.json").read_text(encoding="utf-8"))
    packs = {}
    for language in settings["dataManager"]["Languages"]:
        if language == FIRST_RUN_LANGUAGE:
            continue
        files = {name: (assets / name).read_text(encoding="utf-8") for name in language_files(assets, language)}
        if not files:
            continue
        data = json.dumps(files, ensure_ascii=False, sort_keys=True, separators=(",", ":")).encode("utf-8")
        name = "languages/" + hashed_name(language, ".json", data)
        (dist / name).parent.mkdir(parents=True, exist_ok=True)
        (dist / name).write_bytes(data)
        packs[language] = {"file": name, "size": len(data)}
    return packs


def copy_pages(assets, dist):
    """The game opens its own pages (the privacy notice) by their path under
    the assets; a page opens them at the same path beside index.html."""
    for folder in PAGE_FOLDERS:
        if (assets / folder).is_dir():
            shutil.copytree(assets / folder, dist / folder)


def svg_data_url(svg):
    # For url("..."): the picture's own quotes become single ones.
    return "data:image/svg+xml," + urllib.parse.quote(" ".join(svg.split()).replace('"', "'"), safe=" =:/',.-")


def main():
    module, web, assets, dist = (pathlib.Path(arg) for arg in sys.argv[1:5])
    if dist.exists():
        shutil.rmtree(dist)
    dist.mkdir(parents=True)

    build = {"files": {}, "sizes": {}}
    for suffix in (".js", ".wasm", ".data"):
        data = (module / (MODULE + suffix)).read_bytes()
        name = hashed_name(MODULE, suffix, data)
        (dist / name).write_bytes(data)
        build["files"][MODULE + suffix] = name
        build["sizes"][MODULE + suffix] = len(data)
    build["languages"] = pack_languages(assets, dist)

    for source in web.iterdir():
        if source.name not in ("index.html", "sw.js", "quillmere-page.js"):
            shutil.copy2(source, dist / source.name)
    copy_pages(assets, dist)

    # The worker keeps the page ("./", which also answers for index.html)
    # and every file but itself and the language packs (kept once a player
    # chooses one).
    kept = sorted(str(path.relative_to(dist)) for path in dist.rglob("*") if path.is_file()
                  and not str(path.relative_to(dist)).startswith("languages/"))
    kept = ["./"] + kept
    version = content_hash("\n".join(f"{name}:{content_hash((dist / name).read_bytes())}" for name in kept[1:]
                                     + [pack["file"] for pack in build["languages"].values()]).encode()
                           + (web / "index.html").read_bytes() + (web / "quillmere-page.js").read_bytes()
                           + (web / "sw.js").read_bytes())
    build["version"] = version

    page = (web / "index.html").read_text(encoding="utf-8")
    script = (web / "quillmere-page.js").read_text(encoding="utf-8")
    replacements = {
        "__QUILLMERE_BUILD__": json.dumps(build, sort_keys=True),
        "__QUILLMERE_PAPER__": svg_data_url((assets / "Resources/Backgrounds/paper.svg").read_text(encoding="utf-8")),
        "__QUILLMERE_LOGO__": " ".join((assets / "Resources/UI/logo.svg").read_text(encoding="utf-8").split()),
        "__QUILLMERE_LOGO_DARK__": " ".join((assets / "Resources/UI/logo_dark.svg").read_text(encoding="utf-8")
                                            .split()),
    }
    page = page.replace('<script src="quillmere-page.js"></script>', "<script>\n" + script + "</script>")
    for key, value in replacements.items():
        if key not in page:
            sys.exit(f"index.html has no {key}")
        page = page.replace(key, value)
    (dist / "index.html").write_text(page, encoding="utf-8")

    worker = (web / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("__QUILLMERE_VERSION__", version)
    worker = worker.replace("  // __QUILLMERE_FILES__\n", "".join(f"  {json.dumps('./' + name)},\n"
                                                                for name in kept[1:]))
    (dist / "sw.js").write_text(worker, encoding="utf-8")
    print(f"page version {version}: {', '.join(build['files'].values())}, "
          f"{len(build['languages'])} language packs")


if __name__ == "__main__":
    main()
