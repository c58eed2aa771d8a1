#!/usr/bin/env python3
"""Fails when the project's own includes form a cycle between units.

A unit is a source file and the header of the same name beside it (room.cpp with room.hpp):
a unit that includes another's header depends on it, and no chain of such dependencies may
come back to where it started."""
import pathlib
import re
import sys

FOLDERS = ("console", "game", "platform", "harness")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def unit_of(path):
    return str(path.with_suffix(""))


def graph(root):
    edges = {}
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".hpp"):
                continue
            rel = path.relative_to(root)
            unit = unit_of(rel)
            targets = edges.setdefault(unit, set())
            for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
                target = unit_of(pathlib.Path(name))
                if target != unit and (root / name).exists():
                    targets.add(target)
    return edges


def find_cycle(edges):
    state = {}
    for start in sorted(edges):
        if start in state:
            continue
        stack = [(start, iter(sorted(edges.get(start, ()))))]
        path = [start]
        state[start] = "open"
        while stack:
            unit, children = stack[-1]
            child = next(children, None)
            if child is None:
                stack.pop()
                path.pop()
                state[unit] = "done"
            elif state.get(child) == "open":
                return path[path.index(child):] + [child]
            elif child not in state:
                state[child] = "open"
                path.append(child)
                stack.append((child, iter(sorted(edges.get(child, ())))))
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    cycle = find_cycle(graph(root))
    if cycle:
        print("include cycle: " + " -> ".join(cycle))
        return 1
    print("includes: no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
