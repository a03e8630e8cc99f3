#!/usr/bin/env python3
"""The unity check (filelocal_names.py) on small targets: each way one file of
a batch could change another is named, in the file that does it; what is the
same alone and in a batch passes.

Usage: filelocal_cases.py <filelocal_names.py>
"""

import os
import subprocess
import sys
import tempfile

HEADER = '#pragma once\n'

# (case, files of the target "lib" (and of others), what the check's message
# names (the name, where it stands, where it meets another), or None where the
# check must pass)
CASES = [
    ("two files, one name in their anonymous namespaces",
     {"lib/a.cpp": "namespace {\nint helper() { return 1; }\n}\n",
      "lib/b.cpp": "namespace {\nint helper() { return 2; }\n}\n"},
     ("'helper'", "lib/a.cpp", "lib/b.cpp")),
    ("static after an attribute",
     {"lib/a.cpp": "[[maybe_unused]] static int helper() { return 1; }\n",
      "lib/b.cpp": "[[maybe_unused]] static int helper() { return 2; }\n"},
     ("'helper'", "lib/a.cpp:1", "lib/b.cpp")),
    ("a constexpr variable of a named namespace",
     {"lib/a.cpp": "namespace kt36 {\nconstexpr int kLimit = 3;\n}\n",
      "lib/b.cpp": "namespace kt36::link {\nconstexpr int kLimit = 4;\n}\n"},
     ("'kLimit'", "lib/a.cpp:2", "lib/b.cpp")),
    ("a const pointer to const text",
     {"lib/a.cpp": 'const char *const kName = "a";\n',
      "lib/b.cpp": 'const char *const kName = "b";\n'},
     ("'kName'", "lib/a.cpp:1", "lib/b.cpp")),
    ("an enumerator of an unscoped enum",
     {"lib/a.cpp": "namespace {\nenum { kFirst, kSecond };\n}\n",
      "lib/b.cpp": "namespace {\nenum Mode { kSecond = 2 };\n}\n"},
     ("'kSecond'", "lib/a.cpp:2", "lib/b.cpp")),
    ("a file-local function beside a function of a header another file includes",
     {"lib/a.cpp": "namespace kt36 {\nnamespace {\nint parse(int v) { return v; }\n}\n}\n",
      "lib/b.cpp": '#include "lib/parse.h"\n',
      "lib/parse.h": HEADER + "namespace kt36::codec {\nint parse(const char *text);\n}\n"},
     ("'parse'", "lib/a.cpp:3", "lib/parse.h:3")),
    ("a static function beside a function another file defines",
     {"lib/a.cpp": "static int count(int v) { return v; }\n",
      "lib/b.cpp": "int count(double v) { return 0; }\n"},
     ("'count'", "lib/a.cpp:1", "lib/b.cpp:1")),
    ("using namespace at file scope",
     {"lib/a.cpp": "namespace kt36::memmap {}\nusing namespace kt36::memmap;\n",
      "lib/b.cpp": "int other();\n"},
     ("'using namespace kt36::memmap'", "lib/a.cpp:2")),
    ("using namespace in an anonymous namespace",
     {"lib/a.cpp": "namespace kt36 {\nnamespace {\nusing namespace memmap;\n}\n}\n",
      "lib/b.cpp": "int other();\n"},
     ("'using namespace memmap'", "lib/a.cpp:3")),
    ("using namespace in a header",
     {"lib/a.cpp": '#include "lib/names.h"\n', "lib/b.cpp": "int other();\n",
      "lib/names.h": HEADER + "namespace kt36 {}\nusing namespace kt36;\n"},
     ("'using namespace kt36'", "lib/names.h:3")),
    ("a using-declaration beside another file's function of that name",
     {"lib/a.cpp": '#include "lib/numeric.h"\nnamespace kt36 {\nusing platform::parseNumber;\n}\n',
      "lib/numeric.h": HEADER + "namespace kt36::platform {\nint parseNumber(const char *t);\n}\n",
      "lib/b.cpp": "namespace kt36 {\nint parseNumber(double v) { return 0; }\n}\n"},
     ("'using platform::parseNumber'", "lib/a.cpp:3", "lib/b.cpp:2")),
    ("a file-local function beside another file's using-declaration",
     {"lib/a.cpp": '#include "lib/view.h"\nnamespace kt36 {\nusing codec::isHexDigit;\n}\n',
      "lib/view.h": HEADER + "namespace kt36::codec {\nbool isHexDigit(char c);\n}\n",
      "lib/b.cpp": "namespace kt36 {\nnamespace {\nbool isHexDigit(int c) { return c; }\n}\n}\n"},
     ("'isHexDigit'", "lib/b.cpp:3", "lib/a.cpp:3")),
    ("a macro left defined",
     {"lib/a.cpp": "#define SAME(a, b) ((a) == (b))\n", "lib/b.cpp": "int other();\n"},
     ("'SAME'", "lib/a.cpp:1")),
    ("an enumerator of a typedef enum",
     {"lib/a.cpp": "typedef enum { kFirst, kSecond } Mode;\n",
      "lib/b.cpp": "static int kSecond = 2;\n"},
     ("'kSecond'", "lib/a.cpp:1", "lib/b.cpp:1")),
    ("the second name of a static declaration",
     {"lib/a.cpp": "static int a = 1, helper = 2;\n",
      "lib/b.cpp": "static int helper() { return 3; }\n"},
     ("'helper'", "lib/a.cpp:1", "lib/b.cpp:1")),
    ("the second name of a const declaration",
     {"lib/a.cpp": "namespace kt36 {\nconst int kA = 1, kLimit = 2;\n}\n",
      "lib/b.cpp": "namespace kt36 {\nconstexpr int kLimit = 3;\n}\n"},
     ("'kLimit'", "lib/a.cpp:2", "lib/b.cpp:2")),
    ("a const object declared second, after a pointer to const",
     {"lib/a.cpp": 'const char *kText = "a", *const kName = "b";\n',
      "lib/b.cpp": 'const char *const kName = "c";\n'},
     ("'kName'", "lib/a.cpp:1", "lib/b.cpp:1")),
    ("the name after a static class body",
     {"lib/a.cpp": "static struct {\n  int count;\n} helper;\n",
      "lib/b.cpp": "int helper() { return 3; }\n"},
     ("file-local name 'helper' (lib/a.cpp:3)", "lib/b.cpp:1")),
    ("a static pointer to a function",
     {"lib/a.cpp": "static int (*helper)(int) = nullptr;\n",
      "lib/b.cpp": "int helper(int v) { return v; }\n"},
     ("file-local name 'helper' (lib/a.cpp:1)", "lib/b.cpp:1")),
    ("a static inside extern \"C\" { }",
     {"lib/a.cpp": 'extern "C" {\nstatic int helper(void) { return 1; }\n}\n',
      "lib/b.cpp": "static int helper() { return 2; }\n"},
     ("'helper'", "lib/a.cpp:2", "lib/b.cpp:1")),
    ("a file-local function beside another file's extern \"C\" function",
     {"lib/a.cpp": "namespace {\nint helper() { return 1; }\n}\n",
      "lib/b.cpp": 'extern "C" int helper(void) { return 2; }\n'},
     ("'helper'", "lib/a.cpp:2", "lib/b.cpp:1")),
    ("a name inside an inline namespace",
     {"lib/a.cpp": "namespace kt36 {\ninline namespace v1 {\nnamespace {\nint helper() "
                   "{ return 1; }\n}\n}\n}\n",
      "lib/b.cpp": "namespace kt36 {\ninline namespace v2 {\nstatic int helper() { return 2; }\n"
                   "}\n}\n"},
     ("'helper'", "lib/a.cpp:4", "lib/b.cpp:3")),
    ("a macro taken back under #if 0 only",
     {"lib/a.cpp": "#define SAME(a, b) ((a) == (b))\n#if 0\n#undef SAME\n#endif\n",
      "lib/b.cpp": "int other();\n"},
     ("'SAME'", "lib/a.cpp:1")),
    ("a macro taken back in one branch only",
     {"lib/a.cpp": "#define SAME(a, b) ((a) == (b))\n#ifdef KT36_OTHER\n#undef SAME\n#endif\n",
      "lib/b.cpp": "int other();\n"},
     ("'SAME'", "lib/a.cpp:1")),
    ("a macro defined by a directive spelled with a comment or a digraph",
     {"lib/a.cpp": "#/**/define SAME(a, b) ((a) == (b))\n%:define OTHER 1\n",
      "lib/b.cpp": "int other();\n"},
     ("'SAME'", "lib/a.cpp:1")),
    # What is the same alone and in a batch.
    ("using namespace in a function, the prelude, a target of one file",
     {"lib/a.cpp": "namespace kt36 {}\nint f() {\n  using namespace kt36;\n  return 0;\n}\n",
      "lib/prelude.h": HEADER + "namespace kt36 {}\nusing namespace kt36;\n",
      "lib/b.cpp": "int other();\n",
      "one/main.cpp": "namespace kt36 {}\nusing namespace kt36;\nint main() {}\n"},
     None),
    ("using-declarations of one thing, a header's own function",
     {"lib/a.cpp": '#include "lib/view.h"\nnamespace kt36 {\nusing codec::isHexDigit;\n}\n',
      "lib/b.cpp": '#include "lib/view.h"\nnamespace kt36 {\nusing codec::isHexDigit;\n}\n',
      "lib/c.cpp": '#include "lib/view.h"\nnamespace kt36::codec {\nbool isHexDigit(char c) '
                   "{ return c; }\n}\n",
      "lib/view.h": HEADER + "namespace kt36::codec {\nbool isHexDigit(char c);\n}\n"},
     None),
    ("members, a function's own names, extern declarations, a macro taken back",
     {"lib/a.cpp": "struct A { int parse(); };\nint A::parse() { const int kLimit = 1; "
                   "return kLimit; }\nextern const int kShared;\n"
                   "#define SAME(a, b) ((a) == (b))\n#undef SAME\n",
      "lib/b.cpp": "struct B { int parse(); };\nint B::parse() { const int kLimit = 2; "
                   "return kLimit; }\nextern const int kShared;\n"},
     None),
    ("macros taken back wherever they were defined, a branch never taken",
     {"lib/a.cpp": "#if defined(KT36_A)\n#define SAME 1\n#else\n#define SAME 2\n#endif\n"
                   "#ifdef KT36_B\n#define ONE 1\n#undef ONE\n#endif\n"
                   "#if 0\n#define NEVER 1\n#endif\n#if 1\n#else\n#define NEVER_EITHER 1\n"
                   "#endif\n#undef SAME\n",
      "lib/b.cpp": "int other();\n"},
     None),
    ("a pointer to const text is no const object, nor a typedef enum's name a local one",
     {"lib/a.cpp": 'const char *kText = "a", *const kName = "b";\n'
                   "typedef enum { kModeA } Mode;\n",
      "lib/b.cpp": "extern const char *kText;\nMode mode();\n"},
     None),
]


def run(check, files):
    with tempfile.TemporaryDirectory() as tree:
        for name, text in files.items():
            path = os.path.join(tree, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        targets = sorted({name.split("/")[0] for name in files})
        done = subprocess.run([sys.executable, check, tree] + targets,
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout + done.stderr


def main(argv):
    check = argv[1]
    failures = 0
    for case, files, named in CASES:
        code, output = run(check, files)
        if named is None and code != 0:
            print(f"{case}: refused\n{output}")
            failures += 1
        elif named is not None and (code == 0 or not any(
                all(part in line for part in named) for line in output.splitlines())):
            print(f"{case}: not named ({', '.join(named)})\n{output}")
            failures += 1
    if failures:
        print(f"{failures} of {len(CASES)} cases wrong")
        return 1
    print(f"filelocal_cases: {len(CASES)} cases as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
