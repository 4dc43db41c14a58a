#!/usr/bin/env python3
"""Compiles the Windows resource script with the MinGW cross resource compiler and
reads the compiled resources back, field by field: the French version record, with
its accented texts decoded from UTF-16LE, and the 16, 32, 48 and 256 pixel icons."""

import argparse
import shutil
import struct
import subprocess
import sys
from pathlib import Path

WINDRES = "x86_64-w64-mingw32-windres"
RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
FRENCH_FRANCE = 0x040C
UNICODE_CODE_PAGE = 0x04B0
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Title bars, the taskbar and lists use 16 and 32; Explorer's large views 48 and 256.
ICON_SIDES = (16, 32, 48, 256)


class CheckFailed(Exception):
    pass


def align4(position):
    return (position + 3) & ~3


def read_text(data, position):
    """A NUL-terminated UTF-16LE text, and the position after its NUL."""
    end = position
    while data[end:end + 2] != b"\0\0":
        if end + 2 > len(data):
            raise CheckFailed("a text runs past the end of its resource")
        end += 2
    return data[position:end].decode("utf-16-le"), end + 2


def read_name(data, position):
    """A resource type or name: a number after 0xFFFF, or a text."""
    if data[position:position + 2] == b"\xff\xff":
        return struct.unpack_from("<H", data, position + 2)[0], position + 4
    return read_text(data, position)


def read_resources(data):
    """Every resource of a .res file, as {(type, name): (language, bytes)}."""
    resources = {}
    position = 0
    while position + 8 <= len(data):
        size, header_size = struct.unpack_from("<II", data, position)
        kind, after = read_name(data, position + 8)
        name, after = read_name(data, after)
        language = struct.unpack_from("<IHH", data, align4(after))[2]
        body = data[position + header_size:position + header_size + size]
        if size:  # the file opens with an empty resource that only marks the format
            resources[(kind, name)] = (language, body)
        position = align4(position + header_size + size)
    return resources


def read_version_node(data, position=0):
    """One node of a version record: (key, value, children), where value is a text
    for text nodes and bytes otherwise."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, position)
    end = position + length
    if length < 6 or end > len(data):
        raise CheckFailed(f"a node of the version record has the impossible length {length}")
    key, after = read_text(data, position + 6)
    after = align4(after)
    if not value_length:
        value = ""
    elif is_text:
        # Resource compilers count this length in characters or in bytes: read up to
        # the NUL instead.
        value, after = read_text(data, after)
    else:
        value, after = data[after:after + value_length], after + value_length
    children = []
    after = align4(after)
    while after < end:
        child = read_version_node(data, after)
        children.append(child)
        after = align4(after + struct.unpack_from("<H", data, after)[0])
    return key, value, children


def child(node, key):
    matches = [c for c in node[2] if c[0] == key]
    if len(matches) != 1:
        raise CheckFailed(f"{node[0]} has {len(matches)} {key} blocks instead of one: "
                          f"{[c[0] for c in node[2]]}")
    return matches[0]


def check_version(resources, version, comments, problems):
    records = [r for (k, _), r in resources.items() if k == RT_VERSION]
    if len(records) != 1:
        raise CheckFailed(f"{len(records)} version records instead of one")
    language, body = records[0]
    if language != FRENCH_FRANCE:
        problems.append(f"the version record is in language {language:#06x}, not {FRENCH_FRANCE:#06x}")

    root = read_version_node(body)
    if root[0] != "VS_VERSION_INFO":
        raise CheckFailed(f"the version record opens with {root[0]!r}")
    fixed = struct.unpack_from("<13I", root[1])
    if fixed[0] != FIXED_FILE_INFO_SIGNATURE:
        raise CheckFailed("the fixed part of the version record has a wrong signature")
    numbers = tuple(int(n) for n in version.split(".")) + (0,)
    for label, ms, ls in (("FILEVERSION", fixed[2], fixed[3]), ("PRODUCTVERSION", fixed[4], fixed[5])):
        found = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        if found != numbers:
            problems.append(f"{label} is {found}, not {numbers}")

    tables = child(root, "StringFileInfo")[2]
    block = f"{FRENCH_FRANCE:04X}{UNICODE_CODE_PAGE:04X}"
    if [t[0] for t in tables] != [block]:
        raise CheckFailed(f"the string blocks are {[t[0] for t in tables]}, not [{block!r}]")
    strings = {key: value for key, value, _ in tables[0][2]}
    # The texts give the version as major.minor, the minor in two digits: 1.00.
    shown_version = f"{numbers[0]}.{numbers[1]:02d}"
    expected = {
        "ProductName": "Velmora",
        "InternalName": "Velmora",
        "OriginalFilename": "Velmora.exe",
        "FileVersion": shown_version,
        "ProductVersion": shown_version,
        "FileDescription": "Exécutable Windows",
        "Comments": comments,
    }
    for key, value in expected.items():
        if strings.get(key) != value:
            problems.append(f"{block}/{key} is {strings.get(key)!r}, not {value!r}")

    translation = child(child(root, "VarFileInfo"), "Translation")[1]
    if translation != struct.pack("<HH", FRENCH_FRANCE, UNICODE_CODE_PAGE):
        problems.append(f"Translation is {translation.hex()}, not {block}")


def check_icon(resources, problems):
    groups = [r for (k, _), r in resources.items() if k == RT_GROUP_ICON]
    if len(groups) != 1:
        raise CheckFailed(f"{len(groups)} icons instead of one")
    body = groups[0][1]
    count = struct.unpack_from("<HHH", body)[2]
    sizes = []
    for index in range(count):
        width, height, _, _, _, _, _, image_id = struct.unpack_from("<BBBBHHIH", body, 6 + 14 * index)
        image = resources.get((RT_ICON, image_id), (None, b""))[1]
        if not image.startswith(PNG_SIGNATURE):
            problems.append(f"the icon image {image_id} is missing or not a PNG")
            continue
        found = struct.unpack_from(">II", image, 16)
        if found != (width or 256, height or 256):
            problems.append(f"the icon image {image_id} is {found}, its entry says {(width, height)}")
        sizes.append(found)
    expected = [(side, side) for side in ICON_SIDES]
    if sorted(sizes) != expected:
        problems.append(f"the icon holds the sizes {sorted(sizes)}, not {expected}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--rc", type=Path, required=True, help="the resource script")
    parser.add_argument("--icon-dir", type=Path, required=True, help="where velmora.ico is made")
    parser.add_argument("--version-dir", type=Path, required=True,
                        help="where the build generates velmora_version.h")
    parser.add_argument("--preprocessor", required=True, help="a C compiler driver that preprocesses with -E")
    parser.add_argument("--work-dir", type=Path, required=True, help="emptied, then receives the compiled resources")
    parser.add_argument("--version", required=True, help="the project version, such as 1.0.0")
    parser.add_argument("--comments", required=True, help="the project description")
    arguments = parser.parse_args()

    windres = shutil.which(WINDRES)
    if windres is None:
        raise CheckFailed(f"{WINDRES} is missing: install the Debian package binutils-mingw-w64-x86-64")
    if not (arguments.icon_dir / "velmora.ico").is_file():
        raise CheckFailed(f"{arguments.icon_dir / 'velmora.ico'} is missing: build the project first")

    shutil.rmtree(arguments.work_dir, ignore_errors=True)
    arguments.work_dir.mkdir(parents=True)
    compiled = arguments.work_dir / "velmora.res"
    # The cross compiler that windres calls by default is not needed: any C
    # preprocessor does for a script that includes no Windows header.
    command = [windres, f"--preprocessor={arguments.preprocessor}",
               "--preprocessor-arg=-E", "--preprocessor-arg=-xc", "--preprocessor-arg=-DRC_INVOKED",
               "-I", str(arguments.icon_dir), "-I", str(arguments.version_dir),
               "-O", "res", str(arguments.rc), str(compiled)]
    print(" ".join(command))
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise CheckFailed(f"{WINDRES} failed with status {result.returncode}:\n{result.stdout}{result.stderr}")

    resources = read_resources(compiled.read_bytes())
    problems = []
    check_version(resources, arguments.version, arguments.comments, problems)
    check_icon(resources, problems)
    if problems:
        raise CheckFailed("\n".join(problems))
    print(f"{compiled}: version record and icon as expected")


if __name__ == "__main__":
    try:
        main()
    except CheckFailed as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    except (struct.error, UnicodeDecodeError) as failure:
        print(f"FAIL: the compiled resources are malformed: {failure}", file=sys.stderr)
        sys.exit(1)
