"""Helpers shared by the ROM-table generators."""


def read_roms(path):
    """The rows of roms.tsv by set, each a list of columns, in load order."""
    data = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.rstrip("\n").split("\t")
            data.setdefault(cols[0], []).append(cols)
    for rows in data.values():
        rows.sort(key=lambda c: int(c[1]))
    return data
