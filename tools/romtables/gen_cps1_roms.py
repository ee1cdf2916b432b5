#!/usr/bin/env python3
"""Writes the ROM tables of the CPS1 and CPS Changer sets.

Reads the published-dump data in ../shared/data/roms.tsv (beside the
checkout) and writes src/boards/cps/drivers/cps1_roms_gen.h, one constant
EmuRomInfo table per set. Each set's kinds and lengths, in load order, are
given below; the data file supplies the names and CRC-32s (a ROM whose CRC is
not known keeps 0). The generator refuses to write when a set's lengths or
count disagree with the data file.

    python3 tools/romtables/gen_cps1_roms.py [--check] [roms.tsv] [output]

With --check nothing is written: the exit code is 0 when the output is
current, 1 when it differs and 77 when the data file is absent.
"""
import os
import re
import sys

# Kinds: P program (essential), G graphics, S sound program, O OKIM6295
# samples, Q QSound samples. K = 1024 bytes, M = 1024 K.
SETS = [
    ("1941", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("1941j", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("3wonders", "8x128K P, 8x512K G, 64K S, 2x128K O"),
    ("3wonderu", "8x128K P, 8x512K G, 64K S, 2x128K O"),
    ("wonder3", "8x128K P, 8x512K G, 64K S, 2x128K O"),
    ("captcomm", "2x512K P, 2x128K P, 8x512K G, 64K S, 2x128K O"),
    ("captcomu", "2x512K P, 2x128K P, 8x512K G, 64K S, 2x128K O"),
    ("captcomj", "2x512K P, 2x128K P, 8x512K G, 64K S, 2x128K O"),
    ("cawing", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("cawingj", "8x128K P, 16x128K G, 64K S, 2x128K O"),
    ("cawingb", "2x512K P, 4x512K G, 64K S, 2x128K O"),
    ("cworld2j", "8x128K P, 16x128K G, 64K S, 2x128K O"),
    ("dwj", "8x128K P, 32x128K G, 64K S, 2x128K O"),
    ("dw", "8x128K P, 32x128K G, 64K S, 2x128K O"),
    ("forgottn", "4x128K P, 512K P, 8x512K G, 64K S, 2x128K O"),
    ("lostwrld", "4x128K P, 512K P, 8x512K G, 64K S, 2x128K O"),
    ("knights", "2x512K P, 8x512K G, 64K S, 2x128K O"),
    ("knightsu", "2x512K P, 8x512K G, 64K S, 2x128K O"),
    ("knightsj", "4x128K P, 512K P, 8x512K G, 64K S, 2x128K O"),
    ("knightsh", "2x512K P, 8x512K G, 64K S, 2x128K O"),
    ("kod", "8x128K P, 8x512K G, 64K S, 2x128K O"),
    ("kodu", "8x128K P, 8x512K G, 64K S, 2x128K O"),
    ("kodj", "4x128K P, 512K P, 8x512K G, 64K S, 2x128K O"),
    ("kodb", "2x512K P, 8x512K G, 64K S, 2x128K O"),
    ("mercs", "4x128K P, 512K P, 4x512K G, 8x128K G, 64K S, 2x128K O"),
    ("mercsu", "4x128K P, 512K P, 4x512K G, 8x128K G, 64K S, 2x128K O"),
    ("mercsj", "4x128K P, 512K P, 4x512K G, 8x128K G, 64K S, 2x128K O"),
    ("msword", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("mswordj", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("mswordu", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("mtwins", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("chikij", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("dino", "3x512K P, 8x512K G, 128K S, 4x512K Q"),
    ("dinoj", "3x512K P, 8x512K G, 128K S, 4x512K Q"),
    ("dinou", "3x512K P, 8x512K G, 128K S, 4x512K Q"),
    ("dinoh", "4x512K P, 8x512K G, 128K S, 4x512K Q"),
    ("kl2d", "2x1M P, 2x2M G, 128K S, 4x512K Q"),
    ("punisher", "8x128K P, 512K P, 8x512K G, 128K S, 4x512K Q"),
    ("punishru", "8x128K P, 512K P, 8x512K G, 128K S, 4x512K Q"),
    ("punishrj", "3x512K P, 8x512K G, 128K S, 4x512K Q"),
    ("slammast", "512K P, 4x128K P, 2x512K P, 12x512K G, 128K S, 8x512K Q"),
    ("slammasu", "512K P, 4x128K P, 2x512K P, 12x512K G, 128K S, 8x512K Q"),
    ("mbomberj", "512K P, 4x128K P, 2x512K P, 12x512K G, 128K S, 8x512K Q"),
    ("mbombrd", "8x128K P, 2x512K P, 12x512K G, 128K S, 8x512K Q"),
    ("mbombrdj", "8x128K P, 2x512K P, 12x512K G, 128K S, 8x512K Q"),
    ("wof", "2x512K P, 8x512K G, 128K S, 4x512K Q"),
    ("wofa", "2x512K P, 8x512K G, 128K S, 4x512K Q"),
    ("wofu", "2x512K P, 8x512K G, 128K S, 4x512K Q"),
    ("wofj", "2x512K P, 8x512K G, 128K S, 4x512K Q"),
    ("wofh", "1M P, 2x2M G, 128K S, 4x512K Q"),
    ("sf2", "8x128K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2ua", "8x128K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2ub", "8x128K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2ud", "8x128K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2ue", "8x128K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2uf", "8x128K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2ui", "8x128K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2j", "8x128K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2ja", "8x128K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2jc", "8x128K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2ce", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2cej", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2ceua", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2ceub", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2accp2", "2x512K P, 256K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2rb", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2rb2", "8x128K P, 512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2red", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2v004", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2t", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2tj", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2yyc", "2x512K P, 2x128K P, 12x512K G, 64K S, 2x128K O"),
    ("kouryu", "2x512K P, 2x128K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2m-4", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2m-5", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2m-6", "3x512K P, 12x512K G, 64K S, 2x128K O"),
    ("sf2m-7", "4x256K P, 512K P, 12x512K G, 64K S, 2x128K O"),
    ("nemo", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("nemoj", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("pang3", "2x512K P, 2x2M G, 32K S, 2x128K O"),
    ("pang3j", "2x512K P, 2x2M G, 32K S, 2x128K O"),
    ("pnickj", "2x128K P, 16x128K G, 64K S, 2x128K O"),
    ("qad", "4x128K P, 8x128K G, 64K S, 2x128K O"),
    ("qadj", "2x512K P, 4x512K G, 64K S, 2x128K O"),
    ("qtono2", "8x128K P, 8x512K G, 32K S, 2x128K O"),
    ("unsquad", "4x128K P, 512K P, 4x512K G, 64K S, 128K O"),
    ("area88", "4x128K P, 512K P, 4x512K G, 64K S, 128K O"),
    ("varth", "8x128K P, 4x512K G, 64K S, 2x128K O"),
    ("varthj", "8x128K P, 4x512K G, 64K S, 2x128K O"),
    ("varthu", "512K P, 4x128K P, 4x512K G, 64K S, 2x128K O"),
    ("willow", "4x128K P, 512K P, 4x512K G, 8x128K G, 64K S, 2x128K O"),
    ("willowj", "4x128K P, 512K P, 4x512K G, 8x128K G, 64K S, 2x128K O"),
    ("ffight", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("ffightu", "4x128K P, 512K P, 4x512K G, 64K S, 2x128K O"),
    ("ffightj", "4x128K P, 512K P, 16x128K G, 64K S, 2x128K O"),
    ("ghouls", "4x128K P, 512K P, 4x512K G, 16x64K G, 64K S"),
    ("ghoulsu", "4x128K P, 512K P, 4x512K G, 16x64K G, 64K S"),
    ("daimakai", "4x128K P, 512K P, 4x512K G, 16x64K G, 64K S"),
    ("megaman", "3x512K P, 16x512K G, 128K S, 2x128K O"),
    ("rockmanj", "3x512K P, 16x512K G, 128K S, 2x128K O"),
    ("strider", "4x128K P, 512K P, 8x512K G, 64K S, 2x128K O"),
    ("striderj", "2x512K P, 8x512K G, 64K S, 2x128K O"),
    ("stridrja", "4x128K P, 512K P, 8x512K G, 64K S, 2x128K O"),
    ("sfzch", "4x512K P, 16x512K G, 64K S, 2x128K O"),
]

KIND_BITS = {"P": 0x10, "G": 0x01, "S": 0x02, "O": 0x02, "Q": 0x02}
KIND_NAMES = {0x10: "EmuRomEssential", 0x01: "EmuRomGraphics", 0x02: "EmuRomSound"}


def expand(layout):
    roms = []
    for part in layout.split(", "):
        m = re.fullmatch(r"(?:(\d+)x)?(\d+)([KM]) ([PGSOQ])", part)
        if not m:
            raise SystemExit(f"bad layout part {part!r}")
        count = int(m.group(1) or 1)
        length = int(m.group(2)) * (1024 if m.group(3) == "K" else 1 << 20)
        roms += [(length, KIND_BITS[m.group(4)])] * count
    return roms


def table_name(short_name):
    return "kCpsRoms_" + short_name.replace("-", "_")


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    source = args[0] if len(args) > 0 else os.path.join(root, "..", "shared", "data", "roms.tsv")
    output = args[1] if len(args) > 1 else os.path.join(root, "src", "boards", "cps", "drivers", "cps1_roms_gen.h")
    if check and not os.path.exists(source):
        print(f"{source} is absent: nothing to compare")
        sys.exit(77)

    data = {}
    with open(source, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.rstrip("\n").split("\t")
            data.setdefault(cols[0], []).append(cols)

    out = [
        "// Generated by tools/romtables/gen_cps1_roms.py from the published-dump",
        "// data; do not edit. The ROM tables of the CPS1 and CPS Changer sets:",
        "// name, length, CRC-32 (0 when not known) and kind, in load order.",
        "#pragma once",
        "",
        '#include "core/emu.h"',
        "",
    ]
    for short_name, layout in SETS:
        roms = expand(layout)
        rows = sorted(data.get(short_name, []), key=lambda c: int(c[1]))
        if len(rows) != len(roms):
            raise SystemExit(f"{short_name}: {len(rows)} ROMs in the data, {len(roms)} in the layout")
        out.append(f"inline constexpr EmuRomInfo {table_name(short_name)}[] = {{")
        for (length, kind), cols in zip(roms, rows):
            name, data_len, crc = cols[2], int(cols[3], 16), cols[4]
            if not name:
                # No source names this ROM: a stand-in name, found by CRC-32
                # when that is known and otherwise by this name.
                name = f"{short_name}_{int(cols[1]):02d}.bin"
            if data_len != length:
                raise SystemExit(f"{short_name} ROM {cols[1]}: length {data_len:#x}, layout {length:#x}")
            if len(name) >= 16:
                raise SystemExit(f"{short_name} ROM {cols[1]}: name {name!r} too long")
            crc_value = int(crc, 16) if crc else 0
            out.append(f'    {{"{name}", 0x{length:X}, 0x{crc_value:08X}, {KIND_NAMES[kind]}}},')
        out.append("};")
    out.append("")
    text = "\n".join(out)
    if check:
        with open(output, encoding="utf-8") as f:
            current = f.read() == text
        print(f"{output} is {'current' if current else 'out of date: run ' + sys.argv[0]}")
        sys.exit(0 if current else 1)
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
