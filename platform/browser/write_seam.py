#!/usr/bin/env python3
"""Writes the page's seam.js: the constants the page's JavaScript shares with the game's
program, from their one C++ definition.

Usage: write_seam.py OUTPUT FLAT HEADER...

In each header, every `namespace X { ... }` gives its `constexpr <type> name = <expr>;` and
`constexpr std::array<...> name{<expr>, ...};` as `export const X = Object.freeze({...})`, in
the order the headers name them; the namespace FLAT gives its constants as plain exports.
An expression may use numbers, + - * / % and parentheses, and the constants written before
it (`X::name`, or a plain name of FLAT). Anything else JavaScript would read otherwise, or
not at all, stops the build.
"""

import re
import sys

TOKEN = re.compile(
    r"\s+|(?P<number>0x[0-9A-Fa-f]+|\d+(?:\.\d*)?(?:[eE][-+]?\d+)?)(?![\w'.])"
    r"|(?P<name>[A-Za-z_]\w*(?:::[A-Za-z_]\w*)?)(?![\w'])|(?P<operator>[-+*/%()])"
)
SCALAR = re.compile(r"constexpr\s+[\w:<>]+\s+(\w+)\s*=\s*(.+)", re.S)
ARRAY = re.compile(r"constexpr\s+std::array<[^;{}]+>\s+(\w+)\s*\{(.*)\}", re.S)


class Untranslatable(Exception):
    pass


def Translate(expression, known, flat):
    """The expression in JavaScript. Division must be a double's: JavaScript has no integer
    division, so each / needs a floating number in the product before it."""
    out, pos = [], 0
    floating = [False]  # per parenthesis depth: a floating number in the product so far
    while pos < len(expression):
        token = TOKEN.match(expression, pos)
        if not token:
            raise Untranslatable(f"cannot read {expression[pos:]!r}")
        pos = token.end()
        if token["number"]:
            number = token["number"]
            floating[-1] |= not number.startswith("0x") and any(c in number for c in ".eE")
            out.append(number)
        elif token["name"]:
            name = token["name"]
            if name not in known:
                raise Untranslatable(f"{name} is no constant written before it")
            space, _, own = name.rpartition("::")
            out.append(own if space in ("", flat) else f"{space}.{own}")
        elif token["operator"]:
            operator = token["operator"]
            if operator == "(":
                floating.append(False)
            elif operator == ")":
                inner = floating.pop()
                floating[-1] |= inner
            elif operator in "+-":
                floating[-1] = False
            elif operator == "/" and not floating[-1]:
                raise Untranslatable(f"integer division in {expression!r}")
            out.append(operator)
    return " ".join(out).replace("( ", "(").replace(" )", ")")


def Namespaces(text):
    """Each namespace's name and body, comments removed."""
    text = re.sub(r"//[^\n]*", "", text)
    for found in re.finditer(r"namespace\s+(\w+)\s*\{", text):
        depth, end = 1, found.end()
        while depth:
            end += 1
            depth += {"{": 1, "}": -1}.get(text[end - 1], 0)
        yield found[1], text[found.end() : end - 1]


def Constants(body, namespace, known, flat):
    if re.search(r"\bnamespace\b", body):
        raise Untranslatable("a namespace inside it")
    for statement in body.split(";"):
        statement = statement.strip()
        if "constexpr" not in statement:
            continue
        if array := ARRAY.fullmatch(statement):
            name = array[1]
            items = [item for item in array[2].split(",") if item.strip()]
            value = "Object.freeze([" + ", ".join(Translate(i, known, flat) for i in items) + "])"
        elif scalar := SCALAR.fullmatch(statement):
            name, value = scalar[1], Translate(scalar[2], known, flat)
        else:
            raise Untranslatable(f"cannot read {statement!r}")
        known.add(f"{namespace}::{name}")
        if namespace == flat:
            known.add(name)
        yield name, value


def main(output, flat, headers):
    known, exported = set(), set()
    lines = [
        "// The constants the page shares with the game's program, written by the build from",
        "// their C++ definitions in:",
    ] + [f"//   {header}" for header in headers]
    for header in headers:
        with open(header, encoding="utf-8") as file:
            text = file.read()
        for namespace, body in Namespaces(text):
            try:
                constants = list(Constants(body, namespace, known, flat))
            except Untranslatable as fault:
                sys.exit(f"{header}: namespace {namespace}: {fault}")
            if namespace == flat:
                lines += [f"export const {name} = {value};" for name, value in constants]
            elif constants:
                if namespace in exported:
                    sys.exit(f"{header}: namespace {namespace} is written in two places")
                exported.add(namespace)
                lines.append(f"export const {namespace} = Object.freeze({{")
                lines += [f"  {name}: {value}," for name, value in constants]
                lines.append("});")
    with open(output, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
