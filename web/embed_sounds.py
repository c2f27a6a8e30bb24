#!/usr/bin/env python3
"""Turns the native build's table of embedded sounds (which assembles the
WAVE files in with .incbin, which the WebAssembly assembler has no form
for) into one that holds the same bytes as string literals:

    embed_sounds.py NATIVE_WAVE_RESOURCES.cpp OUT.cpp
"""
import re
import sys


def literal(data):
    # Octal escapes of three digits never run into the next character.
    return "".join("\\%03o" % b for b in data)


def main():
    source, out = sys.argv[1], sys.argv[2]
    text = open(source, encoding="utf-8").read()
    files = dict(re.findall(r'\\n(zelbo_wave_\w+):\\n\.incbin \\"([^"\\]+)\\"', text))
    rows = re.findall(r'\{"([^"]+)", (zelbo_wave_\w+), (\d+)u\}', text)
    if not rows or len(rows) != len(files):
        sys.exit("embed_sounds.py: %s is not a table of embedded sounds" % source)
    lines = ["// Made by web/embed_sounds.py from %s: the game's sounds, embedded." % source,
             '#include "sound/wave_resources.h"', ""]
    for symbol, path in files.items():
        data = open(path, "rb").read()
        lines.append('alignas(4) static const char %s[] = "%s";' % (symbol, literal(data)))
    lines += ["", "const WaveResource wave_resources[] = {"]
    for name, symbol, size in rows:
        if len(open(files[symbol], "rb").read()) != int(size):
            sys.exit("embed_sounds.py: %s is not the size the table gives" % files[symbol])
        lines.append('    {"%s", reinterpret_cast<const u8*>(%s), %su},' % (name, symbol, size))
    lines += ["};", "const i32 wave_resource_count = %d;" % len(rows), ""]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
