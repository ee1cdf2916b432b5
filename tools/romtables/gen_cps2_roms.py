#!/usr/bin/env python3
"""Writes the ROM tables of the CPS2 sets.

Reads the published-dump data in ../shared/data/roms.tsv (beside the
checkout) and writes src/boards/cps/drivers/cps2_roms_gen.h, one constant
EmuRomInfo table per set. Each driver file's kinds and lengths, in load order,
are given below with its sets; the data file supplies the names and CRC-32s.

XOR tables are not part of the published dumps: a table without a name in the
data takes the name of the program ROM it belongs to (the XOR table k goes
with the program ROM k) with an "x" before the dot, "sfze.03b" giving
"sfzex.03b", and keeps CRC 0, so that it is found by name. The generator
refuses to write when a set's lengths or count disagree with the data file,
or when the sets of one file differ in their lengths.

    python3 tools/romtables/gen_cps2_roms.py [roms.tsv] [output]
"""
import os
import sys

import gen_cps1_roms
from romtables_common import read_rows

# Per driver file, named after its root set: the records in which its sets
# differ (every other record of a clone is the root set's, name and CRC-32,
# so that it is found in the root's archive), the kinds and lengths (kinds as
# for CPS1, plus X: an XOR table, essential like the program), and its sets.
FILES = [
    ("armwar", "0-4, 8", "2x512K X, 8x512K P, 4x4M G, 4x1M G, 2x128K S, 2x2M Q",
     ["armwar", "armwaru", "pgear", "pgearr1", "armwara"]),
    ("batcir", "0-7", "4x512K X, 7x512K P, 4x4M G, 2x128K S, 2x2M Q",
     ["batcirj", "batcira", "batcir"]),
    ("cscluba", "0-7", "4x512K X, 5x512K P, 4x2M G, 128K S, 2x2M Q",
     ["cscluba", "csclubj"]),
    ("ddsom", "0-9", "2x512K X, 8x512K P, 4x4M G, 4x2M G, 2x128K S, 2x2M Q",
     ["ddsom", "ddsomur1", "ddsomjr1", "ddsomj", "ddsoma", "ddsomu"]),
    ("dimahoo", "0-1", "512K X, 4x512K P, 4x4M G, 2x128K S, 2x4M Q",
     ["dimahoo", "gmahou"]),
    ("dstlk", "0-9", "2x512K X, 8x512K P, 4x4M G, 4x1M G, 2x128K S, 2x2M Q",
     ["vampj", "vampja", "vampjr1", "dstlk", "dstlku", "dstlkur1", "dstlka"]),
    ("ecofghtr", "0-7", "4x512K X, 4x512K P, 4x2M G, 4x1M G, 128K S, 2x2M Q",
     ["ecofghtr", "uecology"]),
    ("mshvsf", "0-4", "2x512K X, 8x512K P, 4x4M G, 4x4M G, 2x128K S, 2x4M Q",
     ["mshvsf", "mshvsfu1", "mshvsfj", "mshvsfj1", "mshvsfh", "mshvsfa", "mshvsfa1"]),
    ("megaman2", "0-3", "2x512K X, 3x512K P, 4x2M G, 2x128K S, 2x2M Q",
     ["megaman2", "rckman2j"]),
    ("ringdest", "0-6", "3x512K X, 6x512K P, 4x2M G, 4x2M G, 4x512K G, 2x128K S, 2x2M Q",
     ["ringdest", "smbomb", "smbombr1"]),
    ("19xx", "0-7", "4x512K X, 5x512K P, 4x512K G, 4x2M G, 128K S, 2x2M Q",
     ["19xx", "19xxh", "19xxj", "19xxjr1"]),
    ("avsp", "0-3", "2x512K X, 4x512K P, 4x2M G, 4x2M G, 128K S, 2x2M Q",
     ["avsp", "avspj", "avspu", "avspa"]),
    ("cybots", "0-3", "2x512K X, 8x512K P, 4x4M G, 4x4M G, 2x128K S, 2x2M Q",
     ["cybotsj", "cybots"]),
    ("ddtod", "0-7", "3x512K X, 5x512K P, 4x2M G, 4x1M G, 128K S, 2x2M Q",
     ["ddtod", "ddtodu", "ddtodur1", "ddtodj", "ddtoda", "ddtodh"]),
    ("gigawing", "0-4", "2x512K X, 3x512K P, 4x4M G, 128K S, 2x4M Q",
     ["gigawing", "gwingj"]),
    ("msh", "0-4", "2x512K X, 8x512K P, 4x4M G, 4x4M G, 2x128K S, 2x2M Q",
     ["msh", "mshh", "mshj", "msha"]),
    ("mvsc", "0-5", "2x512K X, 8x512K P, 4x4M G, 4x4M G, 2x128K S, 2x4M Q",
     ["mvsc", "mvscj", "mvscjr1", "mvsca", "mvsch"]),
    ("nwarr", "0-10", "3x512K X, 8x512K P, 4x4M G, 4x4M G, 2x128K S, 2x2M Q",
     ["nwarr", "nwarrh", "vhuntj", "vhuntjr1"]),
    ("qndream", "", "512K X, 4x512K P, 4x2M G, 128K S, 2x2M Q",
     ["qndream"]),
    ("sfa", "0-3", "512K X, 4x512K P, 4x2M G, 2x128K S, 2x2M Q",
     ["sfa", "sfar2", "sfar1", "sfau", "sfzj", "sfzjr1", "sfzjr2", "sfzh"]),
    ("sfa2", "0-7", "2x512K X, 6x512K P, 4x4M G, 4x1M G, 2x128K S, 2x2M Q",
     ["sfa2", "sfz2aj", "sfz2j", "sfz2a", "sfz2ah", "sfz2aa"]),
    ("sfa3", "0-9", "2x512K X, 8x512K P, 4x4M G, 4x4M G, 2x128K S, 2x4M Q",
     ["sfa3", "sfa3r1", "sfz3j", "sfz3jr1", "sfz3a"]),
    ("sgemf", "0-1", "512K X, 5x512K P, 4x4M G, 4x1M G, 2x128K S, 2x4M Q",
     ["sgemf", "pfghtj", "sgemfa", "sgemfh"]),
    ("spf2t", "0-1", "512K X, 2x512K P, 4x1M G, 2x128K S, 2x2M Q",
     ["spf2xj", "spf2t"]),
    ("ssf2", "0-9", "5x512K X, 5x512K P, 4x2M G, 4x1M G, 128K S, 8x512K Q",
     ["ssf2", "ssf2j", "ssf2jr1", "ssf2jr2", "ssf2tb", "ssf2ar1", "ssf2a", "ssf2tbj"]),
    ("ssf2t", "0-11", "6x512K X, 7x512K P, 4x2M G, 4x1M G, 4x1M G, 2x128K S, 2x2M Q",
     ["ssf2t", "ssf2ta", "ssf2tu", "ssf2xj"]),
    ("vhunt2", "", "2x512K X, 8x512K P, 4x4M G, 4x4M G, 2x128K S, 2x4M Q",
     ["vhunt2"]),
    ("vsav", "0-9", "2x512K X, 8x512K P, 4x4M G, 4x4M G, 2x128K S, 2x4M Q",
     ["vsav", "vsavj", "vsavu", "vsava", "vsavh"]),
    ("vsav2", "", "2x512K X, 8x512K P, 4x4M G, 4x4M G, 2x128K S, 2x4M Q",
     ["vsav2"]),
    ("xmcota", "0-9, 18-19", "2x512K X, 8x512K P, 4x4M G, 4x4M G, 2x128K S, 2x2M Q",
     ["xmcota", "xmcotau", "xmcotaj", "xmcotaj1", "xmcotajr", "xmcotah", "xmcotaa"]),
    ("xmvsf", "0-3", "2x512K X, 7x512K P, 4x4M G, 4x4M G, 2x128K S, 2x2M Q",
     ["xmvsf", "xmvsfu", "xmvsfj", "xmvsfa", "xmvsfh"]),
]


# ROMs of the set tables that the dump data does not have: the avsp family's
# second graphics quad, named as the dump names the ROMs of the same place
# (which are half as long there). They keep CRC 0 and are found by name.
UNNAMED = {
    ("avsp", 10): "avp.14m",
    ("avsp", 11): "avp.16m",
    ("avsp", 12): "avp.18m",
    ("avsp", 13): "avp.20m",
}


def table_name(short_name):
    return "kCps2Roms_" + short_name


def xor_name(program_name):
    stem, dot, ext = program_name.partition(".")
    return stem + "x" + dot + ext


def record_set(ranges):
    """The record indices of "0-4, 8"."""
    indices = set()
    for part in filter(None, ranges.split(", ")):
        first, _, last = part.partition("-")
        indices.update(range(int(first), int(last or first) + 1))
    return indices


def shared_rows(file_name, differs, short_name, rows, data):
    """A clone's rows with the records it shares taken from the root set."""
    if short_name == file_name:
        return rows
    root = data.get(file_name, [])
    own = record_set(differs)
    out = []
    for i, cols in enumerate(rows):
        if i in own or i >= len(root):
            out.append(cols)
            continue
        if cols[4] and root[i][4] and cols[4] != root[i][4]:
            print(f"{short_name} ROM {i}: CRC {cols[4]}, root {file_name} {root[i][4]}; the root's is kept", file=sys.stderr)
        out.append(root[i][:1] + [cols[1]] + root[i][2:])
    return out


def set_table(file_name, short_name, layout, rows):
    kinds = [part.split(" ")[-1] for part in layout.split(", ")]
    counts = [int(part.split("x")[0]) if "x" in part.split(" ")[0] else 1 for part in layout.split(", ")]
    roms = gen_cps1_roms.expand(layout.replace(" X", " P"))
    xors = counts[0] if kinds[0] == "X" else 0
    if len(rows) != len(roms):
        raise SystemExit(f"{short_name}: {len(rows)} ROMs in the data, {len(roms)} in the layout")
    out = [f"inline constexpr EmuRomInfo {table_name(short_name)}[] = {{"]
    for i, ((length, kind), cols) in enumerate(zip(roms, rows)):
        name, data_len, crc = cols[2], int(cols[3], 16), cols[4]
        if data_len != length:
            raise SystemExit(f"{short_name} ROM {cols[1]}: length {data_len:#x}, layout {length:#x}")
        if not name and (file_name, i) in UNNAMED:
            name = UNNAMED[(file_name, i)]
        if not name:
            if i >= xors:
                raise SystemExit(f"{short_name} ROM {cols[1]}: no name")
            name = xor_name(rows[xors + i][2])
        if len(name) >= 16:
            raise SystemExit(f"{short_name} ROM {cols[1]}: name {name!r} too long")
        crc_value = int(crc, 16) if crc else 0
        out.append(f'    {{"{name}", 0x{length:X}, 0x{crc_value:08X}, {gen_cps1_roms.KIND_NAMES[kind]}}},')
    out.append("};")
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "..", "shared", "data", "roms.tsv")
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "src", "boards", "cps", "drivers", "cps2_roms_gen.h")

    data = read_rows(source)
    out = [
        "// Generated by tools/romtables/gen_cps2_roms.py from the published-dump",
        "// data; do not edit. The ROM tables of the CPS2 sets, driver file by",
        "// driver file: name, length, CRC-32 (0 when not known) and kind, in load",
        "// order (XOR tables, program, graphics, sound program, samples).",
        "#pragma once",
        "",
        '#include "core/emu.h"',
        "",
    ]
    for file_name, differs, layout, sets in FILES:
        out.append(f"// The {file_name} file: {layout}")
        for short_name in sets:
            rows = shared_rows(file_name, differs, short_name, data.get(short_name, []), data)
            out += set_table(file_name, short_name, layout, rows)
        out.append("")
    names = [s for _, _, _, sets in FILES for s in sets]
    if len(set(names)) != len(names):
        raise SystemExit("a set is given twice")
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
