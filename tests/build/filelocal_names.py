#!/usr/bin/env python3
"""Every library, test program and tool builds in batches of source files
(unity builds): the files of a batch are compiled as one translation unit.
Whatever the batch size, the program must be the same. This check reads each
target's files token by token (it is no C++ parser: it sees declarations at
namespace scope) and fails where one file of
a target could change what another means, or whether it builds, in a batch:

 1. a name that a source file keeps to itself - a name declared in an
    anonymous namespace, a `static` function or variable at namespace scope
    (also after attributes or a template head), a `const` or `constexpr`
    variable at namespace scope that is not `extern` or `inline`, an
    enumerator of an unscoped enum at namespace scope (also of a
    `typedef enum`) - is also declared at namespace scope by another source
    file of the target, or by a header of the project that the target's
    files include (directly or through other headers). Every name of a
    declaration counts (`static int a = 1, helper = 2;`, the names after a
    class or enum body, the name of a pointer to a function), and so do the
    names inside `extern "C" { }` and inline namespaces. In a batch, two
    such functions would silently become one overload set, and a name could
    hide or meet another;
 2. a name that a source file brings in with a using-declaration at
    namespace scope is declared by such a file or header in another
    namespace than the one it names (both would stay visible for the files
    after it);
 3. a `using namespace` stands at namespace scope in a header, or in a source
    file of a target of several source files: it would stay open for every
    file after it in the batch, in that namespace and in its later
    reopenings. A test program's `prelude.h`, which the build puts before
    each of its files, is where its files' namespaces are opened;
 4. a source file may leave a macro `#define`d at its end: a definition
    counts unless an `#undef` is reached whenever the definition is (outside
    every `#if`, or in the definition's branch or one around it). Only the
    conditions `0` and `1` are read: what stands under `#if 0` (or after the
    branch of an `#if 1`) defines and takes back nothing; under any other
    condition a definition counts as made and an `#undef` as maybe not
    reached. Directives count also when written with comments inside or with
    `%:` for `#`.

Names are compared without their namespaces, so the check may refuse two names
that could stand side by side; give each file's own helpers names no other file
of its target or header it reaches uses. The declarations of every branch of an
`#if` are read, also of an `#if 0`. Operators, the names of structured bindings,
names that a macro makes and the names of Qt and the standard library are not
looked at.

Usage: filelocal_names.py SOURCE_DIR TARGET...
(each TARGET one library's, test program's or tool's folder relative to
SOURCE_DIR, followed by ',' and each further file its files are built with,
or by ',!' and a file of the folder that is none of the target's, e.g.
tools/bench_ui,core/main.cpp or core,!core/main.cpp)
"""

import os
import re
import sys

TOKEN = re.compile(
    r'R"(?P<delim>[^(\s]*)\((?:.|\n)*?\)(?P=delim)"'  # raw string
    r'|"(?:\\.|[^"\\\n])*"'  # string
    r"|'(?:\\.|[^'\\\n])*'"  # character
    r"|//[^\n]*|/\*(?:.|\n)*?\*/"  # comments
    # preprocessor lines ('#' or the digraph '%:', comments and joined lines
    # inside)
    r"|^[ \t]*(?:#|%:)(?:\\\n|/\*(?:.|\n)*?\*/|[^\n])*"
    r"|[A-Za-z_][A-Za-z0-9_]*|::|->|[{}()\[\];=<>,~*&]|\S",
    re.MULTILINE,
)
DIRECTIVE = re.compile(r"(?:#|%:)[ \t]*([a-z_]+)\b[ \t]*(.*)", re.DOTALL)
DIRECTIVE_COMMENT = re.compile(r"/\*(?:.|\n)*?\*/|//.*")
MACRO_NAME = re.compile(r"[A-Za-z_]\w*")
IDENTIFIER = re.compile(r"[A-Za-z_]\w*$")
KEYWORDS = {
    "const", "constexpr", "consteval", "constinit", "static", "inline", "unsigned", "signed",
    "int", "char", "bool", "void", "double", "float", "long", "short", "auto", "volatile",
    "operator", "template", "typename", "struct", "class", "enum", "union", "using", "namespace",
    "noexcept", "override", "final", "thread_local", "extern", "mutable", "explicit", "decltype",
    "return", "if", "for", "while", "switch", "sizeof", "alignas", "friend", "virtual", "typedef",
}
SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx")
HEADER_SUFFIXES = (".h", ".hh", ".hpp", ".hxx")
PRELUDE = "prelude.h"


class Token(str):
    """A token that knows its line."""

    def __new__(cls, text, line):
        token = super().__new__(cls, text)
        token.line = line
        return token


def tokens(text):
    """The file's tokens without comments and preprocessor lines, and the
    preprocessor lines as (line, directive, the rest of the line)."""
    out, directives = [], []
    line, last = 1, 0
    for m in TOKEN.finditer(text):
        line += text.count("\n", last, m.start())
        last = m.start()
        t = m.group(0)
        if t.lstrip().startswith(("#", "%:")):
            d = DIRECTIVE.match(DIRECTIVE_COMMENT.sub(" ", t.replace("\\\n", "")).strip())
            if d:
                directives.append((line, d.group(1), d.group(2).strip()))
            continue
        if t.startswith(("//", "/*")):
            continue
        out.append(Token(t, line))
    return out, directives


def macros_left_defined(directives):
    """The macros a file may leave defined at its end: (line, name). A
    definition in a branch that is never taken (#if 0, what follows an #if 1)
    defines nothing; a #undef takes a definition back only where it is
    reached whenever the definition was: in no branch, or in the
    definition's own branch or one around it."""

    class Group:
        def __init__(self, number, value):
            self.number, self.branch = number, 0
            self.never = value in ("0", "false")  # this branch is never taken
            self.always = value in ("1", "true")  # this branch is always taken
            self.taken = self.always  # a branch so far is always taken
            self.none = self.never  # no branch so far is ever taken

        def next_branch(self, value):
            self.branch += 1
            if self.taken:
                self.never, self.always = True, False
            else:
                self.never = value in ("0", "false")
                self.always = self.none and value in ("1", "true", "else")
            self.taken = self.taken or self.always
            self.none = self.none and self.never

    groups = []
    defined = {}  # name -> [(line, the branches the definition stands in)]
    for line, verb, rest in directives:
        if verb in ("if", "ifdef", "ifndef"):
            groups.append(Group(line, rest if verb == "if" else None))
        elif verb in ("elif", "elifdef", "elifndef", "else") and groups:
            groups[-1].next_branch({"elif": rest, "else": "else"}.get(verb))
        elif verb == "endif" and groups:
            groups.pop()
        elif verb in ("define", "undef") and not any(g.never for g in groups):
            m = MACRO_NAME.match(rest)
            if not m:
                continue
            name = m.group(0)
            here = tuple((g.number, g.branch) for g in groups if not g.always)
            if verb == "define":
                defined.setdefault(name, []).append((line, here))
            else:
                defined[name] = [(at, where) for at, where in defined.get(name, [])
                                 if where[:len(here)] != here]
    return sorted((places[0][0], name) for name, places in defined.items() if places)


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


def strip_heads(stmt):
    """The declaration without its attributes, alignas and template heads."""
    i = 0
    while i < len(stmt):
        if stmt[i] == "[" and i + 1 < len(stmt) and stmt[i + 1] == "[":
            i = skip_group(stmt, i, "[", "]")
        elif stmt[i] == "alignas" and i + 1 < len(stmt) and stmt[i + 1] == "(":
            i = skip_group(stmt, i + 1, "(", ")")
        elif stmt[i] == "template":
            i = skip_template_args(stmt, i + 1)
        else:
            break
    return stmt[i:]


class Declaration:
    def __init__(self, name, kind, specifiers=(), qualified=False):
        self.name = name
        self.kind = kind  # 'type', 'function', 'variable', 'using', 'directive'
        self.specifiers = list(specifiers)
        self.qualified = qualified


def literal(token):
    return token[0] in "\"'0123456789" or token in ("true", "false", "nullptr", "{")


# Words that may stand before the type of a declaration.
LEADING = {"static", "const", "constexpr", "constinit", "inline", "typedef", "volatile",
           "thread_local", "extern", "mutable"}
CLASS_KEYS = ("class", "struct", "union", "enum")
BODY = "{...}"  # stands in a declaration for a class or enum body


def linkage_stripped(stmt):
    """A declaration without a linkage specification before it (extern "C")."""
    if len(stmt) > 1 and stmt[0] == "extern" and stmt[1].startswith('"'):
        return stmt[2:]
    return stmt


def class_key_at(stmt):
    """Where the class key of a declaration of a class or enum stands (after
    words such as static or typedef), or None."""
    k = 0
    while k < len(stmt) and stmt[k] in LEADING:
        k += 1
    return k if k < len(stmt) and stmt[k] in CLASS_KEYS else None


def declaration(stmt):
    """What a namespace-scope declaration declares (its first name), or None."""
    stmt = linkage_stripped(strip_heads(stmt))
    if not stmt:
        return None
    k = class_key_at(stmt)
    if k is not None:
        rest = strip_heads([t for t in stmt[k + 1:] if t not in ("class", "struct")])
        name = next((j for j, t in enumerate(rest) if IDENTIFIER.match(t) and t not in KEYWORDS),
                    None)
        if name is None or any(t in ("{", ":", BODY) for t in rest[:name]):
            return None  # a class without a name
        # "struct P;", "struct P {", "struct P : Base": the class; a name
        # after it ("struct P kP;") is a variable of that class.
        after = rest[name + 1] if name + 1 < len(rest) else ";"
        if after in ("{", ":", ";", BODY, "final"):
            return Declaration(rest[name], "type")
    if stmt[0] == "using":
        if len(stmt) > 1 and stmt[1] == "namespace":
            return Declaration("".join(stmt[2:]), "directive")
        if len(stmt) > 2 and stmt[2] == "=":
            return Declaration(stmt[1], "type")
        names = [t for t in stmt[1:] if IDENTIFIER.match(t) and t not in KEYWORDS]
        return Declaration(names[-1], "using") if names else None
    if stmt[0] in ("namespace", "static_assert", "friend") or (
            stmt[0] == "extern" and "typedef" not in stmt):
        return None
    # A function: the name before the first '(' outside template arguments;
    # a variable: the name before its '=', '{', '[' or ';' (or a '(' that
    # opens an initializer, not parameters). A typedef names a type.
    last, qualified, before = None, False, []
    kind = None
    j = 0
    while j < len(stmt):
        t = stmt[j]
        if t == "<" and last is not None:
            j = skip_template_args(stmt, j)
            continue
        if t == "operator":
            return None
        if t == "(" and j + 1 < len(stmt) and stmt[j + 1] in ("*", "&", "&&"):
            # A pointer to a function or an array: "int (*hook)(int)"; the
            # name stands inside the parentheses.
            inner = next((k for k in range(j + 1, len(stmt))
                          if stmt[k] == ")" or (IDENTIFIER.match(stmt[k])
                                                and stmt[k] not in KEYWORDS)), None)
            if inner is None or stmt[inner] == ")":
                return None
            kind = "type" if "typedef" in before else "variable"
            return Declaration(stmt[inner], kind, before + stmt[j + 1:inner], False)
        if t in ("(", "=", "{", ";", "["):
            if last is None:
                return None
            if t == "(":
                inner = stmt[j + 1] if j + 1 < len(stmt) else ")"
                kind = "variable" if literal(inner) else "function"
            else:
                kind = "variable"
            break
        if IDENTIFIER.match(t) and t not in KEYWORDS:
            last = t
            qualified = j > 0 and stmt[j - 1] == "::"
        elif t == "::":
            last = None  # the name that follows belongs to that scope
        before.append(t)
        j += 1
    if last is None:
        return None
    specifiers = before[: before.index(last)] if last in before else before
    if "typedef" in specifiers:
        return Declaration(last, "type", specifiers, qualified)
    return Declaration(last, kind or "variable", specifiers, qualified)


def declarators(stmt):
    """Each name a namespace-scope declaration declares, as a declaration of
    its own: "static int a = 1, helper = 2;" gives "static int a = 1" and
    "static int helper = 2"; the names after a class or enum body ("static
    struct {...} helper;", "typedef enum {...} Mode;") are declared with the
    words before the class key."""
    stmt = linkage_stripped(strip_heads(stmt))
    if BODY in stmt:
        k = class_key_at(stmt)
        body = stmt.index(BODY)
        if k is None or body + 1 >= len(stmt):
            return []
        stmt = stmt[:k] + [Token("T", stmt[body].line)] + stmt[body + 1:]
    parts, current, depth, j = [], [], 0, 0
    while j < len(stmt):
        t = stmt[j]
        if t == "<" and current and IDENTIFIER.match(current[-1]):
            end = skip_template_args(stmt, j)
            current += stmt[j:end]
            j = end
            continue
        if t in ("(", "["):
            depth += 1
        elif t in (")", "]"):
            depth -= 1
        elif t == "," and depth == 0:
            parts.append(current)
            current = []
            j += 1
            continue
        current.append(t)
        j += 1
    parts.append(current)
    first = declaration(parts[0])
    if len(parts) == 1 or first is None or first.kind not in ("variable", "function", "type"):
        return [parts[0]]
    # The words every name of the declaration shares: those before the first
    # one's name, up to its own '*', '&' or '('.
    shared = []
    for t in first.specifiers:
        if t in ("*", "&", "&&", "("):
            break
        shared.append(t)
    return [parts[0]] + [shared + part for part in parts[1:] if part]


def const_object(specifiers):
    """Whether a variable declared with these specifiers is itself const."""
    if "constexpr" in specifiers:
        return True
    pointer = max((k for k, t in enumerate(specifiers) if t in ("*", "&")), default=-1)
    return "const" in specifiers[pointer + 1:]


def file_local(decl, anon):
    """Whether a declaration's name stays in its file when built alone."""
    if decl.qualified or decl.kind in ("directive", "using"):
        return False
    if anon or "static" in decl.specifiers:
        return True
    return (decl.kind == "variable" and const_object(decl.specifiers)
            and "extern" not in decl.specifiers and "inline" not in decl.specifiers)


# Macro calls that stand where declarations do (a test's TEST_F(...) { }, with
# no type before the name) and the printer hooks that GoogleTest finds by
# overload are no names of a file.
def counts(decl, stmt):
    stmt = strip_heads(stmt)
    macro_call = len(stmt) > 1 and stmt[0] == decl.name and stmt[1] == "("
    return not macro_call and decl.name != "PrintTo"


def enumerators(toks, i):
    """The enumerators of the enum body that opens at toks[i]."""
    names = []
    end = skip_group(toks, i, "{", "}")
    expect = True
    depth = 0
    for t in toks[i + 1:end - 1]:
        if t in ("(", "{", "["):
            depth += 1
        elif t in (")", "}", "]"):
            depth -= 1
        elif depth == 0 and t == ",":
            expect = True
        elif depth == 0 and expect and IDENTIFIER.match(t):
            names.append(t)
            expect = False
    return names


class Scan:
    """What one file declares at namespace scope."""

    def __init__(self):
        self.locals = {}  # file-local name -> (line, namespace, kind)
        self.declared = {}  # every other name declared -> (line, namespace)
        self.usings = {}  # name of a using-declaration -> (line, namespace it names)
        self.directives = []  # (line, namespace)
        self.macros = []  # (line, name) defined and not removed again


def scan_file(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        toks, directives = tokens(f.read())
    scan = Scan()
    scan.macros = macros_left_defined(directives)

    def note(decl, stmt, anon):
        if not decl or not counts(decl, stmt):
            return
        namespace = "::".join(name for kind, name in stack if kind == "ns")
        if decl.kind == "directive":
            scan.directives.append((stmt[0].line, decl.name))
        elif decl.kind == "using":
            named = "".join(strip_heads(stmt)[1:-2]).lstrip(":")
            scan.usings.setdefault(decl.name, (stmt[0].line, named))
        elif file_local(decl, anon):
            line = next((t.line for t in stmt if t == decl.name), stmt[0].line)
            scan.locals.setdefault(decl.name, (line, namespace, decl.kind))
        elif not decl.qualified:
            scan.declared.setdefault(decl.name, (stmt[0].line, namespace))

    # Walk the file's scopes: a stack of (kind, name), kind 'anon', 'ns',
    # 'inline' (an inline namespace, whose names are its enclosing
    # namespace's), 'linkage' (extern "C" { }) or 'other'.
    stack = []
    stmt = []
    i = 0
    while i < len(toks):
        t = toks[i]
        inside_namespaces = all(k in ("ns", "anon", "inline", "linkage") for k, _ in stack)
        anon = inside_namespaces and any(k == "anon" for k, _ in stack)
        if t == "namespace" and inside_namespaces and stmt in ([], ["inline"]):
            j = i + 1
            while j < len(toks) and toks[j] not in ("{", ";", "="):
                j += 1
            if j < len(toks) and toks[j] == "{":
                name = "".join(n for n in toks[i + 1:j] if n != "inline")
                if not name:
                    stack.append(("anon", ""))
                elif stmt == ["inline"]:
                    stack.append(("inline", name))
                else:
                    stack.append(("ns", name))
                stmt = []
                i = j + 1
                continue
        if t == "{":
            if inside_namespaces and stmt and not linkage_stripped(stmt):
                stack.append(("linkage", ""))  # extern "C" { }
                stmt = []
                i += 1
                continue
            if inside_namespaces:
                decl = declaration(stmt)
                note(decl, stmt, anon)
                head = linkage_stripped(strip_heads(stmt))
                k = class_key_at(head)
                if k is not None and head[k] == "enum" and (
                        k + 1 >= len(head) or head[k + 1] not in ("class", "struct")):
                    for name in enumerators(toks, i):
                        namespace = "::".join(n for kind, n in stack if kind == "ns")
                        scan.locals.setdefault(name, (toks[i].line, namespace, "enumerator"))
                # The body of a class, function or initializer: skip it whole.
                i = skip_group(toks, i, "{", "}")
                if k is not None:
                    # A declaration goes on until its ';', with names after
                    # the body.
                    stmt = stmt + [Token(BODY, t.line)]
                    continue
                if has_initializer(stmt) or (decl and decl.kind == "variable"):
                    stmt = stmt + ["{"]
                    continue
                stmt = []
                continue
            stack.append(("other", ""))
            i += 1
            continue
        if t == "}":
            if stack:
                stack.pop()
            stmt = []
            i += 1
            continue
        if t == ";":
            if inside_namespaces and stmt:
                for part in declarators(stmt):
                    note(declaration(part), part, anon)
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
    return scan


def project_files(folder, suffixes):
    """Every file under the folder with one of these suffixes (build trees and
    hidden folders aside)."""
    found = []
    for base, dirs, files in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and
                         not os.path.exists(os.path.join(base, d, "CMakeCache.txt")))
        found += [os.path.join(base, f) for f in sorted(files) if f.endswith(suffixes)]
    return found


INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^">]+)[">]', re.MULTILINE)


def reached_headers(source_dir, files):
    """The project's headers among the files and those they include, directly
    or through other headers (by the folder of the including file, then by
    the source root, where every folder's include root leads)."""
    seen = set()
    todo = list(files)
    while todo:
        path = todo.pop()
        if path not in seen:
            seen.add(path)
            todo += included(source_dir, path)
    return sorted(p for p in seen if p.endswith(HEADER_SUFFIXES))


INCLUDED = {}


def included(source_dir, path):
    """The project's files that a file includes itself."""
    if path not in INCLUDED:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        found = []
        for name in INCLUDE.findall(text):
            for base in (os.path.dirname(path), source_dir):
                candidate = os.path.abspath(os.path.join(base, name))
                if os.path.isfile(candidate):
                    found.append(candidate)
                    break
        INCLUDED[path] = found
    return INCLUDED[path]


def target_files(source_dir, spec):
    """The source and header files of one target (see Usage)."""
    files, left_out = [], set()
    for part in spec.split(","):
        path = os.path.abspath(os.path.join(source_dir, part.lstrip("!")))
        if part.startswith("!"):
            left_out.add(path)
        elif os.path.isdir(path):
            files += project_files(path, SOURCE_SUFFIXES + HEADER_SUFFIXES)
        else:
            files.append(path)
    return [f for f in files if f not in left_out]


def names(namespace, named):
    """Whether a declaration in `namespace` is of the namespace a
    using-declaration names as `named` (from wherever it stands)."""
    return namespace == named or namespace.endswith("::" + named)


def target_problems(source_dir, target, files, scan_of, rel):
    sources = [f for f in files if f.endswith(SOURCE_SUFFIXES)]
    headers = reached_headers(source_dir, files)
    problems = []

    # Where each name is declared at namespace scope: name -> [(path, place,
    # namespace, whether by a using-declaration)].
    def declarations(paths):
        places = {}
        for path in paths:
            s = scan_of(path)
            found = [(n, line, ns, False) for n, (line, ns) in s.declared.items()]
            found += [(n, line, ns, False) for n, (line, ns, _) in s.locals.items()]
            found += [(n, line, ns, True) for n, (line, ns) in s.usings.items()]
            for n, line, ns, using in found:
                places.setdefault(n, []).append((path, f"{rel(path)}:{line}", ns, using))
        return places

    in_sources = declarations(sources)
    in_headers = declarations(headers)

    for path in sources:
        s = scan_of(path)
        kept = [(n, line, None) for n, (line, _, _) in s.locals.items()]
        kept += [(n, line, named) for n, (line, named) in s.usings.items()]
        for n, line, named in sorted(kept, key=lambda k: (k[1], k[0])):
            others = [(place, ns, using) for f, place, ns, using in in_sources.get(n, [])
                      if f != path]
            others += [(place, ns, using) for _, place, ns, using in in_headers.get(n, [])]
            if named is not None:
                # What the using-declaration names, and the same brought in
                # by another, are no other thing.
                others = [(place, ns, using) for place, ns, using in others
                          if not (ns == named if using else names(ns, named))]
            if others:
                what = f"'using {named}::{n}'" if named is not None else f"file-local name '{n}'"
                places = ", ".join(sorted({place for place, _, _ in others}))
                problems.append(f"{target}: {what} ({rel(path)}:{line}) meets '{n}' of {places}")

    for path in files:
        # A target of one source file has no file after it.
        if os.path.basename(path) == PRELUDE or (path in sources and len(sources) == 1):
            continue
        for line, namespace in scan_of(path).directives:
            problems.append(f"{target}: 'using namespace {namespace}' at namespace scope "
                            f"({rel(path)}:{line}) stays open for the files after it")
    for path in sources:
        for line, n in scan_of(path).macros:
            problems.append(f"{target}: macro '{n}' ({rel(path)}:{line}) is not #undef'd "
                            "and reaches the files after it")
    return problems


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, targets = argv[1], argv[2:]
    scans = {}

    def scan_of(path):
        if path not in scans:
            scans[path] = scan_file(path)
        return scans[path]

    def rel(path):
        return os.path.relpath(path, source_dir)

    problems = []
    for target in targets:
        files = target_files(source_dir, target)
        name = target.split(",")[0]
        problems += target_problems(source_dir, name, files, scan_of, rel)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s): in a batch of the unity build one file would change "
              "another; give each file's own helpers names no other file of its target or header "
              "of the project uses, open namespaces inside functions (or in the target's "
              f"{PRELUDE}), and #undef a file's macros at its end")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
