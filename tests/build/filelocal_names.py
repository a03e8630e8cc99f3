#!/usr/bin/env python3
"""Every library builds in batches of source files (unity builds), so a
file-local name - one declared in an anonymous namespace, or a `static`
function or variable at namespace scope - shares its batch with the other
files of its library. Two files that use one name then either fail to build
in one batch, or, worse, their two functions silently become one overload
set there. Whatever the batch size, the program must be the same: this check
fails when two files of one library (one folder) declare the same file-local
name.

Usage: filelocal_names.py SOURCE_DIR FOLDER...
(each FOLDER relative to SOURCE_DIR: one library's, one test program's or one
tool's files)
"""

import os
import re
import sys

TOKEN = re.compile(
    r'R"(?P<delim>[^(\s]*)\((?:.|\n)*?\)(?P=delim)"'  # raw string
    r'|"(?:\\.|[^"\\\n])*"'  # string
    r"|'(?:\\.|[^'\\\n])*'"  # character
    r"|//[^\n]*|/\*(?:.|\n)*?\*/"  # comments
    r"|^[ \t]*#(?:\\\n|[^\n])*"  # preprocessor lines
    r"|[A-Za-z_][A-Za-z0-9_]*|::|->|[{}()\[\];=<>,~]|\S",
    re.MULTILINE,
)
KEYWORDS = {
    "const", "constexpr", "consteval", "constinit", "static", "inline", "unsigned", "signed",
    "int", "char", "bool", "void", "double", "float", "long", "short", "auto", "volatile",
    "operator", "template", "typename", "struct", "class", "enum", "union", "using", "namespace",
    "noexcept", "override", "final", "thread_local", "extern", "mutable", "explicit", "decltype",
    "return", "if", "for", "while", "switch", "sizeof", "alignas", "friend", "virtual", "typedef",
}


def tokens(text):
    out = []
    for m in TOKEN.finditer(text):
        t = m.group(0)
        if t.startswith(("//", "/*", "#")) or t.lstrip().startswith("#"):
            continue
        out.append(t)
    return out


def skip_group(toks, i, open_, close):
    """Index just past the group opened at toks[i]."""
    depth = 0
    while i < len(toks):
        if toks[i] == open_:
            depth += 1
        elif toks[i] == close:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def skip_template_args(toks, i):
    """Index just past the '<...>' at toks[i] (parentheses guard their '<' and '>')."""
    depth = 0
    while i < len(toks):
        t = toks[i]
        if t == "(":
            i = skip_group(toks, i, "(", ")")
            continue
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def has_initializer(stmt):
    """Whether a declaration has an '=' of its own (not one of a default argument)."""
    depth = 0
    for t in stmt:
        if t in ("(", "["):
            depth += 1
        elif t in (")", "]"):
            depth -= 1
        elif t == "=" and depth == 0:
            return True
    return False


def declared_name(stmt):
    """The name a namespace-scope declaration declares, or None."""
    i = 0
    while i < len(stmt) and stmt[i] == "template":
        i = skip_template_args(stmt, i + 1)
    stmt = stmt[i:]
    if not stmt:
        return None
    if stmt[0] in ("class", "struct", "union", "enum"):
        rest = [t for t in stmt[1:] if t not in ("class", "struct", "final")]
        for t in rest:
            if t in ("{", ":", ";"):
                break
            if re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS and t != "alignas":
                return t
        return None
    if stmt[0] == "using":
        if len(stmt) > 2 and stmt[2] == "=":
            return stmt[1]
        return None  # a using-declaration or -directive names nothing new
    if stmt[0] in ("namespace", "extern", "static_assert", "typedef", "friend"):
        return None
    # A function: the name before the first '(' outside template arguments;
    # a variable: the name before its '=', '{' or ';'.
    last = None
    j = 0
    while j < len(stmt):
        t = stmt[j]
        if t == "<" and last is not None:
            j = skip_template_args(stmt, j)
            continue
        if t == "operator":
            return None
        if t in ("(", "=", "{", ";", "["):
            return last
        if re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS:
            last = t
        elif t == "::":
            last = None  # a qualified name belongs to another scope
        j += 1
    return last


# Macro calls that stand where declarations do (a test's TEST_F(...) { }, with
# no type before the name) and the printer hooks that GoogleTest finds by
# overload are no names of a file.
def counts(name, stmt):
    macro_call = len(stmt) > 1 and stmt[0] == name and stmt[1] == "("
    return not macro_call and name != "PrintTo"


def file_local_names(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        toks = tokens(f.read())
    names = set()
    # Walk the file's scopes: a stack of ('anon' | 'ns' | 'other').
    stack = []
    stmt = []
    i = 0
    while i < len(toks):
        t = toks[i]
        inside_namespaces = all(k in ("ns", "anon") for k in stack)
        anon = "anon" in stack and inside_namespaces
        if t == "namespace" and inside_namespaces and not stmt:
            j = i + 1
            while j < len(toks) and toks[j] not in ("{", ";", "="):
                j += 1
            if j < len(toks) and toks[j] == "{":
                stack.append("anon" if j == i + 1 else "ns")
                i = j + 1
                continue
        if t == "{":
            if inside_namespaces:
                name = declared_name(stmt)
                if name and counts(name, stmt) and (anon or "static" in stmt[:3]):
                    names.add(name)
                # The body of a class, function or initializer: skip it whole.
                i = skip_group(toks, i, "{", "}")
                if stmt and stmt[0] in ("class", "struct", "union", "enum") or (
                    stmt and stmt[0] == "template" and any(
                        s in ("class", "struct") for s in stmt)):
                    stmt = stmt + ["{"]  # a declaration goes on until its ';'
                    continue
                if has_initializer(stmt):
                    stmt = stmt + ["{"]
                    continue
                stmt = []
                continue
            stack.append("other")
            i += 1
            continue
        if t == "}":
            if stack:
                stack.pop()
            stmt = []
            i += 1
            continue
        if t == ";":
            if inside_namespaces and stmt and "{" not in stmt:
                name = declared_name(stmt)
                if name and counts(name, stmt) and (anon or stmt[0] == "static"):
                    names.add(name)
            stmt = []
            i += 1
            continue
        if t == "(" and inside_namespaces:
            j = skip_group(toks, i, "(", ")")
            stmt.extend(toks[i:j])
            i = j
            continue
        stmt.append(t)
        i += 1
    return names


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, folders = argv[1], argv[2:]
    clashes = 0
    for folder in folders:
        owners = {}
        root = os.path.join(source_dir, folder)
        for base, _, files in os.walk(root):
            for name in sorted(files):
                if not name.endswith(".cpp") or name == "main.cpp":
                    continue
                path = os.path.join(base, name)
                for local in file_local_names(path):
                    owners.setdefault(local, []).append(os.path.relpath(path, source_dir))
        for local, paths in sorted(owners.items()):
            if len(paths) > 1:
                clashes += 1
                print(f"{folder}: file-local name '{local}' in {', '.join(sorted(paths))}")
    if clashes:
        print(f"{clashes} file-local name(s) shared within a library; "
              "give each file's own helpers names no other file of its folder uses")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
