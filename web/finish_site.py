#!/usr/bin/env python3
"""Puts the site together from the build's outputs.

Every file the game downloads (its .js and .wasm, the data packages and their loaders) is copied
under a name that carries a hash of its bytes (skidlot.3f2a9c01d4.wasm), with a gzip copy beside
it, so a browser may keep it for good: a changed file gets a new name. The page, the service
worker and the manifest keep their names and are revalidated on every visit; the page carries the
table of the hashed names and their sizes (raw and as sent), the worker the build's version and
the list of files it caches.

  finish_site.py --out OUT_DIR --site SITE_DIR --web WEB_SOURCE_DIR --icons ICONS_DIR
"""
import argparse
import gzip
import hashlib
import json
import os
import re

# What the first menu needs, in the order the page fetches it, and what follows on the menu.
MENU = ['skidlot.wasm', 'skidlot.js', 'menu-data.js', 'menu.data']
RACE = ['race-data.js', 'race.data']
ICONS = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png',
         'favicon.ico']
HASHED = re.compile(r'^[a-z-]+\.[0-9a-f]{10}\.(js|wasm|data)(\.gz)?$')


def digest(data):
    return hashlib.sha256(data).hexdigest()[:10]


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode('utf-8')
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, 'wb') as f:
        f.write(data)


def gzip_copy(path, data):
    # mtime=0: the same bytes give the same copy, build after build.
    write_if_changed(path + '.gz', gzip.compress(data, compresslevel=6, mtime=0))
    return os.path.getsize(path + '.gz')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', required=True, help="the folder of emcc's and the packager's outputs")
    ap.add_argument('--site', required=True)
    ap.add_argument('--web', required=True, help='web/ in the sources')
    ap.add_argument('--icons', required=True)
    args = ap.parse_args()
    os.makedirs(args.site, exist_ok=True)

    files = {}
    for name in MENU + RACE:
        with open(os.path.join(args.out, name), 'rb') as f:
            data = f.read()
        stem, ext = name.rsplit('.', 1)
        hashed = '%s.%s.%s' % (stem, digest(data), ext)
        target = os.path.join(args.site, hashed)
        write_if_changed(target, data)
        files[name] = {'url': hashed, 'raw': len(data), 'sent': gzip_copy(target, data)}
    # The hashed files of earlier builds go: the site holds one build.
    keep = {f['url'] for f in files.values()} | {f['url'] + '.gz' for f in files.values()}
    for entry in os.listdir(args.site):
        if HASHED.match(entry) and entry not in keep:
            os.remove(os.path.join(args.site, entry))
    for stale in MENU + RACE + [n + '.gz' for n in MENU + RACE]:
        if os.path.exists(os.path.join(args.site, stale)):
            os.remove(os.path.join(args.site, stale))

    for name in ICONS:
        with open(os.path.join(args.icons, name), 'rb') as f:
            write_if_changed(os.path.join(args.site, name), f.read())
    with open(os.path.join(args.web, 'manifest.webmanifest'), 'rb') as f:
        manifest = f.read()
    write_if_changed(os.path.join(args.site, 'manifest.webmanifest'), manifest)

    with open(os.path.join(args.web, 'index.html'), encoding='utf-8') as f:
        page = f.read()
    with open(os.path.join(args.web, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    # The build's version: every file the worker caches, by content.
    version_of = hashlib.sha256()
    for part in [page.encode(), manifest, worker.encode()] + [files[n]['url'].encode() for n in MENU + RACE]:
        version_of.update(part)
    for name in ICONS:
        with open(os.path.join(args.site, name), 'rb') as f:
            version_of.update(f.read())
    version = version_of.hexdigest()[:12]

    site = {'version': version, 'files': files, 'menu': MENU, 'race': RACE}
    marker = '/*SKIDLOT_SITE*/null'
    if marker not in page:
        raise SystemExit('finish_site: web/index.html has no ' + marker)
    page = page.replace(marker, json.dumps(site, separators=(',', ':')))
    write_if_changed(os.path.join(args.site, 'index.html'), page)

    # The worker caches the page (its version inside), the manifest, the icons and every hashed
    # file: all a player needs to start and race offline.
    cached = ['index.html', 'manifest.webmanifest'] + ICONS + [files[n]['url'] for n in MENU + RACE]
    for marker, value in (('/*SKIDLOT_VERSION*/null', json.dumps(version)),
                          ('/*SKIDLOT_FILES*/null', json.dumps(cached))):
        if marker not in worker:
            raise SystemExit('finish_site: web/sw.js has no ' + marker)
        worker = worker.replace(marker, value)
    write_if_changed(os.path.join(args.site, 'sw.js'), worker)
    print('finish_site: version %s, first menu %.2f MiB as sent' %
          (version, sum(files[n]['sent'] for n in MENU) / 1048576))


if __name__ == '__main__':
    main()
