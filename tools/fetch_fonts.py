#!/usr/bin/env python3
"""Fetches the editor's five embedded fonts and writes resources/fonts/ byte for byte.

The three primary faces come from pinned npm packages as WOFF 1.0 files, which FreeType cannot
read from memory; they are unpacked into plain TrueType files. The two Inter faces are taken
unchanged from Debian's fonts-inter package. Every download is checked against its pinned
SHA-256 before anything is written. Run by hand (it needs npm and apt-get), not in CI.

Usage: fetch_fonts.py [--check] [folder]   (default folder: resources/fonts)
  --check  compares the committed files with the tool's output and exits 1 when one differs
"""

import hashlib
import io
import pathlib
import struct
import subprocess
import sys
import tarfile
import tempfile
import zlib

NPM_VERSION = "5.3.0"
INTER_PACKAGE = "fonts-inter"
INTER_VERSION = "4.0~beta7+ds-1"
INTER_FOLDER = "usr/share/fonts/opentype/inter/"

# (output file, npm package, file in the package, SHA-256 of that file, licence output file)
NPM_FACES = [
    ("Michroma-Regular.ttf", "michroma", "files/michroma-latin-400-normal.woff",
     "bd6218f6b39b65298b2eff876d99f15bbb0181c813f1fa9bb823bc095fc80c9c", "LICENSE-Michroma.txt"),
    ("Nunito-SemiBold.ttf", "nunito", "files/nunito-latin-600-normal.woff",
     "06a9c8b384b332423be9291e180dba15ec49c0c903303e03ea03e2ded06197e4", "LICENSE-Nunito.txt"),
    ("Syncopate-Bold.ttf", "syncopate", "files/syncopate-latin-700-normal.woff",
     "23e06adcc89d5e9289eeac1650405ad9b74cd780307fb5e27dcdff8f7246da94", "LICENSE-Syncopate.txt"),
]

# (output file, file in the Debian package, SHA-256)
INTER_FACES = [
    ("Inter-Regular.otf", "Inter-Regular.otf",
     "a7e791e8f5a0fb02b65663f7fca73e1d1ca9543f772ad480cbd76f4e3fe3f8cc"),
    ("Inter-Medium.otf", "Inter-Medium.otf",
     "99dab2bdcb613c4c8264000a94351d1227f74dc95a86d1249493aeee0c0179c4"),
]
INTER_LICENCE = ("LICENSE-Inter.txt", "usr/share/doc/fonts-inter/copyright")

WOFF_HEADER = struct.Struct(">4sIIHHIHHIIIII")
WOFF_ENTRY = struct.Struct(">4sIIII")
SFNT_HEADER = struct.Struct(">IHHHH")
SFNT_ENTRY = struct.Struct(">4sIII")


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def checked(name, data, digest):
    if sha256(data) != digest:
        sys.exit("%s: SHA-256 %s, expected %s" % (name, sha256(data), digest))
    return data


def woff_to_sfnt(woff):
    """The sfnt inside a WOFF 1.0 file: tables inflated, laid out in directory order, each padded
    to 4 bytes, with the original lengths and checksums."""
    (signature, flavor, length, count, _, _, _, _, _, _, _, _, _) = WOFF_HEADER.unpack_from(woff, 0)
    if signature != b"wOFF" or length != len(woff):
        raise ValueError("not a WOFF 1.0 file")
    tables = []
    for i in range(count):
        tag, offset, packed, original, checksum = WOFF_ENTRY.unpack_from(
            woff, WOFF_HEADER.size + i * WOFF_ENTRY.size)
        data = woff[offset:offset + packed]
        if packed < original:
            data = zlib.decompress(data)
        if len(data) != original:
            raise ValueError("table %s has %d bytes, expected %d" % (tag, len(data), original))
        tables.append((tag, checksum, data))

    power = 1
    while power * 2 <= count:
        power *= 2
    search_range = power * 16
    header = SFNT_HEADER.pack(flavor, count, search_range, power.bit_length() - 1,
                              count * 16 - search_range)
    offset = SFNT_HEADER.size + count * SFNT_ENTRY.size
    directory, body = io.BytesIO(), io.BytesIO()
    for tag, checksum, data in tables:
        directory.write(SFNT_ENTRY.pack(tag, checksum, offset, len(data)))
        padded = data + b"\0" * (-len(data) % 4)
        body.write(padded)
        offset += len(padded)
    return header + directory.getvalue() + body.getvalue()


def npm_package(name, folder):
    subprocess.run(["npm", "pack", "--silent", "@fontsource/%s@%s" % (name, NPM_VERSION)],
                   cwd=folder, check=True, stdout=subprocess.DEVNULL)
    return tarfile.open(folder / ("fontsource-%s-%s.tgz" % (name, NPM_VERSION)))


def member(archive, path):
    return archive.extractfile("package/" + path).read()


def inter_package(folder):
    subprocess.run(["apt-get", "download", "%s=%s" % (INTER_PACKAGE, INTER_VERSION)],
                   cwd=folder, check=True, stdout=subprocess.DEVNULL)
    deb = next(folder.glob(INTER_PACKAGE + "_*.deb"))
    unpacked = folder / "inter"
    subprocess.run(["dpkg-deb", "-x", str(deb), str(unpacked)], check=True)
    return unpacked


def outputs(work):
    """Every file of the fonts folder but the note, by name."""
    files = {}
    for output, package, path, digest, licence in NPM_FACES:
        with npm_package(package, work) as archive:
            woff = checked(path, member(archive, path), digest)
            files[output] = woff_to_sfnt(woff)
            files[licence] = member(archive, "LICENSE")
    inter = inter_package(work)
    for output, path, digest in INTER_FACES:
        files[output] = checked(path, (inter / INTER_FOLDER / path).read_bytes(), digest)
    files[INTER_LICENCE[0]] = (inter / INTER_LICENCE[1]).read_bytes()
    return files


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    folder = pathlib.Path(rest[0] if rest else "resources/fonts")
    with tempfile.TemporaryDirectory() as work:
        files = outputs(pathlib.Path(work))
    if check:
        differing = [n for n, data in files.items()
                     if not (folder / n).is_file() or (folder / n).read_bytes() != data]
        for name in differing:
            print("%s differs from the tool's output" % (folder / name))
        return 1 if differing else 0
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (folder / name).write_bytes(data)
        print("%s  %s" % (sha256(data), name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
