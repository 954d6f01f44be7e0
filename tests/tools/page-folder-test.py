#!/usr/bin/python3
"""The page folder carries the game's own pages: each language's privacy
notice beside index.html, where the game opens it, and kept by the service
worker for offline play. Made from stand-in module files, so it needs no
WebAssembly build.

usage: page-folder-test.py SOURCE_DIR
"""
import json
import pathlib
import subprocess
import sys
import tempfile


def main():
    source = pathlib.Path(sys.argv[1])
    assets = source / "assets"
    settings = json.loads((assets / "settings.json").read_text(encoding="utf-8"))
    languages = settings["dataManager"]["Languages"]
    setting = settings["privacyPolicy"]["PrivacyURL"]
    failures = []
    with tempfile.TemporaryDirectory() as temp:
        module = pathlib.Path(temp) / "module"
        module.mkdir()
        for suffix in (".js", ".wasm", ".data"):
            (module / ("quillmere" + suffix)).write_bytes(b"stand-in " + suffix.encode())
        dist = pathlib.Path(temp) / "dist"
        subprocess.run([sys.executable, str(source / "tools/web/finish-page.py"), str(module), str(source / "web"),
                        str(assets), str(dist)], check=True, stdout=subprocess.DEVNULL)
        worker = (dist / "sw.js").read_text(encoding="utf-8")
        for language in languages:
            page = setting.replace("{language}", language)
            copy = dist / page
            if not copy.is_file():
                failures.append(f"{page} is not in the page folder")
            elif copy.read_bytes() != (assets / page).read_bytes():
                failures.append(f"{page} in the page folder differs from the assets' copy")
            if json.dumps("./" + page) not in worker:
                failures.append(f"{page} is not kept by the service worker")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
