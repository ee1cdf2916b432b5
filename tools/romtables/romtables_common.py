"""Functions the ROM-table generators share beside those of gen_cps1_roms.py."""


def read_rows(source):
    """The data file's rows by set, each set's rows in load order."""
    data = {}
    with open(source, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.rstrip("\n").split("\t")
            data.setdefault(cols[0], []).append(cols)
    return {name: sorted(rows, key=lambda c: int(c[1])) for name, rows in data.items()}


def table_lines(table, short_name, roms, rows, kind_names):
    """One constant EmuRomInfo table; refuses rows that disagree with the layout."""
    if len(rows) != len(roms):
        raise SystemExit(f"{short_name}: {len(rows)} ROMs in the data, {len(roms)} in the layout")
    out = [f"inline constexpr EmuRomInfo {table}[] = {{"]
    for (length, kind), cols in zip(roms, rows):
        name, data_len, crc = cols[2], int(cols[3], 16), cols[4]
        if data_len != length:
            raise SystemExit(f"{short_name} ROM {cols[1]}: length {data_len:#x}, layout {length:#x}")
        if len(name) >= 16:
            raise SystemExit(f"{short_name} ROM {cols[1]}: name {name!r} too long")
        crc_value = int(crc, 16) if crc else 0
        out.append(f'    {{"{name}", 0x{length:X}, 0x{crc_value:08X}, {kind_names[kind]}}},')
    out.append("};")
    return out
